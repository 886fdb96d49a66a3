// SPDX-License-Identifier: MIT
// The multiples of the divisor, as the public trial step subtracts them
// with every kernel (the portable trial for a kernel without one), on
// divisors whose multiples carry through chains at every offset of a word,
// a limb and a vector.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "arithmetic/division_with_kernel.h"
#include "arithmetic/kernels/choice.h"
#include "support/chains.h"
#include "support/digits.h"
#include "support/kernels.h"
#include "support/schoolbook.h"

namespace {

// Every multiple m * v of divisors whose multiples, made each from the one
// before, carry through chains starting and ending at every offset, at
// every window width: the trial step `sub` of m * v + (v - 1) by m * v,
// with the multiples it makes, leaves v - 1.
TEST(Multiples, CarryThroughChainsAtEveryOffset) {
  bigdiv_test::digit_source gen(20261216);
  for (const int d : bigdiv_test::chain_divisor_lengths(bigdiv_test::every_window_width())) {
    for (const bigdiv_test::carry_divisor& c : bigdiv_test::carry_divisors(d, gen)) {
      const std::string rest = bigdiv_test::chains_detail::minus_one(c.divisor);
      for (int m = 1; m <= 9; ++m) {
        const std::string window =
            bigdiv_test::fit(bigdiv_test::plus(bigdiv_test::times(c.divisor, m), rest),
                             static_cast<std::size_t>(d) + 1);
        const std::string want = bigdiv_test::zeros_before(rest, static_cast<std::size_t>(d) + 1);
        for (const bigdiv::kernel* k : bigdiv::built_kernels) {
          if (!k->supported()) continue;
          char trial[bigdiv::capacity], divisor[bigdiv::capacity];
          std::memcpy(trial, window.c_str(), window.size() + 1);
          std::memcpy(divisor, c.divisor.c_str(), c.divisor.size() + 1);
          bigdiv::sub(*k, trial, d + 1, divisor, m, d);
          ASSERT_EQ(std::string(trial), want)
              << k->name << ": " << window << " - " << m << " * " << c.divisor << " (the chain of "
              << c.m << " * v runs from digit " << c.run.start << " to " << c.run.end << ")";
        }
      }
    }
  }
}

}  // namespace
