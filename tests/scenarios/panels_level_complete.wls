# The level-complete panel opens after a solved level, pays no bonus without a rewarded video,
# and goes on once: a second Enter does not skip a level.
wait 3
expect state /levels/0 "1-1"
key a
key r
key m
key c
key h
key a
key i
key r
expect state /coins 120
wait 2
# The panel's reward and the board's coin counter each go by a name of their own.
expect dump qcCoins /text "+20 Coins"
expect dump lblCoins /text "100"
screenshot panels_level_complete.png
press QuestCompleteUI.claimButtonClicked
key enter
wait 4
expect state /levels/0 "1-2"
expect state /word "taxi"
expect state /coins 120
key enter
wait 1
expect state /levels/0 "1-2"
quit
