# A click on the dim outside the open panels closes the panel the back key would close first;
# a click on a window (its body or its buttons) is the window's own, the click that closes taps
# nothing below it, and the tutorial's prompt and the level-complete panel stay until answered.
ads interstitial nofill
ads rewarded nofill
wait 3
# The tutorial's prompt: a click beside it does not skip it.
expect dump tutorailAlert /visible true
click 360 60
wait 1
expect dump tutorailAlert /visible true
expect dump /dialogs []
press TutorialAlertUI.skipTutorial
dialog 1
wait 1

# Settings: a click on its window's body keeps it; one below it, over the hint button on the
# board, closes it and does not open the hint menu.
press GameScene.settingsButtonClicked
wait 1
click 360 470
wait 1
expect dump settingsUI /visible true
click btnHintUI
wait 1
expect dump settingsUI /visible false
expect dump HintMenu /visible false
expect dump /hover "btnHintUI"

# A press on the dim let go on a window's button, and a press on a button let go on the dim,
# neither close nor tap.
press GameScene.settingsButtonClicked
wait 1
hold 360 1200
release settingsClose
wait 1
expect dump settingsUI /visible true
hold settingsClose
release 360 1200
wait 1
expect dump settingsUI /visible true
# A click at once after the panel opened (a double click on its button) keeps it.
press SettingsUI.closeButton
wait 1
press GameScene.settingsButtonClicked
click 360 1200
wait 1
expect dump settingsUI /visible true
press SettingsUI.closeButton
wait 1

# The menu slides in over most of the screen: a click on its body keeps it, one on the strip of
# dim beside it closes it.
press GameScene.menuButtonClicked
wait 1
click 360 640
wait 1
expect dump menu /visible true
click 12 640
wait 1
expect dump menu /visible false

# The hint menu closes the same way, and the back key finds nothing more to close.
press GameScene.hintButtonCallback
wait 1
click 360 1160
wait 1
expect dump HintMenu /visible false
expect dump /dialogs []

# The level-complete panel waits for its button: a click on its dim does nothing.
key a
key r
key m
key c
key h
key a
key i
key r
wait 2.5
expect dump QuestCompleteUI /visible true
click 360 1160
wait 1
expect dump QuestCompleteUI /visible true
