// SPDX-License-Identifier: MIT
#include "console/platform.h"

#include <cerrno>
#include <climits>
#include <csignal>

#include "console/exit_status.h"
#include "console/messages.h"

#ifdef _WIN32
#include <io.h>
#include <winerror.h>

#include <cstdlib>  // _doserrno
#else
#include <signal.h>
#include <unistd.h>
#endif

namespace bigdiv {

long read_stdin(void* /*ctx*/, char* buf, long cap) {
#ifdef _WIN32
  const unsigned int want = cap > INT_MAX ? INT_MAX : static_cast<unsigned int>(cap);
  for (;;) {
    const int got = _read(0, buf, want);
    if (got >= 0 || errno != EINTR) return got;
  }
#else
  for (;;) {
    const ssize_t got = ::read(STDIN_FILENO, buf, static_cast<size_t>(cap));
    if (got >= 0 || errno != EINTR) return static_cast<long>(got);
  }
#endif
}

reader_gone catch_closed_pipe() {
#ifdef SIGPIPE
  if (std::signal(SIGPIPE, SIG_IGN) == SIG_IGN) return reader_gone::reported;
#endif
  return reader_gone::quiet;
}

bool is_reader_gone(int error_number) {
#ifdef _WIN32
  // The C runtime keeps the system's own error beside errno, which it maps
  // to EPIPE for the first of these and to EINVAL for the others: a write
  // to a pipe whose reader has gone fails with one of them.
  const unsigned long system_error = _doserrno;
  return error_number == EPIPE || system_error == ERROR_BROKEN_PIPE ||
         system_error == ERROR_NO_DATA || system_error == ERROR_PIPE_NOT_CONNECTED;
#else
  return error_number == EPIPE;
#endif
}

int end_run(int status, reader_gone how, std::FILE* err) {
  if (status != exit_reader_gone) return status;
  if (how == reader_gone::reported) {
    // The write failed because the pipe is closed; that is its error.
    report_write_error(err, EPIPE);
    return exit_failure;
  }
#ifndef _WIN32
  // The default action, and the signal let through should it be blocked.
  std::signal(SIGPIPE, SIG_DFL);
  sigset_t pipe_signal;
  sigemptyset(&pipe_signal);
  sigaddset(&pipe_signal, SIGPIPE);
  sigprocmask(SIG_UNBLOCK, &pipe_signal, nullptr);
  std::raise(SIGPIPE);
#endif
  return exit_failure;
}

}  // namespace bigdiv
