# Without a mouse: Tab, Shift+Tab and the arrows move a ring over the buttons of the board and of
# the top-most panel, Enter presses the one in the ring, and typing letters still plays the board.
wait 3
# A first start on 1-1 offers the tutorial; this player skips it.
press TutorialAlertUI.skipTutorial
dialog 1
expect dump /focus null
# The first Tab shows the ring on the first button, the settings; Shift+Tab from there wraps to
# the last, the share button, with the reset and hint buttons to its left.
key tab
expect dump /focus "btnSettings"
key shift+tab
expect dump /focus "shareBtn"
key left
expect dump /focus "resetBtn"
key left
expect dump /focus "btnHintUI"
# Enter opens the hint menu, whose buttons now hold the ring, starting on its first choice.
key enter
wait 1
expect dump /focus "hintExposeBtn"
key down
expect dump /focus "removeLettersBtn"
key tab
expect dump /focus "hintSolveBtn"
key shift+tab
key enter
wait 1
expect prefs /freeRemove/decoded "1"
# The menu closed: the ring is back where it was on the board.
expect dump /focus "btnHintUI"
# Letters type as before while the ring shows.
key a
key r
key m
key c
key h
key a
key i
key r
expect state /coins 120
wait 2
# The level-complete panel takes the ring on its way on; Enter goes on.
expect dump /focus "btnBack"
key enter
wait 4
expect state /word "taxi"
# After the very first level the menu opens by itself and holds the ring; Escape closes it.
expect dump menu /visible true
expect dump /focus "menuClose"
key back
wait 1
expect dump menu /visible false
expect dump /focus "btnHintUI"
# Escape closes the open panel and the ring comes back to the board.
key enter
wait 1
expect dump /focus "hintExposeBtn"
key back
wait 1
expect dump HintMenu /visible false
expect dump /focus "btnHintUI"
# With no panel open it asks to quit; Escape again declines, and the game goes on.
key back
expect dump /dialogs/0/buttons ["Yes","No"]
expect dump /focus "dialogButton1"
key back
expect dump /dialogs []
expect state /word "taxi"
quit
