# --help and --version answer on standard output and exit with status 0 before any window system
# is opened (no display: opening one would end the game with status 1); a saved game that can be
# read goes on to the window, and so does one that cannot (the game refuses it in a box); any
# option it does not take prints the usage on standard error and exits with status 2.
function(run)
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb
                ${GAME} ${ARGN}
        RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 30)
    set(status "${status}" PARENT_SCOPE)
    set(out "${out}" PARENT_SCOPE)
    set(err "${err}" PARENT_SCOPE)
endfunction()

function(expect what status_expected)
    if(NOT status STREQUAL status_expected)
        message(FATAL_ERROR "${what}: exit status ${status}, expected ${status_expected}; "
                            "stdout: ${out}; stderr: ${err}")
    endif()
endfunction()

run(--version)
expect(--version 0)
if(NOT out STREQUAL "zarnith ${VERSION}\n" OR NOT err STREQUAL "")
    message(FATAL_ERROR "--version: expected \"zarnith ${VERSION}\" alone, got stdout: ${out}; "
                        "stderr: ${err}")
endif()

run(--help)
expect(--help 0)
if(NOT out MATCHES "^Usage: zarnith " OR NOT out MATCHES "--help" OR NOT out MATCHES "--version"
   OR NOT err STREQUAL "")
    message(FATAL_ERROR "--help: expected the usage on stdout, got stdout: ${out}; stderr: ${err}")
endif()
set(usage "${out}")

foreach(wrong --bogus -platform --version=2)
    run(${wrong})
    expect(${wrong} 2)
    if(NOT err MATCHES "^zarnith: [^\n]*'${wrong}'\n" OR NOT out STREQUAL "")
        message(FATAL_ERROR "${wrong}: expected a line naming it on stderr, got stdout: ${out}; "
                            "stderr: ${err}")
    endif()
    string(FIND "${err}" "${usage}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "${wrong}: expected the usage on stderr, got: ${err}")
    endif()
endforeach()

# A saved game that can be read passes the command line: the game goes on to open its window,
# which fails without a display.
run(${SAVED})
expect("a saved game" 1)
if(NOT err MATCHES "cannot open a window")
    message(FATAL_ERROR "a saved game: expected the game to go on to its window, got: ${err}")
endif()

# A saved game that cannot be read is no longer refused before the window: it is named on
# standard error, and the game goes on to its window (where a box refuses it, and the start goes
# on as without it).
run(/nonexistent.zsave)
expect("a missing saved game" 1)
if(NOT err MATCHES "zarnith: cannot read the saved game '/nonexistent.zsave': No such file"
   OR NOT err MATCHES "cannot open a window")
    message(FATAL_ERROR "a missing saved game: expected it named, then the window, got: ${err}")
endif()
