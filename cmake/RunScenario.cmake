# Runs one scenario script against the headless game in a fresh data folder.
# A line "# args: ..." in the script adds options ({SOURCE} is the source folder, {WORK} the
# scenario's own work folder). A line "# next: FILE" names a continuation script (FILE relative
# to the script's folder, by custom with the extension .wls.next so it is no scenario of its own)
# that runs after the script, as a new start of the game on the same data folder; continuations
# may name continuations of their own, and each reads its own "# args:" lines. The scenario
# passes when every run succeeded (exit code 0).
# -DWINDOW=WxH runs the game in a real window of that size instead, under -DWRAP (a command
# list such as xvfb-run's that gives it a display).
cmake_policy(SET CMP0057 NEW)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/data)
get_filename_component(src ${SCRIPT} DIRECTORY)
get_filename_component(src ${src}/../.. ABSOLUTE)

set(queue ${SCRIPT})
set(done "")
set(run 0)
list(LENGTH queue left)
while(left GREATER 0)
  list(POP_FRONT queue script)
  if(NOT EXISTS ${script})
    message(FATAL_ERROR "scenario ${SCRIPT}: no continuation script ${script}")
  endif()
  if(script IN_LIST done)
    message(FATAL_ERROR "scenario ${SCRIPT}: ${script} is named twice")
  endif()
  list(APPEND done ${script})
  get_filename_component(here ${script} DIRECTORY)

  file(STRINGS ${script} lines)
  set(extra "")
  set(next "")
  foreach(l ${lines})
    if(l MATCHES "^# args: (.*)$")
      separate_arguments(a UNIX_COMMAND "${CMAKE_MATCH_1}")
      list(APPEND extra ${a})
    elseif(l MATCHES "^# next: *(.*[^ ]) *$")
      set(n ${CMAKE_MATCH_1})
      if(NOT IS_ABSOLUTE ${n})
        set(n ${here}/${n})
      endif()
      list(APPEND next ${n})
    endif()
  endforeach()
  list(TRANSFORM extra REPLACE "{SOURCE}" "${src}")
  list(TRANSFORM extra REPLACE "{WORK}" "${WORK}")

  # The first run writes output.jsonl and stderr.log; continuation N writes output.N.jsonl.
  if(run EQUAL 0)
    set(tag "")
  else()
    set(tag ".${run}")
  endif()
  if(WINDOW)
    set(front ${WRAP} ${GAME} --window ${WINDOW})
  else()
    set(front ${GAME} --headless)
  endif()
  execute_process(
    COMMAND ${front} --data-dir ${WORK}/data --seed 7 --clock 2026-12-22T10:00:00+00:00
            --world-time-url http://127.0.0.1:9 ${extra} --script ${script}
    WORKING_DIRECTORY ${WORK}
    RESULT_VARIABLE rc
    OUTPUT_VARIABLE out
    ERROR_VARIABLE err
    TIMEOUT 300)
  file(WRITE ${WORK}/output${tag}.jsonl "${out}")
  file(WRITE ${WORK}/stderr${tag}.log "${err}")
  if(NOT rc EQUAL 0)
    message("---- output of ${script}\n${out}\n---- log (last part)")
    string(LENGTH "${err}" n)
    if(n GREATER 4000)
      math(EXPR start "${n} - 4000")
      string(SUBSTRING "${err}" ${start} 4000 err)
    endif()
    message("${err}")
    message(FATAL_ERROR "scenario ${SCRIPT} failed in ${script} with exit code ${rc}")
  endif()
  list(APPEND queue ${next})
  math(EXPR run "${run} + 1")
  list(LENGTH queue left)
endwhile()
