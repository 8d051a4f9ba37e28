# Plays a script of tests/solve/play with the console and compares the saved game it writes
# with the one kept beside it: the hostile games of the solver's tests are games a player makes.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${CONSOLE} ${SCRIPT} WORKING_DIRECTORY ${WORK} RESULT_VARIABLE status
                OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${SCRIPT} does not play: exit status ${status}\n${output}${errors}")
endif()
file(SHA256 ${WORK}/${NAME}.zsave made)
file(SHA256 ${KEPT} kept)
if(NOT made STREQUAL kept)
    message(FATAL_ERROR "${SCRIPT} makes another game than ${KEPT}")
endif()
# A game kept with its timeline is made with the same timeline.
string(REGEX REPLACE "\\.zsave$" ".ztimeline" timeline ${KEPT})
if(EXISTS ${timeline})
    file(SHA256 ${WORK}/${NAME}.ztimeline made)
    file(SHA256 ${timeline} kept)
    if(NOT made STREQUAL kept)
        message(FATAL_ERROR "${SCRIPT} makes another timeline than ${timeline}")
    endif()
endif()
