// SPDX-License-Identifier: MIT
// The command line. With no arguments the program divides what standard
// input holds; --help and --version answer without reading it; anything
// else is refused.
#ifndef BIGDIV_CONSOLE_ARGUMENTS_H
#define BIGDIV_CONSOLE_ARGUMENTS_H

#include <cstdio>

namespace bigdiv {

// Exit status of a command line that was not understood.
constexpr int exit_usage = 2;

enum class request { divide, help, version, refused };

// What argv[1..argc-1] asks for. Every argument must be --help or
// --version (--help wins when both are given); the first that is not is
// reported on err and the command line refused.
request read_arguments(int argc, const char* const* argv, std::FILE* err);

// Write the usage text or the version line to out. Return the exit
// status: 0, or 1 after reporting on err that out could not be written.
int write_help(std::FILE* out, std::FILE* err);
int write_version(std::FILE* out, std::FILE* err);

}  // namespace bigdiv

#endif  // BIGDIV_CONSOLE_ARGUMENTS_H
