// SPDX-License-Identifier: MIT
// The portable kernel: eight digits a 64-bit word in plain C++
// (arithmetic/numbers/digit_word.h), on every processor and compiler, the
// reference every other kernel is tested against. It brings only its
// trial, for `sub` and the loop on buffers.
#include "arithmetic/kernels/kernel.h"
#include "arithmetic/numbers/digit_word.h"

namespace bigdiv {
namespace portable {
namespace {

using digit_word::digits;
using digit_word::word;

// One trial (kernel.h: trial_fn): one borrow chain through whole words
// from the bottom, then the one to eight digits at the top, whose word,
// still in hand, nearly always settles the order against the divisor.
bool trial(unsigned char* result, const unsigned char* window, const unsigned char* multiple,
           const unsigned char* divisor, int len) {
  word v = 0;
  const word top = digit_word::subtract<true>(result, window, multiple, len, 0, divisor, &v);
  return top != v ? top < v : digit_word::precedes(result, divisor, (len - 1) / digits * digits);
}

}  // namespace
}  // namespace portable

extern const kernel portable_kernel = {"portable", runs_everywhere, portable::trial, nullptr, 0};

}  // namespace bigdiv
