# Installing the game on a desktop and packing it as a Debian package.
#
#   cmake --install build/release --prefix ~/.local     (or /usr/local, the default)
#   cpack --config build/release/CPackConfig.cmake      (wordlume_<version>_amd64.deb)
#
# What goes where, under the prefix:
#   bin/wordlume                                          the game (its data, pictures and fonts inside)
#   share/applications/app.wordlume.Wordlume.desktop      the menu entry
#   share/icons/hicolor/scalable/apps/app.wordlume.Wordlume.svg, and <N>x<N>/apps/*.png
#   share/metainfo/app.wordlume.Wordlume.metainfo.xml     what software centres show
#   share/doc/wordlume/copyright, licenses/*              credits and licences of the pictures and fonts
# The player's progress is never installed: it lives in the player's own data folder.

if(CMAKE_CROSSCOMPILING OR EMSCRIPTEN)
  return()  # the browser build installs nothing on a desktop
endif()

include(GNUInstallDirs)

set(WL_APP_ID app.wordlume.Wordlume)
set(WL_PACKAGING_DIR ${CMAKE_SOURCE_DIR}/packaging)
set(WL_ICON_SVG ${CMAKE_SOURCE_DIR}/data/art/app-icon.svg)
set(WL_ICON_SIZES 16 22 24 32 48 64 128 256 512)

install(TARGETS wordlume RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${WL_PACKAGING_DIR}/${WL_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${WL_PACKAGING_DIR}/${WL_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The credits and licences of what the program carries inside it (level pictures, fonts).
set(WL_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/wordlume)
install(FILES ${WL_PACKAGING_DIR}/copyright DESTINATION ${WL_DOC_DIR})
set(WL_LICENSE_openmoji ${WL_OPENMOJI_DIR}/../../LICENSE.txt)
find_file(WL_LICENSE_quicksand copyright PATHS /usr/share/doc/fonts-quicksand NO_DEFAULT_PATH)
find_file(WL_LICENSE_lato copyright PATHS /usr/share/doc/fonts-lato NO_DEFAULT_PATH)
foreach(work openmoji quicksand lato)
  if(NOT EXISTS "${WL_LICENSE_${work}}")
    message(FATAL_ERROR "The licence of ${work}, which the game carries, is missing (${WL_LICENSE_${work}}): "
                        "run scripts/ensure-deps.sh, which installs the fonts and the picture packages.")
  endif()
  install(FILES ${WL_LICENSE_${work}} DESTINATION ${WL_DOC_DIR}/licenses RENAME ${work})
endforeach()

# The icon: the SVG as drawn by tools/art, and PNGs of it rendered at build time by the same
# renderer the game draws its pictures with (SDL_image).
add_executable(wl_iconrender tools/icon/render-icon.cpp)
target_link_libraries(wl_iconrender PRIVATE PkgConfig::SDL2)
set(WL_ICON_DIR ${CMAKE_BINARY_DIR}/icons)
set(WL_ICON_PNGS "")
foreach(size ${WL_ICON_SIZES})
  list(APPEND WL_ICON_PNGS ${WL_ICON_DIR}/${size}x${size}.png)
endforeach()
add_custom_command(
  OUTPUT ${WL_ICON_PNGS}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${WL_ICON_DIR}
  COMMAND wl_iconrender ${WL_ICON_SVG} ${WL_ICON_DIR} ${WL_ICON_SIZES}
  DEPENDS wl_iconrender ${WL_ICON_SVG}
  COMMENT "Rendering the program's icon in its theme sizes"
  VERBATIM)
add_custom_target(wl_icons ALL DEPENDS ${WL_ICON_PNGS})
install(FILES ${WL_ICON_SVG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${WL_APP_ID}.svg)
foreach(size ${WL_ICON_SIZES})
  install(FILES ${WL_ICON_DIR}/${size}x${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ${WL_APP_ID}.png)
endforeach()

# ---- the Debian package
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME wordlume)
set(CPACK_PACKAGE_VENDOR "The Wordlume developers")
set(CPACK_PACKAGE_CONTACT "The Wordlume developers <feedback@wordlume.app>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "word-picture puzzle game")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://wordlume.app/")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)                 # wordlume_<version>_<arch>.deb
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# (the first line of the package's description is the summary above; CPack copies these texts
# into CPackConfig.cmake unescaped, so they hold no double quotes and no semicolons)
string(CONCAT CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "Each level shows one to three pictures. Find the word they stand for, often a\n"
  "compound such as arm + chair, and spell it by tapping letter tiles into the\n"
  "answer slots. With a daily puzzle, hints, quests and four themes for the board,\n"
  "played with the mouse, a touch screen or the keyboard alone. Progress stays on\n"
  "the computer.")
# The libraries the game links come from dpkg-shlibdeps (dpkg-dev); the programs it runs
# without linking them cannot be seen there: xdg-open opens links, mail and shared screenshots,
# notify-send shows the game's notifications while it is in the background.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "libnotify-bin")
include(CPack)

# ---- checks: an install into a scratch folder, the validators, and the package
find_program(WL_DESKTOP_FILE_VALIDATE desktop-file-validate)
find_program(WL_APPSTREAMCLI appstreamcli)
find_program(WL_DPKG_DEB dpkg-deb)
list(JOIN WL_ICON_SIZES "," sizes)
foreach(mode tree package)
  add_test(NAME install.${mode}
    COMMAND ${CMAKE_COMMAND} -DMODE=${mode} -DBUILD=${CMAKE_BINARY_DIR} -DSOURCE=${CMAKE_SOURCE_DIR}
            -DWORK=${CMAKE_BINARY_DIR}/install-check/${mode} -DAPP_ID=${WL_APP_ID} -DICON_SIZES=${sizes}
            -DVERSION=${PROJECT_VERSION} -DDESKTOP_FILE_VALIDATE=${WL_DESKTOP_FILE_VALIDATE}
            -DAPPSTREAMCLI=${WL_APPSTREAMCLI} -DDPKG_DEB=${WL_DPKG_DEB} -DCPACK=${CMAKE_CPACK_COMMAND}
            -P ${CMAKE_SOURCE_DIR}/cmake/CheckInstall.cmake)
  set_tests_properties(install.${mode} PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=dummy;TZ=UTC")
endforeach()
