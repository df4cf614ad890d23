# The tutorial ended early: the prompt's Skip asks first ("No" keeps the prompt); during the
# guide the back key asks the same ("No" goes on where it was, "Skip" ends it for good).
ads interstitial nofill
wait 1.2
press TutorialAlertUI.skipTutorial
expect dump /dialogs/0/message "Are you sure you want to skip Tutorial? You won't be able to play tutorial again."
expect dump /dialogs/0/buttons ["Skip","No"]
dialog 2
expect dump tutorailAlert /visible true
press TutorialAlertUI.startTutorial
wait 1
press TutorialManager.onHandClick
wait 0.4
expect state /slots/0/letter "a"
key back
expect dump /dialogs/0/buttons ["Skip","No"]
dialog 2
expect dump hand /visible true
press TutorialManager.onHandClick
wait 0.4
expect state /slots/1/letter "r"
events
key back
dialog 1
expect dump hand /visible false
expect dump tutorialMgr /visible false
expect events /0/name "T_F_Skip"
expect prefs /stValue/decoded "anyvalue-DoesntMatter"
# The board is the player's: the back key now asks whether to quit.
key back
expect dump /dialogs/0/buttons ["Yes","No"]
dialog 2
