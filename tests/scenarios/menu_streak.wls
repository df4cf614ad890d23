# A new player's first solved level opens the menu on its Categories tab. Three levels solved in
# a row show 3/5, 3/10 and 3/15 on the in-a-row quests; a letter hint sets them back to 0.
# No adverts here: the ad network has none to give.
ads interstitial nofill
ads rewarded nofill
wait 3
key a
key r
key m
key c
key h
key a
key i
key r
wait 2
press QuestCompleteUI.claimButtonClicked
wait 3
expect dump menu /visible true
expect dump title /text "Categories"
expect dump categoryIcon /sprite "iconCat_selected"
expect dump generalIcon /sprite "pic-selected"
screenshot menu_after_first_level.png
key back
wait 0.5
expect dump menu /visible false
key t
key a
key x
key i
wait 2
press QuestCompleteUI.claimButtonClicked
wait 3
expect dump menu /visible false
key b
key a
key s
key k
key e
key t
key b
key a
key l
key l
wait 2
press QuestCompleteUI.claimButtonClicked
wait 3
press GameScene.menuButtonClicked
wait 0.5
expect dump title /text "Quests"
expect dump scrollViewRow4/lblProgress /text "3/5"
expect dump scrollViewRow5/lblProgress /text "3/10"
expect dump scrollViewRow6/lblProgress /text "3/15"
expect dump scrollViewRow4/btnClaim /visible false
screenshot menu_quests_streak.png
key back
wait 0.5
# The free first "expose a letter" is a hint too.
press GameScene.hintButtonCallback
wait 0.5
press HintMenu.ExporeButtonCallBack
wait 1.5
press GameScene.menuButtonClicked
wait 0.5
expect dump scrollViewRow4/lblProgress /text "0/5"
expect dump scrollViewRow5/lblProgress /text "0/10"
expect dump scrollViewRow6/lblProgress /text "0/15"
quit
