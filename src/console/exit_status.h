// SPDX-License-Identifier: MIT
// The program's exit statuses, and the one outcome that is not a status
// until main turns it into one.
#ifndef BIGDIV_CONSOLE_EXIT_STATUS_H
#define BIGDIV_CONSOLE_EXIT_STATUS_H

namespace bigdiv {

// Every pair was divided and all output was written.
constexpr int exit_ok = 0;
// A pair was refused or the output failed: a message says which, except
// where a reader gone ends a run on Windows (end_run, platform.h).
constexpr int exit_failure = 1;
// The command line was not understood.
constexpr int exit_usage = 2;
// Standard output's reader has gone: nothing is reported yet, and main
// ends the run as a filter ends then (end_run, platform.h).
constexpr int exit_reader_gone = -1;

}  // namespace bigdiv

#endif  // BIGDIV_CONSOLE_EXIT_STATUS_H
