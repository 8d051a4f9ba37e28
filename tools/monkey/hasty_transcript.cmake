# A hasty monkey breaks a rule; its transcript, replayed, breaks the same rule at its end, and
# the script console plays it through without an error.
execute_process(COMMAND ${MONKEY} --seed 1 --steps 100000 --pace hasty --shrink --out ${OUT}
                RESULT_VARIABLE status OUTPUT_VARIABLE output)
message("${output}")
if(NOT status EQUAL 1 OR NOT output MATCHES "FAIL seed 1 run [0-9]+ step [0-9]+: ([^\n]*)")
    message(FATAL_ERROR "the hasty monkey found nothing (status ${status})")
endif()
# Shrinking keeps the kind of rule broken; the captions quoted in it may differ.
string(REGEX REPLACE "\"[^\"]*\"" "" broken "${CMAKE_MATCH_1}")

execute_process(COMMAND ${MONKEY} --replay ${OUT} RESULT_VARIABLE status OUTPUT_VARIABLE replayed)
message("${replayed}")
string(REGEX REPLACE "\"[^\"]*\"" "" replayed_kind "${replayed}")
string(FIND "${replayed_kind}" "${broken}" at)
if(NOT status EQUAL 1 OR at EQUAL -1)
    message(FATAL_ERROR "the transcript does not break the same rule when replayed")
endif()

execute_process(COMMAND ${CONSOLE} ${OUT} RESULT_VARIABLE status OUTPUT_VARIABLE played)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "zarnith-script does not play the transcript: ${played}")
endif()
