# The game's recording options on the command line: the exit status and what it says when a
# file cannot be used or the options are wrong, and the replay of the recording of a Level1
# battle that ui/recording wrote, in the windows, to its end.
function(check expected stream pattern)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ${GAME} ${ARGN}
                    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
    if(stream STREQUAL "stdout")
        set(said "${out}")
    else()
        set(said "${err}")
    endif()
    if(NOT status STREQUAL "${expected}" OR NOT said MATCHES "${pattern}")
        message(FATAL_ERROR "zarnith ${ARGN}: exit status ${status}, expected ${expected}; "
                            "${stream} should match ${pattern}\nstdout: ${out}\nstderr: ${err}")
    endif()
endfunction()

check(2 stderr "^zarnith: cannot write .*/no such folder/game.zs: "
      --record "${RECORDINGS}/no such folder/game.zs")
check(2 stderr "^zarnith: cannot read .*/no such recording.zs: "
      --replay "${RECORDINGS}/no such recording.zs")
check(2 stderr "^zarnith: --speed goes with --replay\nUsage: " --speed 2)
check(2 stderr "^zarnith: --replay needs a file\nUsage: " --replay)
check(2 stderr "^zarnith: a saved game does not go with --replay\nUsage: "
      --replay "${RECORDINGS}/level1.zs" "${SAVED}")
check(0 stdout "^[1-9][0-9]* passed, 0 failed\n$" --replay "${RECORDINGS}/level1.zs" --speed 20)
