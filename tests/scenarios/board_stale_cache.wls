# Level caches saved before the levels changed. General 2-2 is "football" now, but its cache
# holds an attempt at "sofa": its sixteen decoys, its letters, and a remove-letters hint that
# would hide the four decoys left off the pad, f, o, t and b, which are football's own letters.
# The level starts as a new one: its own decoys, no letters placed, every tile there, and
# typing solves it. The logo cache holds an attempt at "France", saved before the logo answers
# became lower case: it is the same answer ("france"), so its "F" comes back as the pad's "f".
# args: --import-prefs {SOURCE}/tests/scenarios/fixtures/stale_level_cache.json
ads interstitial nofill
ads rewarded nofill
wait 3
expect dump /screen "GameScene"
expect state /levels/0 "2-2"
expect state /word "football"
expect state /slots/1/filled false
expect prefs /rndwordttt0/decoded "football"
expect prefs /othrlisttt0/decoded ""
expect prefs /hremvoo0/decoded "0"
screenshot board_stale_cache.png
key f
key o
key o
key t
key b
key a
key l
key l
wait 2
expect state /levels/0 "2-3"
press QuestCompleteUI.claimButtonClicked
wait 4
press GameScene.menuButtonClicked
wait 0.5
press MenuUI.categoryButtonClicked
wait 0.5
press CategoryUI.logoButtonClicked
wait 1
expect state /category 2
expect state /word "france"
expect state /slots/0/letter "f"
expect state /slots/1/letter "r"
expect prefs /othrlisttt2/decoded "f0,r1"
screenshot board_stale_cache_logo.png
# The letter that came back goes home with a tap, and the cache forgets it.
key backspace
key backspace
expect state /slots/0/filled false
expect prefs /othrlisttt2/decoded ""
key f
key r
key a
key n
key c
key e
wait 1.5
expect state /levels/2 "1-2"
quit
