// SPDX-License-Identifier: MIT
// Eight decimal digits in a 64-bit word, and digit-wise addition and
// subtraction on them.
//
// A word holds one digit value (0 to 9) a byte, the least significant digit
// in the low byte ("value order"). Shorter runs of digits sit in the low
// bytes of a word, the bytes above them zero, so a word's integer order is
// the order of the numbers it holds. Two kinds of memory meet words:
//
//  - digit strings, characters '0' to '9' with the most significant first:
//    loads and stores swap the bytes and add or take away '0';
//  - the digit loop's working form, digit values with the least
//    significant first: loads and stores are plain little-endian ones.
//
// How two words of digits are subtracted
//
// a - b for digits 0..9 a byte is plain binary subtraction of the whole
// words: a byte that goes below zero borrows one from the byte above, just
// as a decimal digit borrows from the next, but it wraps to 256 + x
// (246..255) where a digit would wrap to 10 + x. Those bytes are the only
// ones with the high bit set, so subtracting 246 from them turns the word
// back into decimal digits. The borrow out of a word's top byte is the
// borrow into the next word.
//
// How two words of digits are added
//
// Addition is the same in the mirror: add 246 to every byte of b first (no
// byte passes 255) and then add a as a binary number. A byte whose digit
// sum reaches 10 passes 256 and carries one into the byte above, which is
// the decimal carry, leaving the sum less 10, a digit; a byte whose sum
// stays below 10 is left at 246 + sum, high bit set, and gets its 246 taken
// away again.
//
// Everything here is inline and allocation-free; loads and stores touch
// exactly the bytes they are given. Windows of short divisors held in
// these words for a whole division are in word_window.h; the portable
// kernel's trial, a subtraction of whole numbers word by word, is in
// kernels/portable.cpp.
#ifndef BIGDIV_ARITHMETIC_DIGIT_WORD_H
#define BIGDIV_ARITHMETIC_DIGIT_WORD_H

#include <cassert>
#include <cstdint>

#include "arithmetic/byte_order.h"
#include "arithmetic/constants.h"

namespace bigdiv {
namespace digit_word {

using word = std::uint64_t;
constexpr int digits = 8;  // digits a word holds
constexpr int byte_bits = 8;
constexpr word byte_ones = 0x0101010101010101ULL;
constexpr word byte_high_bits = byte_ones << (byte_bits - 1);
constexpr word char_zeros = byte_ones * '0';
// A byte that wrapped below zero holds 256 + x; its digit is 10 + x.
constexpr word wrap_excess = 256 - word{radix};
constexpr word wrap_excess_bytes = byte_ones * wrap_excess;

// '0' in each of the low count bytes, 0 above them.
inline word char_zeros_low(int count) {
  return count >= digits ? char_zeros : char_zeros >> (byte_bits * (digits - count));
}

// The values of the eight digit characters p[0..7] as a word.
inline word load(const char* p) { return byte_order::load_big_endian<word>(p) - char_zeros; }

// Writes the eight digits of a word as the characters p[0..7].
inline void store(char* p, word x) { byte_order::store_big_endian<word>(p, x + char_zeros); }

// The values of the count (1 to 8) digit characters p[0..count-1] in the
// low bytes of a word. Two overlapping loads of 4 or 2 bytes cover the
// count bytes exactly; the bytes they share hold the same digits in both,
// so the two halves simply combine.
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

// The eight digit values p[0..7], least significant first, as a word.
inline word load_values(const unsigned char* p) { return byte_order::load_little_endian<word>(p); }

// Writes the eight digits of x as the values p[0..7].
inline void store_values(unsigned char* p, word x) { byte_order::store_little_endian<word>(p, x); }

// The count (1 to 8) digit values p[0..count-1] in the low bytes of a word,
// in overlapping halves as load_head.
inline word load_values_low(const unsigned char* p, int count) {
  assert(count >= 1 && count <= digits);
  if (count == digits) return load_values(p);
  if (count >= 4) {
    const word low = byte_order::load_little_endian<std::uint32_t>(p);
    const word high = byte_order::load_little_endian<std::uint32_t>(p + count - 4);
    return low | (high << (byte_bits * (count - 4)));
  }
  if (count >= 2) {
    const word low = byte_order::load_little_endian<std::uint16_t>(p);
    const word high = byte_order::load_little_endian<std::uint16_t>(p + count - 2);
    return low | (high << (byte_bits * (count - 2)));
  }
  return p[0];
}

// Writes the low count (1 to 8) digits of x as the values p[0..count-1].
inline void store_values_low(unsigned char* p, int count, word x) {
  assert(count >= 1 && count <= digits);
  if (count == digits) {
    store_values(p, x);
  } else if (count >= 4) {
    byte_order::store_little_endian<std::uint32_t>(p, static_cast<std::uint32_t>(x));
    byte_order::store_little_endian<std::uint32_t>(
        p + count - 4, static_cast<std::uint32_t>(x >> (byte_bits * (count - 4))));
  } else if (count >= 2) {
    byte_order::store_little_endian<std::uint16_t>(p, static_cast<std::uint16_t>(x));
    byte_order::store_little_endian<std::uint16_t>(
        p + count - 2, static_cast<std::uint16_t>(x >> (byte_bits * (count - 2))));
  } else {
    p[0] = static_cast<unsigned char>(x);
  }
}

// The number of significant digits of x (0 for zero).
inline int significant_digits(word x) {
  int n = 0;
  for (; x != 0; x >>= byte_bits) ++n;
  return n;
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

// a + b + carry for eight decimal digits a byte (each 0 to 9); carry is 0
// or 1 on entry and receives the carry out of the top digit.
inline word add_digits(word a, word b, word& carry) {
  const word t = a + (b + wrap_excess_bytes);
  const word r = t + carry;
  carry = static_cast<word>(t < a) | static_cast<word>(r < t);
  const word unwrapped = (r & byte_high_bits) >> (byte_bits - 1);
  return r - unwrapped * wrap_excess;
}

// Whether a[0..len-1] is below b[0..len-1]. Eight digits at a time from
// the top: a little-endian word holds its top digit in its top byte, so
// words order like the digits they hold, and the first word nearly always
// settles it.
inline bool precedes(const unsigned char* a, const unsigned char* b, int len) {
  for (; len >= digits; len -= digits) {
    const word x = load_values(a + len - digits);
    const word y = load_values(b + len - digits);
    if (x != y) return x < y;
  }
  if (len == 0) return false;
  return load_values_low(a, len) < load_values_low(b, len);
}

// sum[0..len-1] = a[0..len-1] + b[0..len-1], digit values least
// significant first; returns the carry out of the top digit. sum may be a
// or b.
inline word add(unsigned char* sum, const unsigned char* a, const unsigned char* b, int len) {
  word carry = 0;
  int at = 0;
  for (; at + digits <= len; at += digits)
    store_values(sum + at, add_digits(load_values(a + at), load_values(b + at), carry));
  if (at < len) {
    const int top = len - at;
    const word s = add_digits(load_values_low(a + at, top), load_values_low(b + at, top), carry);
    store_values_low(sum + at, top, s);
    // The digits above the top are zero in both, so a carry out of the
    // top digit shows as a 1 in the first byte above it.
    carry = (s >> (byte_bits * top)) & 1;
  }
  return carry;
}

}  // namespace digit_word
}  // namespace bigdiv

#endif  // BIGDIV_ARITHMETIC_DIGIT_WORD_H
