// SPDX-License-Identifier: MIT
// The digit loop's working form: digit values 0 to 9, one a byte, the
// least significant digit first.
//
// Digit strings put the most significant digit first because that is how
// numbers are read and written. Arithmetic runs the other way: borrows and
// carries travel from the least significant digit up, a digit brought down
// into a remainder window goes in at the bottom, and leading zeros come
// off the top. In the working form all three happen at the ends they
// belong to: a vector or word loaded from it has its lowest digit in its
// lowest lane, so nothing is reversed per trial, and a number can grow at
// the bottom by starting one byte lower in its buffer. The loop on
// buffers works in it throughout (buffer_loop.h); the windows of limbs,
// and their divisors, are made from it and the remainder written back
// through it (generic/); the windows in words are made from the
// characters themselves (binary_number.h).
#ifndef BIGDIV_ARITHMETIC_NUMBERS_WORKING_FORM_H
#define BIGDIV_ARITHMETIC_NUMBERS_WORKING_FORM_H

#include "arithmetic/numbers/digit_word.h"

namespace bigdiv {
namespace working_form {

using digit_word::digits;

// values[0..len-1] = the digits of s[0..len-1], least significant first.
inline void from_chars(unsigned char* values, const char* s, int len) {
  int at = 0;
  for (; at + digits <= len; at += digits)
    digit_word::store_values(values + at, digit_word::load(s + len - at - digits));
  if (at < len)
    digit_word::store_values_low(values + at, len - at, digit_word::load_head(s, len - at));
}

// s[0..len-1] = the digit characters of values[0..len-1], most significant
// first. Writes no terminator.
inline void to_chars(char* s, const unsigned char* values, int len) {
  int at = 0;
  for (; at + digits <= len; at += digits)
    digit_word::store(s + len - at - digits, digit_word::load_values(values + at));
  if (at < len)
    digit_word::store_head(s, len - at, digit_word::load_values_low(values + at, len - at));
}

// The length of values[0..len-1] without its zeros at the top: 0 for zero.
inline int significant_length(const unsigned char* values, int len) {
  while (len > 0 && values[len - 1] == 0) --len;
  return len;
}

}  // namespace working_form
}  // namespace bigdiv

#endif  // BIGDIV_ARITHMETIC_NUMBERS_WORKING_FORM_H
