// SPDX-License-Identifier: MIT
// The remainder window of a short divisor, held in one or two 64-bit words
// for a whole division: digit values a byte, least significant first
// (digit_word.h), so appending a digit is a shift, ordering two windows is
// an integer compare, and a trial subtracts a multiple of the divisor word
// by word without touching memory. A window type of the register loop
// (generic/register_loop.h), built for every processor.
#ifndef BIGDIV_ARITHMETIC_NUMBERS_WORD_WINDOW_H
#define BIGDIV_ARITHMETIC_NUMBERS_WORD_WINDOW_H

#include <cassert>
#include <cstddef>

#include "arithmetic/numbers/digit_word.h"

namespace bigdiv {

// A number of at most 8 * k digits in k words, the least significant word
// first. Windows of the same k compare like the integers they hold.
template <int k>
struct word_window {
  using word = digit_word::word;
  static constexpr int word_digits = digit_word::digits;
  static constexpr int digits = word_digits * k;

  word part[std::size_t{k}] = {};

  // The len (0 to 8k) digits s[0..len-1].
  static word_window load_digits(const char* s, int len) {
    assert(len >= 0 && len <= digits);
    word_window x;
    int i = 0;
    for (; len >= word_digits; len -= word_digits)
      x.part[i++] = digit_word::load(s + len - word_digits);
    if (len > 0) x.part[i] = digit_word::load_head(s, len);
    return x;
  }

  // 10 * x + d: every digit moves up a byte, the top byte of each word
  // into the bottom of the next. The caller keeps x below 10^(8k - 1).
  void append(int d) {
    constexpr int byte_bits = digit_word::byte_bits;
    for (int i = k - 1; i > 0; --i)
      part[i] = (part[i] << byte_bits) | (part[i - 1] >> (byte_bits * (word_digits - 1)));
    part[0] = (part[0] << byte_bits) | static_cast<word>(d);
  }

  bool operator<(const word_window& o) const {
    for (int i = k - 1; i > 0; --i)
      if (part[i] != o.part[i]) return part[i] < o.part[i];
    return part[0] < o.part[0];
  }

  // x - y, for x >= y: one borrow chain through the words.
  word_window minus(const word_window& y) const {
    word borrow = 0;
    word_window r;
    for (int i = 0; i < k; ++i) r.part[i] = digit_word::subtract_digits(part[i], y.part[i], borrow);
    assert(borrow == 0);
    return r;
  }

  // s = x + y, for a sum below 10^(8k).
  static void add(word_window& s, const word_window& x, const word_window& y) {
    word carry = 0;
    for (int i = 0; i < k; ++i) s.part[i] = digit_word::add_digits(x.part[i], y.part[i], carry);
    assert(carry == 0);
  }

  int significant_digits() const {
    for (int i = k - 1; i > 0; --i)
      if (part[i] != 0) return word_digits * i + digit_word::significant_digits(part[i]);
    return digit_word::significant_digits(part[0]);
  }

  // Writes the low len (1 to 8k) digits as the characters s[0..len-1].
  void store_digits(char* s, int len) const {
    assert(len >= 1 && len <= digits);
    int i = 0;
    for (; len >= word_digits; len -= word_digits)
      digit_word::store(s + len - word_digits, part[i++]);
    if (len > 0) digit_word::store_head(s, len, part[i]);
  }
};

}  // namespace bigdiv

#endif  // BIGDIV_ARITHMETIC_NUMBERS_WORD_WINDOW_H
