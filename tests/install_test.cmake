# Installs a build into a scratch prefix and checks what lands there: the
# program, which runs, and its man page, which renders without warnings.
#   cmake -DBUILD_DIR=... -DPREFIX=... -P install_test.cmake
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
foreach(f "${program}" "${page}")
  if(NOT EXISTS "${f}")
    message(FATAL_ERROR "not installed: ${f}")
  endif()
endforeach()

execute_process(COMMAND sh -c "printf '100 7' | '${program}'" OUTPUT_VARIABLE out
                RESULT_VARIABLE rc)
string(HEX "${out}" hex)
if(NOT rc EQUAL 0 OR NOT hex STREQUAL "2020c9cc3a31340ad3e0cafd3a320a")
  message(FATAL_ERROR "installed program printed ${hex} (status ${rc})")
endif()

find_program(MAN man)
find_program(GROFF groff)
if(MAN)
  execute_process(COMMAND "${MAN}" --warnings -l "${page}" OUTPUT_QUIET
                  ERROR_VARIABLE warnings RESULT_VARIABLE rc)
elseif(GROFF)
  execute_process(COMMAND "${GROFF}" -man -ww -z "${page}" ERROR_VARIABLE warnings
                  RESULT_VARIABLE rc)
else()
  message(STATUS "neither man nor groff here: the man page was installed but not rendered")
  return()
endif()
if(NOT rc EQUAL 0 OR NOT warnings STREQUAL "")
  message(FATAL_ERROR "the man page renders with warnings:\n${warnings}")
endif()
