// SPDX-License-Identifier: MIT
#include "console/platform.h"

#include <cerrno>
#include <climits>
#include <csignal>

#ifdef _WIN32
#include <io.h>
#else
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

void ignore_broken_pipe_signal() {
#ifdef SIGPIPE
  std::signal(SIGPIPE, SIG_IGN);
#endif
}

}  // namespace bigdiv
