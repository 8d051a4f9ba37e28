# Runs one console script and checks its exit status and, where given, its exact output.
file(STRINGS ${SCRIPT} exit_lines REGEX "^# exit: [0-9]+$")
set(expected_exit 0)
if(exit_lines)
    list(GET exit_lines 0 exit_line)
    string(REGEX REPLACE "^# exit: " "" expected_exit "${exit_line}")
endif()

# The script's own folder, with the saved games beside the script.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
get_filename_component(script_dir ${SCRIPT} DIRECTORY)
file(GLOB saves ${script_dir}/*.zsave)
if(saves)
    file(COPY ${saves} DESTINATION ${WORK})
endif()

execute_process(COMMAND ${CONSOLE} ${SCRIPT} RESULT_VARIABLE status OUTPUT_VARIABLE output
                ERROR_VARIABLE errors WORKING_DIRECTORY ${WORK})
message("${output}${errors}")
if(NOT status EQUAL expected_exit)
    message(FATAL_ERROR "exit status ${status}, expected ${expected_exit}")
endif()
if(errors)
    message(FATAL_ERROR "unexpected output on stderr")
endif()

string(REGEX REPLACE "\\.zs$" ".out" expected_file ${SCRIPT})
if(EXISTS ${expected_file})
    file(READ ${expected_file} expected)
    if(NOT output STREQUAL expected)
        message(FATAL_ERROR "output differs from ${expected_file}")
    endif()
endif()
