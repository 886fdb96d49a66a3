// SPDX-License-Identifier: MIT
// Eight decimal digits in a 64-bit word, and digit-wise addition and
// subtraction on them: for the multiples on buffers, the portable
// kernel's trial, the NEON kernel's last digits, and digit strings
// changed into binary words (binary_number.h).
//
// A word holds one digit value (0 to 9) a byte, the least significant digit
// in the low byte, shorter runs in the low bytes with zeros above, so a
// word's integer order is the order of the numbers it holds. Digit
// strings ('0' to '9', most significant first) load with their bytes
// swapped and '0' taken away; the working form (working_form.h) loads
// plainly. Loads and stores touch exactly the bytes they are given
// (bytes/byte_order.h).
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
#ifndef BIGDIV_ARITHMETIC_NUMBERS_DIGIT_WORD_H
#define BIGDIV_ARITHMETIC_NUMBERS_DIGIT_WORD_H

#include <cassert>
#include <cstdint>

#include "arithmetic/numbers/constants.h"
#include "bytes/byte_order.h"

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

// Digit characters, most significant first, as bytes.
inline const unsigned char* bytes(const char* p) {
  return reinterpret_cast<const unsigned char*>(p);
}
inline unsigned char* bytes(char* p) { return reinterpret_cast<unsigned char*>(p); }

// The eight digit characters p[0..7] as a word, and back.
inline word load(const char* p) { return byte_order::load_big_endian<word>(bytes(p)) - char_zeros; }
inline void store(char* p, word x) { byte_order::store_big_endian<word>(bytes(p), x + char_zeros); }

// The count (1 to 8) digit characters p[0..count-1] as the low bytes of
// a word, and back.
inline word load_head(const char* p, int count) {
  return byte_order::load_low_bytes<true>(bytes(p), count) - char_zeros_low(count);
}
inline void store_head(char* p, int count, word x) {
  byte_order::store_low_bytes<true>(bytes(p), count, x + char_zeros_low(count));
}

// The eight digit values p[0..7], least significant first, as a word,
// and back.
inline word load_values(const unsigned char* p) { return byte_order::load_little_endian<word>(p); }
inline void store_values(unsigned char* p, word x) { byte_order::store_little_endian<word>(p, x); }

// The count (1 to 8) digit values p[0..count-1] as the low bytes of a
// word, and back.
inline word load_values_low(const unsigned char* p, int count) {
  return byte_order::load_low_bytes<false>(p, count);
}
inline void store_values_low(unsigned char* p, int count, word x) {
  byte_order::store_low_bytes<false>(p, count, x);
}

// a - b - borrow, digit by digit; borrow (0 or 1) receives the one out.
inline word subtract_digits(word a, word b, word& borrow) {
  const word t = a - b;
  const word r = t - borrow;
  borrow = static_cast<word>(a < b) | static_cast<word>(t < borrow);
  const word wrapped = (r & byte_high_bits) >> (byte_bits - 1);
  return r - wrapped * wrap_excess;
}

// a + b + carry, digit by digit; carry (0 or 1) receives the one out.
inline word add_digits(word a, word b, word& carry) {
  const word t = a + (b + wrap_excess_bytes);
  const word r = t + carry;
  carry = static_cast<word>(t < a) | static_cast<word>(r < t);
  const word unwrapped = (r & byte_high_bits) >> (byte_bits - 1);
  return r - unwrapped * wrap_excess;
}

// Whether a[0..len-1] is below b[0..len-1]: a word at a time from the
// top, the first nearly always settling it.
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

// diff[0..len-1] = a[0..len-1] - b[0..len-1] - borrow, digit values least
// significant first, borrow (0 or 1) coming in at digit 0; returns the top
// word of the difference, its last one to eight digits in its low bytes,
// and, with `other`, puts the same digits of other[0..len-1] in
// other_top. For a >= b + borrow nothing borrows out of the top: its spare
// bytes are zero in both, so the word as a whole borrows exactly when the
// top digit does. diff may be a or b.
template <bool with_other = false>
inline word subtract(unsigned char* diff, const unsigned char* a, const unsigned char* b, int len,
                     word borrow = 0, const unsigned char* other = nullptr,
                     word* other_top = nullptr) {
  assert(len >= 1 && (other != nullptr) == with_other);
  word r = 0;
  int at = 0;
  for (; at + digits <= len; at += digits) {
    r = subtract_digits(load_values(a + at), load_values(b + at), borrow);
    store_values(diff + at, r);
  }
  if (at < len) {
    const int top = len - at;
    r = subtract_digits(load_values_low(a + at, top), load_values_low(b + at, top), borrow);
    store_values_low(diff + at, top, r);
    if (with_other) *other_top = load_values_low(other + at, top);
  } else if (with_other) {
    *other_top = load_values(other + at - digits);
  }
  assert(borrow == 0);
  return r;
}

}  // namespace digit_word
}  // namespace bigdiv

#endif  // BIGDIV_ARITHMETIC_NUMBERS_DIGIT_WORD_H
