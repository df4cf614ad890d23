# Levels solved in a row without a hint: the fifth, the tenth and the fifteenth each unlock an
# achievement (a player whose streak stands at 4, 9 and 14 solves "armchair"), kept in the
# local achievement book; after a restart the achievements board shows all three.
# args: --import-prefs {SOURCE}/tests/scenarios/fixtures/streak_4.json
# next: achievements_streaks_10.wls.next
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
wait 2
expect prefs /scvalue/decoded "5"
