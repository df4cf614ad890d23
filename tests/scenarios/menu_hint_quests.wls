# A player whose free hints are used up pays coins for each hint of a two-picture level: the
# quests of those hints (and of no other) can be claimed.
# args: --import-prefs {SOURCE}/tests/scenarios/fixtures/rich_player_free_hints_used.json
wait 3
expect state /levels/0 "1-8"
press GameScene.hintButtonCallback
wait 0.5
press HintMenu.showFirstPictureCallBack
wait 1
press GameScene.hintButtonCallback
wait 0.5
press HintMenu.showSecondPictureCallBack
wait 1
press GameScene.hintButtonCallback
wait 0.5
press HintMenu.removeButtonCallBack
wait 1
press GameScene.hintButtonCallback
wait 0.5
press HintMenu.ExporeButtonCallBack
wait 1
expect state /coins 4890
expect prefs /firstPicU/decoded "1"
expect prefs /free2ndPicU/decoded "1"
expect prefs /RemoveU/decoded "1"
expect prefs /ExposeU/decoded "1"
press GameScene.menuButtonClicked
wait 0.5
wheel scrollView -5
wait 1
expect dump scrollViewRow7/btnClaim /visible true
expect dump scrollViewRow8/btnClaim /visible true
expect dump scrollViewRow9/btnClaim /visible false
expect dump scrollViewRow10/btnClaim /visible true
wheel scrollView -5
wait 1
expect dump scrollViewRow11/btnClaim /visible true
expect dump scrollViewRow12/btnClaim /visible false
tap scrollViewRow11/btnClaim
expect state /coins 4905
expect prefs /cqids/decoded "11"
quit
