// SPDX-License-Identifier: MIT
// Choosing the trial kernel: the widest one that the processor (and the
// operating system, which must save the wider registers) supports. The
// answer comes from the processor each time; nothing is cached.
#include "trial_kernel.h"

namespace bigdiv {

const trial_kernel& fastest_kernel() {
  for (auto k = built_kernels.rbegin(); k != built_kernels.rend(); ++k)
    if ((*k)->supported()) return **k;
  return portable_kernel;
}

}  // namespace bigdiv
