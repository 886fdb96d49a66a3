// SPDX-License-Identifier: MIT
// The remainder window of a short divisor, held in one or two 64-bit words
// for a whole division: digit values a byte, least significant first
// (digit_word.h), so appending a digit is a shift, ordering two windows is
// an integer compare, and a trial subtracts m * v word by word without
// touching memory.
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
  word part[size_t{k}] = {};

  // The len (0 to 8k) digits s[0..len-1].
  static number load_digits(const char* s, int len) {
    assert(len >= 0 && len <= digits * k);
    number x;
    int i = 0;
    for (; len >= digits; len -= digits) x.part[i++] = load(s + len - digits);
    if (len > 0) x.part[i] = load_head(s, len);
    return x;
  }

  // 10 * x + d: every digit moves up a byte, the top byte of each word
  // into the bottom of the next. The caller keeps x below 10^(8k - 1).
  void append(int d) {
    for (int i = k - 1; i > 0; --i)
      part[i] = (part[i] << byte_bits) | (part[i - 1] >> (byte_bits * (digits - 1)));
    part[0] = (part[0] << byte_bits) | static_cast<word>(d);
  }

  bool operator<(const number& o) const {
    for (int i = k - 1; i > 0; --i)
      if (part[i] != o.part[i]) return part[i] < o.part[i];
    return part[0] < o.part[0];
  }

  // x - m * v, for x >= m * v.
  number minus_multiple(const number& v, int m) const {
    multiply_subtract step(m);
    number r;
    for (int i = 0; i < k; ++i) r.part[i] = step.step(part[i], v.part[i]);
    assert(step.exact());
    return r;
  }

  int significant_digits() const {
    for (int i = k - 1; i > 0; --i)
      if (part[i] != 0) return digits * i + digit_word::significant_digits(part[i]);
    return digit_word::significant_digits(part[0]);
  }

  // Writes the low len (1 to 8k) digits as the characters s[0..len-1].
  void store_digits(char* s, int len) const {
    assert(len >= 1 && len <= digits * k);
    int i = 0;
    for (; len >= digits; len -= digits) store(s + len - digits, part[i++]);
    if (len > 0) store_head(s, len, part[i]);
  }
};

}  // namespace digit_word
}  // namespace bigdiv

#endif  // BIGDIV_REGISTER_WINDOW_H
