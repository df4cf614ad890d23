# A theme sent by the remote settings dresses the game while the player has chosen none; the
# player's own choice (the game's own look here) wins from then on, also after a restart.
# args: --remote-config {SOURCE}/tests/scenarios/fixtures/remote_forest.json
# next: theme_remote.wls.next
wait 3
expect dump background /sprite "forest-background"
expect dump hintBtn /sprite "forest-hint"
press GameScene.settingsButtonClicked
wait 1
expect dump swatchForestRing /visible true
# By keyboard: the sound row first, then the swatches in reading order.
key tab
key tab
expect dump /focus "swatchDefault"
key enter
wait 0.1
expect prefs /themeIndex/decoded ""
expect dump background /sprite "background"
expect dump hintBtn /sprite "hint"
expect dump swatchDefaultRing /visible true
quit
