# A dialog by keyboard: its buttons hold the ring while it is open, and Escape closes it by its
# only button.
# args: --import-prefs {SOURCE}/tests/scenarios/fixtures/general_finished.json
wait 3
expect dump /dialogs/0/title "Coming Soon!"
key tab
expect dump /focus "dialogButton1"
# The board's letters wait while the dialog is open.
key c
expect state /slots/0/filled false
key back
expect dump /dialogs []
# The ring goes on to the board.
expect dump /focus "btnSettings"
key c
expect state /slots/0/filled true
quit
