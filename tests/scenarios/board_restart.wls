# A new player places three letters of "arm-chair" (the third one wrong), has one letter exposed
# and leaves the game in the middle of the level; the continuation starts the game again on the
# same data and finds the same pad with the placed and exposed letters back in their slots.
# next: board_restart_after.wls.next
wait 3
expect state /word "arm-chair"
key a
key r
key h
press GameScene.hintButtonCallback
wait 1
press HintMenu.ExporeButtonCallBack
wait 1
expect state /slots/0/letter "a"
expect state /slots/1/letter "r"
expect state /slots/2/letter "h"
expect state /slots/6/letter "i"
expect state /pad/19/fixed true
screenshot board_restart_before.png
quit
