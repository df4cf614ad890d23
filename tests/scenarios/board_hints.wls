# The hint menu opens from the hint button; the first expose and the first solve are free.
wait 3
press GameScene.hintButtonCallback
wait 0.6
screenshot board_hint_menu.png
press HintMenu.ExporeButtonCallBack
wait 0.8
expect state /coins 100
state
press GameScene.hintButtonCallback
wait 0.6
press HintMenu.removeButtonCallBack
wait 0.8
expect state /pad/1/visible false
expect state /pad/0/visible true
expect state /coins 100
screenshot board_after_hints.png
press GameScene.hintButtonCallback
wait 0.6
press HintMenu.solveButtonCallBack
wait 0.8
expect state /coins 120
expect state /levels/0 "1-2"
expect state /slots/0/letter "a"
expect state /slots/7/letter "r"
quit
