# A player at general 4-2 (logo at 1-3) picks the logo pictures in the menu: the board shows
# logo's own level at once, in logo's pictures, and the choice is kept on the next start.
# args: --import-prefs {SOURCE}/tests/scenarios/fixtures/general_4_2_logo_1_3.json
# next: menu_category_after.wls.next
wait 3
expect state /levels/0 "4-2"
expect state /category 0
key s
key e
press GameScene.menuButtonClicked
wait 0.5
press MenuUI.categoryButtonClicked
wait 0.5
expect dump title /text "Categories"
expect dump questIcon /sprite "qIcon"
expect dump categoryIcon /sprite "iconCat_selected"
expect dump generalIcon /sprite "pic-selected"
expect dump kidIcon /sprite "kids-play"
expect dump logoIcon /sprite "logo"
screenshot menu_categories_general.png
# The category already chosen: nothing happens and the menu stays.
press CategoryUI.generalButtonClicked
expect dump menu /visible true
expect state /category 0
press CategoryUI.logoButtonClicked
expect state /category 2
expect state /levels/2 "1-3"
expect state /levels/0 "4-2"
# None of the general level's letters came along.
expect state /slots/0/filled false
expect state /slots/1/filled false
expect dump background /sprite "logo-background"
expect dump HintArea /sprite "logo-hintAreaBg"
expect dump imgPlayAreaError /sprite "logo-playAreaBg"
wait 1
expect dump menu /visible false
screenshot menu_board_logo.png
press GameScene.menuButtonClicked
wait 0.5
press MenuUI.categoryButtonClicked
wait 0.5
expect dump logoIcon /sprite "logo-selected"
expect dump generalIcon /sprite "pic"
screenshot menu_categories_logo.png
press CategoryUI.kidsPlayButtonClicked
expect state /category 1
expect dump background /sprite "kid-background"
wait 1
screenshot menu_board_kids.png
press GameScene.menuButtonClicked
wait 0.5
press MenuUI.categoryButtonClicked
wait 0.5
expect dump kidIcon /sprite "kids-play-selected"
screenshot menu_categories_kids.png
press CategoryUI.logoButtonClicked
wait 1
# Back on general later, its two letters are where the player left them.
quit
