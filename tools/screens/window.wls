# The smallest window the game allows (360 x 640 points), a real window: the board, a panel and
# an alert must stay readable. Run by make-screens.sh with --window 360x640 under xvfb-run.
ads interstitial nofill
ads rewarded nofill
wait 3
press TutorialAlertUI.skipTutorial
wait 0.5
screenshot window-min-alert.png
dialog 1
wait 1
screenshot window-min-board.png
press GameScene.hintButtonCallback
wait 1
screenshot window-min-hint-menu.png
quit
