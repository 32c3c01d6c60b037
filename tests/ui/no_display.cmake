# Starts the program where no window can open and expects one line on
# stderr naming what is missing and what is needed, and exit status 1 (not
# Qt's abort). PROGRAM is the varnelo executable.
set(cases
  "unset DISPLAY|--unset=DISPLAY|DISPLAY e WAYLAND_DISPLAY non sono impostate"
  "no X server there|DISPLAY=:4711|nessun server X risponde su DISPLAY=:4711"
  "a display name that means nothing|DISPLAY=garbage::|nessun server X risponde su DISPLAY=garbage::"
  "a platform plugin that does not exist|QT_QPA_PLATFORM=bogus|QT_QPA_PLATFORM=bogus"
)
set(failures "")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 name)
  list(GET fields 1 setting)
  list(GET fields 2 reason)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=QT_QPA_PLATFORM --unset=WAYLAND_DISPLAY --unset=DISPLAY
            ${setting} ${PROGRAM}
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
  string(REGEX MATCHALL "\n" newlines "${err}")
  list(LENGTH newlines lines)
  set(expected "^varnelo: impossibile aprire la finestra: [^\n]*${reason}[^\n]*QT_QPA_PLATFORM=offscreen[^\n]*\n$")
  if(NOT status STREQUAL "1")
    string(APPEND failures "${name}: exit status '${status}', not 1\n")
  endif()
  if(NOT lines EQUAL 1 OR NOT err MATCHES "${expected}")
    string(APPEND failures "${name}: stderr is not the one line expected:\n${err}\n")
  endif()
endforeach()
if(failures)
  message(FATAL_ERROR "${failures}")
endif()
