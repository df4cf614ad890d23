# A button under the pointer and a button held down: on the board, in the hint menu and in a
# dialog (the pointer's looks, eased in over a few frames).
ads interstitial nofill
ads rewarded nofill
wait 3
press TutorialAlertUI.skipTutorial
dialog 1
wait 1
hover btnHintUI
wait 0.3
screenshot button-hovered-board.png
hold btnHintUI
wait 0.3
screenshot button-pressed-board.png
release
wait 1
hover hintSolveBtn
wait 0.3
screenshot button-hovered-hint-row.png
press HintMenu.CloseButtonCallBack
wait 1
key back
wait 0.5
hover dialogButton1
wait 0.3
screenshot button-hovered-dialog.png
hold dialogButton2
wait 0.3
screenshot button-pressed-dialog.png
release
wait 0.3
expect dump /dialogs []
quit
