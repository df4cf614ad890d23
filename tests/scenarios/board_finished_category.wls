# Every general level is done: the game moves the player to the kids pictures and says why.
# args: --import-prefs {SOURCE}/tests/scenarios/fixtures/general_finished.json
wait 3
expect dump /screen "GameScene"
expect state /category 1
expect state /word "cat"
expect state /levels/0 "41-1"
expect dump /dialogs/0/title "Coming Soon!"
expect dump /dialogs/0/buttons ["OK"]
dialog 1
expect dump /dialogs []
# The kids level plays as usual.
key c
key a
key t
wait 2
# The first-level bonus was spent long ago: an ordinary level pays 2.
expect state /coins 252
expect state /levels/1 "1-2"
