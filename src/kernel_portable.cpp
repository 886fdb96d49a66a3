// SPDX-License-Identifier: MIT
// The portable trial kernel: eight digits a word in plain C++, on every
// processor and compiler. The method is described in digit_word.h.
#include "digit_word.h"
#include "trial_kernel.h"

namespace bigdiv {
namespace {

bool always() { return true; }

}  // namespace

// Windows of divisors up to 15 digits are held in words whatever the
// kernel (division.cpp); beyond that the portable kernel works on buffers.
const trial_kernel portable_kernel = {"portable", digit_word::trial, always, 0, nullptr};

}  // namespace bigdiv
