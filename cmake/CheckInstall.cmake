# Checks what the desktop install puts on a computer (run by ctest, from cmake/Install.cmake).
#   MODE=tree     installs the build into a scratch folder (DESTDIR), checks the files it holds,
#                 runs the validators of the desktop entry and the metainfo, and starts the
#                 installed game from elsewhere with no --data-dir
#   MODE=package  builds the Debian package and checks its name, fields, computed
#                 dependencies and file list
cmake_policy(SET CMP0057 NEW)

string(REPLACE "," ";" ICON_SIZES "${ICON_SIZES}")
set(expected
  usr/bin/wordlume
  usr/share/applications/${APP_ID}.desktop
  usr/share/metainfo/${APP_ID}.metainfo.xml
  usr/share/icons/hicolor/scalable/apps/${APP_ID}.svg
  usr/share/doc/wordlume/copyright
  usr/share/doc/wordlume/licenses/openmoji
  usr/share/doc/wordlume/licenses/quicksand
  usr/share/doc/wordlume/licenses/lato)
foreach(size ${ICON_SIZES})
  list(APPEND expected usr/share/icons/hicolor/${size}x${size}/apps/${APP_ID}.png)
endforeach()
list(SORT expected)

function(fail)
  list(JOIN ARGN "" text)
  message(FATAL_ERROR "${text}")
endfunction()

# run(NAME OUT_VAR command...): runs the command, fails with its output unless it exits with 0.
function(run name out)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE o ERROR_VARIABLE e)
  if(NOT rc EQUAL 0)
    fail("${name} failed (${rc}):\n${o}\n${e}")
  endif()
  set(${out} "${o}" PARENT_SCOPE)
endfunction()

function(same_files what actual)
  list(SORT actual)
  if(NOT actual STREQUAL expected)
    list(JOIN expected "\n  " e)
    list(JOIN actual "\n  " a)
    fail("${what} holds other files than the install should:\nexpected\n  ${e}\nfound\n  ${a}")
  endif()
endfunction()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

if(MODE STREQUAL "tree")
  set(root ${WORK}/root)
  run("cmake --install" out ${CMAKE_COMMAND} -E env DESTDIR=${root} ${CMAKE_COMMAND} --install ${BUILD} --prefix /usr)
  file(GLOB_RECURSE found LIST_DIRECTORIES false RELATIVE ${root} ${root}/*)
  same_files("The installed tree" "${found}")

  # Each PNG is the size its folder says (width and height in the header's IHDR chunk).
  foreach(size ${ICON_SIZES})
    file(READ ${root}/usr/share/icons/hicolor/${size}x${size}/apps/${APP_ID}.png head LIMIT 24 HEX)
    string(SUBSTRING "${head}" 0 16 magic)
    string(SUBSTRING "${head}" 32 8 w)
    string(SUBSTRING "${head}" 40 8 h)
    math(EXPR w "0x${w}")
    math(EXPR h "0x${h}")
    if(NOT magic STREQUAL "89504e470d0a1a0a" OR NOT w EQUAL size OR NOT h EQUAL size)
      fail("The ${size}x${size} icon is not a PNG of that size (${w}x${h})")
    endif()
  endforeach()

  # The validators of the freedesktop.org and AppStream formats, offline.
  if(NOT DESKTOP_FILE_VALIDATE OR NOT APPSTREAMCLI)
    fail("desktop-file-validate or appstreamcli is missing: install desktop-file-utils and appstream "
         "(scripts/ensure-deps.sh test does)")
  endif()
  set(desktop ${root}/usr/share/applications/${APP_ID}.desktop)
  set(metainfo ${root}/usr/share/metainfo/${APP_ID}.metainfo.xml)
  run("desktop-file-validate" out ${DESKTOP_FILE_VALIDATE} ${desktop})
  if(NOT out STREQUAL "")
    fail("desktop-file-validate warns about the desktop entry:\n${out}")
  endif()
  run("appstreamcli validate" out ${APPSTREAMCLI} validate --no-net --explain ${metainfo})
  run("appstreamcli validate-tree" out ${APPSTREAMCLI} validate-tree --no-net ${root})

  # What the entry names is there: the program on the prefix's bin/ and the icon in the theme;
  # it is a game, found by its keywords, and starts without a terminal.
  file(READ ${desktop} entry)
  foreach(line "Exec=wordlume\n" "Icon=${APP_ID}\n" "Terminal=false\n" "Categories=Game;LogicGame;\n")
    string(FIND "${entry}" "${line}" at)
    if(at LESS 0)
      fail("The desktop entry has no line ${line}")
    endif()
  endforeach()
  if(NOT entry MATCHES "\nKeywords=[^\n]*word;[^\n]*puzzle;")
    fail("The desktop entry's keywords do not name word and puzzle")
  endif()

  # The metainfo names this entry, lists this version among its releases, and each screenshot it
  # names is one of the files kept for the home page in packaging/screenshots/.
  file(READ ${metainfo} meta)
  foreach(needle "<launchable type=\"desktop-id\">${APP_ID}.desktop</launchable>" "<release version=\"${VERSION}\""
          "<content_rating type=\"oars-1.1\">")
    string(FIND "${meta}" "${needle}" at)
    if(at LESS 0)
      fail("The metainfo has no ${needle}")
    endif()
  endforeach()
  string(REGEX MATCHALL "<image[^>]*>[^<]*</image>" images "${meta}")
  if(NOT images)
    fail("The metainfo names no screenshot")
  endif()
  foreach(image ${images})
    if(NOT image MATCHES ">https://[^<]+/([^/<]+\\.png)</image>$")
      fail("A screenshot is not an https address of a PNG: ${image}")
    endif()
    if(NOT EXISTS ${SOURCE}/packaging/screenshots/${CMAKE_MATCH_1})
      fail("The screenshot ${CMAKE_MATCH_1} is not in packaging/screenshots/")
    endif()
  endforeach()

  # The installed game runs from anywhere, with its progress in the folder the README names.
  file(MAKE_DIRECTORY ${WORK}/elsewhere ${WORK}/home)
  file(WRITE ${WORK}/elsewhere/start.wls "wait 3\nexpect dump /screen \"GameScene\"\nexpect state /levels/0 \"1-1\"\nquit\n")
  run("The installed game" out ${CMAKE_COMMAND} -E env --unset=XDG_DATA_HOME HOME=${WORK}/home
      ${root}/usr/bin/wordlume --headless --seed 7 --world-time-url http://127.0.0.1:9 --script start.wls
      WORKING_DIRECTORY ${WORK}/elsewhere)
  if(NOT EXISTS ${WORK}/home/.local/share/wordlume/prefs.sqlite)
    fail("The installed game kept no progress in ~/.local/share/wordlume")
  endif()

elseif(MODE STREQUAL "package")
  if(NOT DPKG_DEB)
    fail("dpkg-deb is missing")
  endif()
  run("cpack" out ${CPACK} --config ${BUILD}/CPackConfig.cmake -B ${WORK})
  execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE arch OUTPUT_STRIP_TRAILING_WHITESPACE)
  set(deb ${WORK}/wordlume_${VERSION}_${arch}.deb)
  if(NOT EXISTS ${deb})
    file(GLOB made ${WORK}/*.deb)
    fail("cpack made no ${deb} (it made: ${made})")
  endif()

  run("dpkg-deb --field" fields ${DPKG_DEB} --field ${deb} Package Version Architecture Maintainer Section Depends Description)
  foreach(field "Package: wordlume\n" "Version: ${VERSION}\n" "Section: games\n" "Architecture: ${arch}\n")
    string(FIND "${fields}" "${field}" at)
    if(at LESS 0)
      fail("The package has no field ${field}:\n${fields}")
    endif()
  endforeach()
  if(NOT fields MATCHES "\nMaintainer: [^\n]+<[^\n]+@[^\n]+>\n")
    fail("The package names no maintainer with an address:\n${fields}")
  endif()
  if(NOT fields MATCHES "\nDescription: [^\n]+\n [^\n]+")
    fail("The package has no long description:\n${fields}")
  endif()
  # The dependencies come from the libraries the game links (dpkg-shlibdeps), with versions.
  if(NOT fields MATCHES "\nDepends: ([^\n]+)\n")
    fail("The package has no dependencies:\n${fields}")
  endif()
  set(depends "${CMAKE_MATCH_1}")
  foreach(lib libc6 libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-ttf-2.0-0 libsdl2-mixer-2.0-0 libsqlite3-0 libcurl4)
    if(NOT depends MATCHES "(^|, )${lib} \\(>= [^)]+\\)")
      fail("The package's dependencies do not name ${lib} with a version: ${depends}")
    endif()
  endforeach()

  run("dpkg-deb --contents" listing ${DPKG_DEB} --contents ${deb})
  string(REGEX MATCHALL "[^\n]+\n" rows "${listing}")
  set(found "")
  foreach(row ${rows})
    if(row MATCHES "^-[^ ]+ [^\n]* \\./([^\n]+)\n$")
      list(APPEND found "${CMAKE_MATCH_1}")
    endif()
    if(row MATCHES "^-rwxr-xr-x [^\n]* \\./usr/bin/wordlume\n$")
      set(executable ON)
    endif()
  endforeach()
  same_files("The package" "${found}")
  if(NOT executable)
    fail("The package's usr/bin/wordlume is not an executable file (rwxr-xr-x):\n${listing}")
  endif()
else()
  fail("MODE is tree or package, not '${MODE}'")
endif()
