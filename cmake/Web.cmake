# The browser build: the same layers and libraries as the desktop, compiled to WebAssembly by
# Debian's emscripten (configure with `emcmake cmake`; scripts/web/build.sh does it all).
#   - SDL2, SDL2_image, SDL2_ttf, SDL2_mixer, FreeType, libpng and zlib come from
#     scripts/web/build-deps.sh (Debian's source packages built for the browser), never from the
#     toolchain's download-on-demand ports: -DWL_WEB_DEPS=<its prefix>, or it is run here.
#   - wl_embedgen is built for the machine that builds, with its own compiler.
#   - Desktop-only code (the SQLite store, libcurl, the folder lock, the notification process)
#     stays out; the browser's services live in src/platform/web, and the composition picks
#     them in src/app/web.
#   - The program is site/wordlume.js + site/wordlume.wasm (the game's data, pictures and fonts
#     are inside the wasm), with the page of web/ copied beside them.
# On any other compiler this file does nothing.

if(NOT EMSCRIPTEN)
  set(WL_WEB OFF)
  return()
endif()
set(WL_WEB ON)
set(WL_BENCH OFF)

# ---- the libraries, built from Debian's sources
set(WL_WEB_DEPS "" CACHE PATH "Prefix of the web build's libraries (scripts/web/build-deps.sh)")
if(NOT WL_WEB_DEPS OR NOT EXISTS "${WL_WEB_DEPS}/.complete")
  message(STATUS "Building or finding the web libraries (scripts/web/build-deps.sh)")
  execute_process(COMMAND ${CMAKE_SOURCE_DIR}/scripts/web/build-deps.sh
                  OUTPUT_VARIABLE deps OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed)
  if(failed OR NOT EXISTS "${deps}/.complete")
    message(FATAL_ERROR "The web libraries could not be built (scripts/web/build-deps.sh); "
                        "run scripts/ensure-deps.sh web first.")
  endif()
  set(WL_WEB_DEPS "${deps}" CACHE PATH "Prefix of the web build's libraries (scripts/web/build-deps.sh)" FORCE)
endif()
message(STATUS "Web libraries: ${WL_WEB_DEPS}")
# The same target the desktop gets from pkg-config, so the layers link alike.
add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_include_directories(PkgConfig::SDL2 INTERFACE ${WL_WEB_DEPS}/include/SDL2 ${WL_WEB_DEPS}/include)
target_link_libraries(PkgConfig::SDL2 INTERFACE
  ${WL_WEB_DEPS}/lib/libSDL2_image.a ${WL_WEB_DEPS}/lib/libSDL2_ttf.a ${WL_WEB_DEPS}/lib/libSDL2_mixer.a
  ${WL_WEB_DEPS}/lib/libSDL2.a ${WL_WEB_DEPS}/lib/libpng16.a ${WL_WEB_DEPS}/lib/libfreetype.a ${WL_WEB_DEPS}/lib/libz.a)

# nlohmann/json is headers only: Debian's package, copied so that no other host header is seen.
find_path(WL_HOST_JSON_DIR nlohmann/json.hpp PATHS /usr/include NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT WL_HOST_JSON_DIR)
  message(FATAL_ERROR "nlohmann/json.hpp is missing: install nlohmann-json3-dev (scripts/ensure-deps.sh does).")
endif()
file(COPY ${WL_HOST_JSON_DIR}/nlohmann DESTINATION ${CMAKE_BINARY_DIR}/web-include)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE ${CMAKE_BINARY_DIR}/web-include)

# ---- wl_embedgen for the building machine
find_program(WL_HOST_CXX NAMES c++ g++ clang++ NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(WL_EMBEDGEN ${CMAKE_BINARY_DIR}/host/wl_embedgen)
add_custom_command(
  OUTPUT ${WL_EMBEDGEN}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/host
  COMMAND ${WL_HOST_CXX} -std=c++20 -O2 -o ${WL_EMBEDGEN} ${CMAKE_SOURCE_DIR}/tools/embedgen/embedgen.cpp
  DEPENDS ${CMAKE_SOURCE_DIR}/tools/embedgen/embedgen.cpp
  COMMENT "Building wl_embedgen for this machine")

# ---- compiling
# Exceptions are part of the game's C++ (the JSON reader throws); size is what a player waits for.
add_compile_options(-fexceptions)
# clang (the browser's compiler) asks for `override` on every overriding member once one has it;
# the desktop's GCC does not, and a few of the game's classes have it on some members only.
add_compile_options(-Wno-inconsistent-missing-override)
# -O2: against -Oz, 3 % more to download and a faster start and frame (the README's web figures).
set(WL_WEB_OPT "-O2" CACHE STRING "Optimisation of the web build's Release code and link")
set(CMAKE_CXX_FLAGS_RELEASE "${WL_WEB_OPT} -DNDEBUG")
set(CMAKE_CXX_FLAGS_RELWITHDEBINFO "-O2 -g -DNDEBUG")
# Desktop-only files: the SQLite store, libcurl, the data folder's lock, notify-send.
set(WL_WEB_EXCLUDE "/(SqlitePreferenceStore|CurlHttpClient|DataFolder|DesktopNotifications)\\.cpp$")
# emscripten's own scripts (the JavaScript optimiser) need Debian's node modules.
set_property(GLOBAL PROPERTY RULE_LAUNCH_LINK "${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs")

# ---- the program: wordlume.js and wordlume.wasm in site/, with the page beside them
function(wl_web_program)
  file(GLOB web_app_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/app/web/*.cpp)
  list(FILTER web_app_sources EXCLUDE REGEX "/main\\.cpp$")
  if(web_app_sources)
    target_sources(wl_app PRIVATE ${web_app_sources})
  endif()
  set(site ${CMAKE_BINARY_DIR}/site)
  # In a file: a "$" survives no generator's quoting on a command line.
  file(WRITE ${CMAKE_BINARY_DIR}/web-library-funcs.json "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")
  add_executable(wordlume ${CMAKE_SOURCE_DIR}/src/app/web/main.cpp)
  target_link_libraries(wordlume PRIVATE wl_app)
  set_target_properties(wordlume PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${site})
  target_link_options(wordlume PRIVATE
    -fexceptions
    -sUSE_SDL=0                 # SDL is ours, built from Debian's sources
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=64MB
    -sENVIRONMENT=web           # no -sFETCH: HTTP is the page's fetch() (src/platform/web)
    # SDL's audio calls these from its JavaScript (the toolchain's own SDL port would add them).
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/web-library-funcs.json"
    "-sEXPORTED_RUNTIME_METHODS=['ccall','cwrap']")
  # The browser services' JavaScript halves.
  file(GLOB js_libraries CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/platform/web/*.js ${CMAKE_SOURCE_DIR}/src/app/web/*.js)
  foreach(js ${js_libraries})
    target_link_options(wordlume PRIVATE "--js-library=${js}")
    set_property(TARGET wordlume APPEND PROPERTY LINK_DEPENDS ${js})
  endforeach()
  # The page (web/), copied beside the program; its build tool stays behind. Its own texts are
  # in the game's title and body fonts, the Debian files the game embeds.
  file(GLOB_RECURSE page_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/*)
  set(page_fonts ${WL_FONT_Quicksand_Bold_ttf} ${WL_FONT_Lato_Regular_ttf})
  add_custom_command(
    OUTPUT ${CMAKE_BINARY_DIR}/page.copied
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/web ${site}
    COMMAND ${CMAKE_COMMAND} -E rm -f ${site}/stamp.mjs
    COMMAND ${CMAKE_COMMAND} -E make_directory ${site}/fonts
    COMMAND ${CMAKE_COMMAND} -E copy ${page_fonts} ${site}/fonts
    COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/page.copied
    DEPENDS ${page_files} ${page_fonts}
    COMMENT "Copying the page beside the program")
  add_custom_target(wl_page ALL DEPENDS ${CMAKE_BINARY_DIR}/page.copied)
  # Last: the service worker's cache is named after this build's files, so that a new build
  # replaces the offline copy of the old one (web/stamp.mjs).
  find_program(WL_NODE node NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  add_custom_target(wl_site_stamp ALL
    COMMAND ${WL_NODE} ${CMAKE_SOURCE_DIR}/web/stamp.mjs ${site}
    COMMENT "Naming the offline copy after this build"
    VERBATIM)
  add_dependencies(wl_site_stamp wordlume wl_page)
endfunction()
