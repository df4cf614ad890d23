# Alerts with a title: every general level done ("Coming Soon!", one button), the keyboard's ring on
# its button; then the daily reward calendar behind the settings.
# args: --import-prefs {SOURCE}/tests/scenarios/fixtures/general_finished.json
ads interstitial nofill
ads rewarded nofill
wait 3
screenshot alert-title-one-button.png
key tab
screenshot alert-focus-ring.png
key enter
wait 1
press GameScene.settingsButtonClicked
wait 1
press SettingsUI.dailyRewardButtonClicked
wait 2
screenshot daily-reward.png
quit
