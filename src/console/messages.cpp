// SPDX-License-Identifier: MIT
#include "console/messages.h"

#include <cstring>

#include "arithmetic/numbers/constants.h"
#include "console/quote.h"

namespace bigdiv {
namespace {

void start_pair_message(std::FILE* err, long long pair) {
  std::fprintf(err, "bigdiv: pair %lld: ", pair);
}

void put_token(std::FILE* err, const token& t) { write_quoted(err, t.buf, t.kept, t.length); }

void report_error(std::FILE* err, const char* what, int error_number) {
  std::fprintf(err, "bigdiv: %s: %s\n", what, std::strerror(error_number));
}

void put_argument(std::FILE* err, const char* arg) {
  const auto length = static_cast<long long>(std::strlen(arg));
  write_quoted(err, arg, length, length);
}

}  // namespace

void report_bad_token(std::FILE* err, long long pair, const token& t) {
  start_pair_message(err, pair);
  put_token(err, t);
  if (!t.digits_only)
    std::fputs(" is not a non-negative decimal integer\n", err);
  else
    std::fprintf(err, " is too long: at most %d digits fit\n", max_digits);
}

void report_division_by_zero(std::FILE* err, long long pair) {
  start_pair_message(err, pair);
  std::fputs("division by zero\n", err);
}

void report_no_divisor(std::FILE* err, long long pair, const token& t) {
  start_pair_message(err, pair);
  put_token(err, t);
  std::fputs(" has no divisor: the input ended after it\n", err);
}

void report_read_error(std::FILE* err, int error_number) {
  report_error(err, "read error", error_number);
}

void report_write_error(std::FILE* err, int error_number) {
  report_error(err, "write error", error_number);
}

void report_unrecognized_option(std::FILE* err, const char* arg) {
  std::fputs("bigdiv: unrecognized option ", err);
  put_argument(err, arg);
  std::fputs("; try 'bigdiv --help'\n", err);
}

void report_unexpected_argument(std::FILE* err, const char* arg) {
  std::fputs("bigdiv: unexpected argument ", err);
  put_argument(err, arg);
  std::fputs(": the numbers come from standard input; try 'bigdiv --help'\n", err);
}

}  // namespace bigdiv
