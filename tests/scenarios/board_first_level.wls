# A new player solves level "1-1" by typing its letters, sees the level-complete panel after 1.5 s,
# continues, watches the coin fly and plays the next level.
wait 3
expect dump /screen "GameScene"
expect state /slots/0/name "alphaSpace4"
expect state /slots/3/name "alphaSpace12"
key a
key r
key m
key c
key h
key a
key i
wait 0.3
screenshot board_one_to_go.png
key r
expect state /slots/7/letter "r"
expect state /coins 120
wait 1.2
expect state /levels/0 "1-2"
wait 0.4
screenshot board_solved.png
press QuestCompleteUI.claimButtonClicked
wait 0.5
screenshot board_coin_flight.png
wait 1.5
expect state /slots/0/filled false
expect state /slots/0/name "alphaSpace4"
wait 2
screenshot board_next_level.png
quit
