// SPDX-License-Identifier: MIT
// The command line: --utf8 (the records' labels in UTF-8), --help and
// --version, which answer without reading input.
#ifndef BIGDIV_CONSOLE_ARGUMENTS_H
#define BIGDIV_CONSOLE_ARGUMENTS_H

#include <cstdio>

#include "console/record.h"

namespace bigdiv {

enum class request { divide, help, version, refused };

// What a command line asks for, and with which labels records are written.
struct command {
  request what = request::divide;
  const record_labels* labels = &gbk_labels;
};

// What argv[1..argc-1] asks for. Every argument must be --utf8, --help or
// --version (--help wins over --version, and both over dividing); the
// first that is not is reported on err and the command line refused.
command read_arguments(int argc, const char* const* argv, std::FILE* err);

// Write the usage text or the version line to out. Return the exit
// status: exit_ok, or what a failed write gives (write_failed, output.h).
int write_help(std::FILE* out, std::FILE* err);
int write_version(std::FILE* out, std::FILE* err);

}  // namespace bigdiv

#endif  // BIGDIV_CONSOLE_ARGUMENTS_H
