# A six-digit balance in the coin counter, and the coins menu beside it.
# args: --import-prefs {SOURCE}/tools/screens/fixtures/six_digit_balance.json
ads interstitial nofill
ads rewarded nofill
wait 3
screenshot balance-six-digits.png
quit
