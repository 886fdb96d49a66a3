// SPDX-License-Identifier: MIT
// The digit loop's working form: digit values 0 to 9, one a byte, the
// least significant digit first.
//
// Borrows and carries travel from the least significant digit up, a digit
// brought down goes in at the bottom, and leading zeros come off the top:
// in this form all three happen at the ends they belong to. A vector or
// word loaded from it has its lowest digit in its lowest lane, and a number
// grows at the bottom by starting one byte lower. The loop on buffers
// works in it; the limbs are made from it and written back through it.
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
