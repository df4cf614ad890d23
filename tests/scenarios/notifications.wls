# Local notifications: the start cancels them, the background schedules them (here only the coin
# wallet: the reference time is the start's, already past), and opening the game from the
# come-back and coin-wallet notifications pays each once.
# args: --clock 2026-03-01T20:00:00
# next: notifications_come_back.wls.next
wait 2
expect notifications /notifications []
pause
expect notifications /notifications/0/title "Free Coins! ;) :)"
expect notifications /notifications/0/text "Tap here to collect 25 Coins."
expect notifications /notifications/0/channel "ZOQ"
expect notifications /notifications/0/repeatSeconds 86400.0
expect notifications /notifications/0/intentData "{\"title\": \"Notification\", \"data\": \"3\"}"
resume
pause
# going to the background again replaces the set: still the one entry, three hours on
expect notifications /notifications [{"autoCancel":true,"channel":"ZOQ","fireTime":"2026-03-01T23:00:02.057+00:00","intentData":"{\"title\": \"Notification\", \"data\": \"3\"}","largeIcon":"icon_1","repeatSeconds":86400.0,"smallIcon":"icon_0","text":"Tap here to collect 25 Coins.","title":"Free Coins! ;) :)"}]
quit
