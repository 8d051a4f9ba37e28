# Finds a way with zarnith-solve and replays it with zarnith-script: every expectation must
# hold, and the way must take at most MAX_BATTLES battles. The exit status must be EXIT (0, or
# 3 for a search the states' budget cut short, which still prints the best way it found).
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
if(NOT DEFINED EXIT)
    set(EXIT 0)
endif()
separate_arguments(args UNIX_COMMAND "${ARGS}")
execute_process(COMMAND ${SOLVE} ${args} OUTPUT_FILE ${WORK}/way.zs ERROR_VARIABLE report
                RESULT_VARIABLE status)
message("${report}")
if(NOT status EQUAL EXIT)
    message(FATAL_ERROR "zarnith-solve: exit status ${status}, not ${EXIT}")
endif()
if(EXIT EQUAL 3 AND NOT report MATCHES "not proved shortest")
    message(FATAL_ERROR "a search cut short does not say that its way is not proved")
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
