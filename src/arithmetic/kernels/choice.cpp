// SPDX-License-Identifier: MIT
#include "arithmetic/kernels/choice.h"

namespace bigdiv {

const kernel& fastest_kernel() {
  // Walks backwards because built_kernels goes by increasing width, so the first supported is
  // widest.
  for (auto k = built_kernels.rbegin(); k != built_kernels.rend(); ++k)
    if ((*k)->supported()) return **k;
  return portable_kernel;
}

}  // namespace bigdiv
