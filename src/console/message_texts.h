// SPDX-License-Identifier: MIT
// Every message the program writes on standard error, as the line it
// writes (without its newline): the one place its texts are kept, which
// tests/docs_test.py holds README.md, the man page and the program to.
//
// In braces, what varies:
//
//   {pair}      the pair's number, counting from 1
//   {token}     a token, quoted (quote.h: quote)
//   {argument}  a command-line argument, quoted as a token is
//   {reason}    the system's text for the error
#ifndef BIGDIV_CONSOLE_MESSAGE_TEXTS_H
#define BIGDIV_CONSOLE_MESSAGE_TEXTS_H

#include "arithmetic/numbers/constants.h"

namespace bigdiv {
namespace message_texts {

inline constexpr char not_a_number[] =
    "bigdiv: pair {pair}: {token} is not a non-negative decimal integer";
inline constexpr char too_long[] =
    "bigdiv: pair {pair}: {token} is too long: at most 1023 digits fit";
static_assert(max_digits == 1023, "too_long names the most digits a token may have");
inline constexpr char division_by_zero[] = "bigdiv: pair {pair}: division by zero";
inline constexpr char no_divisor[] =
    "bigdiv: pair {pair}: {token} has no divisor: the input ended after it";
inline constexpr char read_error[] = "bigdiv: read error: {reason}";
inline constexpr char write_error[] = "bigdiv: write error: {reason}";
inline constexpr char unrecognized_option[] =
    "bigdiv: unrecognized option {argument}; try 'bigdiv --help'";
inline constexpr char unexpected_argument[] =
    "bigdiv: unexpected argument {argument}: the numbers come from standard input; try "
    "'bigdiv --help'";

}  // namespace message_texts
}  // namespace bigdiv

#endif  // BIGDIV_CONSOLE_MESSAGE_TEXTS_H
