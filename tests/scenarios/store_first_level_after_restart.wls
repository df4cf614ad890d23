# A new player opens the game and leaves before solving the first level; on the next start the
# welcome flow runs again, and the first level still pays its 20 coins.
# next: store_first_level_after_restart.wls.next
wait 3
expect state /levels/0 "1-1"
expect state /coins 100
quit
