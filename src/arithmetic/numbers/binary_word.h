// SPDX-License-Identifier: MIT
// One 64-bit word of a binary number, and the word operations that
// numbers of several words are built of: addition with a carry,
// subtraction with a borrow, the full product of two words, and the
// division of a two-word number by 10^19, the largest power of ten a word
// holds (the chunk in which binary numbers meet decimal digits).
//
// All of it plain C++, exact on every processor, 32-bit and big-endian
// ones included; the chains of whole numbers, which the loops run, are in
// binary_chains.h, in the processor's own instructions where it has them.
#ifndef BIGDIV_ARITHMETIC_NUMBERS_BINARY_WORD_H
#define BIGDIV_ARITHMETIC_NUMBERS_BINARY_WORD_H

#include <cstdint>

namespace bigdiv {
namespace binary_word {

using word = std::uint64_t;
constexpr int word_bits = 64;

// 10^19, the largest power of ten below 2^64, and the digits it counts.
constexpr int chunk_digits = 19;
constexpr word chunk = 10000000000000000000ULL;

// a + b + carry; carry is 0 or 1 on entry and receives the carry out.
inline word add_carry(word a, word b, word& carry) {
  const word t = a + b;
  const word sum = t + carry;
  carry = static_cast<word>(t < a) | static_cast<word>(sum < t);
  return sum;
}

// a - b - borrow; borrow is 0 or 1 on entry and receives the borrow out.
inline word sub_borrow(word a, word b, word& borrow) {
  const word t = a - b;
  const word difference = t - borrow;
  borrow = static_cast<word>(a < b) | static_cast<word>(t < borrow);
  return difference;
}

// The product a * b as its low word, its high word in high.
inline word multiply(word a, word b, word& high) {
#if defined(__SIZEOF_INT128__)
  __extension__ using wide = unsigned __int128;
  const wide product = static_cast<wide>(a) * b;
  high = static_cast<word>(product >> word_bits);
  return static_cast<word>(product);
#else
  // Four products of the 32-bit halves: a*b = ah bh 2^64 + (ah bl + al bh)
  // 2^32 + al bl, the middle terms gathered with their carries.
  constexpr word low_half = 0xFFFFFFFFu;
  const word al = a & low_half, ah = a >> 32, bl = b & low_half, bh = b >> 32;
  const word ll = al * bl, lh = al * bh, hl = ah * bl, hh = ah * bh;
  const word middle = (ll >> 32) + (lh & low_half) + (hl & low_half);
  high = hh + (lh >> 32) + (hl >> 32) + (middle >> 32);
  return (middle << 32) | (ll & low_half);
#endif
}

// a * b + c (which never overflows two words) as its low word, its high
// word in high (which may be c).
inline word multiply_add(word a, word b, word c, word& high) {
#if defined(__SIZEOF_INT128__)
  __extension__ using wide = unsigned __int128;
  const wide product = static_cast<wide>(a) * b;
  const word low = static_cast<word>(product);
  const word sum = low + c;
  high = static_cast<word>(product >> word_bits) + (sum < low ? 1 : 0);
  return sum;
#else
  const word addend = c;
  const word low = multiply(a, b, high);
  word carry = 0;
  const word sum = add_carry(low, addend, carry);
  high += carry;
  return sum;
#endif
}

// The quotient of high * 2^64 + low by 10^19, for high below 10^19; the
// remainder in `rest`. By the reciprocal of 10^19 (Möller and Granlund,
// "Improved division by invariant integers", 2011, algorithm 4): 10^19
// has its top bit set, and inverse = floor((2^128 - 1) / 10^19) - 2^64.
inline word divide_by_chunk(word high, word low, word& rest) {
  constexpr word inverse = 0xD83C94FB6D2AC34AULL;
  word q1;
  const word q0 = multiply(inverse, high, q1);
  word carry = 0;
  const word low_sum = add_carry(q0, low, carry);
  q1 = q1 + high + carry + 1;
  word r = low - q1 * chunk;
  if (r > low_sum) {
    --q1;
    r += chunk;
  }
  if (r >= chunk) {
    ++q1;
    r -= chunk;
  }
  rest = r;
  return q1;
}

}  // namespace binary_word
}  // namespace bigdiv

#endif  // BIGDIV_ARITHMETIC_NUMBERS_BINARY_WORD_H
