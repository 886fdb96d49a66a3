// Schoolbook long division of decimal digit strings.
//
// How numbers are held
//
// A number is a digit string: the characters '0' to '9', most significant
// digit first, ended by '\0'. A digit's value is its character minus '0'.
// Normalised strings have no '0' in front, and zero is the one string "0".
// The caller's two buffers hold the operands on entry and the results on
// return: the dividend's buffer receives the quotient, the divisor's buffer
// the remainder. Work buffers are local arrays of the same capacity, so
// nothing is allocated.
//
// The digit loop
//
// Write the dividend as digits u[0..n-1] and the divisor as v, a number of
// d digits. The quotient has n-d+1 digit positions. Step j brings down one
// more dividend digit into the remainder window, a counted buffer holding
// the running partial remainder r:
//
//     r' = 10*r + u[j+d-1]
//
// and then finds the quotient digit q[j], the largest m with m*v <= r',
// by trying m = 1, 2, ... in turn on a fresh copy of the window and
// stopping at the first m whose difference r' - m*v is smaller than v.
// That difference becomes the new window.
//
// Why each quotient digit is 0 to 9: the window starts as the first d-1
// dividend digits, a number with fewer digits than v and so below it.
// Every step ends with a window below v, either because no subtraction was
// needed (r' < v) or because the trials stop at the first difference below
// v. So at the start of a step r <= v-1, and after bringing a digit down
// r' <= 10*(v-1) + 9 < 10*v. Hence the trials stop at m = 9 at the latest,
// every multiplier tried before the last leaves r' - m*v >= v >= 0 (no
// trial ever goes negative), and r' has at most d+1 digits: the window is
// either as long as the divisor or one digit longer. The trial subtraction
// `sub` lines the two up by lending the divisor one leading zero for the
// duration of the call when the window is the longer.
//
// Quotient digits are written over the dividend from the front. Step j
// reads dividend position j+d-1 before it writes quotient position j, and
// j <= j+d-1 because d >= 1, so no dividend digit is overwritten before it
// has been brought down.
//
// How a trial is computed
//
// `sub` forms W - m*v in one pass from the least significant end, eight
// digit characters at a time in a 64-bit word, one digit a byte with the
// least significant digit in the low byte. Multiplying the word by m gives
// each byte its product m*v_i <= 81 with no spill into its neighbour. Each
// product splits into units (p mod 10) and tens (p div 10, at most 8); the
// tens belong one digit further up, so m*v is units + 10*tens, and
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
#include "division.h"

#include <cassert>
#include <cstdint>
#include <cstring>
#if defined(_MSC_VER) && !defined(__clang__)
#include <stdlib.h>  // _byteswap_uint64
#endif

namespace bigdiv {
namespace {

constexpr int radix = 10;
constexpr int max_multiplier = radix - 1;

char digit_char(int v) { return static_cast<char>('0' + v); }
bool is_zero(const char* s) { return s[0] == '0' && s[1] == '\0'; }

// Number of '0' characters at the front of s[0..len-1] that can go without
// leaving the string empty: at most len - 1.
int leading_zeros(const char* s, int len) {
  int lead = 0;
  while (lead < len - 1 && s[lead] == '0') ++lead;
  return lead;
}

// Strips the leading zeros of the terminated string s in place, keeping at
// least one digit; returns the new length. s must hold at least one digit.
int normalise(char* s) {
  const int len = static_cast<int>(std::strlen(s));
  assert(len >= 1 && len <= max_digits);
  const int lead = leading_zeros(s, len);
  if (lead > 0) std::memmove(s, s + lead, static_cast<size_t>(len - lead) + 1);
  return len - lead;
}

// Writes the single digit string "0" into s.
void set_zero(char* s) {
  s[0] = '0';
  s[1] = '\0';
}

// Word-at-a-time digits: eight digit values in a 64-bit word, one a byte,
// the least significant digit in the low byte.
using word = std::uint64_t;
constexpr int word_digits = 8;
constexpr int byte_bits = 8;
constexpr word byte_ones = 0x0101010101010101ULL;
constexpr word byte_mask = 0xFF;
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

word byte_swap(word x) {
#if defined(_MSC_VER) && !defined(__clang__)
  return _byteswap_uint64(x);
#else
  return __builtin_bswap64(x);
#endif
}

// Turns the bytes of memory order into value order (and back): memory holds
// the most significant digit first.
word memory_to_value_order(word x) {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
  return x;
#else
  return byte_swap(x);
#endif
}

// The values of the eight digits at p[0..7] as a word.
word load_word(const char* p) {
  word x;
  std::memcpy(&x, p, sizeof x);
  return memory_to_value_order(x) - char_zeros;
}

// Writes the eight digits of a word as the characters p[0..7].
void store_word(char* p, word digits) {
  const word x = memory_to_value_order(digits + char_zeros);
  std::memcpy(p, &x, sizeof x);
}

// The values of the count (1 to 7) digits p[0..count-1] as a word; the
// bytes above them are zero. Built digit by digit, most significant first.
word load_short(const char* p, int count) {
  word x = 0;
  for (int i = 0; i < count; ++i)
    x = (x << byte_bits) | static_cast<word>(static_cast<unsigned char>(p[i]) - '0');
  return x;
}

// Writes the low count (1 to 7) digits of a word as the characters
// p[0..count-1], least significant last.
void store_short(char* p, int count, word digits) {
  for (int i = count - 1; i >= 0; --i) {
    p[i] = static_cast<char>('0' + (digits & byte_mask));
    digits >>= byte_bits;
  }
}

// The tens (p div 10) of every byte of p, each byte at most 81.
word tens_of(word p) {
  const word even = p & even_bytes;
  const word odd = (p >> byte_bits) & even_bytes;
  const word even_tens = ((even * tenth_multiplier) >> tenth_shift) & tenth_lane_mask;
  const word odd_tens = ((odd * tenth_multiplier) >> tenth_shift) & tenth_lane_mask;
  return even_tens | (odd_tens << byte_bits);
}

// a - b - borrow for eight decimal digits a byte (each 0 to 9); borrow is 0
// or 1 on entry and receives the borrow out of the top digit.
word subtract_digits(word a, word b, word& borrow) {
  const word t = a - b;
  const word r = t - borrow;
  borrow = static_cast<word>(a < b) | static_cast<word>(t < borrow);
  const word wrapped = (r & byte_high_bits) >> (byte_bits - 1);
  return r - wrapped * wrap_excess;
}

// window - m * divisor, eight digits at a time from the least significant
// end. Two borrow chains run side by side, one for the units of the
// products and one for their tens, and the tens of each word's top digit
// carry into the next word's bottom digit.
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
    tens_carry = tens >> (byte_bits * (word_digits - 1));
    return subtract_digits(subtract_digits(window, units, units_borrow), tens_up, tens_borrow);
  }
  bool exact() const { return tens_carry == 0 && units_borrow == 0 && tens_borrow == 0; }
};

// Finds the quotient digit of the window w[0..len-1] (len >= 1) over the
// divisor v of d digits, and replaces the window by the remainder of that
// step, normalised. Returns the digit's value.
// Precondition: the window is below 10*v and has at most d+1 digits.
int divide_window(char* w, int& len, char* v, int d, char* trial) {
  int m = 0;
  if (len >= d && compare(w, 0, len - 1, v, 0, d - 1) >= 0) {
    // The window holds v at least once. Try m = 1, 2, ... on fresh copies
    // of it until the difference drops below v; every earlier trial left a
    // difference >= v, so no trial goes negative. The window being below
    // 10*v, m = 9 always stops; the bound only keeps a broken step finite.
    // Every result has the window's length, so its length needs no scan.
    for (m = 1;; ++m) {
      std::memcpy(trial, w, static_cast<size_t>(len));
      sub(trial, len, v, m, d);
      assert(trial[len] == '\0');
      const bool below = compare(trial, 0, len - 1, v, 0, d - 1) < 0;
      assert(below || m < max_multiplier);
      if (below || m == max_multiplier) break;
    }
    // The new window is the last result without its leading zeros, copied
    // back in one move.
    const int lead = leading_zeros(trial, len);
    len -= lead;
    std::memcpy(w, trial + lead, static_cast<size_t>(len));
  }
  if (len == 1 && w[0] == '0') len = 0;  // zero is the empty window
  return m;
}

// The digit loop: dividend holds u, a normalised string of n digits;
// divisor holds v, normalised, d digits, v != 0, u >= v (so n >= d).
// Leaves the quotient in dividend and the remainder in divisor, normalised.
void long_division(char* dividend, int n, char* divisor, int d) {
  char window[capacity];
  char trial[capacity];

  // Pre-fill: the first d-1 dividend digits, fewer digits than v, so the
  // window starts below v and has no '0' in front.
  int len = d - 1;
  std::memcpy(window, dividend, static_cast<size_t>(len));

  const int steps = n - d + 1;
  for (int j = 0; j < steps; ++j) {
    // Invariant: window normalised (empty for zero) and below v.
    window[len++] = dividend[j + d - 1];
    const int m = divide_window(window, len, divisor, d, trial);
    dividend[j] = digit_char(m);
  }

  // The quotient digits are dividend[0..steps-1]; u >= v makes the quotient
  // at least 1, so dropping its leading zeros leaves at least one digit.
  const int lead = leading_zeros(dividend, steps);
  std::memmove(dividend, dividend + lead, static_cast<size_t>(steps - lead));
  dividend[steps - lead] = '\0';

  // The remainder is the last window, below v and so never longer than it.
  if (len == 0) {
    set_zero(divisor);
  } else {
    std::memcpy(divisor, window, static_cast<size_t>(len));
    divisor[len] = '\0';
  }
}

}  // namespace

int compare(const char* a, int a_first, int a_last,
            const char* b, int b_first, int b_last) {
  assert(a_first <= a_last && b_first <= b_last);
  // Skip leading zeros, keeping the last character of each range.
  while (a_first < a_last && a[a_first] == '0') ++a_first;
  while (b_first < b_last && b[b_first] == '0') ++b_first;

  // A longer significant part is a greater number whatever its digits.
  const int a_len = a_last - a_first + 1;
  const int b_len = b_last - b_first + 1;
  if (a_len != b_len) return a_len > b_len ? 1 : -1;

  // Equal lengths: the first differing digit decides. memcmp orders bytes
  // as unsigned values, which for '0' to '9' is their numeric order.
  const int order = std::memcmp(a + a_first, b + b_first, static_cast<size_t>(a_len));
  return (order > 0) - (order < 0);
}

void sub(char* trial, int window_len, char* divisor, int m, int divisor_len) {
  assert(window_len == divisor_len || window_len == divisor_len + 1);
  assert(m >= 1 && m <= max_multiplier);
  int d = divisor_len;

  // Pad: a window one digit longer than the divisor gets a divisor with one
  // '0' in front, moved over the terminator, so both have window_len digits
  // and line up position for position.
  const bool padded = window_len > d;
  if (padded) {
    std::memmove(divisor + 1, divisor, static_cast<size_t>(d));
    divisor[0] = '0';
    ++d;
  }

  // trial = trial - m * divisor in place: whole words from the least
  // significant end, then the one to seven digits left at the front.
  multiply_subtract step(m);
  int end = d;
  for (; end >= word_digits; end -= word_digits) {
    char* at = trial + end - word_digits;
    store_word(at, step.step(load_word(at), load_word(divisor + end - word_digits)));
  }
  if (end > 0) store_short(trial, end, step.step(load_short(trial, end), load_short(divisor, end)));
  // With the pad the top divisor digit is '0' and takes the last carry;
  // without it m * divisor <= window < 10^d. Either way nothing is left
  // over, and the window being at least m * divisor leaves no borrow.
  assert(step.exact());
  trial[window_len] = '\0';

  // Restore the divisor exactly: digits back in place, terminator at d.
  if (padded) {
    --d;
    std::memmove(divisor, divisor + 1, static_cast<size_t>(d));
    divisor[d] = '\0';
  }
}

void high_precise_division(char* dividend, char* divisor) {
  const int n = normalise(dividend);
  const int d = normalise(divisor);

  // Zero divisor first, so 0 divided by 0 lands here too: the dividend
  // stays as the quotient and the divisor, now "0", is the remainder.
  if (is_zero(divisor)) return;

  if (is_zero(dividend)) {
    set_zero(divisor);
    return;
  }

  // A shorter dividend is smaller without looking at a digit.
  if (n < d || (n == d && compare(dividend, 0, n - 1, divisor, 0, d - 1) < 0)) {
    std::memcpy(divisor, dividend, static_cast<size_t>(n) + 1);
    set_zero(dividend);
    return;
  }

  long_division(dividend, n, divisor, d);
}

}  // namespace bigdiv
