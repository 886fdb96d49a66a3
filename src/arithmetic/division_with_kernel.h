// SPDX-License-Identifier: MIT
// The division and its trial step with the arithmetic of a chosen kernel
// (kernels/kernel.h) rather than the fastest this processor runs: for
// tests and measurements. Contracts as in division.h; the kernel must be
// one the processor supports.
#ifndef BIGDIV_ARITHMETIC_DIVISION_WITH_KERNEL_H
#define BIGDIV_ARITHMETIC_DIVISION_WITH_KERNEL_H

#include "arithmetic/kernels/kernel.h"

namespace bigdiv {

void sub(const kernel& with, char* trial, int window_len, char* divisor, int m, int divisor_len);
void high_precise_division(const kernel& with, char* dividend, char* divisor);

}  // namespace bigdiv

#endif  // BIGDIV_ARITHMETIC_DIVISION_WITH_KERNEL_H
