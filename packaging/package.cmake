# The Debian package of the game: cpack -G DEB in a release build folder makes
# zarnith_<version>_<arch>.deb with the program, its menu entry, icon, metainfo, manual page,
# copyright and changelog. Its dependencies come from dpkg-shlibdeps.
include(GNUInstallDirs)

# The manual page and the changelog are installed compressed, without a name or a time stamp in
# the gzip header, so that the package's contents depend on the sources alone.
configure_file(packaging/zarnith.6.in zarnith.6 @ONLY)
configure_file(packaging/changelog changelog COPYONLY)
set(compressed)
foreach(file zarnith.6 changelog)
    add_custom_command(OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/${file}.gz
                       COMMAND gzip -9nkf ${CMAKE_CURRENT_BINARY_DIR}/${file}
                       DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/${file} VERBATIM)
    list(APPEND compressed ${CMAKE_CURRENT_BINARY_DIR}/${file}.gz)
endforeach()
add_custom_target(zarnith_docs ALL DEPENDS ${compressed})

install(FILES ${CMAKE_CURRENT_BINARY_DIR}/zarnith.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/packaging/copyright
              ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

# Stripped as Debian strips its programs: also without the .comment and .note sections that the
# compiler and the C library's start files leave.
install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
        execute_process(
            COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
                    --strip-unneeded
                    \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/$<TARGET_FILE_NAME:zarnith>\"
            COMMAND_ERROR_IS_FATAL ANY)
    endif()")

# The notes that lintian makes on purpose-made choices, explained in the file. Only the package
# holds it: the component is left out of a plain cmake --install.
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/packaging/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME zarnith
        COMPONENT debian EXCLUDE_FROM_ALL)

set(CPACK_GENERATOR DEB)
set(CPACK_INSTALL_CMAKE_PROJECTS
    "${CMAKE_BINARY_DIR};${PROJECT_NAME};ALL;/" "${CMAKE_BINARY_DIR};${PROJECT_NAME};debian;/")
set(CPACK_PACKAGE_NAME zarnith)
set(CPACK_PACKAGE_VENDOR Quelbo)
set(CPACK_PACKAGE_CONTACT "Quelbo <maintainers@users.noreply.c-seed-26463246.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "turn-based fantasy battle game")
set(CPACK_PACKAGE_DESCRIPTION
    "Zarnith is a small single-player, turn-based fantasy battle game for the
desktop. You are a wizard: choose one of four elements, fight a six-level
campaign and a ten-floor training tower, grow on the status screen and buy
items in the shop.

Every battle follows from your choices: there is no randomness anywhere.")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The face the game's screens are drawn for; without it they fall back to another sans-serif.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS fonts-liberation2)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
