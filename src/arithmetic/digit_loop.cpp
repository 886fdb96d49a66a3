// SPDX-License-Identifier: MIT
#include "arithmetic/digit_loop.h"

#include "arithmetic/buffer_loop.h"
#include "arithmetic/kernels/choice.h"
#include "arithmetic/register_loop.h"
#include "arithmetic/word_window.h"

namespace bigdiv {

int divide_digits(const kernel* with, char* dividend, int n, char* divisor, int d) {
  if (d < word_window<1>::digits)
    return divide_in_registers<word_window<1>>(dividend, n, divisor, d);
  if (d < word_window<2>::digits)
    return divide_in_registers<word_window<2>>(dividend, n, divisor, d);
  const kernel& k = with ? *with : fastest_kernel();
  for (const register_loop& loop : k.register_loops)
    if (d <= loop.max_divisor_digits) return loop.divide(dividend, n, divisor, d);
  return divide_on_buffers(trial_for(k, d), dividend, n, divisor, d);
}

trial_fn trial_for(const kernel& with, int len) {
  return len >= with.shortest_trial ? with.trial : portable_kernel.trial;
}

}  // namespace bigdiv
