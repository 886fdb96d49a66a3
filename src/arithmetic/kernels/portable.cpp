// SPDX-License-Identifier: MIT
// The portable kernel: eight digits a 64-bit word in plain C++, on every
// processor and compiler, and the reference every other kernel is tested
// against. How words of digits are added and subtracted is told in
// arithmetic/numbers/digit_word.h. It holds no window of its own: windows
// are binary words whatever the kernel (arithmetic/digit_loop.h), and its
// trial serves `sub` and the divisions of few steps by long divisors that
// stay on buffers, one call per trial.
#include "arithmetic/kernels/kernel.h"
#include "arithmetic/numbers/digit_word.h"

namespace bigdiv {
namespace portable {
namespace {

using digit_word::digits;
using digit_word::word;

// One trial: result[0..len-1] = window[0..len-1] - multiple[0..len-1], all
// digit values least significant first, window >= multiple: one borrow
// chain through whole words from the bottom, then the one to eight digits
// at the top. Returns whether the result is below divisor[0..len-1], which
// the top word of the result, still in hand, nearly always settles: words
// order like the digits they hold. result may be window.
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
