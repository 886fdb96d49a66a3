// SPDX-License-Identifier: MIT
// Operands whose limbs of eighteen digits sit exactly on the edges where
// splitting a limb by a power of ten can go wrong.
//
// The vector kernels that hold long windows as limbs (arithmetic/numbers/limb.h)
// find the top digit of every limb when they append a digit, and the top
// two digits of every limb when they write a remainder back as digits, by
// a multiplication in floating point whose result is rounded down. That
// is exact only if the rounding errors never carry a quotient that is an
// integer just below itself: the hard limbs are those whose top digit, or
// top two, are followed by zeros down to the last few binary places, t
// times 10^17 or 10^16 plus less than 2^16. Random digits make such a limb
// once in 10^12; the divisions here make one at every limb position of a
// window that is appended to, and of a remainder that is written back.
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

constexpr int limb_digits = 18;

// A limb (eighteen characters): `top` (one or two digits), zeros, and
// below them `low` < 2^16 in the last five digits.
inline std::string edge_limb(int top, unsigned low) {
  const std::string head = std::to_string(top);
  const std::string tail = std::to_string(low);
  return head + std::string(limb_digits - head.size() - tail.size(), '0') + tail;
}

}  // namespace limb_edges_detail

// Divisions by a divisor of d digits (d >= 20) whose remainder, and whose
// window before the last step's append, have at limb position i, for
// every i below the top limb, a limb t * 10^17 + low or t * 10^16 + low
// (t from 1 to 9, or 10 to 99), low < 2^16. For each: dividend
// q * v + w (the remainder w is written back) and (q * v + w) * 10 + e
// (the window w is appended to before the last trial).
inline std::vector<known_division> limb_edge_divisions(int d, digit_source& gen) {
  using limb_edges_detail::edge_limb;
  using limb_edges_detail::limb_digits;
  std::vector<known_division> out;
  if (d < limb_digits + 2) return out;
  // v starts with 9 and w, as long, with 1 to 8: w < v.
  const std::string v = "9" + gen.random(d - 1);
  const unsigned lows[] = {0, 1, 65535};
  for (int i = 0; limb_digits * (i + 1) < d; ++i) {
    for (int top = 1; top < 100; top += top < bigdiv::radix ? 1 : 11) {
      std::string w = gen.random(d);
      w[0] = static_cast<char>('1' + gen.next() % 8);
      const std::string limb = edge_limb(top, lows[(i + top) % 3]);
      w.replace(static_cast<std::size_t>(d - limb_digits * (i + 1)), limb_digits, limb);
      const std::string q = gen.random(1 + static_cast<int>(gen.next() % 3));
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
