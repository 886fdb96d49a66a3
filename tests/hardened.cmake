# SPDX-License-Identifier: MIT
# expect_hardened(<program>): fails unless Debian's hardening-check passes
# every check on the program. Two of its checks need a closer look:
#  - "Stack clash protection" is found only from the probing loop of a
#    variable-sized stack frame, and the program has none; its one large
#    fixed frame is probed page by page, which is checked here instead in
#    the target's own disassembly (OBJDUMP): an "or $0x0" into the stack on
#    x86, a store of the zero register on 64-bit ARM, a compare on s390x.
#  - A program for another processor than the build machine's (a cross
#    build) is one hardening-check's objdump cannot disassemble: its
#    control-flow check is left out and its stack-clash one reads
#    "unknown" (the probes are still checked here); the others still
#    apply.
#  - "Control flow integrity" needs the IBT and SHSTK property on every
#    object linked in. Where the C library's own start files lack it (so
#    no program can have it), the check is left out, and what the program
#    itself can show is checked: main and others start with endbr64
#    (endbr32 on 32-bit x86).
# Where hardening-check is missing, prints "skipped:" and returns: the test
# is then reported as skipped, not passed.
# Needs CXX (the compiler) and OBJDUMP.
function(expect_hardened program)
  find_program(HARDENING_CHECK hardening-check)
  if(NOT HARDENING_CHECK)
    message(STATUS "skipped: no hardening-check here (apt-get install devscripts)")
    return()
  endif()
  execute_process(COMMAND "${OBJDUMP}" -d --no-show-raw-insn "${program}"
                  OUTPUT_VARIABLE code RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${OBJDUMP} -d ${program} failed")
  endif()
  execute_process(COMMAND "${CXX}" -print-file-name=Scrt1.o OUTPUT_VARIABLE start_file
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  execute_process(COMMAND readelf -n "${start_file}" OUTPUT_VARIABLE start_notes ERROR_QUIET)
  set(options "")
  set(cf_left_out OFF)
  if(code MATCHES "file format elf(64-x86-64|32-i386)"
     AND NOT start_notes MATCHES "x86 feature: IBT, SHSTK")
    list(APPEND options --nocfprotection)
    set(cf_left_out ON)
  endif()
  execute_process(COMMAND "${HARDENING_CHECK}" ${options} "${program}"
                  OUTPUT_VARIABLE report ERROR_VARIABLE report RESULT_VARIABLE rc)
  if(report MATCHES "can't disassemble")
    list(APPEND options --nocfprotection)
    list(REMOVE_DUPLICATES options)
    message(STATUS "hardening-check cannot disassemble this processor's code: its control-flow "
                   "check left out, its stack-clash one (it says unknown) done here")
    execute_process(COMMAND "${HARDENING_CHECK}" ${options} "${program}"
                    OUTPUT_VARIABLE report ERROR_VARIABLE report RESULT_VARIABLE rc)
  endif()
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "hardening-check ${options} failed (${rc}):\n${report}")
  endif()
  foreach(check "Position Independent Executable: yes" "Stack protected: yes"
                "Fortify Source functions: yes" "Read-only relocations: yes"
                "Immediate binding: yes")
    if(NOT report MATCHES "${check}")
      message(FATAL_ERROR "hardening-check lacks '${check}':\n${report}")
    endif()
  endforeach()

  # A page probe: or $0x0 into the stack (x86), a store of the zero
  # register into it (64-bit ARM), a compare reading it (s390x).
  set(probe "or[lq]?[ \t]+\\$0x0,(0x[0-9a-f]+)?\\(%[er]sp\\)")
  string(APPEND probe "|str[ \t]+xzr, \\[sp, #1024\\]")
  string(APPEND probe "|cg[ \t]+%r0,[0-9]+\\(%r15\\)")
  if(NOT report MATCHES "Stack clash protection: yes" AND NOT code MATCHES "${probe}")
    message(FATAL_ERROR "no stack-clash probes in ${program}:\n${report}")
  endif()
  if(cf_left_out)
    # Functions that may be reached through a pointer start with endbr64
    # (endbr32 on 32-bit x86):
    # main, where symbols name it, and some in any case.
    if(NOT code MATCHES "endbr(32|64)"
       OR (code MATCHES "<main>:"
           AND NOT code MATCHES "<main>:\n[ \t]*[0-9a-f]+:[ \t]*endbr(32|64)"))
      message(FATAL_ERROR "${program} was built without -fcf-protection (no endbr32/64)")
    endif()
    message(STATUS "control-flow check left out: ${start_file} has no IBT/SHSTK property, "
                   "so no program linked with it can have it; the program's own code has "
                   "its endbr marks")
  endif()
  message(STATUS "${program}: hardened")
endfunction()
