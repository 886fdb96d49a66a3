# SPDX-License-Identifier: MIT
# Hardening of the program, as Debian builds its packages, for GCC and Clang
# on ELF targets (Linux and the like): stack protector, fortified C library
# calls, stack-clash probes, control-flow protection on x86, a position-
# independent program with read-only relocations bound at start-up.
#
# The flags go in front of the user's CMAKE_CXX_FLAGS and linker flags, so
# that flags a user passes come later on the command line and win. The
# fortification is a compile definition (CMake does not read CPPFLAGS), for
# optimized builds only, and left to the user when CMAKE_CXX_FLAGS already
# says something about it. Sanitized and fuzzing builds go without: their
# instrumentation does the checking there.
include(CheckCXXCompilerFlag)
include(CheckPIESupported)

set(BIGDIV_HARDENED OFF)
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang" OR WIN32 OR APPLE
   OR BIGDIV_SANITIZE OR BIGDIV_FUZZ)
  return()
endif()
# Hardened as a release build is: the build type optimizes.
if(CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo|MinSizeRel)$")
  set(BIGDIV_HARDENED ON)
endif()

set(hardening_flags "")
set(candidates -fstack-protector-strong -fstack-clash-protection)
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64|i[3-6]86|x86)$")
  list(APPEND candidates -fcf-protection)
endif()
foreach(flag IN LISTS candidates)
  string(MAKE_C_IDENTIFIER "BIGDIV_HAS${flag}" has_flag)
  check_cxx_compiler_flag(${flag} ${has_flag})
  if(${has_flag})
    string(APPEND hardening_flags " ${flag}")
  endif()
endforeach()
string(STRIP "${hardening_flags}" hardening_flags)
set(CMAKE_CXX_FLAGS "${hardening_flags} ${CMAKE_CXX_FLAGS}")

if(NOT CMAKE_CXX_FLAGS MATCHES "_FORTIFY_SOURCE")
  add_compile_definitions($<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
endif()

set(CMAKE_EXE_LINKER_FLAGS "-Wl,-z,relro,-z,now ${CMAKE_EXE_LINKER_FLAGS}")
check_pie_supported(LANGUAGES CXX)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
