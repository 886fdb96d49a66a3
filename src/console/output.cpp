// SPDX-License-Identifier: MIT
#include "console/output.h"

#include <cerrno>

#include "console/messages.h"
#include "console/platform.h"

namespace bigdiv {

// Moves pending record bytes to the output stream and on to its file, turning a failure into a
// false return and an exit status kept in status_.
int write_failed(std::FILE* err, int error_number) {
  if (is_reader_gone(error_number)) return exit_reader_gone;
  report_write_error(err, error_number);
  return exit_failure;
}

bool record_output::hand_on() {
  const std::size_t n = pending_len_;
  // Emptied before the write, so a failed write is not repeated with the same bytes.
  pending_len_ = 0;
  if (n > 0 && std::fwrite(pending_.data(), 1, n, out_) != n) return failed(errno);
  return true;
}

bool record_output::before_message() { return hand_on() && flush(false); }

bool record_output::finish() { return hand_on() && flush(true); }

bool record_output::flush(bool every_error) {
  // finish also counts an error flag left by an earlier write.
  if (std::fflush(out_) == 0 && !(every_error && std::ferror(out_))) return true;
  return failed(errno);
}

bool record_output::failed(int error_number) {
  status_ = write_failed(err_, error_number);
  return false;
}

}  // namespace bigdiv
