# A level of three pictures with a nine-letter upper row; tapping a picture enlarges it and the
# next tap shrinks it back.
# args: --import-prefs {SOURCE}/tests/scenarios/fixtures/board_three_pictures.json
wait 3
expect dump /screen "GameScene"
expect state /word "butterfly-fish"
expect state /slots/0/name "alphaSpace1"
expect state /slots/8/name "alphaSpace9"
expect state /slots/9/name "alphaSpace14"
wait 1
screenshot board_three_pictures.png
tap picture2
wait 0.5
screenshot board_picture_enlarged.png
tap picture2
wait 0.5
tap picture1
wait 0.5
# a tap on a pad tile puts it into the first free slot
tap alpha1
expect state /pad/0/inSlot true
expect state /slots/0/filled true
wait 0.5
screenshot board_three_pictures_after.png
quit
