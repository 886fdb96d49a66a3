// SPDX-License-Identifier: MIT
// The choices made once a run, for every entry point of division.h: the
// kernel (kernels/choice.h) and each built kernel's loop table
// (digit_loop.h), made by the first division that needs them, whatever
// its thread, and then only read.
#ifndef BIGDIV_ARITHMETIC_THIS_RUN_H
#define BIGDIV_ARITHMETIC_THIS_RUN_H

#include "arithmetic/kernels/kernel.h"

namespace bigdiv {

// The kernel of this run.
const kernel& run_kernel();

// The loop table of `with`, one of the built kernels (kernels/choice.h).
const loop_table& loops_for(const kernel& with);

}  // namespace bigdiv

#endif  // BIGDIV_ARITHMETIC_THIS_RUN_H
