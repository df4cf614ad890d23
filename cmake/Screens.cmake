# The board review's screenshot scripts (tools/screens/*.wls) run like scenarios, so they keep
# working as the screens change; tools/screens/make-screens.sh makes the pictures to look at.
# The smallest-window script needs a real window and stays with make-screens.sh.
file(GLOB WL_SCREEN_SCRIPTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/screens/*.wls)
list(FILTER WL_SCREEN_SCRIPTS EXCLUDE REGEX "/window\\.wls$")
foreach(s ${WL_SCREEN_SCRIPTS})
  get_filename_component(sname ${s} NAME_WE)
  add_test(NAME screens.${sname}
    COMMAND ${CMAKE_COMMAND} -DGAME=$<TARGET_FILE:wordlume> -DSCRIPT=${s} -DWORK=${CMAKE_BINARY_DIR}/screens/${sname}
            -P ${CMAKE_SOURCE_DIR}/cmake/RunScenario.cmake)
  set_tests_properties(screens.${sname} PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=dummy;TZ=UTC")
endforeach()
