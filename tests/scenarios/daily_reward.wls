# The daily reward calendar over a year's end: day 1 on the first day (nothing to claim), 5 coins
# the next day, 10 across 31 December -> 1 January, and a fresh day 1 after a missed day.
# args: --clock 2026-12-30T10:00:00
# next: daily_reward_day2.wls.next
wait 3
expect dump rewardsUI /visible false
press GameScene.settingsButtonClicked
wait 1
press SettingsUI.dailyRewardButtonClicked
wait 1
expect dump rewardsUI /visible true
expect dump rewardsListRow1/lblDay /text "Day 1"
expect dump rewardsListRow1/lblCoin /text "5"
expect dump rewardsListRow1/iconCoin /visible true
expect dump rewardsListRow1/iconCheck /visible false
expect dump btnClaim /visible false
expect dump lblAlert /visible true
expect dump lblAlert /text "Next Reward will be available to claim in 13h 59m 54s"
key back
wait 1
expect dump rewardsUI /visible false
quit
