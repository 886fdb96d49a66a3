// SPDX-License-Identifier: MIT
// The portable kernel: eight digits a 64-bit word in plain C++, on every
// processor and compiler, and the reference every other kernel is tested
// against. How words of digits are subtracted is told in
// arithmetic/digit_word.h. It holds no window in registers of its own:
// windows of divisors up to 15 digits are held in words whatever the
// kernel (arithmetic/digit_loop.h), and longer ones are on buffers.
#include <cassert>

#include "arithmetic/digit_word.h"
#include "arithmetic/kernels/kernel.h"

namespace bigdiv {
namespace {

using digit_word::digits;
using digit_word::load_values;
using digit_word::load_values_low;
using digit_word::precedes;
using digit_word::store_values;
using digit_word::store_values_low;
using digit_word::subtract_digits;
using digit_word::word;

// One trial: result[0..len-1] = window[0..len-1] - multiple[0..len-1], all
// digit values least significant first, window >= multiple: whole words
// from the bottom, then the one to seven digits left at the top, with one
// borrow chain through them all. Returns whether the result is below
// divisor[0..len-1], which the top word, still in hand, nearly always
// settles. result may be window.
bool trial_portable(unsigned char* result, const unsigned char* window,
                    const unsigned char* multiple, const unsigned char* divisor, int len) {
  word borrow = 0;
  word r = 0;
  int at = 0;
  for (; at + digits <= len; at += digits) {
    r = subtract_digits(load_values(window + at), load_values(multiple + at), borrow);
    store_values(result + at, r);
  }
  word v;
  if (at < len) {
    const int top = len - at;
    r = subtract_digits(load_values_low(window + at, top), load_values_low(multiple + at, top),
                        borrow);
    store_values_low(result + at, top, r);
    v = load_values_low(divisor + at, top);
  } else {
    at -= digits;
    v = load_values(divisor + at);
  }
  // The top word's spare bytes are zero in both, so the word as a whole
  // borrows exactly when the top digit does: never, window being the
  // greater.
  assert(borrow == 0);
  // Words order like the digits they hold; the top word of the result,
  // still in hand, decides unless it equals the divisor's.
  return r != v ? r < v : precedes(result, divisor, at);
}

}  // namespace

extern const kernel portable_kernel = {"portable", runs_everywhere, trial_portable, 1, {}};

}  // namespace bigdiv
