# The settings' sound toggle: its picture and its words show the setting, a muted game plays no
# sound at all, and the choice survives a restart.
# next: settings_sound.wls.next
wait 3
# A first start on 1-1 offers the tutorial; this player skips it.
press TutorialAlertUI.skipTutorial
# The question opens with the panels' window sound.
expect sounds /3 "sound/WindowAppear_01"
dialog 1
events
press GameScene.settingsButtonClicked
wait 1
expect dump settingsUI /visible true
expect dump soundBtn /sprite "soundOn"
expect dump soundLabel /text "Sound: On"
expect sounds /5 "sound/WindowAppear_01"
expect events /0/name "UI_SETT"
press SettingsUI.soundButtonClicked
expect dump soundBtn /sprite "soundOff"
expect dump soundLabel /text "Sound: Off"
expect prefs /svalue/decoded "1"
# Closing the panel, typing letters, a wrong answer and opening the panel again make no sound
# now: the next sound heard is the click of closing once sound is back on.
press SettingsUI.closeButton
wait 1
expect dump settingsUI /visible false
key a
key r
key m
key c
key h
key a
key i
key o
wait 1
press GameScene.settingsButtonClicked
wait 1
press SettingsUI.soundButtonClicked
expect prefs /svalue/decoded "0"
press SettingsUI.closeButton
expect sounds /6 "sound/ButtonClick_01"
expect sounds /7 "sound/WindowDisappear_01"
# Muted again for the restart.
wait 1
press GameScene.settingsButtonClicked
wait 1
press SettingsUI.soundButtonClicked
expect prefs /svalue/decoded "1"
quit
