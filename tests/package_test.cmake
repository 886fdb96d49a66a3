# SPDX-License-Identifier: MIT
# Makes the packages of a release build with cpack and checks the Debian
# package as a user would meet it: its name and architecture, its metadata
# (dpkg-deb --info), lintian's verdict (no error or warning), and its
# contents unpacked into a scratch folder (dpkg-deb -x), where the program
# must be stripped and (in a hardened build) hardened, divide an example, and its man page render
# without warnings; the licence, changelog and README are where Debian
# keeps them. Also looks into the .tar.gz.
#   cmake -DBUILD_DIR=... -DSCRATCH=... -DVERSION=... -DARCH=... -DHARDENED=ON|OFF
#         -DCXX=... -DOBJDUMP=... [-DEMULATOR=...] -P package_test.cmake
include(${CMAKE_CURRENT_LIST_DIR}/installed.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/hardened.cmake)

file(REMOVE_RECURSE "${SCRATCH}")
file(MAKE_DIRECTORY "${SCRATCH}")

run(cpack --config "${BUILD_DIR}/CPackConfig.cmake" -B "${SCRATCH}")
set(arch "${ARCH}")
if(arch STREQUAL "")
  run(dpkg --print-architecture)
  string(STRIP "${out}" arch)
endif()
set(deb "${SCRATCH}/bigdiv_${VERSION}_${arch}.deb")
if(NOT EXISTS "${deb}")
  file(GLOB made "${SCRATCH}/*.deb")
  message(FATAL_ERROR "no ${deb}; cpack made: ${made}")
endif()

run(dpkg-deb --info "${deb}")
foreach(field "Package: bigdiv" "Version: ${VERSION}" "Architecture: ${arch}"
              "Maintainer: [^\n]*<[^\n]*@[^\n]*>" "Section: math" "Depends: [^\n]*libc6"
              "Description: quotient and remainder")
  if(NOT out MATCHES "${field}")
    message(FATAL_ERROR "dpkg-deb --info lacks '${field}':\n${out}")
  endif()
endforeach()

find_program(LINTIAN lintian)
if(LINTIAN)
  # --pedantic shows every tag; only errors and warnings fail.
  execute_process(COMMAND "${LINTIAN}" --pedantic --display-info --fail-on error,warning
                          "${deb}"
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "lintian finds fault with ${deb} (${rc}):\n${out}\n${err}")
  endif()
  message(STATUS "lintian: ${out}")
else()
  message(STATUS "skipped: no lintian here (apt-get install lintian)")
endif()

set(root "${SCRATCH}/root")
run(dpkg-deb -x "${deb}" "${root}")
set(program "${root}/usr/bin/bigdiv")
set(page "${root}/usr/share/man/man1/bigdiv.1.gz")
set(doc "${root}/usr/share/doc/bigdiv")
expect_only_files("the package" "${root}" usr/bin/bigdiv usr/share/man/man1/bigdiv.1.gz
                  usr/share/doc/bigdiv/README.md.gz usr/share/doc/bigdiv/changelog.gz
                  usr/share/doc/bigdiv/copyright)
file(READ "${doc}/copyright" copyright)
if(NOT copyright MATCHES "^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/"
   OR NOT copyright MATCHES "Copyright: 2026 the bigdiv authors\nLicense: Expat")
  message(FATAL_ERROR "the copyright file is not the machine-readable one:\n${copyright}")
endif()
run(file -b "${program}")
if(NOT out MATCHES ", stripped")
  message(FATAL_ERROR "the packaged program is not stripped: ${out}")
endif()
# The program is built for the processor the package is labelled with.
set(machine_of_amd64 "x86-64")
set(machine_of_arm64 "ARM aarch64")
set(machine_of_s390x "IBM S/390")
set(machine_of_i386 "Intel 80386")
if(DEFINED machine_of_${arch} AND NOT out MATCHES "${machine_of_${arch}}")
  message(FATAL_ERROR "the ${arch} package holds a program for another processor: ${out}")
endif()
if(HARDENED)
  expect_hardened("${program}")
endif()
expect_program_works("${program}" "${VERSION}")
expect_man_page_renders("${page}")

run(${CMAKE_COMMAND} -E tar tf "${SCRATCH}/bigdiv-${VERSION}-Linux.tar.gz")
foreach(file bin/bigdiv share/man/man1/bigdiv.1.gz share/doc/bigdiv/LICENSE
             share/doc/bigdiv/README.md)
  if(NOT out MATCHES "(^|\n)bigdiv-${VERSION}-Linux/${file}\n")
    message(FATAL_ERROR "the .tar.gz lacks ${file}; it holds:\n${out}")
  endif()
endforeach()
