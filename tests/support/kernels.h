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
#include "arithmetic/this_run.h"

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
// the window of a divisor when dividing with `kernel`: for each loop of
// its table (arithmetic/digit_loop.h) but the one that takes the longest
// divisors, the longest divisor it takes, plus one.
inline std::vector<int> window_widths(const bigdiv::kernel& kernel) {
  const bigdiv::loop_table loops = bigdiv::loops_for(kernel);
  std::vector<int> widths;
  for (std::size_t d = 1; d < static_cast<std::size_t>(bigdiv::max_digits); ++d)
    if (loops[d + 1] != loops[d]) widths.push_back(loops[d]->longest_divisor + 1);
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
