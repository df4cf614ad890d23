# A player with coins solves level after level with the solve hint, across a main level,
# and every level loads, pays and advances.
# args: --import-prefs {SOURCE}/tests/scenarios/fixtures/rich_player.json
# No adverts here: the ad network has none to give.
ads interstitial nofill
ads rewarded nofill
wait 3
expect state /levels/0 "1-8"
press GameScene.hintButtonCallback
wait 0.6
press HintMenu.solveButtonCallBack
wait 2
press QuestCompleteUI.claimButtonClicked
wait 4
press GameScene.hintButtonCallback
wait 0.6
press HintMenu.solveButtonCallBack
wait 2
press QuestCompleteUI.claimButtonClicked
wait 4
press GameScene.hintButtonCallback
wait 0.6
press HintMenu.solveButtonCallBack
wait 2
press QuestCompleteUI.claimButtonClicked
wait 4
press GameScene.hintButtonCallback
wait 0.6
press HintMenu.solveButtonCallBack
wait 2
press QuestCompleteUI.claimButtonClicked
wait 4
press GameScene.hintButtonCallback
wait 0.6
press HintMenu.solveButtonCallBack
wait 2
press QuestCompleteUI.claimButtonClicked
wait 4
# 1-8, 1-9, 1-10, 2-1 and 2-2 solved: five solves at 70, five levels at 2, and main level 2
# reached pays its 10.
expect state /levels/0 "2-3"
expect state /coins 4670
expect dump /screen "GameScene"
screenshot after_five.png
