# The board through one player's first two levels: two pictures, a wrong answer mid-shake, a
# solved level after typing, the coin flight and the counter mid-count, one picture, the hint
# menu with free, paid, used and locked rows, a level solved by the hint, and an alert.
ads interstitial nofill
ads rewarded nofill
wait 3
press TutorialAlertUI.skipTutorial
wait 0.5
screenshot alert-skip-tutorial.png
dialog 1
wait 1
screenshot level-two-pictures.png
tap picture2
wait 0.6
screenshot picture-enlarged-of-two.png
tap picture2
wait 0.6
# a wrong answer: the verdict comes once the last letter has landed, then the row shakes
key a
key r
key m
key c
key h
key a
key r
key i
wait 0.4
screenshot wrong-answer-shake.png
wait 0.6
screenshot wrong-answer.png
key backspace
key backspace
key i
key r
wait 1
screenshot solved-by-typing.png
wait 1.5
screenshot level-complete.png
press QuestCompleteUI.claimButtonClicked
wait 0.9
screenshot coin-flight.png
# the coin lands a little over a second after the claim; the counter then counts up for half a second
wait 0.55
screenshot counter-mid-count.png
wait 4
# The categories open by themselves after the first solved level.
key back
wait 1
screenshot level-one-picture.png
# 1-2: the reveal's free use goes, the extra letters go, so the menu shows every kind of row
press GameScene.hintButtonCallback
wait 1
press HintMenu.ExporeButtonCallBack
wait 1
press GameScene.hintButtonCallback
wait 1
press HintMenu.removeButtonCallBack
wait 1
screenshot extra-letters-removed.png
press GameScene.hintButtonCallback
wait 1
screenshot hint-menu-rows.png
press HintMenu.solveButtonCallBack
wait 1.2
screenshot solved-by-hint.png
wait 2
press QuestCompleteUI.claimButtonClicked
wait 5
# The back key on the board asks whether to quit.
key back
wait 0.1
screenshot alert-opening.png
wait 0.5
screenshot alert-quit.png
dialog 2
quit
