# SPDX-License-Identifier: MIT
# GCC keeps the stack only 16-byte aligned on 64-bit Windows, so an aligned
# move of a spilled AVX2 or AVX-512 vector could fault there; every MinGW
# GCC build has the assembler turn aligned vector moves into unaligned ones.
# This checks each vector kernel's own compile command, as the build wrote
# it to compile_commands.json: it must carry the assembler's option, and,
# run on a probe of aligned moves instead of the kernel, must make an
# object whose moves are all unaligned.
#   cmake -DBUILD_DIR=... -DPROBE=... -DOBJDUMP=... -P unaligned_moves_test.cmake
file(READ "${BUILD_DIR}/compile_commands.json" commands)
string(JSON count LENGTH "${commands}")
math(EXPR last "${count} - 1")
set(kernels_seen 0)
foreach(i RANGE ${last})
  string(JSON file GET "${commands}" ${i} file)
  if(NOT file MATCHES "kernels/(avx2|avx512)\\.cpp$")
    continue()
  endif()
  set(kernel ${CMAKE_MATCH_1})
  math(EXPR kernels_seen "${kernels_seen} + 1")
  string(JSON command GET "${commands}" ${i} command)
  string(JSON directory GET "${commands}" ${i} directory)
  if(NOT command MATCHES "-Wa,-muse-unaligned-vector-move")
    message(FATAL_ERROR "the ${kernel} kernel is built without -Wa,-muse-unaligned-vector-move:\n"
                        "${command}")
  endif()
  set(object "${BUILD_DIR}/unaligned-moves-${kernel}.obj")
  string(REGEX REPLACE "-o [^ ]+" "-o ${object}" command "${command}")
  string(REPLACE "${file}" "${PROBE}" command "${command}")
  separate_arguments(argv UNIX_COMMAND "${command}")
  execute_process(COMMAND ${argv} WORKING_DIRECTORY "${directory}" RESULT_VARIABLE rc
                  ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the ${kernel} kernel's command did not build the probe:\n${err}")
  endif()
  execute_process(COMMAND ${OBJDUMP} -d "${object}" OUTPUT_VARIABLE listing RESULT_VARIABLE rc)
  string(REGEX MATCHALL "vmov(dqu|dqu64|ups|upd)[ \t]" unaligned "${listing}")
  string(REGEX MATCHALL "vmov(dqa|dqa32|dqa64|aps|apd)[ \t]" aligned "${listing}")
  list(LENGTH unaligned unaligned_count)
  if(NOT rc EQUAL 0 OR aligned OR NOT unaligned_count EQUAL 4)
    message(FATAL_ERROR "with the ${kernel} kernel's command the probe's four aligned moves "
                        "came out as:\n${listing}")
  endif()
  message(STATUS "${kernel}: the kernel's command makes every vector move unaligned")
endforeach()
if(NOT kernels_seen EQUAL 2)
  message(FATAL_ERROR "compile_commands.json holds ${kernels_seen} of the two vector kernels")
endif()
