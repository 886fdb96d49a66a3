# SPDX-License-Identifier: MIT
# Makes the Windows .zip with cpack, unpacks it and checks that it holds the
# program and the README, and that the unpacked program runs (under wine).
#   cmake -DBUILD_DIR=... -DSCRATCH=... -DVERSION=... -DWINE=... -P package_test.cmake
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
set(top "${SCRATCH}/unpacked/bigdiv-${VERSION}-win64")
file(GLOB_RECURSE contents RELATIVE "${SCRATCH}/unpacked" "${SCRATCH}/unpacked/*")
list(SORT contents)
set(want "bigdiv-${VERSION}-win64/README.md;bigdiv-${VERSION}-win64/bigdiv.exe")
if(NOT rc EQUAL 0 OR NOT contents STREQUAL want)
  message(FATAL_ERROR "the .zip holds '${contents}', not '${want}'")
endif()

set(ENV{WINEDEBUG} "-all")
execute_process(COMMAND "${WINE}" "${top}/bigdiv.exe" --version OUTPUT_VARIABLE out
                RESULT_VARIABLE rc)
# (execute_process hands over CR LF as LF; the console test checks the
# line ends themselves.)
if(NOT rc EQUAL 0 OR NOT out MATCHES "^bigdiv ${VERSION}\r?\n$")
  message(FATAL_ERROR "the unpacked bigdiv.exe --version said '${out}' (status ${rc})")
endif()
