// SPDX-License-Identifier: MIT
#include "arithmetic/digit_loop.h"

#include <cassert>
#include <cstddef>

#include "arithmetic/buffer_loop.h"
#include "arithmetic/kernels/choice.h"
#include "arithmetic/numbers/constants.h"
#include "arithmetic/numbers/digit_word.h"

namespace bigdiv {
namespace words {
namespace {

// The generic code, built here for every processor, in the order each
// needs the one before (comments keep the formatter from sorting them):
// the multiples,
#include "arithmetic/generic/multiples.h"
// the windows they are made of,
#include "arithmetic/generic/word_window.h"
// the loop over them.
#include "arithmetic/generic/register_loop.h"

}  // namespace
}  // namespace words

extern const std::array<register_width, 2> word_widths = {
    {{words::longest_divisor_in<words::word_window<1>>,
      words::divide_in_registers<words::word_window<1>>},
     {words::longest_divisor_in<words::word_window<2>>,
      words::divide_in_registers<words::word_window<2>>}}};

#if defined(__GNUC__) || defined(__clang__)
// The loops in words built into this function, as one: a call less for
// every pair of everyday numbers.
__attribute__((flatten))
#endif
int divide_digits(const kernel* with, char* dividend, int n, char* divisor, int d) {
  // Words first, whatever the kernel: no kernel need be chosen for them.
  if (d <= words::longest_divisor_in<words::word_window<1>>)
    return words::divide_in_registers<words::word_window<1>>(dividend, n, divisor, d);
  if (d <= words::longest_divisor_in<words::word_window<2>>)
    return words::divide_in_registers<words::word_window<2>>(dividend, n, divisor, d);
  const kernel& k = with ? *with : fastest_kernel();
  for (const register_width& width : k.register_widths)
    if (width.divide != nullptr && d <= width.max_divisor_digits)
      return width.divide(dividend, n, divisor, d);
  return divide_on_buffers(trial_for(k, d), dividend, n, divisor, d);
}

trial_fn trial_for(const kernel& with, int len) {
  return with.trial != nullptr && len >= with.shortest_trial ? with.trial : portable_kernel.trial;
}

}  // namespace bigdiv
