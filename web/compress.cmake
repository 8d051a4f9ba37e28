# Writes a gzip and a brotli copy beside each of the page's files that compresses, for hosts
# that serve a file's precompressed copy to a browser that accepts it (nginx's gzip_static and
# brotli_static). A copy is written again only when its file is newer.
#
#     cmake -DPAGE=build/web -DGZIP=/usr/bin/gzip -DBROTLI=/usr/bin/brotli -P web/compress.cmake
file(GLOB_RECURSE found LIST_DIRECTORIES false ${PAGE}/*.html ${PAGE}/*.js ${PAGE}/*.css
     ${PAGE}/*.wasm ${PAGE}/*.svg ${PAGE}/*.webmanifest ${PAGE}/*.ico)
foreach(file IN LISTS found)
    if(file MATCHES "/screenshots/")
        continue()
    endif()
    if(NOT EXISTS ${file}.gz OR ${file} IS_NEWER_THAN ${file}.gz)
        execute_process(COMMAND ${GZIP} -9 -n -k -f ${file} COMMAND_ERROR_IS_FATAL ANY)
        # gzip gives the copy its file's time; the copy's own says when it was made.
        file(TOUCH_NOCREATE ${file}.gz)
    endif()
    if(NOT EXISTS ${file}.br OR ${file} IS_NEWER_THAN ${file}.br)
        execute_process(COMMAND ${BROTLI} -q 11 -k -f ${file} COMMAND_ERROR_IS_FATAL ANY)
        file(TOUCH_NOCREATE ${file}.br)
    endif()
endforeach()
