// SPDX-License-Identifier: MIT
// Where the digit loop runs: the one place that decides, for a divisor of
// d digits and a kernel, which loop divides a pair and which trial makes
// a trial.
//
// The loop keeps its remainder window (at most d + 1 digits) and the
// multiples of the divisor in the narrowest place that holds them:
//
//   divisor digits  portable   AVX2       AVX-512    NEON
//   1 to 7          one word   one word   one word   one word
//   8 to 15         two words  two words  two words  two words
//   16 to 31        buffers    1 vector   1 vector   buffers
//   32 to 63        buffers    2 vectors  1 vector   buffers
//   64 to 127       buffers    buffers    2 vectors  buffers
//   128 to 191      buffers    buffers    3 vectors  buffers
//   192 to 255      buffers    buffers    4 vectors  buffers
//   256 to 383      buffers    buffers    6 vectors  buffers
//   384 to 511      buffers    buffers    8 vectors  buffers
//   512 to 1023     buffers    buffers    buffers    buffers
//
// Words (word_window.h) hold the windows of short divisors whatever the
// kernel, so a stream of everyday numbers pays for no buffer copies or
// calls per trial, and no kernel need be chosen for them. A vector kernel
// holds the windows that fit its registers there (its register_loops,
// kernels/kernel.h); every longer window is on buffers (buffer_loop.h),
// with a call of the kernel's trial per trial. A trial shorter than the
// kernel's trial takes (AVX2 needs one whole vector) is the portable
// kernel's.
#ifndef BIGDIV_ARITHMETIC_DIGIT_LOOP_H
#define BIGDIV_ARITHMETIC_DIGIT_LOOP_H

#include "arithmetic/kernels/kernel.h"

namespace bigdiv {

// The digit loop of a whole division (kernels/kernel.h: loop_fn) in the
// place the table above gives, with the arithmetic of `with`, or of the
// fastest kernel this processor runs when `with` is null (asked only when
// the divisor is too long for words).
int divide_digits(const kernel* with, char* dividend, int n, char* divisor, int d);

// The trial for numbers of len digits: with's own, or the portable
// kernel's where len is shorter than with's trial takes.
trial_fn trial_for(const kernel& with, int len);

}  // namespace bigdiv

#endif  // BIGDIV_ARITHMETIC_DIGIT_LOOP_H
