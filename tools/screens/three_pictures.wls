# A level of three pictures, and its middle picture enlarged.
# args: --import-prefs {SOURCE}/tests/scenarios/fixtures/board_three_pictures.json
ads interstitial nofill
ads rewarded nofill
wait 3
# a fifth level offers the rating prompt first
screenshot rating-prompt.png
press RatingPrompt.laterClicked
wait 1
screenshot level-three-pictures.png
tap picture2
wait 0.6
screenshot picture-enlarged.png
quit
