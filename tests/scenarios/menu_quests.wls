# A new player opens the menu: all fourteen quests on the current tab, none completed, and the
# list scrolls by wheel, drag and keyboard. The back key closes the menu.
wait 3
# A first start on 1-1 offers the tutorial; this player skips it.
press TutorialAlertUI.skipTutorial
dialog 1
press GameScene.menuButtonClicked
wait 0.5
expect dump menu /visible true
expect dump title /text "Quests"
expect dump questIcon /sprite "qIcon_selected"
expect dump categoryIcon /sprite "iconCat"
expect dump questBG /sprite "questAlertBG1"
expect dump scrollViewRow1/lblQuest /text "Use Facebook share from settings"
expect dump scrollViewRow1/lblReward /text "+15"
expect dump scrollViewRow1/btnClaim /visible false
expect dump scrollViewRow4/lblProgress /text "0/5"
expect dump lblEmpty /visible false
screenshot menu_quests_current.png
# The wheel takes the list to its end: the fourteenth quest is its last row.
wheel scrollView -20
wait 1
expect dump scrollViewRow14/lblQuest /text "Claim Daily Reward 5 consective days."
expect dump scrollViewRow14/lblReward /text "+30"
screenshot menu_quests_end.png
wheel scrollView 20
wait 1
expect dump scrollViewRow1/lblQuest /text "Use Facebook share from settings"
# A drag upwards shows the rows below.
drag scrollView 0 -420
wait 1
expect dump scrollViewRow10/lblQuest /text "Spend coins to Use Hint 'Show First Picture'"
wheel scrollView 20
wait 1
# The keyboard: past the last button, Down scrolls the list.
key down
key down
key down
key down
key down
key down
key down
key down
key down
key down
key down
key down
key down
key down
wait 1
expect dump scrollViewRow14/lblQuest /text "Claim Daily Reward 5 consective days."
press QuestUI.completedButtonClicked
wait 0.3
expect dump questBG /sprite "questAlertBG2"
expect dump lblEmpty /visible true
expect dump lblEmpty /text "No quest is completed yet!"
screenshot menu_quests_completed_empty.png
press QuestUI.currentButtonClicked
wait 0.3
expect dump questBG /sprite "questAlertBG1"
expect dump scrollViewRow1/lblQuest /text "Use Facebook share from settings"
key back
wait 0.5
expect dump menu /visible false
# With the menu closed the back key asks whether to quit.
key back
expect dump /dialogs/0/buttons ["Yes","No"]
dialog 2
quit
