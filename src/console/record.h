// SPDX-License-Identifier: MIT
// The record of one pair, the program's output format:
//
//     "  商:QUOTIENT\n余数:REMAINDER\n"
//
// with the labels 商 (quotient) and 余数 (remainder) in GBK bytes (code page
// 936), or in UTF-8 with --utf8; each newline is the output stream's own.
#ifndef BIGDIV_CONSOLE_RECORD_H
#define BIGDIV_CONSOLE_RECORD_H

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string_view>

#include "arithmetic/numbers/constants.h"
#include "bytes/byte_order.h"

namespace bigdiv {

// The two labels of a record, as above.
struct record_labels {
  std::string_view quotient;
  std::string_view remainder;
};

// "  商:" and "余数:" in GBK, the default.
inline constexpr record_labels gbk_labels{"  \xC9\xCC:", "\xD3\xE0\xCA\xFD:"};
// The same in UTF-8.
inline constexpr record_labels utf8_labels{"  \xE5\x95\x86:", "\xE4\xBD\x99\xE6\x95\xB0:"};

// The most bytes a record takes: the longer labels, both results at their
// longest and two newlines.
constexpr std::size_t record_capacity =
    std::max(gbk_labels.quotient.size() + gbk_labels.remainder.size(),
             utf8_labels.quotient.size() + utf8_labels.remainder.size()) +
    2 * std::size_t{max_digits} + 2;

// Writes the record of quotient[0..quotient_len-1] and
// remainder[0..remainder_len-1] at `at` (room for record_capacity bytes);
// returns the number of bytes written.
inline std::size_t write_record(char* at, const record_labels& labels, const char* quotient,
                                int quotient_len, const char* remainder, int remainder_len) {
  char* const start = at;
  const auto put = [&at](std::string_view s) {
    std::memcpy(at, s.data(), s.size());
    at += s.size();
  };
  // Results are mostly a few digits: moved in at most two loads up to 16.
  const auto put_digits = [&at](const char* s, int len) {
    byte_order::move_bytes(at, s, len);
    at += len;
  };
  put(labels.quotient);
  put_digits(quotient, quotient_len);
  put("\n");
  put(labels.remainder);
  put_digits(remainder, remainder_len);
  put("\n");
  return static_cast<std::size_t>(at - start);
}

}  // namespace bigdiv

#endif  // BIGDIV_CONSOLE_RECORD_H
