# What `cmake --install` puts under the prefix, and the Debian package CPack makes of it
# (scripts/package). Read at the end of the top CMakeLists.txt, so that every program is
# defined by then wherever it is added.

set(TALVOR_PROGRAMS talvor talvor-sim talvor-script)
if(TARGET talvor-files)
  list(APPEND TALVOR_PROGRAMS talvor-files)
endif()

install(TARGETS ${TALVOR_PROGRAMS} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# Manual pages go in compressed, as man-db and Debian's policy expect.
set(manual_pages)
foreach(program ${TALVOR_PROGRAMS})
  set(page ${CMAKE_BINARY_DIR}/man/${program}.1.gz)
  add_custom_command(
    OUTPUT ${page}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
    COMMAND gzip -9 -n -c ${CMAKE_SOURCE_DIR}/docs/${program}.1 > ${page}
    DEPENDS ${CMAKE_SOURCE_DIR}/docs/${program}.1
    COMMENT "Compressing the manual page of ${program}")
  list(APPEND manual_pages ${page})
endforeach()
set(changelog ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
add_custom_command(
  OUTPUT ${changelog}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
  COMMAND gzip -9 -n -c ${CMAKE_SOURCE_DIR}/packaging/changelog > ${changelog}
  DEPENDS ${CMAKE_SOURCE_DIR}/packaging/changelog)
add_custom_target(talvor-install-files ALL DEPENDS ${manual_pages} ${changelog})
install(FILES ${manual_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(TALVOR_APP_ID org.talvor.talvor)
install(FILES README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR} RENAME copyright)
install(FILES ${changelog} DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES packaging/talvor.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
        RENAME ${TALVOR_APP_ID}.desktop)
install(FILES packaging/talvor.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES packaging/talvor.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
        RENAME ${TALVOR_APP_ID}.metainfo.xml)

# The tests check every installed program against its manual page, whichever test program
# they are built into.
list(JOIN TALVOR_PROGRAMS " " programs)
get_property(targets DIRECTORY PROPERTY BUILDSYSTEM_TARGETS)
list(FILTER targets INCLUDE REGEX "^talvor-(.*-)?tests$")
foreach(tests ${targets})
  target_compile_definitions(${tests} PRIVATE TALVOR_PROGRAMS="${programs}")
  add_dependencies(${tests} ${TALVOR_PROGRAMS} talvor-install-files)
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME talvor)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The TALVOR authors")
set(TALVOR_PACKAGE_MAINTAINER "The TALVOR authors <talvor@talvor.org>"
    CACHE STRING "The Maintainer of the Debian package")
set(CPACK_PACKAGE_CONTACT ${TALVOR_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "control program for R8A and R8B communications receivers")
set(CPACK_PACKAGE_DESCRIPTION
    "TALVOR controls an R8A or R8B communications receiver (0.1 to 30 MHz)\n"
    "over an RS-232 serial line, from a window of 80 columns by 30 rows or from\n"
    "a terminal: tuning, modes, memory channels, scans, timers, a schedule and\n"
    "a spectrum display. It comes with talvor-sim, an emulator of the receiver\n"
    "on a pseudo-terminal, talvor-script, which runs the program from a script\n"
    "on virtual time, and talvor-files, which turns broadcast schedules and\n"
    "other programs' channel lists into TALVOR's files and back.")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION hamradio)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
