# The game opens on the loading screen, moves on to the game screen, and answers every command.
expect dump /screen "MainMenu"
wait 3
# A first start on 1-1 offers the tutorial; this player skips it.
press TutorialAlertUI.skipTutorial
dialog 1
expect dump /screen "GameScene"
state
prefs
events
# The back key with no panel open asks whether to quit; "No" keeps playing.
key back
expect dump /dialogs/0/message "Are you sure you want to exit Wordlume?"
dialog 2
expect dump /dialogs []
# The coins of a solved level are paid at once, but the counter shows them only when the coin
# has flown into it; going to the background and coming back brings the counter up to date.
key a
key r
key m
key c
key h
key a
key i
key r
expect state /coins 120
wait 2
expect dump lblCoins /text "100"
pause
expect dump lblCoins /text "120"
resume
clock +1d
clock 2027-01-01T09:00:00+01:00
screenshot foundation.png
quit
