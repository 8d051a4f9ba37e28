# Writes the page's service worker, sw.js, from sw.js.in: the list of every file that the build
# put into the page's folder, and a cache version made of the game's version and a digest of
# all those files, so that any change to any file is a new version.
#
#     cmake -DPAGE=build/web -DVERSION=1.3 -DTEMPLATE=web/sw.js.in -P web/offline.cmake
foreach(variable PAGE VERSION TEMPLATE)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "offline.cmake needs -D${variable}=...")
    endif()
endforeach()

# The tests' screenshots and the precompressed copies are no files of the game.
file(GLOB_RECURSE found RELATIVE ${PAGE} LIST_DIRECTORIES false ${PAGE}/*)
list(SORT found)
set(files "")
set(digests "")
foreach(name IN LISTS found)
    if(name MATCHES "^screenshots/" OR name MATCHES "\\.(gz|br)$" OR name STREQUAL "sw.js")
        continue()
    endif()
    file(SHA256 ${PAGE}/${name} digest)
    string(APPEND digests "${name} ${digest}\n")
    list(APPEND files "\"${name}\"")
endforeach()
string(SHA256 whole "${digests}")
string(SUBSTRING ${whole} 0 12 whole)

# The page's own address holds index.html too.
list(PREPEND files "\"./\"")
list(JOIN files ", " ZARNITH_CACHE_FILES)
set(ZARNITH_CACHE_VERSION "${VERSION}-${whole}")
configure_file(${TEMPLATE} ${PAGE}/sw.js @ONLY)
