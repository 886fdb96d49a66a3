// SPDX-License-Identifier: MIT
// The kernels built into the program, and the choice among them: the
// widest that the processor and the operating system support, asked on
// each call of fastest_kernel (arithmetic/this_run.h calls it once a run).
#ifndef BIGDIV_ARITHMETIC_KERNELS_CHOICE_H
#define BIGDIV_ARITHMETIC_KERNELS_CHOICE_H

#include <array>

#include "arithmetic/kernels/kernel.h"
#include "arithmetic/kernels/targets.h"

namespace bigdiv {

extern const kernel portable_kernel;
#if BIGDIV_X86_KERNELS
extern const kernel avx2_kernel;
extern const kernel avx512_kernel;
#endif
#if BIGDIV_NEON_KERNEL
extern const kernel neon_kernel;
#endif

// Every kernel built into the program, the portable one first, then by
// increasing vector width.
#if BIGDIV_X86_KERNELS
inline constexpr std::array<const kernel*, 3> built_kernels = {&portable_kernel, &avx2_kernel,
                                                               &avx512_kernel};
#elif BIGDIV_NEON_KERNEL
inline constexpr std::array<const kernel*, 2> built_kernels = {&portable_kernel, &neon_kernel};
#else
inline constexpr std::array<const kernel*, 1> built_kernels = {&portable_kernel};
#endif

// The widest built kernel that this processor supports.
const kernel& fastest_kernel();

}  // namespace bigdiv

#endif  // BIGDIV_ARITHMETIC_KERNELS_CHOICE_H
