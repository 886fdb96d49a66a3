// SPDX-License-Identifier: MIT
// The division and its trial step by a kernel named (kernels/kernel.h),
// one the processor supports: for tests and measurements. Contracts as in
// division.h.
#ifndef BIGDIV_ARITHMETIC_DIVISION_WITH_KERNEL_H
#define BIGDIV_ARITHMETIC_DIVISION_WITH_KERNEL_H

#include "arithmetic/kernels/kernel.h"

namespace bigdiv {

void sub(const kernel& with, char* trial, int window_len, char* divisor, int m, int divisor_len);
void high_precise_division(const kernel& with, char* dividend, char* divisor);

}  // namespace bigdiv

#endif  // BIGDIV_ARITHMETIC_DIVISION_WITH_KERNEL_H
