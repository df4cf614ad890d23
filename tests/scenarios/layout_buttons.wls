# A button that would open nothing is left out until what it opens exists: the game screen shows
# the settings and menu buttons, the level, the coins, the coins menu's buttons, the treasure
# box, the daily puzzle, the video button, and the hint and reset buttons; the hint menu shows
# its five hints; the settings show sound, the themes, the banner and the buttons that share or
# reach the game service, but not yet the daily-reward calendar's.
wait 3
expect dump /screen "GameScene"
expect dump topMenu /children/0/name "btnSettings"
expect dump topMenu /children/1/name "menuIcon"
expect dump topMenu /children/2/name "levelBar"
expect dump topMenu /children/3/name "lblLevel"
expect dump topMenu /children/4/name "coinBar"
expect dump topMenu /children/5/name "btnStore"
expect dump GameScene /children/2/name "socialButtons"
expect dump GameScene /children/3/name "dailyPuzzle"
expect dump GameScene /children/4/name "teasureBoxBtn"
expect dump GameScene /children/5/name "adsBtn"
expect dump GameScene /children/6/name "videoAdBtn"
expect dump GameScene /children/7/name "PlayArea"
expect dump settingsServices /children/0/name "btnFacebook"
expect dump settingsServices /children/1/name "btnTwitter"
expect dump settingsServices /children/2/name "btnFeedback"
expect dump settingsServices /children/3/name "btnDailyReward"
expect dump settingsServices /children/4/name "btnLeaderboard"
expect dump settingsServices /children/5/name "btnAchievements"
expect dump toolbar /children/2/name "resetBtn"
expect dump toolbar /children/3/name "shareBtn"
expect dump toolbar /children/4/name "btnNext"
press GameController.resetAlphabets
press GameScene.hintButtonCallback
wait 1
expect dump hintWindow /children/7/name "show2ntPicCoinBtn"
press HintMenu.CloseButtonCallBack
wait 1
expect dump HintMenu /visible false
quit
