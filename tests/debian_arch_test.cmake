# SPDX-License-Identifier: MIT
# The Debian architecture named for each processor a toolchain may report.
#   cmake -P debian_arch_test.cmake
cmake_policy(SET CMP0007 NEW)
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/debian_arch.cmake)
foreach(pair x86_64=amd64 AMD64=amd64 aarch64=arm64 ARM64=arm64 s390x=s390x i686=i386
             i386=i386 x86=i386 armv7l=armhf arm=armhf ppc64le=ppc64el riscv64=riscv64
             sparc64=)
  string(REPLACE "=" ";" pair "${pair}")
  list(GET pair 0 processor)
  list(LENGTH pair n)
  set(want "")
  if(n EQUAL 2)
    list(GET pair 1 want)
  endif()
  debian_arch(got "${processor}")
  if(NOT got STREQUAL want)
    message(FATAL_ERROR "${processor}: '${got}', want '${want}'")
  endif()
endforeach()
