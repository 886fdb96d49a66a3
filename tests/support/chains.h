// SPDX-License-Identifier: MIT
// Operands whose arithmetic runs long carry and borrow chains, built on
// purpose.
//
// A carry runs on through a digit position only where the two digits
// added there sum to exactly 9, and a borrow only where the two digits
// subtracted there are equal. Random digits make a chain through a whole
// word of eight digits about once in 10^8 words, through an 18-digit limb
// once in 10^18, and through a vector of 32 or 64 digits, or of eight
// limbs, never, so every way of resolving chains across words, limbs and
// vectors needs operands made for it. Those here put chains that start
// and end at every offset inside a word, a limb and a vector (every offset
// modulo 144, the digits of eight limbs, which is a multiple of 8, 16, 18
// and 72 and covers every offset modulo 32 and 64), in divisors at both
// edges of every width at which the digit loop changes where it holds its
// window.
//
// Carries through the multiples
//
// The digit loop makes the multiples of the divisor one from the other,
// m*v = (m-1)*v + v. Take V = ceil(j * 10^K / m) for a fraction j/m whose
// decimals never end (m = 3, 6, 7 or 9). Then m*V = j*10^K + c with
// 0 < c < m, so (m-1)*V + V writes the digit 0 at positions 1 to K-1 and
// j at K: each of those positions takes a carry in and passes one on, and
// from position 2 up, V having no zero digit, its two digits sum to 9.
// (No other m gives such chains: v + v has even digit sums, and j/m for
// m = 4, 5 or 8 ends after at most three decimals, leaving zeros below.)
// In the divisor V sits s digits up, above digits of 0 and 1 whose
// multiples carry nothing, and below either nothing or a 0 and random
// digits, where the carry out of V stops. The chain of m*v then runs from
// position s+2 to s+K-1.
//
// Borrows through the trials
//
// A trial subtracts m*v from a window w = m*v + r. Where r has a run of
// nines and the addition m*v + r carries into its bottom, w and m*v have
// equal digits all along the run, and the borrow of w - m*v runs through
// it. With v ending in the digit 1 and t zeros, m*v ends in the digit m
// and t zeros, so for r = 10^(e+1) - 1 the carry is born at position t and
// the borrow runs from t+1 to e, for every m.
#ifndef BIGDIV_TESTS_CHAINS_H
#define BIGDIV_TESTS_CHAINS_H

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "arithmetic/division.h"
#include "support/digits.h"
#include "support/schoolbook.h"

namespace bigdiv_test {

// Digits from the least significant (position 0) a chain runs through.
struct chain {
  int start;
  int end;
};

// A divisor whose multiple m * v, made as (m - 1) * v + v, carries through
// `run`.
struct carry_divisor {
  std::string divisor;
  int m;
  chain run;
};

// A divisor and a remainder below it such that every trial
// (m * v + remainder) - m * v borrows through `run`.
struct borrow_divisor {
  std::string divisor;
  std::string remainder;
  chain run;
};

// A division whose results are known: dividend = quotient * divisor +
// remainder, remainder < divisor, all without leading zeros.
struct known_division {
  std::string dividend;
  std::string divisor;
  std::string quotient;
  std::string remainder;
  chain run;
  const char* kind;  // "carries" or "borrows"
};

namespace chains_detail {

// Chains longer than a vector start at every offset below 144 ...
constexpr int offsets = 144;
// ... and, in the chains that stop short of the top, a run of
// shortest_run + (30 * start mod 144) digits makes the end offsets
// (31 * start + constant, mod 144, 31 being prime to 144) a permutation
// of the start offsets.
constexpr int shortest_run = 16;
inline int run_length(int start) { return shortest_run + (30 * start) % offsets; }

// The fractions j/m whose decimals never end, m being a multiplier.
inline const std::vector<std::pair<int, int>>& endless_fractions() {
  static const std::vector<std::pair<int, int>> list = [] {
    std::vector<std::pair<int, int>> l;
    for (const int m : {3, 6, 7, 9})
      for (int j = 1; j < m; ++j)
        if (!(m == 6 && j == 3)) l.emplace_back(j, m);  // 3/6 = 0.5 ends
    return l;
  }();
  return list;
}

// ceil(j * 10^k / m) for 1 <= j < m <= 9 with j/m not ending: k digits.
inline std::string ceil_fraction(int j, int m, int k) {
  std::string q;
  int rest = j;
  for (int i = 0; i < k; ++i) {
    rest *= 10;
    q += static_cast<char>('0' + rest / m);
    rest %= m;
  }
  return fit(plus(q, "1"), static_cast<std::size_t>(k));
}

// s without its zeros in front; zero is "0".
inline std::string significant(const std::string& s) {
  const std::size_t lead = s.find_first_not_of('0');
  return lead == std::string::npos ? "0" : s.substr(lead);
}

// v - 1 for v >= 1, and v / 2 rounded down.
inline std::string minus_one(std::string v) {
  std::size_t i = v.size();
  while (v[--i] == '0') v[i] = '9';
  --v[i];
  return significant(v);
}
inline std::string half(const std::string& v) {
  std::string q;
  int rest = 0;
  for (const char c : v) {
    rest = rest * 10 + (c - '0');
    q += static_cast<char>('0' + rest / 2);
    rest %= 2;
  }
  return significant(q);
}

}  // namespace chains_detail

// Divisor lengths at the edge of every window width in `widths` (each the
// most digits a way of holding the window takes): two below it (the
// window one short of the width), one below (the window as wide as the
// width), the width itself and one above; and two long ones, whose trials
// run on buffers with every kernel that has no registers for them.
inline std::vector<int> chain_divisor_lengths(const std::vector<int>& widths) {
  std::vector<int> lengths;
  for (const int width : widths)
    for (int d = width - 2; d <= width + 1; ++d)
      if (d >= 1 && d <= bigdiv::max_digits) lengths.push_back(d);
  lengths.push_back(700);
  lengths.push_back(1000);
  std::sort(lengths.begin(), lengths.end());
  lengths.erase(std::unique(lengths.begin(), lengths.end()), lengths.end());
  return lengths;
}

// Divisors of d digits whose multiples carry through chains starting at
// every offset below 144 (as far as d allows): for each, one chain up to
// the top of the divisor and one that stops short of it.
inline std::vector<carry_divisor> carry_divisors(int d, digit_source& gen) {
  using namespace chains_detail;
  const auto& fractions = endless_fractions();
  std::vector<carry_divisor> out;
  for (int s = 0; s < offsets; ++s) {
    const std::string below = gen.from_pool(s, "01");
    // Up to the top: V fills the divisor above the low digits.
    const int top_k = d - s;
    if (top_k >= 3) {
      const auto [j, m] = fractions[static_cast<std::size_t>(s) % fractions.size()];
      out.push_back({ceil_fraction(j, m, top_k) + below, m, {s + 2, s + top_k - 1}});
    }
    // Short of the top: random digits, a 0, V, the low digits.
    const int k = run_length(s) + 2;
    const int above = d - s - k - 1;
    if (above >= 1) {
      const auto [j, m] = fractions[static_cast<std::size_t>(s + 7) % fractions.size()];
      out.push_back(
          {gen.random(above) + "0" + ceil_fraction(j, m, k) + below, m, {s + 2, s + k - 1}});
    }
  }
  return out;
}

// Divisors of d digits, each with a remainder whose trials borrow through
// chains starting at every offset below 144 (as far as d allows): for each,
// one chain up to the second digit from the top (the remainder's nines
// must stay below the divisor) and one that stops short of it.
inline std::vector<borrow_divisor> borrow_divisors(int d, digit_source& gen) {
  using namespace chains_detail;
  std::vector<borrow_divisor> out;
  for (int t = 0; t < offsets && t + 2 <= d - 1; ++t) {
    const std::string v =
        gen.random(d - t - 1) + "1" + std::string(static_cast<std::size_t>(t), '0');
    for (const int e : {d - 2, t + run_length(t)}) {
      if (e < t + 1 || e > d - 2) continue;
      out.push_back({v, std::string(static_cast<std::size_t>(e + 1), '9'), {t + 1, e}});
    }
  }
  return out;
}

// Divisions within the program's capacity whose multiples and trials run
// the chains of carry_divisors and borrow_divisors for d. For a chain of
// carries: the quotient 987654321 (as much of it as fits: every digit, so
// every multiple is made and every multiplier ends some step) and the
// quotient 9, each with the remainders 0, v - 1 and v / 2. For a chain of
// borrows: quotients of every digit 1 to 9, so that the trial with each
// multiplier borrows through the chain, and 987654321, with the chain's
// remainder.
inline std::vector<known_division> chain_divisions(int d, digit_source& gen) {
  using namespace chains_detail;
  std::vector<known_division> out;
  const auto add = [&out](const std::string& q, const std::string& v, const std::string& r,
                          chain run, const char* kind) {
    const std::string u = multiply_add(q, v, r);
    if (u.size() > static_cast<std::size_t>(bigdiv::max_digits)) return false;
    out.push_back({u, v, q, r, run, kind});
    return true;
  };
  // The longest start of 987654321 that fits with v.
  const auto every_digit = [&add](const std::string& v, const std::string& r, chain run,
                                  const char* kind) {
    for (std::string q = "987654321"; !q.empty(); q.pop_back())
      if (add(q, v, r, run, kind)) return;
  };
  for (const carry_divisor& c : carry_divisors(d, gen))
    for (const std::string& r : {std::string("0"), minus_one(c.divisor), half(c.divisor)}) {
      every_digit(c.divisor, r, c.run, "carries");
      add("9", c.divisor, r, c.run, "carries");
    }
  for (const borrow_divisor& b : borrow_divisors(d, gen)) {
    for (char q = '1'; q <= '9'; ++q)
      add(std::string(1, q), b.divisor, b.remainder, b.run, "borrows");
    every_digit(b.divisor, b.remainder, b.run, "borrows");
  }
  return out;
}

}  // namespace bigdiv_test

#endif  // BIGDIV_TESTS_CHAINS_H
