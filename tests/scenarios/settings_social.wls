# The settings' buttons reach the social manager: the achievements button signs in, then opens
# the board; the leaderboard button's note; the feedback mail and the Twitter share mark their
# one-time tasks.
wait 3
press GameScene.settingsButtonClicked
wait 1
press SettingsUI.acheivementButtonClicked
wait 0.5
press SettingsUI.acheivementButtonClicked
wait 1
expect dump AchievementsUI /visible true
key back
wait 1
expect dump AchievementsUI /visible false
expect dump settingsUI /visible true
press SettingsUI.leaderboardButtonClicked
wait 1
expect dump LeaderboardNote /visible true
press LeaderboardNote.okClicked
wait 1
expect dump LeaderboardNote /visible false
press SettingsUI.emailButtonClicked
wait 0.5
expect prefs /evalue/decoded "1"
press SettingsUI.twitterButtonClicked
wait 1
expect dump settingsUI /visible false
expect prefs /tvalue/decoded "1"
