# Sharing, feedback, rating and the achievements board, headless: every link is recorded for
# "opened" and nothing is ever opened. Events go out with their common parameters.
wait 3
expect dump /screen "GameScene"
expect events /1 {"name":"GameLayerScreen","params":{"Internet":"1","ShowAds":"1","TestEvent":"0"}}
# The first press of the achievements board signs in; the next one opens it, every row locked.
social achievements
wait 0.5
expect dump AchievementsUI /visible false
social achievements
wait 1
expect dump AchievementsUI /visible true
expect dump achSummary /text "0 of 17 unlocked"
expect dump achWhen /text "Locked"
# The back key closes it before it would ask to quit.
key back
wait 1
expect dump AchievementsUI /visible false
expect dump /dialogs []
# Twitter and the feedback mail: their links, and their achievements once they were handed over.
social twitter
social feedback
expect opened /0 "https://twitter.com/intent/tweet?text=Wordlume+is+amazing+and+addictive+guessing+game%21+Check+it+out+%0A+https%3A%2F%2Fplay.google.com%2Fstore%2Fapps%2Fdetails%3Fid%3Dcom.wordlume.game%0A+%0AGet+the+Game%3A%0Ahttps%3A%2F%2Fplay.google.com%2Fstore%2Fapps%2Fdetails%3Fid%3Dcom.wordlume.game"
social facebook
wait 0.5
expect opened /0 "https://www.facebook.com/sharer/sharer.php?u=https%3A%2F%2Fplay.google.com%2Fstore%2Fapps%2Fdetails%3Fid%3Dcom.wordlume.game"
expect events /0/name "FB_Share"
social achievements
wait 1
expect dump achSummary /text "3 of 17 unlocked"
screenshot achievements.png
key back
wait 1
# No leaderboard yet: a short note says so.
social leaderboard
wait 1
expect dump LeaderboardNote /visible true
screenshot leaderboard.png
key back
wait 1
expect dump LeaderboardNote /visible false
# The rating prompt: "Rate now" opens the game's page and the game asks no more.
social rate
wait 1
expect dump RatingPrompt /visible true
screenshot rating.png
press RatingPrompt.rateNowClicked
wait 1
expect dump RatingPrompt /visible false
expect opened /0 "https://play.google.com/store/apps/details?id=com.wordlume.game&reviewId=0"
expect prefs /RATE_US/int 1
# Within 30 days the prompt does not come again.
social rate
wait 1
expect dump RatingPrompt /visible false
