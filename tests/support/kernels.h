// SPDX-License-Identifier: MIT
// The trial kernels as test parameters: every kernel built into the
// program, each test skipped (and reported so) where the processor cannot
// run it.
#ifndef BIGDIV_TESTS_KERNELS_H
#define BIGDIV_TESTS_KERNELS_H

#include <gtest/gtest.h>

#include <string>

#include "arithmetic/kernels/choice.h"

namespace bigdiv_test {

using kernel_ptr = const bigdiv::kernel*;

inline auto every_kernel() {
  return ::testing::ValuesIn(bigdiv::built_kernels.begin(), bigdiv::built_kernels.end());
}

// Test names end in the kernel's name.
inline std::string kernel_name(const ::testing::TestParamInfo<kernel_ptr>& p) {
  return p.param->name;
}

}  // namespace bigdiv_test

// Skips the current test when the processor lacks the kernel's instructions.
#define SKIP_IF_UNSUPPORTED(kernel)                                                    \
  do {                                                                                 \
    if (!(kernel)->supported())                                                        \
      GTEST_SKIP() << "this processor cannot run the " << (kernel)->name << " kernel"; \
  } while (0)

#endif  // BIGDIV_TESTS_KERNELS_H
