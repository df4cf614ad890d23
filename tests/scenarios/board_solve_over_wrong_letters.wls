# The solve hint spells the word even over letters placed in the wrong slots, and keeps the
# letter the expose hint fixed in place.
wait 3
key r
key m
press GameScene.hintButtonCallback
wait 0.6
press HintMenu.ExporeButtonCallBack
wait 0.8
press GameScene.hintButtonCallback
wait 0.6
press HintMenu.solveButtonCallBack
wait 0.8
expect state /slots/0/letter "a"
expect state /slots/1/letter "r"
expect state /slots/2/letter "m"
expect state /slots/3/letter "c"
expect state /slots/4/letter "h"
expect state /slots/5/letter "a"
expect state /slots/6/letter "i"
expect state /slots/7/letter "r"
expect state /levels/0 "1-2"
screenshot board_solved_over_wrong_letters.png
quit
