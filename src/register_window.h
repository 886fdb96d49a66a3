// SPDX-License-Identifier: MIT
// The remainder window of a short divisor, held in one or two 64-bit words
// for a whole division: digit values a byte, least significant first
// (digit_word.h), so appending a digit is a shift, ordering two windows is
// an integer compare, and a trial subtracts a multiple of the divisor word
// by word without touching memory.
#ifndef BIGDIV_REGISTER_WINDOW_H
#define BIGDIV_REGISTER_WINDOW_H

#include <cassert>
#include <cstddef>

#include "digit_word.h"

namespace bigdiv {
namespace digit_word {

// A number of at most 8 * k digits in k words, the least significant word
// first: the remainder window of a short divisor, held in registers.
// Numbers of the same k compare like the integers they hold.
template <int k>
struct number {
  static constexpr int digits = digit_word::digits * k;

  word part[size_t{k}] = {};

  // The len (0 to 8k) digits s[0..len-1].
  static number load_digits(const char* s, int len) {
    assert(len >= 0 && len <= number::digits);
    number x;
    int i = 0;
    for (; len >= digit_word::digits; len -= digit_word::digits)
      x.part[i++] = load(s + len - digit_word::digits);
    if (len > 0) x.part[i] = load_head(s, len);
    return x;
  }

  // 10 * x + d: every digit moves up a byte, the top byte of each word
  // into the bottom of the next. The caller keeps x below 10^(8k - 1).
  void append(int d) {
    for (int i = k - 1; i > 0; --i)
      part[i] = (part[i] << byte_bits) | (part[i - 1] >> (byte_bits * (digit_word::digits - 1)));
    part[0] = (part[0] << byte_bits) | static_cast<word>(d);
  }

  bool operator<(const number& o) const {
    for (int i = k - 1; i > 0; --i)
      if (part[i] != o.part[i]) return part[i] < o.part[i];
    return part[0] < o.part[0];
  }

  // x - y, for x >= y: one borrow chain through the words.
  number minus(const number& y) const {
    word borrow = 0;
    number r;
    for (int i = 0; i < k; ++i) r.part[i] = subtract_digits(part[i], y.part[i], borrow);
    assert(borrow == 0);
    return r;
  }

  // x + y, for a sum below 10^(8k).
  number plus(const number& y) const {
    word carry = 0;
    number r;
    for (int i = 0; i < k; ++i) r.part[i] = add_digits(part[i], y.part[i], carry);
    assert(carry == 0);
    return r;
  }

  int significant_digits() const {
    for (int i = k - 1; i > 0; --i)
      if (part[i] != 0) return digit_word::digits * i + digit_word::significant_digits(part[i]);
    return digit_word::significant_digits(part[0]);
  }

  // Writes the low len (1 to 8k) digits as the characters s[0..len-1].
  void store_digits(char* s, int len) const {
    assert(len >= 1 && len <= number::digits);
    int i = 0;
    for (; len >= digit_word::digits; len -= digit_word::digits)
      store(s + len - digit_word::digits, part[i++]);
    if (len > 0) store_head(s, len, part[i]);
  }
};

}  // namespace digit_word
}  // namespace bigdiv

#endif  // BIGDIV_REGISTER_WINDOW_H
