// SPDX-License-Identifier: MIT
// The record of one pair, the program's output format:
//
//     "  商:QUOTIENT\n余数:REMAINDER\n"
//
// with the labels 商 (quotient) and 余数 (remainder) in GBK bytes (code page
// 936), whatever the terminal's encoding, and each newline the output
// stream's own.
#ifndef BIGDIV_CONSOLE_RECORD_H
#define BIGDIV_CONSOLE_RECORD_H

#include <cstddef>
#include <cstring>

#include "arithmetic/numbers/byte_order.h"
#include "arithmetic/numbers/constants.h"

namespace bigdiv {

// The labels, in GBK: "  商:" and "余数:".
inline constexpr char quotient_label[] = "  \xC9\xCC:";
inline constexpr char remainder_label[] = "\xD3\xE0\xCA\xFD:";
constexpr std::size_t quotient_label_len = sizeof quotient_label - 1;
constexpr std::size_t remainder_label_len = sizeof remainder_label - 1;

// The most bytes a record takes: both labels, both results at their
// longest and two newlines.
constexpr std::size_t record_capacity =
    quotient_label_len + remainder_label_len + 2 * std::size_t{max_digits} + 2;

// Writes the record of the digit strings quotient[0..quotient_len-1] and
// remainder[0..remainder_len-1] at `at`, which has room for
// record_capacity bytes; returns the number of bytes written.
inline std::size_t write_record(char* at, const char* quotient, int quotient_len,
                                const char* remainder, int remainder_len) {
  char* const start = at;
  const auto put = [&at](const char* s, std::size_t len) {
    std::memcpy(at, s, len);
    at += len;
  };
  // Results are mostly a few digits: moved in at most two loads up to 16.
  const auto put_digits = [&at](const char* s, int len) {
    byte_order::move_bytes(reinterpret_cast<unsigned char*>(at),
                           reinterpret_cast<const unsigned char*>(s), len);
    at += len;
  };
  put(quotient_label, quotient_label_len);
  put_digits(quotient, quotient_len);
  put("\n", 1);
  put(remainder_label, remainder_label_len);
  put_digits(remainder, remainder_len);
  put("\n", 1);
  return static_cast<std::size_t>(at - start);
}

}  // namespace bigdiv

#endif  // BIGDIV_CONSOLE_RECORD_H
