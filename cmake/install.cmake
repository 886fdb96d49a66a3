# SPDX-License-Identifier: MIT
# What cmake --install puts in place, and the packages cpack makes of it:
#   Linux:   a Debian package bigdiv_<version>_<arch>.deb, with the program
#            (stripped), its man page, and in /usr/share/doc/bigdiv the
#            README, the changelog (both compressed) and the machine-readable
#            copyright file; and a .tar.gz with the program, the man page,
#            the README and LICENSE;
#   Windows: a .zip with bigdiv.exe (stripped), the README and LICENSE.
# Every file in them carries the source's time stamp (source_date.cmake),
# so two builds of one commit give the same bytes.
#
# The files belong to three install components: `program` (the program and
# its man page), `doc` (README and LICENSE, as cmake --install and the
# archives have them) and `debian` (the documentation as Debian ships it;
# only cpack's Debian package installs it).
include(GNUInstallDirs)
include(${CMAKE_CURRENT_LIST_DIR}/debian_arch.cmake)

set(BIGDIV_MAINTAINER "bigdiv developers <bigdiv@example.org>"
    CACHE STRING "The Maintainer field of the Debian package")

# Compresses `source` into the build directory as Debian compresses
# documentation (gzip -9n: no name or time inside, so the same file always
# gives the same bytes); sets <out> to the compressed file. The program
# depends on it, so whatever builds the program can install it.
find_program(GZIP_PROGRAM gzip)
function(compressed out source name)
  set(gz ${CMAKE_CURRENT_BINARY_DIR}/compressed/${name}.gz)
  add_custom_command(OUTPUT ${gz}
                     COMMAND ${CMAKE_COMMAND} -E make_directory compressed
                     COMMAND ${GZIP_PROGRAM} -9 -n -c ${source} > ${gz}
                     DEPENDS ${source}
                     WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
                     COMMENT "Compressing ${name}")
  string(MAKE_C_IDENTIFIER "compress_${name}" target)
  add_custom_target(${target} DEPENDS ${gz})
  add_dependencies(bigdiv ${target})
  set(${out} ${gz} PARENT_SCOPE)
endfunction()

if(WIN32)
  install(TARGETS bigdiv RUNTIME DESTINATION . COMPONENT program)
  install(FILES README.md LICENSE DESTINATION . COMPONENT doc)
  set(CPACK_GENERATOR ZIP)
else()
  install(TARGETS bigdiv RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT program)
  if(CMAKE_OBJCOPY)
    # A stripped install (cpack's, or cmake --install --strip) also loses
    # the compilers' notes, as Debian strips programs.
    install(CODE "
      if(CMAKE_INSTALL_DO_STRIP)
        execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
                                --remove-section=.note
                                \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/bigdiv\"
                        COMMAND_ERROR_IS_FATAL ANY)
      endif()" COMPONENT program)
  endif()
  install(FILES README.md LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT doc)
  # The man page names the project's version, filled in here.
  configure_file(${PROJECT_SOURCE_DIR}/doc/bigdiv.1.in ${CMAKE_CURRENT_BINARY_DIR}/bigdiv.1 @ONLY)
  if(GZIP_PROGRAM)
    compressed(man_page ${CMAKE_CURRENT_BINARY_DIR}/bigdiv.1 bigdiv.1)
    compressed(readme_gz ${PROJECT_SOURCE_DIR}/README.md README.md)
    compressed(changelog_gz ${PROJECT_SOURCE_DIR}/packaging/changelog changelog)
    install(FILES ${readme_gz} ${changelog_gz} packaging/copyright
            DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT debian EXCLUDE_FROM_ALL)
    set(CPACK_GENERATOR DEB TGZ)
  else()
    # Without gzip there is no Debian package: only the .tar.gz.
    set(man_page ${CMAKE_CURRENT_BINARY_DIR}/bigdiv.1)
    set(CPACK_GENERATOR TGZ)
  endif()
  install(FILES ${man_page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT program)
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
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
# One package per generator, made of the components that generator wants
# (chosen in the project config file below).
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_COMPONENTS_ALL program doc debian)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${BIGDIV_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The target's architecture, not the build machine's.
debian_arch(target_arch "${CMAKE_SYSTEM_PROCESSOR}")
if(target_arch)
  set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${target_arch})
endif()

# Read by cpack as it starts: the components of each generator, and the
# source's time stamp for every file and archive header cpack writes.
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_BINARY_DIR}/cpack_project.cmake)
file(WRITE ${CPACK_PROJECT_CONFIG_FILE}
     "set(ENV{SOURCE_DATE_EPOCH} ${BIGDIV_SOURCE_DATE_EPOCH})\n"
     "if(CPACK_GENERATOR STREQUAL \"DEB\")\n"
     "  set(CPACK_COMPONENTS_ALL program debian)\n"
     "  # Without dpkg-shlibdeps the package would have no Depends at all.\n"
     "  find_program(BIGDIV_SHLIBDEPS dpkg-shlibdeps)\n"
     "  if(NOT BIGDIV_SHLIBDEPS)\n"
     "    message(FATAL_ERROR \"The Debian package needs dpkg-shlibdeps to find the \"\n"
     "            \"libraries it depends on, and it is missing. Install it \"\n"
     "            \"(sudo apt-get install dpkg-dev) and run cpack again.\")\n"
     "  endif()\n"
     "else()\n"
     "  set(CPACK_COMPONENTS_ALL program doc)\n"
     "  # Unpacks into a folder of its own, named as the archive.\n"
     "  set(CPACK_COMPONENT_INCLUDE_TOPLEVEL_DIRECTORY ON)\n"
     "endif()\n")
include(CPack)
