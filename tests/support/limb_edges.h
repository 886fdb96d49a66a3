// SPDX-License-Identifier: MIT
// Operands whose limbs of nine digits sit exactly on the edges where
// splitting a limb by a power of ten can go wrong.
//
// The vector kernels hold long windows as limbs of nine digits
// (arithmetic/generic/shifted_limbs.h), shifted by 0 to 8 digits. They
// split every limb into its top digit and the eight below when they write
// a remainder back as digits, and a divisor's limbs by ten when they make
// its multiples for each shift, each with a product that must divide
// exactly: the hard limbs are those at and just beside a multiple of
// 10^8, t times 10^8 plus 0, 1 or 10^8 - 1. Random digits make such a
// limb once in 10^8; the divisions here make one at every limb position of
// a window that is appended to, and of a remainder that is written back,
// at every shift: the quotient's length, 1 to 9 digits, sets the shift of
// the last step.
#ifndef BIGDIV_TESTS_LIMB_EDGES_H
#define BIGDIV_TESTS_LIMB_EDGES_H

#include <string>
#include <vector>

#include "arithmetic/numbers/constants.h"
#include "support/chains.h"
#include "support/digits.h"
#include "support/schoolbook.h"

namespace bigdiv_test {

namespace limb_edges_detail {

constexpr int limb_digits = 9;

// A limb (nine characters): t * 10^8 + low, for the digit t and low
// below 10^8.
inline std::string edge_limb(int top, unsigned low) {
  const std::string tail = std::to_string(low);
  return std::to_string(top) + std::string(limb_digits - 1 - tail.size(), '0') + tail;
}

}  // namespace limb_edges_detail

// Divisions by a divisor of d digits (d >= 11) whose remainder, and whose
// window before the last step's append, have at limb position i, for
// every i below the top limb, a limb t * 10^8 + low (t from 0 to 9, low 0,
// 1 or 10^8 - 1). For each: dividend q * v + w (the remainder w is
// written back) and (q * v + w) * 10 + e (the window w is appended to
// before the last trial).
inline std::vector<known_division> limb_edge_divisions(int d, digit_source& gen) {
  using limb_edges_detail::edge_limb;
  using limb_edges_detail::limb_digits;
  std::vector<known_division> out;
  if (d < limb_digits + 2) return out;
  // v starts with 9 and w, as long, with 1 to 8: w < v.
  const std::string v = "9" + gen.random(d - 1);
  const unsigned lows[] = {0, 1, 99999999};
  for (int i = 0; limb_digits * (i + 1) < d; ++i) {
    for (int top = 0; top < bigdiv::radix; ++top) {
      std::string w = gen.random(d);
      w[0] = static_cast<char>('1' + gen.next() % 8);
      const std::string limb = edge_limb(top, lows[(i + top) % 3]);
      w.replace(static_cast<std::size_t>(d - limb_digits * (i + 1)), limb_digits, limb);
      const std::string q = gen.random(1 + (i + top) % limb_digits);
      const std::string u = multiply_add(q, v, w);
      if (u.size() + 1 > static_cast<std::size_t>(bigdiv::max_digits)) continue;
      const chain at{limb_digits * i, limb_digits * (i + 1) - 1};
      out.push_back({u, v, q, chains_detail::significant(w), at, "remainder with an edge limb"});
      // One more digit: w * 10 + e, divided once more, makes the last
      // step's quotient digit and remainder those of w * 10 + e by v.
      const std::string e(1, static_cast<char>('0' + gen.next() % bigdiv::radix));
      const std::string u10 = u + e;
      const std::string w10 = chains_detail::significant(w + e);
      std::string last = "0";
      std::string rest = w10;
      for (int m = 1; m <= 9 && !less_than(rest, v); ++m) {
        // rest - v, rest >= v, both without leading zeros
        std::string a = zeros_before(rest, rest.size()), b = zeros_before(v, rest.size());
        int borrow = 0;
        for (std::size_t p = a.size(); p-- > 0;) {
          int x = (a[p] - '0') - (b[p] - '0') - borrow;
          borrow = x < 0;
          a[p] = static_cast<char>('0' + (x + 10) % 10);
        }
        rest = chains_detail::significant(a);
        last = std::to_string(m);
      }
      out.push_back({u10, v, chains_detail::significant(q + last), rest, at,
                     "window with an edge limb appended to"});
    }
  }
  return out;
}

}  // namespace bigdiv_test

#endif  // BIGDIV_TESTS_LIMB_EDGES_H
