// SPDX-License-Identifier: MIT
// The digit loop on buffers, for divisors too long for registers.
//
// How the window is held
//
// Both of two buffers receive the whole dividend in the working form
// (working_form.h), digit u[i] of u[0..n-1] at position n-1-i, and the
// window is buffer[low..low+len-1] of whichever holds it. The digit that
// step j brings down, u[j+d-1], is at position n-d-j: just below the
// window, in either buffer. Bringing it down is no copy at all: the window
// starts one byte lower. Each trial writes window - m*v into the other
// buffer at the window's own positions, reading the window afresh, and the
// result that ends the step is the next window where it stands. Trials
// write only at low and above, so below low both buffers keep the digits
// still to come.
//
// The loop itself is plain C++, built for every processor; only the
// trial, a call per trial, is the kernel's. (Measured: building the loop
// for each kernel's instruction set, with the trial inlined, ran slower.)
#ifndef BIGDIV_ARITHMETIC_BUFFER_LOOP_H
#define BIGDIV_ARITHMETIC_BUFFER_LOOP_H

#include "arithmetic/kernels/kernel.h"

namespace bigdiv {

// The digit loop (kernels/kernel.h: loop_fn) with a kernel's trial doing
// the trials, for a divisor of at least as many digits as that trial
// takes.
int divide_on_buffers(trial_fn trial, char* dividend, int n, char* divisor, int d);

}  // namespace bigdiv

#endif  // BIGDIV_ARITHMETIC_BUFFER_LOOP_H
