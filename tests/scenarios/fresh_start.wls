# A new player: 100 coins, level 1-1 everywhere, the general category, and the stored values of a new game.
wait 3
expect dump /screen "GameScene"
expect state /coins 100
expect state /category 0
expect state /levels {"0":"1-1","1":"1-1","2":"1-1","3":"1-1"}
expect state /word "arm-chair"
expect prefs /value/decoded "100"
expect prefs /fRun/decoded "233"
expect prefs /firstRun/int 1
expect prefs /catZOQ/decoded "0"
# The world-time service is unreachable here: that is reported as an analytics error (its name's
# hyphens go out as underscores).
expect events /0/name "STE_Err_0"
