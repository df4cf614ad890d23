# A theme chosen in the settings dresses the board at once (background, toolbar buttons, letter
# tiles), stays through the next levels, and comes back after a restart.
# next: settings_theme.wls.next
wait 3
expect dump background /sprite "background"
expect dump hintBtn /sprite "hint"
press GameScene.settingsButtonClicked
wait 1
expect dump swatchDefaultRing /visible true
tap swatchSunset
wait 0.1
expect prefs /themeIndex/decoded "sunset"
expect dump swatchSunsetRing /visible true
expect dump swatchDefaultRing /visible false
expect dump background /sprite "sunset-background"
expect dump hintBtn /sprite "sunset-hint"
expect dump resetBtn /sprite "sunset-reset"
expect dump alpha1 /sprite "sunset-c"
# Another theme follows the first one, prefix and all.
tap swatchOcean
wait 0.1
expect dump background /sprite "ocean-background"
expect dump hintBtn /sprite "ocean-hint"
expect dump alpha1 /sprite "ocean-c"
press SettingsUI.closeButton
wait 1
# The next level keeps the theme's background and tiles.
key a
key r
key m
key c
key h
key a
key i
key r
wait 2
press QuestCompleteUI.claimButtonClicked
wait 4
expect state /levels/0 "1-2"
expect dump background /sprite "ocean-background"
expect dump hintBtn /sprite "ocean-hint"
expect dump alpha1 /sprite "ocean-i"
quit
