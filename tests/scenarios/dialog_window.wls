# A dialog is a window of the game that opens with a quick grow and fade and the window sound; a
# click on its button lands while it is still opening, and the back key takes its second button.
ads interstitial nofill
ads rewarded nofill
wait 3
press TutorialAlertUI.skipTutorial
dialog 1
wait 1
# The back key on the board asks whether to quit; two frames later the window is still growing,
# and the mouse's click on "No" is taken there.
key back
expect sounds /4 "sound/WindowAppear_01"
expect dump /dialogs/0/buttons ["Yes", "No"]
expect dump dialogMessage /text "Are you sure you want to exit Wordlume?"
expect dump dialogButton1 /text "Yes"
expect dump dialogButton2 /text "No"
wait 0.03
click dialogButton2
expect dump /dialogs []
expect dump /screen "GameScene"
# Again, with the window at rest: its sound was played, the pointer's looks reach its buttons,
# and the back key declines.
key back
wait 0.5
expect sounds /5 "sound/WindowAppear_01"
hover dialogButton1
expect dump /hover "dialogButton1"
key back
expect dump /dialogs []
expect dump /screen "GameScene"
quit
