# SPDX-License-Identifier: MIT
# The arithmetic library does no input or output and allocates nothing:
# fails if it calls any C library or C++ function that reads, writes,
# opens, reports or allocates.
#   cmake -DLIBRARY=... -DNM=... -P arithmetic_test.cmake
execute_process(COMMAND "${NM}" -u -C "${LIBRARY}" OUTPUT_VARIABLE calls RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${NM} -u ${LIBRARY} failed (${rc})")
endif()
set(forbidden "")
foreach(name printf fprintf puts fputs fputc putchar fwrite fread fgets fopen fclose fflush
             read write open close signal strerror perror std::cout std::cerr
             malloc calloc realloc free "operator new" "operator delete")
  string(REGEX REPLACE "([][+*?().^$|\\\\])" "\\\\\\1" pattern "${name}")
  if(calls MATCHES "U (__)?${pattern}(_chk)?(\\(|\n|@|$)")
    list(APPEND forbidden "${name}")
  endif()
endforeach()
if(forbidden)
  message(FATAL_ERROR "the arithmetic calls ${forbidden}:\n${calls}")
endif()
message(STATUS "the arithmetic neither does input or output nor allocates")
