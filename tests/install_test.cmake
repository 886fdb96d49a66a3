# SPDX-License-Identifier: MIT
# Installs a build into a scratch prefix and checks what lands there: the
# program, which runs, its man page, which renders without warnings, the
# README and the licence.
#   cmake -DBUILD_DIR=... -DPREFIX=... -DVERSION=... [-DEMULATOR=...] -P install_test.cmake
include(${CMAKE_CURRENT_LIST_DIR}/installed.cmake)

file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${rc}")
endif()

set(program "${PREFIX}/bin/bigdiv")
set(page "${PREFIX}/share/man/man1/bigdiv.1.gz")
if(NOT EXISTS "${page}")
  set(page "${PREFIX}/share/man/man1/bigdiv.1")  # where gzip was missing
endif()
expect_files("the installation" "${program}" "${page}" "${PREFIX}/share/doc/bigdiv/README.md"
             "${PREFIX}/share/doc/bigdiv/LICENSE")
expect_program_works("${program}" "${VERSION}")
expect_man_page_renders("${page}")
