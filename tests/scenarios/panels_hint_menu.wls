# The hint menu: each hint is free the first time ever, then costs its price; a level whose two
# pictures have both been named is solved for free; continue works from the keyboard too.
# No adverts here: the ad network has none to give.
ads interstitial nofill
ads rewarded nofill
wait 3
expect dump /screen "GameScene"
expect state /levels/0 "1-1"
# 1-1: the free solve
press GameScene.hintButtonCallback
wait 1
press HintMenu.solveButtonCallBack
wait 2
expect state /coins 120
expect prefs /freeSolve/decoded "1"
press QuestCompleteUI.claimButtonClicked
wait 4
# 1-2 "taxi": the free reveal, then a paid one, then the free removal of the extra letters
expect state /word "taxi"
press GameScene.hintButtonCallback
wait 1
press HintMenu.ExporeButtonCallBack
wait 1
expect state /coins 120
expect prefs /freeExpose/decoded "1"
press GameScene.hintButtonCallback
wait 1
press HintMenu.ExporeButtonCallBack
wait 1
expect state /coins 100
press GameScene.hintButtonCallback
wait 1
press HintMenu.removeButtonCallBack
wait 1
expect state /coins 100
expect prefs /freeRemove/decoded "1"
# the menu closes without buying anything
press GameScene.hintButtonCallback
wait 1
press HintMenu.CloseButtonCallBack
wait 1
expect state /coins 100
# the rest by keyboard; letters already in place are skipped
key t
key a
key x
key i
wait 2
expect state /coins 102
key enter
wait 4
# 1-3 "basketball", two pictures: each picture's first name ever is free, then the solve is free
expect state /word "basketball"
press GameScene.hintButtonCallback
wait 1
press HintMenu.showFirstPictureCallBack
wait 1
expect state /coins 102
expect prefs /free1stPic/decoded "1"
press GameScene.hintButtonCallback
wait 1
press HintMenu.showSecondPictureCallBack
wait 1
expect state /coins 102
expect prefs /free2ndPic/decoded "1"
press GameScene.hintButtonCallback
wait 1
screenshot panels_hint_menu.png
press HintMenu.solveButtonCallBack
wait 2
expect state /coins 104
expect state /levels/0 "1-4"
press QuestCompleteUI.claimButtonClicked
wait 4
# 1-4 "cupcake": a picture's name now costs its price
expect state /word "cupcake"
press GameScene.hintButtonCallback
wait 1
press HintMenu.showFirstPictureCallBack
wait 1
expect state /coins 69
quit
