# SPDX-License-Identifier: MIT
# Checks shared by the tests of what an installation or a package puts in
# place: its files, the program at work, its man page; and running the
# tools that make and unpack them.

# Runs a command; fails with its output unless it succeeds. Leaves its
# standard output in `out`.
function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${ARGN} failed (${rc}):\n${out}\n${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
endfunction()

# Fails unless the files below `root` are exactly those after `what`
# (paths relative to root, in any order).
function(expect_only_files what root)
  file(GLOB_RECURSE contents RELATIVE "${root}" "${root}/*")
  list(SORT contents)
  set(want ${ARGN})
  list(SORT want)
  if(NOT contents STREQUAL want)
    message(FATAL_ERROR "${what} holds '${contents}', not '${want}'")
  endif()
endfunction()

# Fails unless each of the files after `where` exists.
function(expect_files where)
  foreach(f ${ARGN})
    if(NOT EXISTS "${f}")
      message(FATAL_ERROR "${where} lacks ${f}")
    endif()
  endforeach()
endfunction()

# Fails unless the program turns the pair 100 7 into its record, byte for
# byte, and calls itself bigdiv of the given version. In a cross build the
# program runs under EMULATOR (qemu-user).
function(expect_program_works program version)
  execute_process(COMMAND sh -c "printf '100 7' | ${EMULATOR} '${program}'" OUTPUT_VARIABLE out
                  RESULT_VARIABLE rc)
  string(HEX "${out}" hex)
  if(NOT rc EQUAL 0 OR NOT hex STREQUAL "2020c9cc3a31340ad3e0cafd3a320a")
    message(FATAL_ERROR "${program} printed ${hex} (status ${rc})")
  endif()
  execute_process(COMMAND ${EMULATOR} "${program}" --version OUTPUT_VARIABLE out
                  RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0 OR NOT out STREQUAL "bigdiv ${version}\n")
    message(FATAL_ERROR "${program} --version said '${out}' (status ${rc})")
  endif()
endfunction()

# Fails unless man renders the page (plain or gzipped) without a warning
# both with no locale, in plain ASCII, and in a UTF-8 locale, whatever the
# locale the test runs in; the example's labels must show as the Chinese
# characters in UTF-8 and as their bracketed meanings in ASCII, never as
# nothing. Where there is no man, groff checks a plain page, and otherwise
# nothing can.
function(expect_man_page_renders page)
  find_program(MAN man)
  find_program(GROFF groff)
  if(NOT MAN)
    if(GROFF AND NOT page MATCHES "\\.gz$")
      execute_process(COMMAND "${GROFF}" -man -ww -z "${page}" ERROR_VARIABLE warnings
                      RESULT_VARIABLE rc)
      if(NOT rc EQUAL 0 OR NOT warnings STREQUAL "")
        message(FATAL_ERROR "${page} renders badly (status ${rc}):\n${warnings}")
      endif()
    else()
      message(STATUS "no man here: ${page} is in place but not rendered")
    endif()
    return()
  endif()
  foreach(locale C C.UTF-8)
    if(locale STREQUAL "C")
      set(labels "[quotient]:14" "[remainder]:2")
    else()
      set(labels "商:14" "余数:2")
    endif()
    # (LANG and every LC_ variable unset but the one that names the locale.)
    execute_process(COMMAND "${CMAKE_COMMAND}" -E env --unset=LANG --unset=LANGUAGE
                            --unset=LC_CTYPE --unset=LC_MESSAGES LC_ALL=${locale} MANWIDTH=80
                            "${MAN}" --warnings -l "${page}"
                    OUTPUT_VARIABLE rendered ERROR_VARIABLE warnings RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0 OR NOT warnings STREQUAL "" OR NOT rendered MATCHES "bigdiv")
      message(FATAL_ERROR "${page} renders badly in the locale ${locale} (status ${rc}):\n"
                          "${warnings}")
    endif()
    foreach(label ${labels})
      string(FIND "${rendered}" "${label}" at)
      if(at EQUAL -1)
        message(FATAL_ERROR "${page} in the locale ${locale} shows no '${label}' in its "
                            "example:\n${rendered}")
      endif()
    endforeach()
    # The page names the project's version and the programs it goes with.
    if(NOT rendered MATCHES "SEE ALSO" OR NOT rendered MATCHES "bigdiv ${VERSION}")
      message(FATAL_ERROR "${page} shows no SEE ALSO, or not the version ${VERSION}:\n"
                          "${rendered}")
    endif()
  endforeach()
endfunction()
