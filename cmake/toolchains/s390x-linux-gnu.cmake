# SPDX-License-Identifier: MIT
# Cross build for IBM Z (big-endian) Linux with Debian's cross compiler
# (g++-s390x-linux-gnu). Libraries for the target come from Debian's multiarch
# packages (dpkg --add-architecture s390x; libgtest-dev:s390x
# libgmp-dev:s390x), and the programs built run under qemu-user-static,
# which CTest puts in front of every test command.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(CMAKE_C_COMPILER s390x-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER s390x-linux-gnu-g++)
# Multiarch: the target's libraries and package configuration files under
# the s390x-linux-gnu multiarch folders, never the build machine's.
set(CMAKE_LIBRARY_ARCHITECTURE s390x-linux-gnu)
find_program(BIGDIV_QEMU qemu-s390x-static REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR "${BIGDIV_QEMU}")
