// SPDX-License-Identifier: MIT
#include "console/output.h"

#include <cerrno>

#include "console/messages.h"

namespace bigdiv {

bool record_output::hand_on() {
  const std::size_t n = pending_len_;
  pending_len_ = 0;
  if (n > 0 && std::fwrite(pending_.data(), 1, n, out_) != n) {
    report_write_error(err_, errno);
    return false;
  }
  return true;
}

bool record_output::before_message() { return hand_on() && flush(false); }

bool record_output::finish() { return hand_on() && flush(true); }

bool record_output::flush(bool every_error) {
  if (std::fflush(out_) == 0 && !(every_error && std::ferror(out_))) return true;
  report_write_error(err_, errno);
  return false;
}

}  // namespace bigdiv
