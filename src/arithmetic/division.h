// SPDX-License-Identifier: MIT
// bigdiv: quotient and remainder of big non-negative decimal integers.
//
// The arithmetic works on digit strings: arrays of the ASCII characters
// '0' to '9', most significant digit first, ended by a '\0' terminator.
// Every buffer holds at most `capacity` characters, terminator included.
// None of these routines does any input or output or allocates memory.
#ifndef BIGDIV_ARITHMETIC_DIVISION_H
#define BIGDIV_ARITHMETIC_DIVISION_H

#include "arithmetic/kernels/kernel.h"
#include "arithmetic/numbers/constants.h"

namespace bigdiv {

// Orders the numbers written in a[a_first..a_last] and b[b_first..b_last]
// (indices inclusive, first <= last, leading zeros allowed and ignored).
// Returns 1 when a is greater, -1 when it is smaller, 0 when they are equal.
// Reads nothing outside the two ranges; needs no terminator.
int compare(const char* a, int a_first, int a_last, const char* b, int b_first, int b_last);

// One trial step of long division: trial[0..window_len-1] holds a copy of
// the remainder window W, divisor holds the normalised divisor V of
// divisor_len digits and its terminator, m is the trial multiplier.
// Rewrites trial[0..window_len-1] with W - m*V, written with exactly
// window_len digits (zeros in front kept), and trial[window_len] = '\0'.
// Preconditions: window_len is divisor_len or divisor_len + 1; 1 <= m <= 9;
// W >= m*V; both hold decimal digits only.
// When window_len is divisor_len + 1, divisor carries one extra leading '0'
// while the call runs; on return divisor[0..divisor_len] is as it was, and
// nothing beyond it is ever touched.
void sub(char* trial, int window_len, char* divisor, int m, int divisor_len);

// Divides in place: on entry dividend and divisor hold digit strings of
// 1 to max_digits digits (leading zeros allowed); on return dividend holds
// the quotient and divisor the remainder, each without leading zeros
// (zero is written "0"). For a non-zero divisor,
// quotient * divisor + remainder == dividend and remainder < divisor.
// A zero divisor leaves the dividend (without its leading zeros) as the
// quotient and "0" as the remainder.
void high_precise_division(char* dividend, char* divisor);

// What a division of counted digit strings leaves: the lengths of the
// quotient and of the remainder, and whether the divisor was zero.
struct division_lengths {
  int quotient;
  int remainder;
  bool by_zero;
};

// The division of counted digit strings, by the run's kernel unless one is
// named.
class divider {
 public:
  divider();
  explicit divider(const kernel& with);

  // As high_precise_division, on dividend[0..n-1] and divisor[0..d-1]
  // (no terminators, none written): the quotient is left in
  // dividend[0..q-1] and the remainder in divisor[0..r-1], and
  // {q, r, whether the divisor was 0} is returned.
  division_lengths operator()(char* dividend, int n, char* divisor, int d) const;

 private:
  const loop_table* loops_;
};

}  // namespace bigdiv

#endif  // BIGDIV_ARITHMETIC_DIVISION_H
