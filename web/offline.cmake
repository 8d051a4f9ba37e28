# Publishes the page: every file that the build put into the folder of the page's files (FILES)
# is written into the page's folder (PAGE) under a name that holds a digest of its bytes
# (engine.3f9c2a17b0.wasm), so that no cache, the browser's, a proxy's or the service worker's,
# can ever hand a page a file of another version. Only the names that browsers ask for by
# themselves stay as they are: index.html, the web app manifest, favicon.ico and the service
# worker, sw.js, which is written from sw.js.in with the list of every file and a cache version
# made of the game's version and a digest of all the files. index.html names each file it loads
# by its new name and hands the page the names of the files it loads later (the table in its
# "zarnith-files" script); the manifest names its icons so too.
#
#     cmake -DFILES=build/web-cmake/page-files -DPAGE=build/web -DVERSION=1.3
#           -DTEMPLATE=web/sw.js.in -P web/offline.cmake
cmake_minimum_required(VERSION 3.25)
foreach(variable FILES PAGE VERSION TEMPLATE)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "offline.cmake needs -D${variable}=...")
    endif()
endforeach()

set(fixed index.html manifest.webmanifest favicon.ico)

file(GLOB_RECURSE found RELATIVE ${FILES} LIST_DIRECTORIES false ${FILES}/*)
list(SORT found)
set(published "")
set(table "")
set(digests "")
foreach(name IN LISTS found)
    if(name MATCHES "\\.(gz|br)$")
        continue()
    endif()
    file(SHA256 ${FILES}/${name} digest)
    string(APPEND digests "${name} ${digest}\n")
    if(name IN_LIST fixed)
        continue()
    endif()
    string(SUBSTRING ${digest} 0 10 short)
    string(REGEX REPLACE "^(.*)(\\.[^./]+)$" "\\1.${short}\\2" versioned ${name})
    configure_file(${FILES}/${name} ${PAGE}/${versioned} COPYONLY)
    list(APPEND published ${versioned})
    set(address_${name} ${versioned})
    string(APPEND table "\"${name}\": \"${versioned}\", ")
endforeach()

# The fixed names, each naming the others by their new names.
function(publish name)
    file(READ ${FILES}/${name} text)
    foreach(other IN LISTS found)
        if(DEFINED address_${other})
            string(REPLACE "\"${other}\"" "\"${address_${other}}\"" text "${text}")
        endif()
    endforeach()
    if(name STREQUAL "index.html")
        string(REGEX REPLACE ", $" "" files "${table}")
        string(REPLACE "\"@ZARNITH_FILES@\"" "{${files}}" text "${text}")
    endif()
    file(WRITE ${PAGE}/${name} "${text}")
endfunction()
publish(index.html)
publish(manifest.webmanifest)
configure_file(${FILES}/favicon.ico ${PAGE}/favicon.ico COPYONLY)
list(APPEND published ${fixed})

# Files of an earlier build, and their compressed copies, leave the page's folder; the tests'
# screenshots stay.
file(GLOB_RECURSE present RELATIVE ${PAGE} LIST_DIRECTORIES false ${PAGE}/*)
foreach(name IN LISTS present)
    string(REGEX REPLACE "\\.(gz|br)$" "" base ${name})
    if(NOT base IN_LIST published AND NOT name STREQUAL "sw.js" AND NOT name MATCHES "^screenshots/")
        file(REMOVE ${PAGE}/${name})
    endif()
endforeach()

# The worker keeps every file, and the page's own address holds index.html too.
string(SHA256 whole "${digests}")
string(SUBSTRING ${whole} 0 12 whole)
list(SORT published)
set(files "\"./\"")
foreach(name IN LISTS published)
    string(APPEND files ", \"${name}\"")
endforeach()
set(ZARNITH_CACHE_FILES "${files}")
set(ZARNITH_CACHE_VERSION "${VERSION}-${whole}")
configure_file(${TEMPLATE} ${PAGE}/sw.js @ONLY)
