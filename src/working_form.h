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
// the bottom by starting one byte lower in its buffer. Strings are turned
// into this form once per division and back once at its end.
#ifndef BIGDIV_WORKING_FORM_H
#define BIGDIV_WORKING_FORM_H

#include <cassert>

#include "digit_word.h"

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

// The multiples m * v (m = 1 to 9) of a divisor v of d digits in the
// working form, each d + 1 digits long (a zero at the top where it is
// shorter), made when first asked for: m * v = (m - 1) * v + v, one
// digit-wise addition each. A division usually needs most of them; none is
// made twice.
class multiples {
 public:
  // v is the digit string divisor[0..d-1], 1 <= d <= max_digits.
  multiples(const char* divisor, int d) : len_(d + 1) {
    assert(d >= 1 && d <= max_digits);
    from_chars(of_[1], divisor, d);
    of_[1][d] = 0;
  }

  // The number of digits each multiple is written with: d + 1.
  int length() const { return len_; }

  // m * v, 1 <= m <= 9; get(1) is v itself.
  const unsigned char* get(int m) {
    assert(m >= 1 && m < radix);
    for (; ready_ < m; ++ready_) {
      const digit_word::word carry = digit_word::add(of_[ready_ + 1], of_[ready_], of_[1], len_);
      assert(carry == 0);  // 9 * v has at most d + 1 digits
      (void)carry;
    }
    return of_[m];
  }

 private:
  int len_;
  int ready_ = 1;
  unsigned char of_[radix][capacity];
};

}  // namespace working_form
}  // namespace bigdiv

#endif  // BIGDIV_WORKING_FORM_H
