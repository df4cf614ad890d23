# Reaching a new main level opens the level-up panel with its title and effects, pays its "+10"
# once, and the back key closes it; a restart pays nothing more.
# args: --import-prefs {SOURCE}/tests/scenarios/fixtures/rich_player.json
# next: level_up.wls.next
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
# The first solve paid with coins made a quest claimable: the quest list opened, and the back
# key closes it.
expect dump menuDim /visible true
key back
wait 1
expect dump menuDim /visible false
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
events
press QuestCompleteUI.claimButtonClicked
expect dump levelUpUI /visible false
wait 4
expect events /1/name "Level_Up_Screen"
# 1-8, 1-9 and 1-10 solved (three solves at 70, three levels at 2), then main level 2 pays 10.
expect state /levels/0 "2-1"
expect dump levelUpUI /visible true
expect dump levelUpTitle /text "Congratulations!\nyou have achieved level 2"
expect dump levelUpCoins /text "+10"
expect dump levelUpCoins /visible true
expect dump mainLevelUpAni1 /visible true
expect dump stars /visible true
expect state /coins 4806
expect dump topMenu/coinBar/lblCoins /text "4806"
# Its share button: the screen goes into the cache folder as the new level's picture.
events
press Levelup.shareButtonClicked
wait 0.1
expect cache /files ["2-1.png"]
expect events /0/name "Share_Lv_Up"
# The fifth level of the run also brought the rating prompt over it: the back key closes that
# first ("Later"), then the level-up panel.
expect dump RatingPrompt /visible true
key back
wait 1
expect dump RatingPrompt /visible false
expect dump levelUpUI /visible true
key back
wait 1
expect dump levelUpUI /visible false
expect dump mainLevelUpAni1 /visible false
quit
