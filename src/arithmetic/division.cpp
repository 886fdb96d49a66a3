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
// Where the loop runs
//
// The loop never works on the digit strings themselves but on digit values
// with the least significant first (working_form.h), where borrows travel
// the way memory goes and a digit is brought down at the low end. The
// multiples m*v depend on the divisor alone, so they are made once per
// division, the first time a step needs each (multiples.h), and a trial is
// one subtraction of two numbers as long as the window, with one borrow
// chain. The window itself is held in machine words or vector registers
// where it fits them (register_loop.h) and in memory otherwise
// (buffer_loop.h); digit_loop.h decides which, and the kernels
// (kernels/kernel.h) bring each instruction set's arithmetic.
#include "arithmetic/division.h"

#include <cassert>
#include <cstring>

#include "arithmetic/constants.h"
#include "arithmetic/digit_loop.h"
#include "arithmetic/division_by_kernel.h"
#include "arithmetic/kernels/choice.h"
#include "arithmetic/multiples.h"
#include "arithmetic/working_form.h"

namespace bigdiv {
namespace {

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

// Normalises both operands and settles the three short cuts: a zero
// divisor, a zero dividend, a dividend below the divisor. Returns whether
// it settled the pair; when it did not, n and d receive the operands'
// lengths.
bool settle_short_cuts(char* dividend, char* divisor, int& n, int& d) {
  n = normalise(dividend);
  d = normalise(divisor);

  // Zero divisor first, so 0 divided by 0 lands here too: the dividend
  // stays as the quotient and the divisor, now "0", is the remainder.
  if (is_zero(divisor)) return true;

  if (is_zero(dividend)) {
    set_zero(divisor);
    return true;
  }

  // A shorter dividend is smaller without looking at a digit.
  if (n < d || (n == d && compare(dividend, 0, n - 1, divisor, 0, d - 1) < 0)) {
    std::memcpy(divisor, dividend, static_cast<size_t>(n) + 1);
    set_zero(dividend);
    return true;
  }
  return false;
}

// After a digit loop: the quotient digits dividend[0..steps-1] trimmed and
// terminated, and the remainder's len digits in divisor terminated, or
// "0" for len 0.
void terminate_results(char* dividend, int steps, char* divisor, int len) {
  trim_quotient(dividend, steps);
  if (len == 0)
    set_zero(divisor);
  else
    divisor[len] = '\0';
}

// The whole division, with the arithmetic of `with` (null: the fastest).
void divide(const kernel* with, char* dividend, char* divisor) {
  int n, d;
  if (settle_short_cuts(dividend, divisor, n, d)) return;
  const int len = divide_digits(with, dividend, n, divisor, d);
  terminate_results(dividend, n - d + 1, divisor, len);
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
  // Pad: a window one digit longer than the divisor gets a divisor with one
  // '0' in front, moved over the terminator, so both have window_len digits
  // and line up position for position.
  const bool padded = window_len > divisor_len;
  if (padded) pad_divisor(divisor, divisor_len);
  unsigned char window[capacity];
  working_form::from_chars(window, trial, window_len);
  multiples multiple(divisor, window_len);
  trial_for(with, window_len)(window, window, multiple.get(m), multiple.get(1), window_len);
  working_form::to_chars(trial, window, window_len);
  trial[window_len] = '\0';
  // Restore the divisor exactly: digits back in place, terminator at d.
  if (padded) unpad_divisor(divisor, divisor_len);
}

void sub(char* trial, int window_len, char* divisor, int m, int divisor_len) {
  sub(fastest_kernel(), trial, window_len, divisor, m, divisor_len);
}

void high_precise_division(const kernel& with, char* dividend, char* divisor) {
  divide(&with, dividend, divisor);
}

void high_precise_division(char* dividend, char* divisor) { divide(nullptr, dividend, divisor); }

}  // namespace bigdiv
