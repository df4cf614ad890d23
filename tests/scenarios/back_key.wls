# The back key (Escape) on the game screen closes the open panel first; with none open it asks
# whether to quit: "No" keeps playing, "Yes" ends the game.
wait 3
# A first start on 1-1 offers the tutorial; this player skips it.
press TutorialAlertUI.skipTutorial
dialog 1
expect dump /screen "GameScene"
press GameScene.hintButtonCallback
wait 1
expect dump HintMenu /visible true
key back
wait 1
expect dump HintMenu /visible false
expect dump /dialogs []
key back
expect dump /dialogs/0/message "Are you sure you want to exit Wordlume?"
expect dump /dialogs/0/buttons ["Yes", "No"]
dialog 2
expect dump /dialogs []
# the hint menu still opens, and the back key closes it again
press GameScene.hintButtonCallback
wait 1
key back
wait 1
expect dump /dialogs []
key back
dialog 1
# the game has ended: nothing after this line runs
expect dump /screen "nothing"
