# The menu without a mouse: the arrow keys go down past the tabs, scroll the quest list on to a
# claimable row below the window, and Enter claims it.
# args: --import-prefs {SOURCE}/tests/scenarios/fixtures/rich_player.json
# No adverts here: the ad network has none to give.
ads interstitial nofill
ads rewarded nofill
wait 3
press GameScene.hintButtonCallback
wait 0.5
press HintMenu.solveButtonCallBack
wait 2
press QuestCompleteUI.claimButtonClicked
wait 3
expect dump title /text "Quests"
key down
expect dump /focus "menuClose"
key down
key down
key down
key down
wait 0.5
key down
wait 0.5
key down
wait 0.5
key down
wait 0.5
expect dump /focus "btnClaim"
expect dump scrollViewRow9/lblQuest /text "Spend coins to use Hint 'Solve This Question'"
key enter
expect state /coins 4952
expect prefs /cqids/decoded "9"
# Escape closes the menu, and the ring goes back to the board.
key back
wait 0.5
expect dump menu /visible false
quit
