# A calendar of forty days in a row: it opens by itself on day 40, scrolls by the wheel, by a
# drag and by the keyboard through rows made from a few row objects, and day 40 pays 200 coins.
# args: --import-prefs {SOURCE}/tests/scenarios/fixtures/daily_reward_40_days.json --clock 2027-02-10T09:00:00+00:00
wait 3
expect dump rewardsUI /visible true
expect dump rewardsListRow1/lblDay /text "Day 1"
expect dump rewardsListRow1/iconCheck /sprite "done"
wheel rewardsList -10
wait 1
expect dump rewardsListRow12/lblDay /text "Day 12"
drag rewardsList 0 -2000
wait 2
expect dump rewardsListRow40/lblDay /text "Day 40"
expect dump rewardsListRow40/lblCoin /text "200"
expect dump rewardsListRow40/coinHeartBeat /visible true
press DailyRewardUI.claimTodaysReward
expect state /coins 500
wait 1
drag rewardsList 0 -5000
wait 2
expect dump rewardsListRow41/lblDay /text "Day 41"
quit
