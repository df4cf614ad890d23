# A data folder that cannot be made: the player is told what is wrong and where, and may play
# without saving.
# args: --data-dir {SOURCE}/README.md/data
wait 3
expect dump /dialogs/0/title "Progress cannot be saved"
expect dump /dialogs/0/buttons ["Quit", "Play unsaved"]
dialog 2
expect dump /dialogs []
wait 3
expect dump /screen "GameScene"
expect state /coins 100
