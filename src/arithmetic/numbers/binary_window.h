// SPDX-License-Identifier: MIT
// The remainder window held as a binary number of 64-bit words, the least
// significant first (binary_number.h), the window types of the loop in
// words (word_loop.h): binary_window<k>, k words held by value for a whole
// division, and binary_buffer, words in memory counted when the division
// starts.
//
// How the window is held
//
// A window is below ten times the divisor, so k words hold the windows of
// every divisor of d digits with 10^(d+1) <= 2^(64k) (binary_capacity.h;
// digit_loop.h's table gives the lengths). Appending a digit c is 10 x +
// c, a product of each word by ten and one carry chain; a trial is x - m v,
// one subtract-with-borrow chain; its stop test compares the top words
// and, where they tie, takes the borrow out of difference - v. All of it
// is exact: nothing is estimated, nothing needs correcting.
//
// How every trial's difference is computed from the window
//
// The trials of a step subtract m v for m = 1, 2, ... from the same
// window, and a compiler that sees it may turn them into a running
// difference, each trial the one before less v, which is not the method.
// An asm statement (binary_chains.h) hides what it computes, so it is made
// as written, from the window, in every trial; where the subtraction is
// C++, each trial hands the window's words to it through an empty asm
// (opaque), to the same end. A binary_buffer's trial writes its
// difference to memory, which the next step reads.
#ifndef BIGDIV_ARITHMETIC_NUMBERS_BINARY_WINDOW_H
#define BIGDIV_ARITHMETIC_NUMBERS_BINARY_WINDOW_H

#include <cassert>
#include <cstddef>

#include "arithmetic/numbers/binary_capacity.h"
#include "arithmetic/numbers/binary_chains.h"
#include "arithmetic/numbers/binary_number.h"
#include "arithmetic/numbers/binary_word.h"
#include "arithmetic/numbers/constants.h"

namespace bigdiv {

// Keeps the compiler from knowing a word's value: it must take it as it
// is at that point (How every trial's difference is computed, above).
inline void opaque(binary_word::word& x) {
#if defined(__GNUC__) || defined(__clang__)
  __asm__("" : "+r"(x));
#else
  (void)x;
#endif
}

template <int k>
struct binary_window {
  using word = binary_word::word;
  static constexpr int longest_divisor = longest_divisor_in_words(k);
  // Whether the loop scales it (word_loop.h): one word it compares whole.
  static constexpr bool scaled = k > 1;

  word part[std::size_t{k}] = {};

  // The len (0 to longest_divisor + 1) digit characters s[0..len-1]; a
  // window of k words whatever `words` says.
  static binary_window load_digits(const char* s, int len, int /*words*/ = k) {
    assert(len >= 0 && len <= longest_divisor + 1);
    binary_window x;
    binary_number::load_digits(x.part, k, s, len);
    return x;
  }

  int scale_for() const { return binary_number::scale_for(part, k); }
  void shift_left(int s) { binary_number::shift_left(part, k, s); }
  void shift_right(int s) { binary_number::shift_right(part, k, s); }

  // 10 * x + c, for c a digit, or one scaled as x is (word_loop.h), where
  // 10 * x + c fits the words.
  void append(word c) {
    // Each word times ten is a low word and a high one below ten: the low
    // words plus the high ones a word up, c below them, is one carry
    // chain. The top word's high one is 0, as the caller keeps it.
    word low[std::size_t{k}], up[std::size_t{k}];
    up[0] = c;
    for (int i = 0; i < k; ++i) {
      word high;
      low[i] = binary_word::multiply(part[i], radix, high);
      if (i + 1 < k)
        up[i + 1] = high;
      else
        assert(high == 0);
    }
    binary_chains<k>::add(part, low, up);
  }

  // Whether x < y: the top words nearly always differ, and then settle it.
  bool operator<(const binary_window& y) const {
    if (__builtin_expect(part[k - 1] != y.part[k - 1], 1)) return part[k - 1] < y.part[k - 1];
    return binary_chains<k>::borrows(part, y.part);
  }

  // r = x - y, for x >= y.
  void minus_into(const binary_window& y, binary_window& r) const {
    const bool borrow = minus_borrows(y, r);
    assert(!borrow);
    (void)borrow;
  }

  // r = x - y, whatever their order, from the words of x as they are;
  // returns whether x < y, the borrow out.
  bool minus_borrows(const binary_window& y, binary_window& r) const {
    word x[std::size_t{k}];
    for (int i = 0; i < k; ++i) {
      x[i] = part[i];
      if (!binary_chains<k>::in_asm) opaque(x[i]);
    }
    return binary_chains<k>::subtract_borrows(r.part, x, y.part);
  }

  // s = x + y, for a sum that the words hold.
  static void add(binary_window& s, const binary_window& x, const binary_window& y) {
    binary_chains<k>::add(s.part, x.part, y.part);
  }

  // Writes the significant digits of x at s (none for zero); returns how
  // many.
  int store_significant(char* s) const {
    word rest[std::size_t{k}], chunks[std::size_t{k + 4}];
    for (int i = 0; i < k; ++i) rest[i] = part[i];
    return binary_number::store_significant(rest, k, chunks, s);
  }
};

// A window of any number of words up to the longest divisor's, counted
// when it is loaded, in memory: the same operations, each a loop over the
// words. Assigning one copies only its words.
struct binary_buffer {
  using word = binary_word::word;
  static constexpr int longest_divisor = max_digits;
  static constexpr int most_words = words_for_divisor(max_digits);
  static constexpr bool scaled = true;

  word part[std::size_t{most_words}];
  int k = 0;

  binary_buffer() = default;
  binary_buffer(const binary_buffer& x) : k(x.k) { copy(x); }
  binary_buffer& operator=(const binary_buffer& x) {
    if (this != &x) {
      k = x.k;
      copy(x);
    }
    return *this;
  }

  static binary_buffer load_digits(const char* s, int len, int words) {
    assert(words >= 1 && words <= most_words && len <= longest_divisor_in_words(words) + 1);
    binary_buffer x;
    x.k = words;
    binary_number::load_digits(x.part, words, s, len);
    return x;
  }

  int scale_for() const { return binary_number::scale_for(part, k); }
  void shift_left(int s) { binary_number::shift_left(part, k, s); }
  void shift_right(int s) { binary_number::shift_right(part, k, s); }

  void append(word c) { binary_number::times_add(part, k, radix, c); }

  bool operator<(const binary_buffer& y) const {
    assert(k == y.k);
    for (int i = k - 1; i > 0; --i)
      if (part[i] != y.part[i]) return part[i] < y.part[i];
    return part[0] < y.part[0];
  }

  void minus_into(const binary_buffer& y, binary_buffer& r) const {
    assert(k == y.k);
    r.k = k;
    const word borrow = subtract_words(r.part, part, y.part, static_cast<word>(k));
    assert(borrow == 0);
    (void)borrow;
  }

  bool minus_borrows(const binary_buffer& y, binary_buffer& r) const {
    assert(k == y.k);
    r.k = k;
    return subtract_words(r.part, part, y.part, static_cast<word>(k)) != 0;
  }

  static void add(binary_buffer& s, const binary_buffer& x, const binary_buffer& y) {
    assert(x.k == y.k);
    s.k = x.k;
    const word carry = add_words(s.part, x.part, y.part, static_cast<word>(x.k));
    assert(carry == 0);
    (void)carry;
  }

  int store_significant(char* s) const {
    binary_buffer rest = *this;
    word chunks[std::size_t{most_words + 4}];
    return binary_number::store_significant(rest.part, k, chunks, s);
  }

 private:
  void copy(const binary_buffer& x) {
    for (int i = 0; i < k; ++i) part[i] = x.part[i];
  }
};

}  // namespace bigdiv

#endif  // BIGDIV_ARITHMETIC_NUMBERS_BINARY_WINDOW_H
