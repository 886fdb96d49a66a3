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
// exactly the bytes they are given.
#ifndef BIGDIV_DIGIT_WORD_H
#define BIGDIV_DIGIT_WORD_H

#include <cassert>
#include <cstdint>
#include <cstring>
#if defined(_MSC_VER) && !defined(__clang__)
#include <stdlib.h>  // _byteswap_*
#endif

namespace bigdiv {
namespace digit_word {

using word = std::uint64_t;
constexpr int radix = 10;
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
constexpr word wrap_excess = 256 - radix;

inline std::uint16_t byte_swap(std::uint16_t x) {
#if defined(_MSC_VER) && !defined(__clang__)
  return _byteswap_ushort(x);
#else
  return __builtin_bswap16(x);
#endif
}
inline std::uint32_t byte_swap(std::uint32_t x) {
#if defined(_MSC_VER) && !defined(__clang__)
  return _byteswap_ulong(x);
#else
  return __builtin_bswap32(x);
#endif
}
inline std::uint64_t byte_swap(std::uint64_t x) {
#if defined(_MSC_VER) && !defined(__clang__)
  return _byteswap_uint64(x);
#else
  return __builtin_bswap64(x);
#endif
}

// The bytes p[0..sizeof(T)-1] as an integer whose most significant byte is
// p[0], and the other way round.
template <class T>
T load_big_endian(const char* p) {
  T x;
  std::memcpy(&x, p, sizeof x);
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
  return x;
#else
  return byte_swap(x);
#endif
}
template <class T>
void store_big_endian(char* p, T x) {
#if !defined(__BYTE_ORDER__) || __BYTE_ORDER__ != __ORDER_BIG_ENDIAN__
  x = byte_swap(x);
#endif
  std::memcpy(p, &x, sizeof x);
}

// '0' in each of the low count bytes, 0 above them.
inline word char_zeros_low(int count) {
  return count >= digits ? char_zeros : char_zeros >> (byte_bits * (digits - count));
}

// The values of the eight digits p[0..7] as a word.
inline word load(const char* p) { return load_big_endian<word>(p) - char_zeros; }

// Writes the eight digits of a word as the characters p[0..7].
inline void store(char* p, word x) { store_big_endian<word>(p, x + char_zeros); }

// The values of the count (1 to 8) digits p[0..count-1] in the low bytes of
// a word. Two overlapping loads of 4 or 2 bytes cover the count bytes
// exactly; the bytes they share hold the same digits in both, so the two
// halves simply combine.
inline word load_head(const char* p, int count) {
  assert(count >= 1 && count <= digits);
  word x;
  if (count == digits) {
    x = load_big_endian<word>(p);
  } else if (count >= 4) {
    const word high = load_big_endian<std::uint32_t>(p);
    const word low = load_big_endian<std::uint32_t>(p + count - 4);
    x = (high << (byte_bits * (count - 4))) | low;
  } else if (count >= 2) {
    const word high = load_big_endian<std::uint16_t>(p);
    const word low = load_big_endian<std::uint16_t>(p + count - 2);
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
    store_big_endian<word>(p, x);
  } else if (count >= 4) {
    store_big_endian<std::uint32_t>(p, static_cast<std::uint32_t>(x >> (byte_bits * (count - 4))));
    store_big_endian<std::uint32_t>(p + count - 4, static_cast<std::uint32_t>(x));
  } else if (count >= 2) {
    store_big_endian<std::uint16_t>(p, static_cast<std::uint16_t>(x >> (byte_bits * (count - 2))));
    store_big_endian<std::uint16_t>(p + count - 2, static_cast<std::uint16_t>(x));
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
    const word products = divisor * multiplier;  // each byte at most 81
    const word tens = tens_of(products);
    const word units = products - tens * radix;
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

#endif  // BIGDIV_DIGIT_WORD_H
