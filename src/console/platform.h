// SPDX-License-Identifier: MIT
// The few things the program needs from the operating system beyond
// standard C++: raw reads from standard input and the handling of a closed
// output pipe. Everything platform-specific lives behind these two calls.
#ifndef BIGDIV_CONSOLE_PLATFORM_H
#define BIGDIV_CONSOLE_PLATFORM_H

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

// Makes a write to a closed pipe fail with an error the program can report,
// instead of ending the process with a signal.
void ignore_broken_pipe_signal();

}  // namespace bigdiv

#endif  // BIGDIV_CONSOLE_PLATFORM_H
