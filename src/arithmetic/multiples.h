// SPDX-License-Identifier: MIT
// The multiples of the divisor that the digit loop subtracts, made once per
// division in the working form (working_form.h).
#ifndef BIGDIV_ARITHMETIC_MULTIPLES_H
#define BIGDIV_ARITHMETIC_MULTIPLES_H

#include <cassert>

#include "arithmetic/constants.h"
#include "arithmetic/digit_word.h"
#include "arithmetic/working_form.h"

namespace bigdiv {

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
    working_form::from_chars(of_[1], divisor, d);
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

}  // namespace bigdiv

#endif  // BIGDIV_ARITHMETIC_MULTIPLES_H
