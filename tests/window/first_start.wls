# A new player's first start in a real window, paced by the wall clock: the loop sleeps while
# nothing moves, and must still wake for the welcome prompt the guide opens a second in.
ads interstitial nofill
ads rewarded nofill
sleep 4
expect dump tutorailAlert /visible true
press TutorialAlertUI.skipTutorial
sleep 1
dialog 1
sleep 1
expect dump tutorailAlert /visible false
quit
