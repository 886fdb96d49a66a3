// SPDX-License-Identifier: MIT
#include "messages.h"

#include <cstring>

namespace bigdiv {
namespace {

// Takes the error number by value, so errno is read before strerror or fprintf can change it; both
// functions below get their line format here.
void report(std::FILE* err, const char* what, int error_number) {
  std::fprintf(err, "bigdiv: %s: %s\n", what, std::strerror(error_number));
}

}  // namespace

void report_read_error(std::FILE* err, int error_number) {
  report(err, "read error", error_number);
}

void report_write_error(std::FILE* err, int error_number) {
  report(err, "write error", error_number);
}

}  // namespace bigdiv
