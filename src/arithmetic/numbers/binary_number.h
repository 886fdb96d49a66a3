// SPDX-License-Identifier: MIT
// Binary numbers of k 64-bit words, the least significant first, as the
// windows in words hold them (binary_window.h), written once over the words
// and their count. Decimal digits come in as chunks of 19 (binary_word.h)
// multiplied up, the first one short, and go out as the remainders of
// divisions by 10^19; within a chunk eight digits at a time change form in
// a word (digit_word.h) with a few multiplications.
#ifndef BIGDIV_ARITHMETIC_NUMBERS_BINARY_NUMBER_H
#define BIGDIV_ARITHMETIC_NUMBERS_BINARY_NUMBER_H

#include <cassert>
#include <cstddef>

#include "arithmetic/numbers/binary_word.h"
#include "arithmetic/numbers/constants.h"
#include "arithmetic/numbers/digit_word.h"

namespace bigdiv {
namespace binary_digits {

using binary_word::word;

// The value of the eight digits of x, one a byte, least significant in the
// low byte (digit_word.h): pairs, then fours, then eight gathered.
inline word from_digit_word(word x) {
  x = (x & 0x00FF00FF00FF00FFULL) + ((x >> 8) & 0x00FF00FF00FF00FFULL) * 10;
  x = (x & 0x0000FFFF0000FFFFULL) + ((x >> 16) & 0x0000FFFF0000FFFFULL) * 100;
  return (x & 0xFFFFFFFFULL) + (x >> 32) * 10000;
}

// The eight digits of x, below 10^8, one a byte in a word the other way
// round: the low and high four digits apart, then each four split into
// pairs and each pair into digits, a quotient at a time by multiplying
// (x * 5243 >> 19 is x / 100 below 43,699; x * 103 >> 10 is x / 10 below
// 179).
inline word to_digit_word(word x) {
  x = (x % 10000) | (x / 10000) << 32;
  x += ((x * 5243 >> 19) & 0x0000007F0000007FULL) * (0x10000 - 100);
  x += ((x * 103 >> 10) & 0x000F000F000F000FULL) * (0x100 - 10);
  return x;
}

// The value of the count (0 to 19) digit characters s[0..count-1].
inline word chunk_value(const char* s, int count) {
  assert(count >= 0 && count <= binary_word::chunk_digits);
  constexpr int eight = digit_word::digits;
  constexpr word hundred_million = 100000000;
  const int head = count % eight;
  word value = head > 0 ? from_digit_word(digit_word::load_head(s, head)) : 0;
  for (int at = head; at < count; at += eight)
    value = value * hundred_million + from_digit_word(digit_word::load(s + at));
  return value;
}

// The number of decimal digits of x, 1 to 20 (1 for zero): from its bit
// length, log10(2) being about 1233 / 4096, then one comparison.
inline int decimal_digits(word x) {
  static constexpr word powers[] = {1,
                                    10,
                                    100,
                                    1000,
                                    10000,
                                    100000,
                                    1000000,
                                    10000000,
                                    100000000,
                                    1000000000,
                                    10000000000,
                                    100000000000,
                                    1000000000000,
                                    10000000000000,
                                    100000000000000,
                                    1000000000000000,
                                    10000000000000000,
                                    100000000000000000,
                                    1000000000000000000,
                                    10000000000000000000ULL};
  const int bits = binary_word::word_bits - __builtin_clzll(x | 1);
  const int t = (bits * 1233) >> 12;
  return t + (x >= powers[t] ? 1 : 0);
}

// Writes the low count (1 to 19) digits of x, below 10^19, as
// s[0..count-1]: eight at a time from the bottom.
inline void store_chunk(char* s, int count, word x) {
  constexpr word hundred_million = 100000000;
  constexpr int eight = digit_word::digits;
  while (count > eight) {
    count -= eight;
    digit_word::store(s + count, to_digit_word(x % hundred_million));
    x /= hundred_million;
  }
  digit_word::store_head(s, count, to_digit_word(x));
}

}  // namespace binary_digits

namespace binary_number {

using binary_word::word;

// The shift of scale_for goes no further than this, so that a digit
// shifted as far still fits the low word.
constexpr int max_scale = 59;

// x = x * factor + addend, for a result that the k words hold.
inline void times_add(word* x, int k, word factor, word addend) {
  word carry = addend;
  for (int i = 0; i < k; ++i) {
    word high;
    x[i] = binary_word::multiply_add(x[i], factor, carry, high);
    carry = high;
  }
  assert(carry == 0);
}

// x[0..k-1] = the len digit characters s[0..len-1], which the words hold:
// chunk after chunk from the top, the first one short.
inline void load_digits(word* x, int k, const char* s, int len) {
  constexpr int c = binary_word::chunk_digits;
  for (int i = 0; i < k; ++i) x[i] = 0;
  int first = len % c;
  if (first == 0 && len > 0) first = c;
  x[0] = binary_digits::chunk_value(s, first);
  // Each chunk multiplies only the words in use, and one more.
  int used = 1;
  for (int at = first; at < len; at += c) {
    if (used < k) ++used;
    times_add(x, used, binary_word::chunk, binary_digits::chunk_value(s + at, c));
  }
}

// The shift that scales x, a divisor, so that its top bit is four below
// the top of the k words (ten times it still fits them), but at most
// max_scale; 0 where x is already that high.
inline int scale_for(const word* x, int k) {
  int top = k - 1;
  while (top > 0 && x[top] == 0) --top;
  const int high_bit = binary_word::word_bits * (top + 1) - 1 - __builtin_clzll(x[top] | 1);
  const int shift = binary_word::word_bits * k - 5 - high_bit;
  return shift < 0 ? 0 : shift > max_scale ? max_scale : shift;
}

// x = x * 2^s and x = x / 2^s for s from 0 to max_scale, the caller keeping
// x * 2^s within the words and x / 2^s exact.
inline void shift_left(word* x, int k, int s) {
  assert(s >= 0 && s <= max_scale);
  if (s == 0) return;
  for (int i = k - 1; i > 0; --i) x[i] = x[i] << s | x[i - 1] >> (binary_word::word_bits - s);
  x[0] <<= s;
}
inline void shift_right(word* x, int k, int s) {
  assert(s >= 0 && s <= max_scale);
  if (s == 0) return;
  for (int i = 0; i + 1 < k; ++i) x[i] = x[i] >> s | x[i + 1] << (binary_word::word_bits - s);
  x[k - 1] >>= s;
}

// Writes the significant digits of x[0..k-1] at s (none for zero) and
// returns how many, x left as its quotient; its remainders by 10^19, its
// chunks, are kept lowest first in `chunks` (room for k + 4).
inline int store_significant(word* x, int k, word* chunks, char* s) {
  int top = k;  // x[0..top-1] holds what is left, its top word not 0
  while (top > 0 && x[top - 1] == 0) --top;
  if (top == 0) return 0;
  int count = 0;
  // Four chunks a pass while the number has more than four words (so is
  // above 10^76): four passes interleaved, each dividing the quotient
  // words of the one before as they come.
  constexpr int four = 4;
  while (top > four) {
    word r[four] = {};
    for (int i = top - 1; i >= 0; --i) {
      word q = x[i];
      for (int p = 0; p < four; ++p) q = binary_word::divide_by_chunk(r[p], q, r[p]);
      x[i] = q;
    }
    for (int p = 0; p < four; ++p) chunks[count++] = r[p];
    // 10^76 is above 2^252: the quotient is at most four words shorter.
    while (x[top - 1] == 0) --top;
  }
  while (top > 1 || x[0] >= binary_word::chunk) {
    word remainder = 0;
    for (int i = top - 1; i >= 0; --i)
      x[i] = binary_word::divide_by_chunk(remainder, x[i], remainder);
    chunks[count++] = remainder;
    // 10^19 is above 2^63: the quotient is at most one word shorter, and
    // at least 1.
    if (x[top - 1] == 0) --top;
  }
  int len = binary_digits::decimal_digits(x[0]);
  binary_digits::store_chunk(s, len, x[0]);
  while (count > 0) {
    binary_digits::store_chunk(s + len, binary_word::chunk_digits, chunks[--count]);
    len += binary_word::chunk_digits;
  }
  return len;
}

}  // namespace binary_number
}  // namespace bigdiv

#endif  // BIGDIV_ARITHMETIC_NUMBERS_BINARY_NUMBER_H
