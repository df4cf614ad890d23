# A full treasure box opens by itself at the level's start, open and with "Claim"; the claim pays
# the ten coins once, and the box then reads "0/10 Coins", also after a restart.
# args: --import-prefs {SOURCE}/tests/scenarios/fixtures/treasure_10.json
# next: treasure_box_10.wls.next
wait 3
expect dump teasureBoxUI /visible true
expect dump teasureCount /text "10/10 Coins"
expect dump teasureBtnText /text "Claim"
expect dump teasureIcon /sprite "treasure--box-open"
events
press TeasureBoxUI.buttonClicked
expect state /coins 310
expect prefs /adCount/decoded "0"
expect events /0/name "CW_CLAIM"
wait 1
expect dump teasureBoxUI /visible false
press GameScene.teasureBoxButtonClicked
wait 1
expect dump teasureCount /text "0/10 Coins"
expect dump teasureBtnText /text "Back"
press TeasureBoxUI.buttonClicked
wait 1
expect state /coins 310
quit
