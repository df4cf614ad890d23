# The pointer as a mouse moves it: the button under it shows hover, the one held down shows
# pressed while the pointer stays on it, and letting go elsewhere taps nothing.
ads interstitial nofill
ads rewarded nofill
wait 3
press TutorialAlertUI.skipTutorial
dialog 1
wait 1
expect dump /hover null
hover btnHintUI
expect dump /hover "btnHintUI"
expect dump /pressed null
# The board's tiles answer it too; the picture card's empty space does not.
hover alpha3
expect dump /hover "alpha3"
hover 360 620
expect dump /hover null
# Held on the menu button, moved off and let go on the board: no menu.
hold menuIcon
expect dump /pressed "menuIcon"
wait 0.2
hover 360 620
expect dump /pressed null
release
wait 1
expect dump menu /visible false
# A click opens it; inside it, its own buttons take the hover, the board's under its dim do not.
click menuIcon
wait 1
expect dump menu /visible true
hover btnHintUI
expect dump /hover null
hover btnCompleted
expect dump /hover "btnCompleted"
key back
wait 1
# A dialog's buttons answer the pointer as well; the board's under it do not.
key back
hover dialogButton1
expect dump /hover "dialogButton1"
hover btnHintUI
expect dump /hover null
dialog 2
# The pointer leaves the window: nothing is under it.
hover btnHintUI
hover off
expect dump /hover null
