// SPDX-License-Identifier: MIT
// The portable trial kernel: eight digits a word in plain C++, on every
// processor and compiler. The method is described in digit_word.h.
#include "digit_word.h"
#include "trial_kernel.h"

namespace bigdiv {
namespace {

bool always() { return true; }

}  // namespace

const trial_kernel portable_kernel = {"portable", digit_word::subtract, always};

}  // namespace bigdiv
