# A solved level's "Next" opens the level-complete panel at once; the panel's own delayed
# opening is then called off, so it does not open a second time after the player went on.
wait 3
key a
key r
key m
key c
key h
key a
key i
key r
wait 0.3
expect dump QuestCompleteUI /visible false
tap btnNext
wait 0.4
expect dump QuestCompleteUI /visible true
screenshot board_next_button.png
press QuestCompleteUI.claimButtonClicked
wait 1.5
expect dump QuestCompleteUI /visible false
wait 4
expect state /levels/0 "1-2"
expect dump QuestCompleteUI /visible false
quit
