# The achievements board by keyboard alone: its rows hold no buttons, so with the ring on the
# close button Down scrolls the list on, to its end and no further, and Up brings it back.
ads interstitial nofill
ads rewarded nofill
wait 3
press TutorialAlertUI.skipTutorial
dialog 1
press GameScene.settingsButtonClicked
wait 0.5
# The first press signs in to the local game service, the second opens the board.
press SettingsUI.acheivementButtonClicked
wait 0.5
press SettingsUI.acheivementButtonClicked
wait 1
expect dump AchievementsUI /visible true
expect dump achList /scroll 0
# The first key shows the ring where it is; the next ones scroll.
key down
expect dump /focus "achClose"
wait 0.5
expect dump achList /scroll 0
key down
key down
wait 1
expect dump achList /scroll 180
expect dump /focus "achClose"
key down
key down
key down
key down
key down
key down
key down
key down
key down
key down
key down
key down
key down
key down
key down
key down
key down
key down
key down
key down
wait 1
# Seventeen rows of 112 in a window of 780: the last row shows at the bottom.
expect dump achList /scroll 1132
screenshot achievements_keyboard_end.png
key up
key up
wait 1
expect dump achList /scroll 952
key back
wait 1
expect dump AchievementsUI /visible false
