// SPDX-License-Identifier: MIT
// The console driver: reads operand pairs, divides them, writes records.
#ifndef BIGDIV_DRIVER_H
#define BIGDIV_DRIVER_H

#include <cstdio>

namespace bigdiv {

// A source of input bytes: fills buf with 1 to cap bytes and returns how
// many, returns 0 at the end of input, or -1 on a read error (errno set).
using read_fn = long (*)(void* ctx, char* buf, long cap);

struct streams {
  read_fn read;    // where the operands come from
  void* read_ctx;  // passed to read unchanged
  std::FILE* out;  // receives the records
  std::FILE* err;  // receives the messages
};

// Reads whitespace-separated tokens two at a time (dividend, divisor) until
// the input ends and writes, for each good pair, the two-line record
//     "  <quotient label>:Q\n<remainder label>:R\n"
// with the labels in GBK. A pair with a token that is not a digit string of
// 1 to max_digits digits gets a message on err instead of a record; a zero
// divisor gets its record and a message; a lone last token gets a message.
// Stops at the first read or write error, after reporting it.
// Returns the exit status: 0 when every pair was divided and all output
// written, 1 otherwise.
int run(const streams& io);

}  // namespace bigdiv

#endif  // BIGDIV_DRIVER_H
