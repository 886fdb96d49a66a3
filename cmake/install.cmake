# What cmake --install puts in place, and the packages cpack makes of it:
#   Linux:   a Debian package bigdiv_<version>_<arch>.deb and a .tar.gz, with
#            bin/bigdiv, its man page and the README;
#   Windows: a .zip with bigdiv.exe and the README.
include(GNUInstallDirs)

set(BIGDIV_MAINTAINER "bigdiv developers <bigdiv@example.org>"
    CACHE STRING "The Maintainer field of the Debian package")

if(WIN32)
  install(TARGETS bigdiv RUNTIME DESTINATION .)
  install(FILES README.md DESTINATION .)
  set(CPACK_GENERATOR ZIP)
else()
  install(TARGETS bigdiv RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  # Man pages go in compressed, as Debian's policy has them; gzip -n leaves
  # out the time, so the same page always gives the same bytes.
  find_program(GZIP_PROGRAM gzip)
  if(GZIP_PROGRAM)
    set(man_page ${CMAKE_CURRENT_BINARY_DIR}/bigdiv.1.gz)
    add_custom_command(OUTPUT ${man_page}
                       COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/doc/bigdiv.1
                               ${CMAKE_CURRENT_BINARY_DIR}/bigdiv.1
                       COMMAND ${GZIP_PROGRAM} -9 -n -f ${CMAKE_CURRENT_BINARY_DIR}/bigdiv.1
                       DEPENDS ${PROJECT_SOURCE_DIR}/doc/bigdiv.1
                       COMMENT "Compressing the man page")
    # Made with the program, so that whatever built it can install it.
    add_custom_target(man_page DEPENDS ${man_page})
    add_dependencies(bigdiv man_page)
  else()
    set(man_page ${PROJECT_SOURCE_DIR}/doc/bigdiv.1)
  endif()
  install(FILES ${man_page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
  set(CPACK_GENERATOR DEB TGZ)
endif()

set(CPACK_PACKAGE_NAME bigdiv)
set(CPACK_PACKAGE_VENDOR "bigdiv developers")
set(CPACK_PACKAGE_CONTACT "${BIGDIV_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "quotient and remainder of big decimal integers")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "bigdiv reads non-negative decimal integers of up to 1023 digits from\n"
    "standard input, two at a time, and writes the quotient and the remainder\n"
    "of each pair as a two-line record whose labels are Chinese words in GBK\n"
    "bytes. The division is schoolbook long division on the decimal digits,\n"
    "with vector kernels where the processor has them.")
set(CPACK_RESOURCE_FILE_README ${PROJECT_SOURCE_DIR}/README.md)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${BIGDIV_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
