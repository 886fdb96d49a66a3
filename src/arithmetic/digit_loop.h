// SPDX-License-Identifier: MIT
// Where the digit loop runs: the one place that decides, for a divisor of
// d digits and a kernel, which loop divides a pair and which trial makes
// a trial.
//
// The loop keeps its remainder window (at most d + 1 digits) and the
// multiples of the divisor in the narrowest place that holds them:
//
//   divisor digits  portable   NEON       AVX2               AVX-512
//   1 to 7          one word   one word   one word           one word
//   8 to 15         two words  two words  two words          two words
//   16 to 31        buffers    buffers    1 vector, bytes    1 vector, bytes
//   32 to 63        buffers    buffers    k vectors, limbs   1 vector, bytes
//   64 to 1023      buffers    buffers    k vectors, limbs   k vectors, limbs
//
// where a window in limbs of nine digits (generic/shifted_limbs.h) takes
// k = (d + 9) / 72 vectors of eight limbs with AVX2 (1 to 15 of them), and
// k = (d + 9) / 144 vectors of sixteen limbs with AVX-512 (1 to 8), each
// quotient rounded up.
//
// Words (generic/word_window.h, built here for every processor) hold the
// windows of short divisors whatever the kernel, so a stream of everyday
// numbers pays for no buffer copies or calls per trial, and no kernel need
// be chosen for them. A vector kernel holds every longer window in its
// registers (its register_widths, kernels/kernel.h); without one the
// window is on buffers (buffer_loop.h), with a call of the kernel's trial
// per trial. A trial shorter than the kernel's trial takes, or with a
// kernel that has none (sub calls a trial whatever the kernel), is the
// portable kernel's.
#ifndef BIGDIV_ARITHMETIC_DIGIT_LOOP_H
#define BIGDIV_ARITHMETIC_DIGIT_LOOP_H

#include <array>

#include "arithmetic/kernels/kernel.h"

namespace bigdiv {

// The loops with the window in one and in two 64-bit words, for divisors
// of up to 7 and up to 15 digits, whatever the kernel.
extern const std::array<register_width, 2> word_widths;

// The digit loop of a whole division (kernels/kernel.h: loop_fn) in the
// place the table above gives, with the arithmetic of `with`, or of the
// fastest kernel this processor runs when `with` is null (asked only when
// the divisor is too long for words).
int divide_digits(const kernel* with, char* dividend, int n, char* divisor, int d);

// The trial for numbers of len digits: with's own, or the portable
// kernel's where with has none or len is shorter than its trial takes.
trial_fn trial_for(const kernel& with, int len);

}  // namespace bigdiv

#endif  // BIGDIV_ARITHMETIC_DIGIT_LOOP_H
