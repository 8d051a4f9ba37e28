# Finds a way with zarnith-solve and replays it with zarnith-script: every expectation must
# hold, and the way must take at most MAX_BATTLES battles.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
separate_arguments(args UNIX_COMMAND "${ARGS}")
execute_process(COMMAND ${SOLVE} ${args} OUTPUT_FILE ${WORK}/way.zs ERROR_VARIABLE report
                RESULT_VARIABLE status)
message("${report}")
if(NOT status EQUAL 0)
    message(FATAL_ERROR "zarnith-solve: exit status ${status}")
endif()
string(REGEX MATCH "battles: ([0-9]+)" found "${report}")
if(NOT found OR CMAKE_MATCH_1 GREATER MAX_BATTLES)
    message(FATAL_ERROR "the way takes ${CMAKE_MATCH_1} battles, more than ${MAX_BATTLES}")
endif()
execute_process(COMMAND ${CONSOLE} ${WORK}/way.zs RESULT_VARIABLE status OUTPUT_VARIABLE output
                ERROR_VARIABLE errors)
string(REGEX MATCH "[0-9]+ passed, [0-9]+ failed\n$" summary "${output}")
message("${summary}${errors}")
if(NOT status EQUAL 0 OR NOT summary MATCHES " 0 failed")
    message(FATAL_ERROR "the way does not replay: exit status ${status}")
endif()
