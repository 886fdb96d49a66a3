// SPDX-License-Identifier: MIT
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
// The arithmetic of one trial, window - m*v on two numbers of the same
// length, is a kernel's (trial_kernel.h): eight digits a machine word
// (digit_word.h), or 32 or 64 digits a vector where the processor has
// them. What stays here is the bookkeeping around it.
//
// The trials of a division differ only in their windows and multipliers,
// so the loop does once what `sub` does on every call: it lends the
// divisor its leading zero before the first step, and from then on finds
// the divisor as it is one digit after the pad, and padded at the pad.
// Either way the divisor has the window's length, and ordering a result
// against it is a plain comparison of equal-length digit runs, with no
// leading zeros to skip. Each trial writes window - m*v straight into a
// buffer of its own, reading the window afresh: the copy and the
// subtraction in one pass.
//
// A divisor of at most 15 digits gives windows of at most 16 digits, one
// or two machine words. For those the loop holds the window itself in
// words and each trial works on a copy of them: words order like the
// numbers they hold, and digits in words line up by value, so neither the
// pad nor a character comparison is needed, and a stream of everyday
// numbers pays for no buffer copies or calls per trial.
#include "division.h"

#include <cassert>
#include <cstring>

#include "byte_order.h"
#include "digit_word.h"
#include "register_window.h"
#include "trial_kernel.h"

namespace bigdiv {
namespace {

constexpr int max_multiplier = radix - 1;
// The longest divisors whose windows (one digit longer at most) fit one
// word, and two.
constexpr int one_word_divisor_digits = digit_word::digits - 1;
constexpr int two_word_divisor_digits = 2 * digit_word::digits - 1;

char digit_char(int v) { return static_cast<char>('0' + v); }
int digit_value(char c) { return c - '0'; }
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

// The divisor's pad: divisor[0..d] holds d digits and their terminator;
// pad_divisor moves the digits up over the terminator and puts '0' in
// front, unpad_divisor restores divisor[0..d] exactly.
void pad_divisor(char* divisor, int d) {
  std::memmove(divisor + 1, divisor, static_cast<size_t>(d));
  divisor[0] = '0';
}
void unpad_divisor(char* divisor, int d) {
  std::memmove(divisor, divisor + 1, static_cast<size_t>(d));
  divisor[d] = '\0';
}

// Whether a[0..len-1] orders before b[0..len-1], len >= 8: the first
// eight digits, most significant first, settle nearly every comparison.
bool precedes(const char* a, const char* b, int len) {
  assert(len >= digit_word::digits);
  const auto a_head = byte_order::load_big_endian<digit_word::word>(a);
  const auto b_head = byte_order::load_big_endian<digit_word::word>(b);
  if (a_head != b_head) return a_head < b_head;
  return std::memcmp(a, b, static_cast<size_t>(len)) < 0;
}

// The quotient digits are dividend[0..steps-1]; the dividend being at least
// the divisor, the quotient is at least 1, so dropping its leading zeros
// leaves at least one digit. Terminates the quotient.
void trim_quotient(char* dividend, int steps) {
  const int lead = leading_zeros(dividend, steps);
  std::memmove(dividend, dividend + lead, static_cast<size_t>(steps - lead));
  dividend[steps - lead] = '\0';
}

// The digit loop for a divisor v of d digits, d < 8k; the dividend u has
// n >= d digits and u >= v. Every window has at most d+1 digits and so fits
// k words, where a digit appended at the bottom is a shift, leading zeros
// are the empty top bytes, and comparing words compares the numbers.
template <int k>
void divide_in_words(char* dividend, int n, char* divisor, int d) {
  using window_words = digit_word::number<k>;
  const window_words v = window_words::load_digits(divisor, d);
  // Pre-fill: the first d-1 dividend digits, fewer digits than v.
  window_words window = window_words::load_digits(dividend, d - 1);

  const int steps = n - d + 1;
  for (int j = 0; j < steps; ++j) {
    // Invariant: window < v, so after the append window < 10*v.
    window.append(digit_value(dividend[j + d - 1]));
    int m = 0;
    if (!(window < v)) {
      // Trials on fresh copies of the window until the difference drops
      // below v; m = 9 always stops, the bound only keeps a broken step
      // finite.
      window_words rest;
      for (m = 1;; ++m) {
        rest = window.minus_multiple(v, m);
        if (rest < v || m == max_multiplier) break;
      }
      assert(rest < v);
      window = rest;
    }
    dividend[j] = digit_char(m);
  }
  trim_quotient(dividend, steps);

  // The remainder is the last window, below v and so never longer than it.
  const int len = window.significant_digits();
  if (len == 0) {
    set_zero(divisor);
  } else {
    window.store_digits(divisor, len);
    divisor[len] = '\0';
  }
}

// The digit loop for divisors too long for words: dividend holds u, a
// normalised string of n digits; divisor holds v, normalised, d digits,
// d > two_word_divisor_digits, u >= v (so n >= d). Leaves the quotient in
// dividend and the remainder in divisor, normalised.
//
// The divisor carries its pad for the whole loop: divisor[0..d] holds '0'
// and then v, so v itself is divisor + 1 and the padded divisor, for
// windows one digit longer than v, is divisor. The window and the trial
// results take turns in two buffers: each trial writes window - m*v into
// the buffer that does not hold the window, and the result that ends the
// step, less its leading zeros, is the next window where it stands.
void long_division(char* dividend, int n, char* divisor, int d, const trial_kernel& kernel) {
  char buffers[2][capacity];
  int current = 0;  // the buffer holding the window
  char* w = buffers[current];

  // Pre-fill: the first d-1 dividend digits, fewer digits than v, so the
  // window starts below v and has no '0' in front.
  int len = d - 1;
  std::memcpy(w, dividend, static_cast<size_t>(len));
  pad_divisor(divisor, d);
  const char* const v = divisor + 1;

  const int steps = n - d + 1;
  for (int j = 0; j < steps; ++j) {
    // Invariant: window w[0..len-1] normalised (empty for zero), below v.
    // It ends no further into its buffer than the digits brought down so
    // far, so the append stays inside it.
    w[len++] = dividend[j + d - 1];
    // A window shorter than v is below it; one longer (no '0' in front)
    // is not; one as long is compared digit by digit.
    int m = 0;
    if (len > d || (len == d && !precedes(w, v, d))) {
      // The window holds v at least once. Try m = 1, 2, ... on fresh
      // copies of it until the difference drops below v; every earlier
      // trial left a difference >= v, so no trial goes negative. The
      // window being below 10*v, m = 9 always stops; the bound only keeps
      // a broken step finite. Every result has the window's length, and
      // so has the divisor it is ordered against, padded or not.
      const char* const aligned = len > d ? divisor : v;
      char* const result = buffers[1 - current];
      for (m = 1;; ++m) {
        kernel.subtract(result, w, aligned, len, m);
        const bool below = precedes(result, aligned, len);
        assert(below || m < max_multiplier);
        if (below || m == max_multiplier) break;
      }
      const int lead = leading_zeros(result, len);
      current = 1 - current;
      w = result + lead;
      len -= lead;
    }
    if (len == 1 && w[0] == '0') len = 0;  // zero is the empty window
    dividend[j] = digit_char(m);
  }
  trim_quotient(dividend, steps);

  // The remainder is the last window, below v and so never longer than
  // it; it takes the place of the padded divisor.
  if (len == 0) {
    set_zero(divisor);
  } else {
    std::memcpy(divisor, w, static_cast<size_t>(len));
    divisor[len] = '\0';
  }
}

// Normalises both operands and settles the three short cuts; for every
// other pair returns true with the operands' lengths in n and d.
bool needs_digit_loop(char* dividend, char* divisor, int& n, int& d) {
  n = normalise(dividend);
  d = normalise(divisor);

  // Zero divisor first, so 0 divided by 0 lands here too: the dividend
  // stays as the quotient and the divisor, now "0", is the remainder.
  if (is_zero(divisor)) return false;

  if (is_zero(dividend)) {
    set_zero(divisor);
    return false;
  }

  // A shorter dividend is smaller without looking at a digit.
  if (n < d || (n == d && compare(dividend, 0, n - 1, divisor, 0, d - 1) < 0)) {
    std::memcpy(divisor, dividend, static_cast<size_t>(n) + 1);
    set_zero(dividend);
    return false;
  }
  return true;
}

// The whole division, the trial kernel given by choose() when a divisor
// too long for words needs one.
template <class Choose>
void divide(char* dividend, char* divisor, Choose choose) {
  int n, d;
  if (!needs_digit_loop(dividend, divisor, n, d)) return;
  if (d <= one_word_divisor_digits)
    divide_in_words<1>(dividend, n, divisor, d);
  else if (d <= two_word_divisor_digits)
    divide_in_words<2>(dividend, n, divisor, d);
  else
    long_division(dividend, n, divisor, d, choose());
}

}  // namespace

int compare(const char* a, int a_first, int a_last, const char* b, int b_first, int b_last) {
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

void sub(const trial_kernel& kernel, char* trial, int window_len, char* divisor, int m,
         int divisor_len) {
  assert(window_len == divisor_len || window_len == divisor_len + 1);
  assert(m >= 1 && m <= max_multiplier);
  // Pad: a window one digit longer than the divisor gets a divisor with one
  // '0' in front, moved over the terminator, so both have window_len digits
  // and line up position for position.
  const bool padded = window_len > divisor_len;
  if (padded) pad_divisor(divisor, divisor_len);
  kernel.subtract(trial, trial, divisor, window_len, m);
  trial[window_len] = '\0';
  // Restore the divisor exactly: digits back in place, terminator at d.
  if (padded) unpad_divisor(divisor, divisor_len);
}

void sub(char* trial, int window_len, char* divisor, int m, int divisor_len) {
  sub(fastest_kernel(), trial, window_len, divisor, m, divisor_len);
}

void high_precise_division(const trial_kernel& kernel, char* dividend, char* divisor) {
  divide(dividend, divisor, [&kernel]() -> const trial_kernel& { return kernel; });
}

void high_precise_division(char* dividend, char* divisor) {
  divide(dividend, divisor, fastest_kernel);
}

}  // namespace bigdiv
