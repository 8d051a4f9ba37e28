# Runs clang-tidy (TIDY) with the project's checks on SOURCE twice: as it stands it must fail,
# reporting every check of NEEDLES (a list); with -DZARNITH_SOUND it must report nothing. A
# check that the configuration names wrongly is dropped without a word by clang-tidy: this is
# what tells.
set(tidy ${TIDY} --quiet ${SOURCE} -- -std=c++20 -I${ROOT})

execute_process(COMMAND ${tidy} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(status EQUAL 0)
    message(FATAL_ERROR "clang-tidy passed ${SOURCE}, and it must not:\n${out}")
endif()
foreach(needle ${NEEDLES})
    if(NOT out MATCHES "\\[${needle}[],]")
        message(FATAL_ERROR "clang-tidy did not report ${needle} in ${SOURCE}:\n${out}")
    endif()
endforeach()

execute_process(COMMAND ${tidy} -DZARNITH_SOUND RESULT_VARIABLE status OUTPUT_VARIABLE out
                ERROR_VARIABLE out)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "clang-tidy reports ${SOURCE} with ZARNITH_SOUND:\n${out}")
endif()
