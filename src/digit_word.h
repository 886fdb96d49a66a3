// SPDX-License-Identifier: MIT
// Eight decimal digits in a 64-bit word, and the trial subtraction on them.
//
// A word holds one digit value (0 to 9) a byte, the least significant digit
// in the low byte ("value order"); memory holds digit characters with the
// most significant first, so loads and stores swap the bytes and add or
// take away '0'. Shorter runs of digits sit in the low bytes of a word, the
// bytes above them zero, so a word's integer order is the order of the
// numbers it holds.
//
// How W - m*v is computed on words
//
// Multiplying a word of divisor digits by m gives each byte its product
// m*v_i <= 81, with no spill into its neighbour. Each product splits into
// units (p mod 10) and tens (p div 10, at most 8); the tens belong one digit
// further up, so m*v is units + 10*tens, and
//
//     W - m*v = (W - units) - (tens moved up one digit).
//
// Both are subtractions of digits 0..9 from digits 0..9, done as plain
// binary subtraction of whole words: a byte that goes below zero borrows
// one from the byte above, just as a decimal digit borrows from the next,
// but it wraps to 256 + x (246..255) where a digit would wrap to 10 + x.
// Those bytes are the only ones with the high bit set, so subtracting 246
// from them turns the word back into decimal digits. The borrow out of a
// word's top byte is the borrow into the next word.
//
// Everything here is inline and allocation-free; loads and stores touch
// exactly the bytes they are given. Windows of short divisors held in
// these words for a whole division are in register_window.h.
#ifndef BIGDIV_DIGIT_WORD_H
#define BIGDIV_DIGIT_WORD_H

#include <cassert>
#include <cstdint>

#include "byte_order.h"
#include "division.h"

namespace bigdiv {
namespace digit_word {

using word = std::uint64_t;
constexpr int digits = 8;  // digits a word holds
constexpr int byte_bits = 8;
constexpr word byte_ones = 0x0101010101010101ULL;
constexpr word byte_high_bits = byte_ones << (byte_bits - 1);
constexpr word char_zeros = byte_ones * '0';
constexpr word even_bytes = 0x00FF00FF00FF00FFULL;
// p div 10 == (p * 205) >> 11 for every p below 1029, and 205 * 81 fits a
// 16-bit lane, so the tens of a byte's product come out in one multiply
// per half of the bytes. A result of at most 8 needs five bits.
constexpr word tenth_multiplier = 205;
constexpr int tenth_shift = 11;
constexpr word tenth_lane_mask = 0x001F001F001F001FULL;
// A byte that wrapped below zero holds 256 + x; its digit is 10 + x.
constexpr word wrap_excess = 256 - word{radix};

// '0' in each of the low count bytes, 0 above them.
inline word char_zeros_low(int count) {
  return count >= digits ? char_zeros : char_zeros >> (byte_bits * (digits - count));
}

// The values of the eight digits p[0..7] as a word.
inline word load(const char* p) { return byte_order::load_big_endian<word>(p) - char_zeros; }

// Writes the eight digits of a word as the characters p[0..7].
inline void store(char* p, word x) { byte_order::store_big_endian<word>(p, x + char_zeros); }

// The values of the count (1 to 8) digits p[0..count-1] in the low bytes of
// a word. Two overlapping loads of 4 or 2 bytes cover the count bytes
// exactly; the bytes they share hold the same digits in both, so the two
// halves simply combine.
inline word load_head(const char* p, int count) {
  assert(count >= 1 && count <= digits);
  word x;
  if (count == digits) {
    x = byte_order::load_big_endian<word>(p);
  } else if (count >= 4) {
    const word high = byte_order::load_big_endian<std::uint32_t>(p);
    const word low = byte_order::load_big_endian<std::uint32_t>(p + count - 4);
    x = (high << (byte_bits * (count - 4))) | low;
  } else if (count >= 2) {
    const word high = byte_order::load_big_endian<std::uint16_t>(p);
    const word low = byte_order::load_big_endian<std::uint16_t>(p + count - 2);
    x = (high << (byte_bits * (count - 2))) | low;
  } else {
    x = static_cast<unsigned char>(p[0]);
  }
  return x - char_zeros_low(count);
}

// Writes the low count (1 to 8) digits of x as the characters
// p[0..count-1], in the same overlapping halves as load_head.
inline void store_head(char* p, int count, word x) {
  assert(count >= 1 && count <= digits);
  x += char_zeros_low(count);
  if (count == digits) {
    byte_order::store_big_endian<word>(p, x);
  } else if (count >= 4) {
    byte_order::store_big_endian<std::uint32_t>(
        p, static_cast<std::uint32_t>(x >> (byte_bits * (count - 4))));
    byte_order::store_big_endian<std::uint32_t>(p + count - 4, static_cast<std::uint32_t>(x));
  } else if (count >= 2) {
    byte_order::store_big_endian<std::uint16_t>(
        p, static_cast<std::uint16_t>(x >> (byte_bits * (count - 2))));
    byte_order::store_big_endian<std::uint16_t>(p + count - 2, static_cast<std::uint16_t>(x));
  } else {
    p[0] = static_cast<char>(x);
  }
}

// The number of significant digits of x (0 for zero).
inline int significant_digits(word x) {
  int n = 0;
  for (; x != 0; x >>= byte_bits) ++n;
  return n;
}

// The tens (p div 10) of every byte of p, each byte at most 81.
inline word tens_of(word p) {
  const word even = p & even_bytes;
  const word odd = (p >> byte_bits) & even_bytes;
  const word even_tens = ((even * tenth_multiplier) >> tenth_shift) & tenth_lane_mask;
  const word odd_tens = ((odd * tenth_multiplier) >> tenth_shift) & tenth_lane_mask;
  return even_tens | (odd_tens << byte_bits);
}

// a - b - borrow for eight decimal digits a byte (each 0 to 9); borrow is 0
// or 1 on entry and receives the borrow out of the top digit.
inline word subtract_digits(word a, word b, word& borrow) {
  const word t = a - b;
  const word r = t - borrow;
  borrow = static_cast<word>(a < b) | static_cast<word>(t < borrow);
  const word wrapped = (r & byte_high_bits) >> (byte_bits - 1);
  return r - wrapped * wrap_excess;
}

// window - m * divisor, one word of eight digits at a time from the least
// significant end. Two borrow chains run side by side, one for the units
// of the products and one for their tens, and the tens of each word's top
// digit carry into the next word's bottom digit. The state between words
// is the three values below; a vector kernel hands over the same three.
struct multiply_subtract {
  word multiplier;
  word tens_carry = 0;
  word units_borrow = 0;
  word tens_borrow = 0;

  explicit multiply_subtract(int m) : multiplier(static_cast<word>(m)) {}

  word step(word window, word divisor) {
    const word product_bytes = divisor * multiplier;  // each byte at most 81
    const word tens = tens_of(product_bytes);
    const word units = product_bytes - tens * word{radix};
    const word tens_up = (tens << byte_bits) | tens_carry;
    tens_carry = tens >> (byte_bits * (digits - 1));
    return subtract_digits(subtract_digits(window, units, units_borrow), tens_up, tens_borrow);
  }

  // Nothing carried or borrowed out of the top: the window was at least
  // m * divisor and the divisor's top digit could take the last tens.
  bool exact() const { return tens_carry == 0 && units_borrow == 0 && tens_borrow == 0; }
};

// trial[0..end-1] = window[0..end-1] - m * divisor[0..end-1], continuing
// the chains of `step`, from the least significant digit up: whole words,
// then the one to seven digits left at the front. trial may be window.
inline void subtract_front(char* trial, const char* window, const char* divisor, int end,
                           multiply_subtract& step) {
  for (; end >= digits; end -= digits) {
    const int at = end - digits;
    store(trial + at, step.step(load(window + at), load(divisor + at)));
  }
  if (end > 0) store_head(trial, end, step.step(load_head(window, end), load_head(divisor, end)));
}

// trial[0..len-1] = window[0..len-1] - m * divisor[0..len-1], the whole
// trial word by word: the portable kernel, and the short numbers of the
// vector kernels.
inline void subtract(char* trial, const char* window, const char* divisor, int len, int m) {
  multiply_subtract step(m);
  subtract_front(trial, window, divisor, len, step);
  assert(step.exact());
}

}  // namespace digit_word
}  // namespace bigdiv

#endif  // BIGDIV_DIGIT_WORD_H
