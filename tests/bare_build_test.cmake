# SPDX-License-Identifier: MIT
# The program must build on a machine with only a compiler and CMake. With
# GoogleTest, GMP and Google Benchmark hidden from CMake, a fresh plain
# configuration builds the program, which then divides an example; asking
# for the tests there stops the configuration with one message that names
# the Debian packages to install. And the package preset's settings make
# the Debian package there, where dpkg-deb and dpkg-shlibdeps are.
# A cross build passes its toolchain file, and the program runs under
# EMULATOR.
#   cmake -DSOURCE_DIR=... -DSCRATCH=... [-DTOOLCHAIN=... -DEMULATOR=...]
#         -P bare_build_test.cmake
file(REMOVE_RECURSE "${SCRATCH}")
set(hidden -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_GMP=ON
           -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON)
if(TOOLCHAIN)
  list(APPEND hidden "-DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN}")
endif()

execute_process(COMMAND ${CMAKE_COMMAND} -S "${SOURCE_DIR}" -B "${SCRATCH}/plain" ${hidden}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "a plain configuration failed without the test packages:\n${out}\n${err}")
endif()
if(NOT out MATCHES "Tests not built: they need libgmp-dev libgtest-dev")
  message(FATAL_ERROR "the plain configuration did not say why the tests are left out:\n${out}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build "${SCRATCH}/plain" RESULT_VARIABLE rc
                OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the plain build failed:\n${out}\n${err}")
endif()
execute_process(COMMAND sh -c "printf '100 7\\n125 12\\n' | ${EMULATOR} '${SCRATCH}/plain/bigdiv'"
                OUTPUT_VARIABLE out RESULT_VARIABLE rc)
string(HEX "${out}" hex)
if(NOT rc EQUAL 0 OR NOT hex STREQUAL
   "2020c9cc3a31340ad3e0cafd3a320a2020c9cc3a31300ad3e0cafd3a350a")
  message(FATAL_ERROR "the plainly built program printed ${hex} (status ${rc})")
endif()

execute_process(COMMAND ${CMAKE_COMMAND} -S "${SOURCE_DIR}" -B "${SCRATCH}/tests" ${hidden}
                        -DBIGDIV_TESTS=ON
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(REGEX MATCHALL "CMake Error" errors "${err}")
list(LENGTH errors count)
if(rc EQUAL 0 OR NOT count EQUAL 1 OR
   NOT err MATCHES "sudo apt-get install libgmp-dev libgtest-dev")
  message(FATAL_ERROR "asking for the tests without their packages gave (${rc}):\n${err}")
endif()

# The package preset's cache settings, as the README's recipe uses them.
find_program(DPKG_SHLIBDEPS dpkg-shlibdeps)
if(DPKG_SHLIBDEPS AND NOT TOOLCHAIN)
  execute_process(COMMAND ${CMAKE_COMMAND} -S "${SOURCE_DIR}" -B "${SCRATCH}/package" ${hidden}
                          -DCMAKE_BUILD_TYPE=Release -DBIGDIV_TESTS=OFF
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(rc EQUAL 0)
    execute_process(COMMAND ${CMAKE_COMMAND} --build "${SCRATCH}/package"
                    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  endif()
  if(rc EQUAL 0)
    execute_process(COMMAND cpack -G DEB WORKING_DIRECTORY "${SCRATCH}/package"
                    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  endif()
  file(GLOB debs "${SCRATCH}/package/*.deb")
  if(NOT rc EQUAL 0 OR NOT debs)
    message(FATAL_ERROR "the package was not made without the test packages (${rc}):\n"
                        "${out}\n${err}")
  endif()
endif()
