// SPDX-License-Identifier: MIT
// The trial kernels as test parameters: every kernel built into the
// program, each test skipped (and reported so) where the processor cannot
// run it.
#ifndef BIGDIV_TESTS_KERNELS_H
#define BIGDIV_TESTS_KERNELS_H

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "arithmetic/digit_loop.h"
#include "arithmetic/kernels/choice.h"

namespace bigdiv_test {

using kernel_ptr = const bigdiv::kernel*;

inline auto every_kernel() {
  return ::testing::ValuesIn(bigdiv::built_kernels.begin(), bigdiv::built_kernels.end());
}

// The built kernels that have a trial on buffers (kernels/kernel.h).
inline auto kernels_with_trials() {
  std::vector<kernel_ptr> with;
  for (const bigdiv::kernel* k : bigdiv::built_kernels)
    if (k->trial != nullptr) with.push_back(k);
  return ::testing::ValuesIn(with);
}

// Test names end in the kernel's name.
inline std::string kernel_name(const ::testing::TestParamInfo<kernel_ptr>& p) {
  return p.param->name;
}

// The widths, in digits, at which the digit loop changes where it holds
// the window of a divisor when dividing with `kernel`: one and two 64-bit
// words, which serve every kernel, then each of the kernel's register
// widths (the longest divisor it takes, plus one); past the last,
// buffers.
inline std::vector<int> window_widths(const bigdiv::kernel& kernel) {
  std::vector<int> widths;
  widths.reserve(bigdiv::word_widths.size() + kernel.register_widths.size());
  for (const bigdiv::register_width& width : bigdiv::word_widths)
    widths.push_back(width.max_divisor_digits + 1);
  for (const bigdiv::register_width& width : kernel.register_widths)
    if (width.divide != nullptr) widths.push_back(width.max_divisor_digits + 1);
  return widths;
}

// Those of every built kernel.
inline std::vector<int> every_window_width() {
  std::vector<int> widths;
  for (const bigdiv::kernel* k : bigdiv::built_kernels) {
    const std::vector<int> mine = window_widths(*k);
    widths.insert(widths.end(), mine.begin(), mine.end());
  }
  std::sort(widths.begin(), widths.end());
  widths.erase(std::unique(widths.begin(), widths.end()), widths.end());
  return widths;
}

}  // namespace bigdiv_test

// Skips the current test when the processor lacks the kernel's instructions.
#define SKIP_IF_UNSUPPORTED(kernel)                                                    \
  do {                                                                                 \
    if (!(kernel)->supported())                                                        \
      GTEST_SKIP() << "this processor cannot run the " << (kernel)->name << " kernel"; \
  } while (0)

#endif  // BIGDIV_TESTS_KERNELS_H
