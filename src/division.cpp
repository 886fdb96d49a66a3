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
// The loop does not work on the digit strings themselves but on their
// working form (working_form.h): digit values, least significant first.
// The dividend is turned into it once, into both of two buffers that the
// window and the trial results take turns in, at the positions the window
// will reach. Bringing a digit down is then no copy at all: the window
// simply starts one byte lower, where that digit already is, in either
// buffer. Each trial writes window - m*v into the buffer that does not
// hold the window, reading the window afresh, and the result that ends the
// step is the next window where it stands.
//
// The multiples m*v depend on the divisor alone, so they are made once per
// division, the first time a step needs each (working_form.h), and a trial
// is one subtraction of two numbers as long as the window, with one borrow
// chain. That subtraction is a kernel's (trial_kernel.h): eight digits a
// machine word (digit_word.h), or 32 or 64 digits a vector where the
// processor has them. Ordering a result against v reads both from the top,
// eight digits at a time.
//
// A divisor of at most 15 digits gives windows of at most 16 digits, one
// or two machine words. For those the loop holds the window itself in
// words, with the multiples beside it, and each trial works on a copy of
// them: words order like the numbers they hold, and digits in words line
// up by value, so a stream of everyday numbers pays for no buffer copies
// or calls per trial.
#include "division.h"

#include <cassert>
#include <cstring>

#include "digit_word.h"
#include "register_loop.h"
#include "register_window.h"
#include "trial_kernel.h"
#include "working_form.h"

namespace bigdiv {
namespace {

constexpr int max_multiplier = radix - 1;
// The longest divisors whose windows (one digit longer at most) fit one
// word, and two.
constexpr int one_word_divisor_digits = digit_word::digits - 1;
constexpr int two_word_divisor_digits = 2 * digit_word::digits - 1;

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

// The quotient digits are dividend[0..steps-1]; the dividend being at least
// the divisor, the quotient is at least 1, so dropping its leading zeros
// leaves at least one digit. Terminates the quotient.
void trim_quotient(char* dividend, int steps) {
  const int lead = leading_zeros(dividend, steps);
  std::memmove(dividend, dividend + lead, static_cast<size_t>(steps - lead));
  dividend[steps - lead] = '\0';
}

// The digit loop for divisors too long for words: dividend holds u, a
// normalised string of n digits; divisor holds v, normalised, d digits,
// d > two_word_divisor_digits, u >= v (so n >= d). Leaves the quotient in
// dividend and the remainder in divisor, normalised.
//
// Both buffers hold the whole dividend in the working form, digit u[i] at
// position n-1-i, and the window is buffer[low..low+len-1] of whichever
// holds it: the digit brought down at step j is u[j+d-1], at position
// n-d-j, just below the window. Trials write only at low and above, so
// below low both buffers keep the digits still to come.
void long_division(char* dividend, int n, char* divisor, int d, const trial_kernel& kernel) {
  unsigned char buffers[2][capacity];
  working_form::from_chars(buffers[0], dividend, n);
  std::memcpy(buffers[1], buffers[0], static_cast<size_t>(n));
  working_form::multiples multiple(divisor, d);
  const unsigned char* const v = multiple.get(1);
  int current = 0;  // the buffer holding the window

  // Pre-fill: the first d-1 dividend digits, fewer digits than v, so the
  // window starts below v and has no zero at the top.
  int low = n - d + 1;
  int len = d - 1;

  const int steps = n - d + 1;
  for (int j = 0; j < steps; ++j) {
    // Invariant: the window is normalised (len 0 for zero) and below v.
    --low;
    ++len;
    const unsigned char* const w = buffers[current] + low;
    if (len == 1 && w[0] == 0) len = 0;  // zero is the empty window
    // A window shorter than v is below it; one longer (no zero at the
    // top) is not; one as long is compared digit by digit.
    int m = 0;
    if (len > d || (len == d && !working_form::precedes(w, v, d))) {
      // The window holds v at least once. Try m = 1, 2, ... on fresh
      // copies of it until the difference drops below v; every earlier
      // trial left a difference >= v, so no trial goes negative. The
      // window being below 10*v, m = 9 always stops; the bound only keeps
      // a broken step finite.
      unsigned char* const result = buffers[1 - current] + low;
      int rest = 0;
      for (m = 1;; ++m) {
        kernel.subtract(result, w, multiple.get(m), len);
        rest = working_form::significant_length(result, len);
        const bool below = rest < d || (rest == d && working_form::precedes(result, v, d));
        assert(below || m < max_multiplier);
        if (below || m == max_multiplier) break;
      }
      current = 1 - current;
      len = rest;
    }
    dividend[j] = digit_char(m);
  }
  trim_quotient(dividend, steps);

  // The remainder is the last window, below v and so never longer than it.
  if (len == 0) {
    set_zero(divisor);
  } else {
    working_form::to_chars(divisor, buffers[current] + low, len);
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

// After a loop in registers: the quotient digits dividend[0..steps-1]
// trimmed and terminated, and the remainder's len digits in divisor
// terminated, or "0" for len 0.
void finish_in_registers(char* dividend, int steps, char* divisor, int len) {
  trim_quotient(dividend, steps);
  if (len == 0)
    set_zero(divisor);
  else
    divisor[len] = '\0';
}

// The whole division, the trial kernel given by choose() when a divisor
// too long for words needs one: its loop in vector registers where the
// windows fit them, its trial subtraction on buffers otherwise.
template <class Choose>
void divide(char* dividend, char* divisor, Choose choose) {
  int n, d;
  if (!needs_digit_loop(dividend, divisor, n, d)) return;
  const int steps = n - d + 1;
  if (d <= one_word_divisor_digits) {
    using window = digit_word::number<1>;
    finish_in_registers(dividend, steps, divisor,
                        divide_in_registers<window>(dividend, n, divisor, d));
  } else if (d <= two_word_divisor_digits) {
    using window = digit_word::number<2>;
    finish_in_registers(dividend, steps, divisor,
                        divide_in_registers<window>(dividend, n, divisor, d));
  } else {
    const trial_kernel& kernel = choose();
    if (d <= kernel.register_divisor_digits)
      finish_in_registers(dividend, steps, divisor,
                          kernel.divide_in_registers(dividend, n, divisor, d));
    else
      long_division(dividend, n, divisor, d, kernel);
  }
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
  unsigned char window[capacity];
  working_form::from_chars(window, trial, window_len);
  working_form::multiples multiple(divisor, window_len);
  kernel.subtract(window, window, multiple.get(m), window_len);
  working_form::to_chars(trial, window, window_len);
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
