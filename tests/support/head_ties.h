// SPDX-License-Identifier: MIT
// Divisions whose steps cannot be decided from the top digits alone.
//
// The vector kernels decide a step from the head of the window, its top
// limbs in a general register (arithmetic/generic/shifted_limbs.h): a
// trial's difference is below the divisor when its head is, and not below
// it when its head is above by two or more; where the heads tie, the
// whole difference decides. Random operands tie about once in 10^9 steps.
// Here the last step of each division ties twice over: its remainder is
// the divisor less a little (so the trial that stops has the divisor's
// head, or one less where the borrow from the limbs below crosses into
// the head), and, in the other half, a little (so the trial before it
// leaves the divisor plus a little: the head ties and the step goes on).
// The quotient's last digit runs over 1 to 9 and its length over 1 to 9
// digits, which moves the last step through every shift of the window.
#ifndef BIGDIV_TESTS_HEAD_TIES_H
#define BIGDIV_TESTS_HEAD_TIES_H

#include <algorithm>
#include <string>
#include <vector>

#include "arithmetic/numbers/constants.h"
#include "support/chains.h"
#include "support/digits.h"
#include "support/schoolbook.h"

namespace bigdiv_test {

// For a divisor of d digits (d >= 2): divisions whose remainder is v - e
// or e, for an e of at most d / 2 digits, below the divisor's top half.
inline std::vector<known_division> head_tie_divisions(int d, digit_source& gen) {
  std::vector<known_division> out;
  if (d < 2) return out;
  const std::string v = gen.random(d);
  const int low = std::max(1, d / 2);
  for (int length = 1; length <= 9; ++length) {
    for (int last = 1; last < bigdiv::radix; ++last) {
      std::string q = length > 1 ? gen.random(length - 1) : "";
      q += static_cast<char>('0' + last);
      const std::string e =
          chains_detail::significant(zeros_before(gen.random(low), static_cast<std::size_t>(low)));
      const bool below = (length + last) % 2 == 0;
      // v - e, with e below v: the top half of v, kept.
      std::string r = below ? chains_detail::significant(minus(v, e)) : e;
      if (r == "0" || r.empty()) r = "1";
      const std::string u = multiply_add(q, v, r);
      if (u.size() > static_cast<std::size_t>(bigdiv::max_digits)) continue;
      const chain at{0, low - 1};
      out.push_back({u, v, chains_detail::significant(q), r, at,
                     below ? "remainder tying with the divisor's head"
                           : "trial before the last tying with the divisor's head"});
    }
  }
  return out;
}

}  // namespace bigdiv_test

#endif  // BIGDIV_TESTS_HEAD_TIES_H
