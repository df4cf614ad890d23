# A level drawn from the second picture set (a stop sign that says STOP, a wristwatch): its
# pictures show, their names come from the captions, and it plays like any other level.
# args: --import-prefs {SOURCE}/tests/scenarios/fixtures/board_second_picture_set.json
wait 3
expect dump /screen "GameScene"
expect state /levels/0 "20-8"
expect state /word "stopwatch"
expect dump picture1/picture /sprite "om-stop"
expect dump picture2/picture /sprite "om-watch"
expect dump picture1/name/nameText /text "stop"
screenshot board_second_picture_set.png
key s
key t
key o
key p
key w
key a
key t
key c
key h
wait 1.5
expect state /levels/0 "20-9"
quit
