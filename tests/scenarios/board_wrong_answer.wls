# A wrong full answer plays the wrong-answer sound and shows the try-again picture; taking one
# letter out clears it at once.
wait 3
key r
key a
key m
key c
key h
key a
key i
key r
expect state /slots/0/letter "r"
expect state /slots/7/filled true
expect state /coins 100
expect state /levels/0 "1-1"
# the verdict shows once the last tile has landed, and the answer shakes
expect dump imgPlayAreaError /sprite "playAreaBg"
wait 0.35
expect dump imgPlayAreaError /sprite "tryAgain"
screenshot board_wrong_shake.png
wait 0.5
screenshot board_wrong_answer.png
key backspace
expect state /slots/7/filled false
expect state /slots/6/letter "i"
expect dump imgPlayAreaError /sprite "playAreaBg"
wait 0.5
screenshot board_wrong_cleared.png
quit
