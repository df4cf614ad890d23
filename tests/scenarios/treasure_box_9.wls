# The treasure box at 9 coins: the closed box, "9/10 Coins" and "Back", whose tap only closes it.
# args: --import-prefs {SOURCE}/tests/scenarios/fixtures/treasure_9.json
wait 3
expect dump teasureBoxUI /visible false
events
press GameScene.teasureBoxButtonClicked
wait 1
expect dump teasureBoxUI /visible true
expect dump teasureCount /text "9/10 Coins"
expect dump teasureBtnText /text "Back"
expect dump teasureIcon /sprite "treasure--box-close"
expect events /0/name "UI_TEASURE"
press TeasureBoxUI.buttonClicked
wait 1
expect dump teasureBoxUI /visible false
expect state /coins 300
expect prefs /adCount/decoded "9"
# The back key closes the box too.
press GameScene.teasureBoxButtonClicked
wait 1
key back
wait 1
expect dump teasureBoxUI /visible false
expect dump /dialogs []
quit
