# SPDX-License-Identifier: MIT
# Cross build for 32-bit x86 Linux with Debian's cross compiler
# (g++-i686-linux-gnu). Libraries for the target come from Debian's multiarch
# packages (dpkg --add-architecture i386; libgtest-dev:i386
# libgmp-dev:i386), and the programs built run under qemu-user-static,
# which CTest puts in front of every test command.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CMAKE_C_COMPILER i686-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER i686-linux-gnu-g++)
# Multiarch: the target's libraries and package configuration files under
# the i386-linux-gnu multiarch folders, never the build machine's.
set(CMAKE_LIBRARY_ARCHITECTURE i386-linux-gnu)
find_program(BIGDIV_QEMU qemu-i386-static REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR "${BIGDIV_QEMU}")
