# A backup made with `prefs` restores with --import-prefs: coins and levels come back.
# args: --import-prefs {SOURCE}/tests/scenarios/fixtures/backup.json
wait 3
expect dump /screen "GameScene"
expect state /coins 345
expect state /levels/0 "2-3"
