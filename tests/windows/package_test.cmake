# SPDX-License-Identifier: MIT
# Makes the Windows .zip with cpack, unpacks it and checks that it holds the
# program, the README and the licence; that the program is stripped, has the
# project's version in its PE header and a version resource; and that the
# unpacked program runs (under wine).
#   cmake -DBUILD_DIR=... -DSCRATCH=... -DVERSION=... -DWINE=... -DOBJDUMP=...
#         -P package_test.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../installed.cmake)

file(REMOVE_RECURSE "${SCRATCH}")
file(MAKE_DIRECTORY "${SCRATCH}/unpacked")

execute_process(COMMAND cpack --config "${BUILD_DIR}/CPackConfig.cmake" -B "${SCRATCH}"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(zip "${SCRATCH}/bigdiv-${VERSION}-win64.zip")
if(NOT rc EQUAL 0 OR NOT EXISTS "${zip}")
  message(FATAL_ERROR "cpack made no ${zip} (${rc}):\n${out}\n${err}")
endif()

execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf "${zip}"
                WORKING_DIRECTORY "${SCRATCH}/unpacked" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cannot unpack ${zip}")
endif()
set(top "${SCRATCH}/unpacked/bigdiv-${VERSION}-win64")
expect_only_files("the .zip" "${top}" LICENSE README.md bigdiv.exe)

set(ENV{WINEDEBUG} "-all")
execute_process(COMMAND "${WINE}" "${top}/bigdiv.exe" --version OUTPUT_VARIABLE out
                RESULT_VARIABLE rc)
# (execute_process hands over CR LF as LF; the console test checks the
# line ends themselves.)
if(NOT rc EQUAL 0 OR NOT out MATCHES "^bigdiv ${VERSION}\r?\n$")
  message(FATAL_ERROR "the unpacked bigdiv.exe --version said '${out}' (status ${rc})")
endif()

# Stripped: no symbols, no debugging sections.
execute_process(COMMAND "${OBJDUMP}" -h -p "${top}/bigdiv.exe" OUTPUT_VARIABLE headers
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR headers MATCHES "\\.debug_" OR NOT headers MATCHES "\n[ \t]*symbols stripped\n")
  message(FATAL_ERROR "bigdiv.exe is not stripped (${rc}):\n${headers}")
endif()
string(REGEX MATCH "MajorImageVersion[ \t]+([0-9]+)\nMinorImageVersion[ \t]+([0-9]+)" image
       "${headers}")
if(NOT "${CMAKE_MATCH_1}.${CMAKE_MATCH_2}" STREQUAL "${VERSION}")
  message(FATAL_ERROR "bigdiv.exe has image version '${image}', not ${VERSION}")
endif()
# The version resource's strings, in UTF-16 as Windows keeps them.
file(READ "${top}/bigdiv.exe" exe_hex HEX)
foreach(want "ProductName" "bigdiv" "FileDescription"
             "Quotient and remainder of big decimal integers" "FileVersion" "${VERSION}"
             "LegalCopyright" "Copyright (c) 2026 the bigdiv authors")
  string(HEX "${want}" want_hex)
  string(REGEX REPLACE "(..)" "\\100" want_utf16 "${want_hex}")
  string(FIND "${exe_hex}" "${want_utf16}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the version resource lacks '${want}'")
  endif()
endforeach()
