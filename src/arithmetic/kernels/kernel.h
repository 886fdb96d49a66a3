// SPDX-License-Identifier: MIT
// A kernel: the digit loop's arithmetic built for one instruction set: a
// trial for the loop on buffers, or loops of vectors of limbs, and whether
// this processor runs it. The table of arithmetic/digit_loop.h says which
// loop divides a pair.
#ifndef BIGDIV_ARITHMETIC_KERNELS_KERNEL_H
#define BIGDIV_ARITHMETIC_KERNELS_KERNEL_H

#include <array>

#include "arithmetic/numbers/constants.h"

namespace bigdiv {

// One trial on the working form (numbers/working_form.h): result[0..len-1]
// = window - multiple, both len digits, zeros at the top kept; returns
// whether the result is below divisor[0..len-1]. Preconditions: digit
// values only, window >= multiple. Reads window, multiple and divisor
// [0..len-1] and writes only result[0..len-1]; result may be window.
using trial_fn = bool (*)(unsigned char* result, const unsigned char* window,
                          const unsigned char* multiple, const unsigned char* divisor, int len);

// A digit loop: for a normalised divisor v = divisor[0..d-1] and dividend
// u = dividend[0..n-1], n >= d, u >= v, writes the quotient's digit
// characters over dividend[0..n-d], leading zeros and all, and the
// remainder's significant digits into divisor[0..len-1]; returns len, 0
// for a zero remainder. Writes no terminator.
using loop_fn = int (*)(char* dividend, int n, char* divisor, int d);

// Where a loop holds its window: binary words held by value, vectors of
// limbs, or a buffer of binary words.
enum class window_place { words, limbs, memory };

// A loop and the divisors it takes: those longer than the previous
// loop's of a table, up to longest_divisor digits. Its window is held in
// `registers` words or vectors (none in memory).
struct window_loop {
  int longest_divisor;
  window_place place;
  int registers;
  loop_fn run;
};

// For every divisor length, the loop that divides by such divisors
// (arithmetic/digit_loop.h).
using loop_table = std::array<const window_loop*, capacity>;

struct kernel {
  const char* name;
  bool (*supported)();  // whether this processor can run it
  trial_fn trial;       // null for a kernel whose loops hold every window in words or vectors
  // Its loops with the window in vectors of limbs, narrowest first.
  const window_loop* register_loops;
  int register_loop_count;
};

// `supported` for a kernel whose instructions every processor it is built
// for has.
inline bool runs_everywhere() { return true; }

}  // namespace bigdiv

#endif  // BIGDIV_ARITHMETIC_KERNELS_KERNEL_H
