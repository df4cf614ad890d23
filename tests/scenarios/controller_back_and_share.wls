# The game screen's controller: with the settings open over the menu the back key closes the
# menu, then the settings, then asks to quit; the share button writes the screen as the level's
# one PNG in the cache folder (a second share replaces it) and hands it to the system; the
# reset button sends the placed letters home.
wait 3
# A first start on 1-1 offers the tutorial; this player skips it.
press TutorialAlertUI.skipTutorial
dialog 1
expect dump /screen "GameScene"
press GameScene.menuButtonClicked
wait 1
press GameScene.settingsButtonClicked
wait 1
expect dump settingsUI /visible true
expect dump menu /visible true
key back
wait 1
expect dump menu /visible false
expect dump settingsUI /visible true
key back
wait 1
expect dump settingsUI /visible false
expect dump /dialogs []
key back
expect dump /dialogs/0/message "Are you sure you want to exit Wordlume?"
dialog 2
expect dump /dialogs []
# Sharing twice on 1-1: one file, handed over twice.
events
press GameController.sharePhoto
wait 0.1
press GameController.sharePhoto
wait 0.1
expect cache /files ["1-1.png"]
expect events /1/name "ShareBtn"
# The reset button: the placed letters go home, and it is logged.
key a
key r
expect state /slots/1/letter "r"
press GameController.resetAlphabets
wait 1
expect state /slots/0/filled false
expect state /slots/1/filled false
expect events /0/name "ResetBtn"
screenshot controller_board.png
# "Yes" ends the game.
key back
dialog 1
expect dump /screen "nothing"
