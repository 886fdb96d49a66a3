// SPDX-License-Identifier: MIT
// Where the digit loop runs: the table that gives, for the kernel that
// runs, the one loop that divides by a divisor of each length. It is made
// once a run for each built kernel (this_run.h) and read in one place,
// run_digit_loop.
//
// Each loop keeps the remainder window (at most d + 1 digits for a
// divisor of d) in the narrowest place that holds it: binary words held
// by value, one to six of them whatever the kernel (word_loop.h), then
// the kernel's vectors of limbs, then a buffer of binary words (and
// buffers of digits for the divisions of few steps). The table as the
// code makes it (the test LoopTable.DocumentsShowTheCode checks it):
//
//   | divisor digits | portable | NEON | AVX2 | AVX-512 |
//   |---|---|---|---|---|
//   | 1 to 18 | one word | one word | one word | one word |
//   | 19 to 37 | two words | two words | two words | two words |
//   | 38 to 56 | 3 words | 3 words | 3 words | 3 words |
//   | 57 to 76 | 4 words | 4 words | 4 words | 4 words |
//   | 77 to 95 | 5 words | 5 words | 5 words | 5 words |
//   | 96 to 114 | 6 words | 6 words | 6 words | 6 words |
//   | 115 to 135 | in memory | in memory | 2 vectors of limbs | 1 vector of limbs |
//   | 136 to 1023 | in memory | in memory | 3 to 15 vectors of limbs | 2 to 8 vectors of limbs |
#ifndef BIGDIV_ARITHMETIC_DIGIT_LOOP_H
#define BIGDIV_ARITHMETIC_DIGIT_LOOP_H

#include <cstddef>

#include "arithmetic/kernels/kernel.h"

namespace bigdiv {

// Makes the table of built_kernels[built] (kernels/choice.h).
loop_table make_loop_table(int built);

// The digit loop (kernels/kernel.h: loop_fn) by the loop the table gives.
inline int run_digit_loop(const loop_table& loops, char* dividend, int n, char* divisor, int d) {
  return loops[static_cast<std::size_t>(d)]->run(dividend, n, divisor, d);
}

// The trial for the buffers of `with`: its own, or the portable kernel's
// for a kernel that has none (sub makes a trial whatever the kernel).
trial_fn trial_for(const kernel& with);

}  // namespace bigdiv

#endif  // BIGDIV_ARITHMETIC_DIGIT_LOOP_H
