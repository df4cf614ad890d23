# Desktop keys: a letter taps the first pad tile that carries it, Backspace takes back the last
# tile placed, Enter continues from the level-complete panel.
wait 3
key A
key r
key m
expect state /slots/2/letter "m"
key backspace
expect state /slots/2/filled false
key m
key c
key h
key a
key i
key r
expect state /coins 120
wait 1.6
key enter
wait 2.5
expect state /word "taxi"
expect state /slots/0/filled false
quit
