# The pictures the software centres show beside the game's description. Retake them after the
# board or the panels change:
#   cd packaging/screenshots && ../../build/release/wordlume --headless --data-dir "$(mktemp -d)" --seed 7 --script take.wls
ads interstitial nofill
ads rewarded nofill
ads banner nofill
wait 3
press TutorialAlertUI.skipTutorial
dialog 1
wait 1
key a
key r
key m
key c
wait 1
screenshot board.png
key h
key a
key i
key r
wait 2
screenshot level-complete.png
# after the first level the menu opens by itself on its categories
press QuestCompleteUI.claimButtonClicked
wait 4
expect dump categoryUI /visible true
screenshot categories.png
quit
