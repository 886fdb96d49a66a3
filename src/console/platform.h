// SPDX-License-Identifier: MIT
// The few things the program needs from the operating system beyond
// standard C++: raw reads from standard input, and what to do when the
// reader of standard output has gone. Everything platform-specific lives
// behind these calls.
#ifndef BIGDIV_CONSOLE_PLATFORM_H
#define BIGDIV_CONSOLE_PLATFORM_H

#include <cstdio>
#include <type_traits>

#include "console/streams.h"

namespace bigdiv {

// Reads up to cap bytes from standard input into buf, returning as soon as
// some are available (so a line typed on a terminal is seen at once).
// Returns the number of bytes read, 0 at the end of input, or -1 on a read
// error with errno set. Interrupted reads are retried.
long read_stdin(void* ctx, char* buf, long cap);
// It is the driver's source of input bytes (streams.h), and must keep
// its type.
static_assert(std::is_same_v<decltype(&read_stdin), read_fn>,
              "read_stdin must be a driver read_fn");

// How the run ends when the reader of standard output has gone, as the
// program's parent asked by the SIGPIPE it left it: with the signal's
// default action, killed by SIGPIPE quietly, as `seq` and `cat` are; with
// the signal ignored, as coreutils then end, with the failed write
// reported like any other (status 1). On Windows, which has no such
// signal, always quietly with status 1.
enum class reader_gone { quiet, reported };

// Makes a write to a closed pipe fail with an error (is_reader_gone)
// instead of ending the process on the spot, so that what ends the run
// is decided in one place, end_run. Returns how the run is to end when
// the reader has gone, read from SIGPIPE as the program found it.
reader_gone catch_closed_pipe();

// Whether a write that failed with error_number (an errno, read right
// after the failure) failed because the reader of the pipe has gone.
bool is_reader_gone(int error_number);

// The process's exit status for the driver's result: status itself, but
// for exit_reader_gone (exit_status.h), which ends the run as `how` says
// (reader_gone, above), reporting the write error on err where it is to.
int end_run(int status, reader_gone how, std::FILE* err);

}  // namespace bigdiv

#endif  // BIGDIV_CONSOLE_PLATFORM_H
