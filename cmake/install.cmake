# What ships: the install rules, and the tarball and the zip (CPack; the .deb is made from the
# source package in debian/). On Linux the program goes to
# lib/games/krallo with the pictures in share/games/krallo and a launcher in games that runs it in
# the user's data folder; on Windows the zip holds krallo.exe, the pictures, LICENSE and README.txt.

include(GNUInstallDirs)

set(KRALLO_RELEASE_DATE "2026-12-21")
set(KRALLO_DIST_DIR ${CMAKE_SOURCE_DIR}/dist)
set(KRALLO_ICON_SIZES 16 32 48 64 128 256)

if(WIN32)
  enable_language(RC)
  set(KRALLO_ICO_FILE ${KRALLO_DIST_DIR}/icons/krallo.ico)
  configure_file(${KRALLO_DIST_DIR}/windows/krallo.rc.in ${CMAKE_BINARY_DIR}/krallo.rc @ONLY)
  target_sources(krallo PRIVATE ${CMAKE_BINARY_DIR}/krallo.rc)
  set_property(SOURCE ${CMAKE_BINARY_DIR}/krallo.rc APPEND PROPERTY OBJECT_DEPENDS ${KRALLO_ICO_FILE})
  if(MINGW)
    target_link_options(krallo PRIVATE $<$<CONFIG:Release,MinSizeRel>:-s>)
  endif()
  configure_file(${KRALLO_DIST_DIR}/windows/README.txt.in ${CMAKE_BINARY_DIR}/README.txt @ONLY
    NEWLINE_STYLE DOS)
  configure_file(${KRALLO_DIST_DIR}/windows/README-installed.txt.in
    ${CMAKE_BINARY_DIR}/installer/README.txt @ONLY NEWLINE_STYLE DOS)

  install(TARGETS krallo RUNTIME DESTINATION .)
  install(FILES ${KRALLO_PICTURES} LICENSE ${CMAKE_BINARY_DIR}/README.txt DESTINATION .)

  set(CPACK_GENERATOR ZIP)
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)

  # The installer, from the files of the zip: `cmake --build . --target krallo_installer` puts
  # krallo-VERSION-win64-setup.exe beside the zip (Debian: nsis).
  find_program(KRALLO_MAKENSIS makensis)
  set(KRALLO_INSTALLER_FILES ${CMAKE_BINARY_DIR}/installer-files)
  set(KRALLO_INSTALLER ${CMAKE_BINARY_DIR}/packages/krallo-${PROJECT_VERSION}-win64-setup.exe)
  if(KRALLO_MAKENSIS)
    add_custom_target(krallo_installer
      COMMAND ${CMAKE_COMMAND} -E rm -rf ${KRALLO_INSTALLER_FILES}
      COMMAND ${CMAKE_COMMAND} --install ${CMAKE_BINARY_DIR} --prefix ${KRALLO_INSTALLER_FILES}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packages
      COMMAND ${KRALLO_MAKENSIS} -V2 -DVERSION=${PROJECT_VERSION} -DFILES=${KRALLO_INSTALLER_FILES}
        -DICON=${KRALLO_ICO_FILE} -DREADME=${CMAKE_BINARY_DIR}/installer/README.txt
        -DOUTFILE=${KRALLO_INSTALLER} ${KRALLO_DIST_DIR}/windows/krallo.nsi
      DEPENDS krallo ${KRALLO_DIST_DIR}/windows/krallo.nsi ${KRALLO_DIST_DIR}/windows/README-installed.txt.in
      COMMENT "Making ${KRALLO_INSTALLER}" VERBATIM)
  else()
    add_custom_target(krallo_installer
      COMMAND ${CMAKE_COMMAND} -E echo "makensis is missing (Debian: nsis)"
      COMMAND ${CMAKE_COMMAND} -E false VERBATIM)
  endif()
else()
  # The layout of Debian's games, below any prefix: the launcher in games/, the program in
  # lib/games/krallo, the pictures in share/games/krallo.
  set(KRALLO_LAUNCHER_DIR games)
  set(KRALLO_PROGRAM_DIR lib/games/krallo)
  set(KRALLO_PICTURES_DIR ${CMAKE_INSTALL_DATADIR}/games/krallo)

  # The launcher finds the program and the pictures relative to itself.
  set(KRALLO_BIN_TO_PREFIX ..)
  set(KRALLO_PROGRAM_PATH ${KRALLO_PROGRAM_DIR}/krallo)
  set(KRALLO_PICTURES_PATH ${KRALLO_PICTURES_DIR})
  configure_file(${KRALLO_DIST_DIR}/krallo.sh.in ${CMAKE_BINARY_DIR}/dist/krallo @ONLY)
  configure_file(${KRALLO_DIST_DIR}/krallo.metainfo.xml.in
    ${CMAKE_BINARY_DIR}/dist/org.example.krallo.metainfo.xml @ONLY)
  configure_file(${KRALLO_DIST_DIR}/krallo.6.in ${CMAKE_BINARY_DIR}/dist/krallo.6 @ONLY)

  # The manual and the changelog go compressed, with neither a name nor a date in the gzip header.
  find_program(KRALLO_GZIP gzip REQUIRED)
  set(KRALLO_COMPRESSED)
  foreach(pair "${CMAKE_BINARY_DIR}/dist/krallo.6|krallo.6.gz" "${CMAKE_SOURCE_DIR}/debian/changelog|changelog.gz")
    string(REPLACE "|" ";" pair "${pair}")
    list(GET pair 0 from)
    list(GET pair 1 to)
    add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/dist/${to}
      COMMAND ${KRALLO_GZIP} -9 -n -c ${from} > ${CMAKE_BINARY_DIR}/dist/${to}
      DEPENDS ${from} VERBATIM)
    list(APPEND KRALLO_COMPRESSED ${CMAKE_BINARY_DIR}/dist/${to})
  endforeach()
  add_custom_target(krallo_compressed_docs ALL DEPENDS ${KRALLO_COMPRESSED})

  install(TARGETS krallo RUNTIME DESTINATION ${KRALLO_PROGRAM_DIR})
  # A stripped install (CPack's) drops the compilers' notes too, as Debian's own packages do.
  install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
      execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${KRALLO_PROGRAM_DIR}/krallo\" COMMAND_ERROR_IS_FATAL ANY)
    endif()")
  install(FILES ${KRALLO_PICTURES} DESTINATION ${KRALLO_PICTURES_DIR})
  install(PROGRAMS ${CMAKE_BINARY_DIR}/dist/krallo DESTINATION ${KRALLO_LAUNCHER_DIR})
  install(FILES ${KRALLO_DIST_DIR}/krallo.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${CMAKE_BINARY_DIR}/dist/org.example.krallo.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  foreach(size IN LISTS KRALLO_ICON_SIZES)
    install(FILES ${KRALLO_DIST_DIR}/icons/krallo-${size}.png
      DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME krallo.png)
  endforeach()
  install(FILES ${CMAKE_BINARY_DIR}/dist/krallo.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
  install(FILES README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
  # The Debian package takes these two from debian/ through debhelper instead.
  if(KRALLO_INSTALL_PACKAGE_DOCS)
    install(FILES ${CMAKE_BINARY_DIR}/dist/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
    # Debian keeps the copyright text of a package as share/doc/NAME/copyright.
    install(FILES LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR} RENAME copyright)
  endif()

  # The tarball; the .deb is made from the source package in debian/ (dist/make-package.sh deb).
  set(CPACK_GENERATOR TGZ)
endif()

set(CPACK_PACKAGE_NAME krallo)
set(CPACK_PACKAGE_VENDOR "The Krallo developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Noughts and crosses against the computer and a shrinking clock")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
# krallo.exe is linked stripped: binutils' strip would stamp the time of day into its PE header.
if(NOT WIN32)
  set(CPACK_STRIP_FILES ON)
endif()
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/packages)
# Dates from the last commit, archives sorted: two builds of one commit make the same packages.
set(CPACK_KRALLO_SOURCE_DIR ${CMAKE_SOURCE_DIR})
set(CPACK_KRALLO_RELEASE_DATE ${KRALLO_RELEASE_DATE})
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_SOURCE_DIR}/cmake/cpack-project.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/cmake/cpack-sorted-archives.cmake)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
  GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_SOURCE_IGNORE_FILES "/build/" "/\\\\.git/")
include(CPack)
