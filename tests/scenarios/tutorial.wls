# A new player's first level: the tutorial's prompt shows on 1-1; following the hand spells
# "arm", then "chai", puts a wrong letter in the last slot, takes it out again, and ends with
# the "r" that solves the level; the completion alert follows, and the tutorial never runs again.
# next: tutorial_after.wls.next
ads interstitial nofill
wait 0.9
expect dump tutorailAlert /visible false
wait 0.3
expect dump tutorailAlert /visible true
expect dump tutorialMgr/hand /visible false
screenshot tutorial_prompt.png
events
press TutorialAlertUI.startTutorial
wait 0.5
expect dump tutorailAlert /visible false
expect dump hand /visible true
expect events /0/name "T_Start"
wait 1.5
screenshot tutorial_hand.png
press TutorialManager.onHandClick
wait 0.4
expect state /slots/0/letter "a"
press TutorialManager.onHandClick
wait 0.4
press TutorialManager.onHandClick
wait 0.4
press TutorialManager.onHandClick
wait 0.4
press TutorialManager.onHandClick
wait 0.4
press TutorialManager.onHandClick
wait 0.4
press TutorialManager.onHandClick
wait 0.4
expect state /slots/0/letter "a"
expect state /slots/1/letter "r"
expect state /slots/2/letter "m"
expect state /slots/3/letter "c"
expect state /slots/4/letter "h"
expect state /slots/5/letter "a"
expect state /slots/6/letter "i"
expect state /slots/7/filled false
# The lesson: a wrong letter goes in, and the hand moves to take it out again.
press TutorialManager.onHandClick
wait 0.4
expect state /slots/7/filled true
wait 1.2
screenshot tutorial_wrong_letter.png
expect state /levels/0 "1-1"
press TutorialManager.onHandClick
wait 0.4
expect state /slots/7/filled false
press TutorialManager.onHandClick
wait 0.3
expect state /slots/7/letter "r"
expect dump /dialogs/0/message "Congratulation! You have successfully completed the tutorial.Keep Playing!"
expect dump /dialogs/0/buttons ["OK"]
expect dump hand /visible false
expect events /1/name "T_Comp"
screenshot tutorial_complete.png
dialog 1
expect prefs /stValue/decoded "anyvalue-DoesntMatter"
wait 2
expect state /levels/0 "1-2"
expect state /coins 120
