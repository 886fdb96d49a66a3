// SPDX-License-Identifier: MIT
// Schoolbook long division of decimal digit strings.
//
// The numbers are digit strings (division.h), normalised when they have
// no '0' in front, zero being "0". The results go over the operands: the
// quotient into the dividend's buffer, the remainder into the divisor's.
//
// The digit loop
//
// Write the dividend as digits u[0..n-1] and the divisor as v, a number of
// d digits. The quotient has n-d+1 digit positions. Step j brings down one
// more dividend digit into the remainder window, the running partial
// remainder r:
//
//     r' = 10*r + u[j+d-1]
//
// and then finds the quotient digit q[j], the largest m with m*v <= r',
// by trying m = 1, 2, ... in turn on a fresh copy of the window and
// stopping at the first m whose difference r' - m*v is smaller than v.
// That difference becomes the new window.
//
// Why each quotient digit is 0 to 9. The window starts as the first d-1
// dividend digits, a number with fewer digits than v and so below it.
// Every step ends with a window below v, either because no subtraction was
// needed (r' < v) or because the trials stop at the first difference below
// v. So at the start of a step r <= v-1, and after bringing a digit down
// r' <= 10*(v-1) + 9 < 10*v. Hence the trials stop at m = 9 at the latest,
// every multiplier tried before the last leaves r' - m*v >= v >= 0 (no
// trial ever goes negative), and r' has at most d+1 digits: the window is
// either as long as the divisor or one digit longer.
//
// Quotient digits are written over the dividend from the front. Step j
// reads dividend position j+d-1 before it writes quotient position j, and
// j <= j+d-1 because d >= 1, so no dividend digit is overwritten before it
// has been brought down.
//
// Where the loop runs
//
// The multiples m*v depend on the divisor alone, so each is made at most
// once a division, and a trial is one subtraction with one borrow chain; the
// table of digit_loop.h gives the loop that holds each divisor's window.
#include "arithmetic/division.h"

#include <cassert>
#include <cstring>

#include "arithmetic/buffer_loop.h"
#include "arithmetic/digit_loop.h"
#include "arithmetic/division_with_kernel.h"
#include "arithmetic/numbers/constants.h"
#include "arithmetic/numbers/working_form.h"
#include "arithmetic/this_run.h"
#include "bytes/byte_order.h"

namespace bigdiv {
namespace {

// Number of '0' characters at the front of s[0..len-1] that can go without
// leaving the string empty: at most len - 1.
int leading_zeros(const char* s, int len) {
  int lead = 0;
  while (lead < len - 1 && s[lead] == '0') ++lead;
  return lead;
}

// Strips the leading zeros of s[0..len-1] in place, keeping at least one
// digit; returns the new length.
int normalise(char* s, int len) {
  assert(len >= 1 && len <= max_digits);
  const int lead = leading_zeros(s, len);
  if (lead > 0) byte_order::move_bytes(s, s + lead, len - lead);
  return len - lead;
}

// The divisor's pad, for a window one digit longer than it: the d digits
// moved up over the terminator, '0' in front; and divisor[0..d] restored.
void pad_divisor(char* divisor, int d) {
  std::memmove(divisor + 1, divisor, static_cast<size_t>(d));
  divisor[0] = '0';
}
void unpad_divisor(char* divisor, int d) {
  std::memmove(divisor, divisor + 1, static_cast<size_t>(d));
  divisor[d] = '\0';
}

// The whole division of counted digit strings, by the loops of `loops`.
division_lengths divide_counted(const loop_table& loops, char* dividend, int n, char* divisor,
                                int d) {
  n = normalise(dividend, n);
  d = normalise(divisor, d);

  // Zero divisor first, so 0 divided by 0 lands here too: the dividend
  // stays as the quotient and the divisor, now "0", is the remainder.
  if (d == 1 && divisor[0] == '0') return {n, 1, true};

  if (n == 1 && dividend[0] == '0') {
    divisor[0] = '0';
    return {1, 1, false};
  }

  // A shorter dividend is smaller without looking at a digit.
  if (n < d || (n == d && compare(dividend, 0, n - 1, divisor, 0, d - 1) < 0)) {
    byte_order::move_bytes(divisor, dividend, n);
    dividend[0] = '0';
    return {1, n, false};
  }

  const int len = run_digit_loop(loops, dividend, n, divisor, d);
  // The quotient, at least 10^(n-d-1) and below 10^(n-d+1), has n - d or
  // n - d + 1 digits: its n - d + 1 digit positions have one leading zero
  // at most, and lose it.
  int steps = n - d + 1;
  if (steps > 1 && dividend[0] == '0') byte_order::move_bytes(dividend, dividend + 1, --steps);
  assert(dividend[0] != '0');
  if (len > 0) return {steps, len, false};
  divisor[0] = '0';
  return {steps, 1, false};
}

// The same on terminated strings, terminating the results.
void divide_terminated(const loop_table& loops, char* dividend, char* divisor) {
  const division_lengths got =
      divide_counted(loops, dividend, static_cast<int>(std::strlen(dividend)), divisor,
                     static_cast<int>(std::strlen(divisor)));
  dividend[got.quotient] = '\0';
  divisor[got.remainder] = '\0';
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

void sub(const kernel& with, char* trial, int window_len, char* divisor, int m, int divisor_len) {
  assert(window_len == divisor_len || window_len == divisor_len + 1);
  assert(m >= 1 && m < radix);
  const bool padded = window_len > divisor_len;
  if (padded) pad_divisor(divisor, divisor_len);
  unsigned char window[capacity];
  working_form::from_chars(window, trial, window_len);
  subtract_multiple(trial_for(with), window, divisor, window_len, m);
  working_form::to_chars(trial, window, window_len);
  trial[window_len] = '\0';
  if (padded) unpad_divisor(divisor, divisor_len);
}

void sub(char* trial, int window_len, char* divisor, int m, int divisor_len) {
  sub(run_kernel(), trial, window_len, divisor, m, divisor_len);
}

void high_precise_division(const kernel& with, char* dividend, char* divisor) {
  divide_terminated(loops_for(with), dividend, divisor);
}

void high_precise_division(char* dividend, char* divisor) {
  divide_terminated(loops_for(run_kernel()), dividend, divisor);
}

divider::divider() : divider(run_kernel()) {}

divider::divider(const kernel& with) : loops_(&loops_for(with)) {}

#if defined(__GNUC__) || defined(__clang__)
// The whole division built into the entry the console calls, as one: a
// call less for every pair.
__attribute__((flatten))
#endif
division_lengths
divider::operator()(char* dividend, int n, char* divisor, int d) const {
  return divide_counted(*loops_, dividend, n, divisor, d);
}

}  // namespace bigdiv
