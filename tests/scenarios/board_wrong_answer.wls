# A wrong full answer plays the wrong-answer sound and shows the try-again picture; taking one
# tile out clears it at once.
wait 3
tap alpha3
tap alpha13
tap alpha6
tap alpha1
tap alpha18
tap alpha14
tap alpha20
tap alpha9
expect state /slots/0/letter "r"
expect state /slots/7/filled true
expect state /coins 100
expect state /levels/0 "1-1"
wait 0.5
screenshot board_wrong_answer.png
tap alpha3
expect state /slots/0/filled false
expect state /slots/1/letter "a"
wait 0.5
screenshot board_wrong_cleared.png
quit
