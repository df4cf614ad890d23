# A player who has claimed every quest: the current tab says so, the completed tab lists all
# fourteen with their marks and no claim button.
# args: --import-prefs {SOURCE}/tests/scenarios/fixtures/all_quests_claimed.json
wait 3
press GameScene.menuButtonClicked
wait 0.5
expect dump lblEmpty /visible true
expect dump lblEmpty /text "All quest are completed!"
screenshot menu_quests_current_empty.png
press QuestUI.completedButtonClicked
wait 0.3
expect dump lblEmpty /visible false
expect dump scrollViewRow1/lblQuest /text "Use Facebook share from settings"
expect dump scrollViewRow1/doneMark /visible true
expect dump scrollViewRow1/btnClaim /visible false
screenshot menu_quests_completed_full.png
drag scrollView 0 -2000
wait 2
expect dump scrollViewRow14/lblQuest /text "Claim Daily Reward 5 consective days."
expect dump scrollViewRow14/doneMark /visible true
# Opening the menu again starts on the current tab.
press MenuUI.hideWithAnimation
wait 0.5
press GameScene.menuButtonClicked
wait 0.5
expect dump questBG /sprite "questAlertBG1"
expect dump lblEmpty /text "All quest are completed!"
quit
