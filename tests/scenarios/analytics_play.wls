# The analytics of a play-through, as sent (common parameters included; "-" in a name goes out as
# "_"): the game screen, each hint with the hint menu, a solved level with its parameters, the
# level-complete panel, the settings, the board's share and reset, the daily puzzle opened and
# left. Each "expect events" reads the events since the one before.
# args: --import-prefs {SOURCE}/tests/scenarios/fixtures/rich_player.json
wait 3
expect events /1/params/TestEvent "0"
# The daily puzzle opened and left with its close button.
press DailyPuzzle.dailyButtonClicked
expect events /0/name "DB_CLICK"
press GameScene.settingsButtonClicked
expect events /0/name "DB_CLOSE"
wait 1
press GameScene.hintButtonCallback
wait 0.6
press HintMenu.ExporeButtonCallBack
wait 1.5
expect events /1/name "EXPOSE_LETTER"
press GameScene.hintButtonCallback
wait 0.6
press HintMenu.removeButtonCallBack
wait 1.5
expect events /1/name "REMOVE_LETTERS"
press GameScene.hintButtonCallback
wait 0.6
press HintMenu.showFirstPictureCallBack
wait 1.5
expect events /1/name "F_PIC"
press GameController.resetAlphabets
expect events /0/name "ResetBtn"
press GameController.sharePhoto
wait 0.1
expect events /0/name "ShareBtn"
press GameScene.hintButtonCallback
wait 0.6
press HintMenu.solveButtonCallBack
wait 2.5
expect events /1/params/SubLevel "8"
key enter
wait 4
events
press GameScene.settingsButtonClicked
wait 1
expect events /0/name "UI_SETT"
