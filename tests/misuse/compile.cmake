# Compiles SOURCE twice with the project's compiler and flags (FLAGS): as it stands it must fail,
# with NEEDLE in what the compiler says; with -D${SOUND} (ZARNITH_AWAITED unless SOUND names
# another) it must compile. The second compile shows that the first fails for the fault it shows
# and for nothing else.
if(NOT SOUND)
    set(SOUND ZARNITH_AWAITED)
endif()
separate_arguments(flags NATIVE_COMMAND "${FLAGS}")
set(compile ${CXX} -std=c++20 -fsyntax-only ${flags} -I${ROOT} ${SOURCE})

execute_process(COMMAND ${compile} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(status EQUAL 0)
    message(FATAL_ERROR "${SOURCE} compiled, and it must not")
endif()
if(NOT out MATCHES "${NEEDLE}")
    message(FATAL_ERROR "${SOURCE} failed, but not for \"${NEEDLE}\":\n${out}")
endif()

execute_process(COMMAND ${compile} -D${SOUND} RESULT_VARIABLE status OUTPUT_VARIABLE out
                ERROR_VARIABLE out)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${SOURCE} with ${SOUND} does not compile:\n${out}")
endif()
