// SPDX-License-Identifier: MIT
// The console driver: reads operand pairs, divides them, writes records.
#ifndef BIGDIV_CONSOLE_DRIVER_H
#define BIGDIV_CONSOLE_DRIVER_H

#include "console/record.h"
#include "console/streams.h"

namespace bigdiv {

// Reads whitespace-separated tokens two at a time (dividend, divisor) until
// the input ends and writes, for each good pair, its record with `labels`
// (record.h). A pair with a token that is not a digit string of 1 to
// max_digits digits gets a message on err instead of a record; a zero
// divisor gets its record and a message; a lone last token gets a message
// (messages.h).
// Stops at the first read or write error, after reporting it. Returns the
// exit status (exit_status.h).
int run(const streams& io, const record_labels& labels);

}  // namespace bigdiv

#endif  // BIGDIV_CONSOLE_DRIVER_H
