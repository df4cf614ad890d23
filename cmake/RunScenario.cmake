# Runs one scenario script against the headless game in a fresh data folder.
# A line "# args: ..." in the script adds options ({SOURCE} is the source folder, {WORK} the
# scenario's own work folder). The scenario passes when every command succeeded (exit code 0).
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/data)
file(STRINGS ${SCRIPT} lines)
set(extra "")
foreach(l ${lines})
  if(l MATCHES "^# args: (.*)$")
    separate_arguments(a UNIX_COMMAND "${CMAKE_MATCH_1}")
    list(APPEND extra ${a})
  endif()
endforeach()
get_filename_component(src ${SCRIPT} DIRECTORY)
get_filename_component(src ${src}/../.. ABSOLUTE)
list(TRANSFORM extra REPLACE "{SOURCE}" "${src}")
list(TRANSFORM extra REPLACE "{WORK}" "${WORK}")
execute_process(
  COMMAND ${GAME} --headless --data-dir ${WORK}/data --seed 7 --clock 2026-12-22T10:00:00+00:00
          --world-time-url http://127.0.0.1:9 ${extra} --script ${SCRIPT}
  WORKING_DIRECTORY ${WORK}
  RESULT_VARIABLE rc
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err
  TIMEOUT 300)
file(WRITE ${WORK}/output.jsonl "${out}")
file(WRITE ${WORK}/stderr.log "${err}")
if(NOT rc EQUAL 0)
  message("---- output\n${out}\n---- log (last part)")
  string(LENGTH "${err}" n)
  if(n GREATER 4000)
    math(EXPR start "${n} - 4000")
    string(SUBSTRING "${err}" ${start} 4000 err)
  endif()
  message("${err}")
  message(FATAL_ERROR "scenario ${SCRIPT} failed with exit code ${rc}")
endif()
