// SPDX-License-Identifier: MIT
// The digit loop on buffers, for the divisions of few steps by long
// divisors on the kernels without vector limbs (digit_loop.cpp says
// when). The loop is plain C++; only the trial, a call each, is the
// kernel's.
//
// How the window is held
//
// Both of two buffers receive the whole dividend in the working form
// (numbers/working_form.h), digit u[i] of u[0..n-1] at position n-1-i, and
// the window is buffer[low..low+len-1] of whichever holds it. The digit
// that step j brings down, u[j+d-1], is at position n-d-j: just below the
// window, in either buffer, so bringing it down is starting the window one
// byte lower. Each trial writes window - m*v into the other buffer at the
// window's own positions, and the result that ends the step is the next
// window where it stands. Trials write only at low and above, so below low
// both buffers keep the digits still to come. The multiples m*v are
// written with d+1 digits, to line up with a window of either length.
#ifndef BIGDIV_ARITHMETIC_BUFFER_LOOP_H
#define BIGDIV_ARITHMETIC_BUFFER_LOOP_H

#include "arithmetic/kernels/kernel.h"

namespace bigdiv {

// The digit loop (kernels/kernel.h: loop_fn) with `trial` doing the
// trials.
int loop_on_buffers(trial_fn trial, char* dividend, int n, char* divisor, int d);

// One trial on its own, as the loop makes it: window[0..len-1], digit
// values least significant first, becomes window - m * v, where v is the
// digit string divisor[0..len-1] (zeros in front allowed), 1 <= m <= 9,
// window >= m * v.
void subtract_multiple(trial_fn trial, unsigned char* window, const char* divisor, int len, int m);

}  // namespace bigdiv

#endif  // BIGDIV_ARITHMETIC_BUFFER_LOOP_H
