// SPDX-License-Identifier: MIT
// The messages the program writes on standard error, one line each, in
// one write each: their texts are in message_texts.h, with what fills
// them in here. Pairs are numbered from 1; tokens and arguments are quoted
// safely (quote.h); a reason is the system's text for an error number.
#ifndef BIGDIV_CONSOLE_MESSAGES_H
#define BIGDIV_CONSOLE_MESSAGES_H

#include <cstdio>

#include "console/quote.h"

namespace bigdiv {

// A token of pair `pair` that is not a digit string of 1 to max_digits
// digits: too long if it is digits only, otherwise not a number at all.
void report_bad_token(std::FILE* err, long long pair, const excerpt& token, bool digits_only);

// Pair `pair` has a divisor of zero.
void report_division_by_zero(std::FILE* err, long long pair);

// The input ended after `token`, the dividend of pair `pair`.
void report_no_divisor(std::FILE* err, long long pair, const excerpt& token);

// Reading the input, or writing the output, failed with error_number (an
// errno).
void report_read_error(std::FILE* err, int error_number);
void report_write_error(std::FILE* err, int error_number);

// A command-line argument that is not an option the program knows: one
// that starts with '-', and one that does not.
void report_unrecognized_option(std::FILE* err, const char* arg);
void report_unexpected_argument(std::FILE* err, const char* arg);

}  // namespace bigdiv

#endif  // BIGDIV_CONSOLE_MESSAGES_H
