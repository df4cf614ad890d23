# The promotion banner in the settings: a fresh install shows the table's rows 0, 1, 2 at three
# openings and stores 3; a tap reports the game's short code and opens its page; the position
# survives a restart.
# next: promotion_banner.wls.next
wait 3
press GameScene.settingsButtonClicked
wait 1
expect dump promoTitle /text "Mines"
expect dump promoImage /sprite "promo-mines001"
expect prefs /.cpaGames/decoded "1"
press SettingsUI.closeButton
wait 1
expect dump promoAd /visible false
press GameScene.settingsButtonClicked
wait 1
expect dump promoTitle /text "Sudoku"
press SettingsUI.closeButton
wait 1
press GameScene.settingsButtonClicked
wait 1
expect dump promoTitle /text "AisleRiot Solitaire"
expect dump promoImage /sprite "promo-solitaire001"
expect prefs /.cpaGames/decoded "3"
events
press CrossPromotionAd.tapOnAd
expect events /0/params/PROMO_Ad "SOLITAIRE"
press CrossPromotionAd.tapOnAd
expect events /0/name "PROMO_Ad"
quit
