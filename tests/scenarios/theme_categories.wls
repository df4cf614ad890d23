# The kids pictures keep their own set under a chosen theme: the background, the picture card
# and the play area are the kids', the buttons and tiles the theme's; a wrong answer's play
# area comes back to the kids' one, not the general one.
# args: --import-prefs {SOURCE}/tests/scenarios/fixtures/kids_ocean.json
wait 3
expect state /category 1
expect dump background /sprite "kid-background"
expect dump HintArea /sprite "kid-hintAreaBg"
expect dump imgPlayAreaError /sprite "kid-playAreaBg"
expect dump hintBtn /sprite "ocean-hint"
expect dump alpha1 /sprite "ocean-j"
key j
key l
key p
wait 1
expect dump imgPlayAreaError /sprite "tryAgain"
press GameController.resetAlphabets
wait 1
expect dump imgPlayAreaError /sprite "kid-playAreaBg"
# Choosing a theme here changes the buttons and tiles; the kids' background stays.
press GameScene.settingsButtonClicked
wait 1
expect dump settingsWindow /sprite "kid-inAppBg"
tap swatchForest
wait 0.1
expect dump background /sprite "kid-background"
expect dump hintBtn /sprite "forest-hint"
expect dump alpha1 /sprite "forest-j"
quit
