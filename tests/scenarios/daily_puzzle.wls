# The daily puzzle on a fresh start: the icon after half a second, the countdown instead of the
# level label, the close button that leaves it unsolved, then solving it for 10 coins and
# going back to the player's own category. The next starts play the next daily levels.
# args: --clock 2026-03-01T21:14:05
# next: daily_puzzle_next_day.wls.next
# No adverts here: the ad network has none to give.
ads interstitial nofill
ads rewarded nofill
wait 0.4
expect dump dailyIcon /visible false
wait 0.2
expect dump dailyIcon /visible true
expect dump btnSettings /sprite "settings"
events
press DailyPuzzle.dailyButtonClicked
expect events /0/name "DB_CLICK"
expect state /category 3
expect state /levels/3 "1-1"
expect dump lblTimer /visible true
expect dump lblTimer /text "New Daily Puzzle will be in 2h 45m 54s"
expect dump lblLevel /visible false
expect dump levelBar /visible false
expect dump dailyIcon /visible false
expect dump btnSettings /sprite "close"
# the close button: back to the general category, the icon stays, the day is not moved on
press GameScene.settingsButtonClicked
expect events /0/name "DB_CLOSE"
wait 1
expect state /category 0
expect state /levels/3 "1-1"
expect dump dailyIcon /visible true
expect dump lblTimer /visible false
expect dump lblLevel /visible true
expect dump btnSettings /sprite "settings"
# again, and solved with the free solve hint
press DailyPuzzle.dailyButtonClicked
expect state /levels/3 "1-1"
press GameScene.hintButtonCallback
wait 1
press HintMenu.solveButtonCallBack
wait 2
expect state /coins 110
expect dump lblTimer /visible false
press QuestCompleteUI.claimButtonClicked
wait 4
expect state /category 0
expect state /levels/0 "1-1"
expect state /levels/3 "1-2"
expect dump dailyIcon /visible false
expect dump lblLevel /visible true
expect dump btnSettings /sprite "settings"
events
# later the same day the icon stays away
wait 1
clock 2026-03-01T23:59:30
wait 1
expect dump dailyIcon /visible false
quit
