# The game opens on the loading screen, moves on to the game screen, and answers every command.
expect dump /screen "MainMenu"
wait 3
expect dump /screen "GameScene"
state
prefs
events
key back
pause
resume
clock +1d
clock 2027-01-01T09:00:00+01:00
screenshot foundation.png
quit
