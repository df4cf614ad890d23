# A player pays coins for the solve hint: after the level the menu opens on its Quests tab, where
# that quest can be claimed. The claim pays once, moves the quest to the completed tab, and is
# still there on the next start.
# args: --import-prefs {SOURCE}/tests/scenarios/fixtures/rich_player.json
# next: menu_claim_after.wls.next
# No adverts here: the ad network has none to give.
ads interstitial nofill
ads rewarded nofill
wait 3
press GameScene.hintButtonCallback
wait 0.5
press HintMenu.solveButtonCallBack
wait 2
press QuestCompleteUI.claimButtonClicked
wait 3
expect dump menu /visible true
expect dump title /text "Quests"
wheel scrollView -5
wait 1
expect dump scrollViewRow9/lblQuest /text "Spend coins to use Hint 'Solve This Question'"
expect dump scrollViewRow9/btnClaim /visible true
expect dump scrollViewRow9/lblReward /text "+20"
screenshot menu_quest_claimable.png
events
expect state /coins 4932
tap scrollViewRow9/btnClaim
expect state /coins 4952
expect dump lblCoins /text "4952"
expect events /0/name "Quest_9"
expect prefs /cqids/decoded "9"
wait 0.5
# The list stays where it was; the claimed quest has left it.
expect dump scrollViewRow9/lblQuest /text "Spend coins to Use Hint 'Show First Picture'"
expect dump scrollViewRow9/btnClaim /visible false
press QuestUI.completedButtonClicked
wait 0.3
expect dump scrollViewRow1/lblQuest /text "Spend coins to use Hint 'Solve This Question'"
expect dump scrollViewRow1/btnClaim /visible false
expect dump scrollViewRow1/doneMark /visible true
expect dump lblEmpty /visible false
screenshot menu_quests_completed.png
quit
