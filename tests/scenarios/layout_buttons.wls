# A button that would open nothing is left out until what it opens exists: the game screen shows
# the menu button, the level, the coins, and the hint and reset buttons; the hint menu shows its
# five hints.
wait 3
expect dump /screen "GameScene"
expect dump topMenu /children/0/name "menuIcon"
expect dump topMenu /children/1/name "lblLevel"
expect dump topMenu /children/2/name "coinBar"
expect dump GameScene /children/2/name "socialButtons"
expect dump GameScene /children/3/name "PlayArea"
expect dump toolbar /children/2/name "resetBtn"
expect dump toolbar /children/3/name "btnNext"
press GameScene.resetAlphabetPositions
press GameScene.hintButtonCallback
wait 1
expect dump hintWindow /children/7/name "show2ntPicCoinBtn"
press HintMenu.CloseButtonCallBack
wait 1
expect dump HintMenu /visible false
quit
