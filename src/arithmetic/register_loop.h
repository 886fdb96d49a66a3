// SPDX-License-Identifier: MIT
// The digit loop for windows that fit in registers.
//
// A divisor of d digits gives remainder windows of at most d + 1 digits.
// Where that fits one or two machine words, or a few vector registers,
// the window can stay in registers for the whole division: appending a
// digit is a shift across them, ordering two windows is a comparison of
// whole registers, and the multiples m * v sit in registers beside it.
// This is the digit loop of division.cpp for such windows, written once
// over the type that holds them: word_window.h, a vector kernel's
// vector_window of digits a byte, or limb_window.h. Beside it,
// buffer_loop.h holds the window in memory.
//
// A window type N holds a number of at most N::digits digits (however it
// lays them out), and offers:
//
//   N::load_digits(s, len)  the len (0 to N::digits) digit characters s
//   x.store_digits(s, len)  writes the low len digits as characters
//   x.significant_digits()  digits without zeros at the top, 0 for zero
//   x.append(digit)         10 * x + digit, x below 10^(N::digits - 1)
//   x < y                   order
//   x.minus(y)              x - y, x >= y
//   x.plus(y)               x + y, below 10^N::digits
//
// The loop is always inlined, so that a vector kernel can instantiate it
// inside a function built for its instruction set, where the window
// type's operations are inlined in turn.
#ifndef BIGDIV_ARITHMETIC_REGISTER_LOOP_H
#define BIGDIV_ARITHMETIC_REGISTER_LOOP_H

#include <cassert>

#include "arithmetic/constants.h"

#if defined(__GNUC__) || defined(__clang__)
#define BIGDIV_ALWAYS_INLINE __attribute__((always_inline)) inline
#else
#define BIGDIV_ALWAYS_INLINE inline
#endif

namespace bigdiv {

// The digit loop for a divisor v = divisor[0..d-1] with d < N::digits;
// dividend[0..n-1] holds u, n >= d, u >= v, both normalised. Writes the
// quotient digit characters over dividend[0..n-d], leading zeros and all,
// and the remainder's significant digits into divisor[0..len-1]; returns
// len, 0 for a zero remainder. Writes no terminator.
template <class N>
BIGDIV_ALWAYS_INLINE int divide_in_registers(char* dividend, int n, char* divisor, int d) {
  assert(d >= 1 && d < N::digits && n >= d);
  constexpr int max_multiplier = radix - 1;
  // multiple[m] = m * v, made when a step first needs it.
  N multiple[radix];
  multiple[1] = N::load_digits(divisor, d);
  int ready = 1;
  const N& v = multiple[1];
  // Pre-fill: the first d-1 dividend digits, fewer digits than v.
  N window = N::load_digits(dividend, d - 1);

  const int steps = n - d + 1;
  for (int j = 0; j < steps; ++j) {
    // Invariant: window < v, so after the append window < 10*v.
    window.append(dividend[j + d - 1] - '0');
    int m = 0;
    if (!(window < v)) {
      // Trials on fresh copies of the window until the difference drops
      // below v; m = 9 always stops, the bound only keeps a broken step
      // finite.
      N rest;
      for (m = 1;; ++m) {
        if (m > ready) multiple[ready = m] = multiple[m - 1].plus(v);
        rest = window.minus(multiple[m]);
        if (rest < v || m == max_multiplier) break;
      }
      assert(rest < v);
      window = rest;
    }
    // Step j has read dividend[j + d - 1], at or after position j.
    dividend[j] = static_cast<char>('0' + m);
  }

  // The remainder is the last window, below v and so never longer than it.
  const int len = window.significant_digits();
  if (len > 0) window.store_digits(divisor, len);
  return len;
}

}  // namespace bigdiv

#endif  // BIGDIV_ARITHMETIC_REGISTER_LOOP_H
