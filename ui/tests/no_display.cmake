# Without a display the game says so in one line and exits with status 1, without a crash.
execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb
            ${GAME}
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 30)
if(NOT status STREQUAL "1")
    message(FATAL_ERROR "exit status ${status}, expected 1; stderr: ${err}")
endif()
string(REGEX MATCHALL "\n" breaks "${err}")
list(LENGTH breaks lines)
if(NOT lines EQUAL 1 OR NOT err MATCHES "^zarnith: .*display")
    message(FATAL_ERROR "expected one line about the display, got: ${err}")
endif()
if(NOT out STREQUAL "")
    message(FATAL_ERROR "nothing expected on standard output, got: ${out}")
endif()
