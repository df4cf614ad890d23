# Adverts around the board, from the game's own house-ad network: the banner shows on the board
# and hides under the level-complete panel; the level-complete panel's bonus video pays 18 on a
# 2-coin level; a new player's third level is followed by an interstitial that raises the
# treasure box's count by one and can be closed after 2 seconds.
# Remote settings that start interstitials between levels from the first level solved.
# args: --remote-config {SOURCE}/tests/scenarios/fixtures/remote_ads_from_first_level.json
wait 3
expect dump houseAdBanner /visible true
expect dump houseAdBanner/adTag/adTagText /text "Ad"
key a
key r
key m
key c
key h
key a
key i
key r
wait 2
# The first level pays 20; the bonus tops it up to 30, but the player goes on.
expect dump houseAdBanner /visible false
wait 3
press QuestCompleteUI.claimButtonClicked
wait 3
expect dump houseAdBanner /visible true
key back
wait 0.5
expect state /coins 120
# 1-2 pays 2: the bonus video makes it 20 (18 more).
key t
key a
key x
key i
wait 2
events
press QuestCompleteUI.showRewarededVideo
expect dump houseAdRewarded/adCard/adCountdown /text "Reward in 5"
wait 2.5
expect dump houseAdRewarded/adCard/adCountdown /text "Reward in 3"
screenshot ads_rewarded_mid_countdown.png
wait 3
expect dump houseAdRewarded/adCard/adCountdown /text "Reward earned!"
tap adClose
wait 3
expect state /coins 140
expect events /0/name "R_Ad_Req"
# 1-3: a new player's third level brings an interstitial; its close button comes after 2 s.
key b
key a
key s
key k
key e
key t
key b
key a
key l
key l
wait 0.1
# (the level's own event, then the advert asked for and shown)
expect events /2/name "Ad_Shown"
expect dump houseAdInterstitial /visible true
expect dump houseAdInterstitial/adCard/adClose /visible false
expect prefs /adCount/decoded "1"
wait 2.1
expect dump houseAdInterstitial/adCard/adClose /visible true
screenshot ads_interstitial.png
tap adClose
wait 0.5
# Closed: the banner is back, and the next interstitial is loaded.
expect dump houseAdBanner /visible true
