# The coins menu and the board's video button. A bonus video of the level-complete panel closed
# before it paid leaves nothing behind: the next standard video pays its 15. The coins menu's
# video pays 15 once, with its alert, and the menu closes half a second after the video starts.
# With no video to give, the video button hides and the coins menu says so.
wait 3
expect dump videoAdBtn /visible true
key a
key r
key m
key c
key h
key a
key i
key r
wait 5
press QuestCompleteUI.claimButtonClicked
wait 3
key back
wait 0.5
# 1-2 pays 2, and offers a bonus video: closed at once, it pays nothing, and the panel stays.
key t
key a
key x
key i
wait 2
press QuestCompleteUI.showRewarededVideo
tap adClose
wait 3
expect state /coins 122
press QuestCompleteUI.claimButtonClicked
wait 3
expect state /levels/0 "1-3"
# The board's video button: the standard video pays 15, and the level stays where it is.
press GameController.videoAdButtonClicked
wait 5.1
expect dump /dialogs/0/message "You have earned 15 Coins."
expect dump /dialogs/0/title "Congratulations"
expect state /coins 137
expect dump lblCoins /text "137"
dialog 1
tap adClose
wait 0.5
expect state /levels/0 "1-3"
expect state /coins 137
# The coins menu: the banner hides under it.
expect dump videoAdBtn /visible true
events
press GameScene.getCoinButonCallback
wait 0.5
expect dump inAppUI /visible true
expect dump inAppCoins /text "137"
expect dump houseAdBanner /visible false
screenshot coins_menu.png
press InAppMenu.VideoButtonCallback
wait 0.4
expect dump inAppUI /visible true
wait 0.5
expect dump inAppUI /visible false
wait 4.5
expect dump /dialogs/0/message "You have earned 15 Coins."
dialog 1
expect state /coins 152
expect events /0/name "UI_INAPP"
# From now on the network has no video to give: the load after this close gets none.
ads rewarded nofill
tap adClose
wait 0.5
expect dump houseAdBanner /visible true
expect dump videoAdBtn /visible false
press GameScene.getCoinButonCallback
wait 0.5
press InAppMenu.VideoButtonCallback
expect dump /dialogs/0/message "No Ad Available at the moment.Try again later!"
expect dump /dialogs/0/buttons ["OK"]
dialog 1
wait 1
expect dump inAppUI /visible true
expect state /coins 152
key back
wait 0.5
expect dump inAppUI /visible false
# The Twitter share pays its 15 once: the share page opens, the bonus is marked done, and a
# second tap does nothing at all.
press GameScene.getCoinButonCallback
wait 0.5
expect dump inAppTwitterDone /visible false
press InAppMenu.twitterButtonCallback
expect opened /0 "https://twitter.com/intent/tweet?text=Wordlume+is+amazing+and+addictive+guessing+game%21+Check+it+out+%0A+https%3A%2F%2Fplay.google.com%2Fstore%2Fapps%2Fdetails%3Fid%3Dcom.wordlume.game%0A+%0AGet+the+Game%3A%0Ahttps%3A%2F%2Fplay.google.com%2Fstore%2Fapps%2Fdetails%3Fid%3Dcom.wordlume.game"
expect state /coins 167
expect dump inAppCoins /text "167"
expect dump lblCoins /text "167"
press InAppMenu.closeButtonCallback
wait 0.5
press GameScene.getCoinButonCallback
wait 0.5
expect dump inAppTwitterDone /visible true
screenshot coins_menu_shared.png
press InAppMenu.twitterButtonCallback
expect state /coins 167
press InAppMenu.closeButtonCallback
wait 0.5
expect dump lblCoins /text "167"
