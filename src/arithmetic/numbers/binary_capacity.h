// SPDX-License-Identifier: MIT
// How many digits binary windows of 64-bit words hold, and how many words
// the digit loop holds by value (numbers/binary_window.h).
#ifndef BIGDIV_ARITHMETIC_NUMBERS_BINARY_CAPACITY_H
#define BIGDIV_ARITHMETIC_NUMBERS_BINARY_CAPACITY_H

#include "arithmetic/numbers/binary_word.h"

namespace bigdiv {

// The longest divisor whose windows, below 10^(d+1), k words hold: the d
// with 10^(d+1) <= 2^(64k) < 10^(d+2), log10(2) being 0.30103.
constexpr int longest_divisor_in_words(int k) {
  return static_cast<int>(binary_word::word_bits * k * 0.30102999566398120) - 1;
}

// The most words a window holds by value, to 114 digits: the loop in
// words beats the vector limbs of the AVX2 kernel up to there (the
// division benchmark, AVX2 forced, at 1023 by 63 to 114 digits,
// doc/performance.md).
constexpr int most_register_words = 6;

// The fewest words that hold the windows of a divisor of d digits.
constexpr int words_for_divisor(int d) {
  int k = 1;
  while (longest_divisor_in_words(k) < d) ++k;
  return k;
}

}  // namespace bigdiv

#endif  // BIGDIV_ARITHMETIC_NUMBERS_BINARY_CAPACITY_H
