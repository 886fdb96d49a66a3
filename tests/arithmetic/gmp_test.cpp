// SPDX-License-Identifier: MIT
// Differential tests: bigdiv against GMP on many operands, in process and
// through the built program. Seeded; set BIGDIV_SEED to vary the operands.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "arithmetic/division.h"
#include "support/chains.h"
#include "support/digits.h"
#include "support/head_ties.h"
#include "support/kernels.h"
#include "support/limb_edges.h"
#include "support/oracle.h"
#include "support/process.h"
#include "support/records.h"
#include "support/schoolbook.h"

namespace {

using bigdiv::max_digits;
using namespace bigdiv_test;

std::uint64_t seed() { return bigdiv_test::seed_or(20261215); }

using bigdiv_test::digit_source;

std::string nines(int n) { return std::string(static_cast<size_t>(n), '9'); }
std::string ones(int n) { return std::string(static_cast<size_t>(n), '1'); }
std::string power_of_ten(int k) { return "1" + std::string(static_cast<size_t>(k), '0'); }

// q * v + r, through GMP.
std::string multiply_add(const std::string& q, const std::string& v, const std::string& r) {
  big a(q), b(v), c(r), out;
  mpz_mul(out.get(), a.get(), b.get());
  mpz_add(out.get(), out.get(), c.get());
  return out.str();
}
std::string minus_one(const std::string& v) {
  big a(v);
  mpz_sub_ui(a.get(), a.get(), 1);
  return a.str();
}

::testing::AssertionResult divides_like_gmp(const std::string& u, const std::string& v,
                                            kernel_ptr kernel) {
  const quotient_remainder got = bigdiv_divide(u, v, kernel);
  const quotient_remainder want = gmp_divide(u, v);
  if (got == want) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "\n  dividend  " << u << "\n  divisor   " << v << "\n  quotient  " << got.quotient
         << "\n  expected  " << want.quotient << "\n  remainder " << got.remainder
         << "\n  expected  " << want.remainder << "\n  (" << kernel->name << " kernel, seed "
         << seed() << ")";
}

// Every differential test runs once with each kernel.
class AgainstGmp : public ::testing::TestWithParam<kernel_ptr> {
 protected:
  void SetUp() override { SKIP_IF_UNSUPPORTED(GetParam()); }

  ::testing::AssertionResult divides_like_gmp(const std::string& u, const std::string& v) {
    return ::divides_like_gmp(u, v, GetParam());
  }
};

INSTANTIATE_TEST_SUITE_P(Kernels, AgainstGmp, every_kernel(), kernel_name);

TEST_P(AgainstGmp, EveryDividendLength) {
  digit_source gen(seed());
  for (int n = 1; n <= max_digits; ++n) {
    const std::string u = gen.random(n);
    ASSERT_TRUE(divides_like_gmp(u, gen.random(gen.length(1, n))));
    ASSERT_TRUE(divides_like_gmp(u, gen.random(gen.length(1, max_digits))));
    ASSERT_TRUE(divides_like_gmp(gen.lumpy(n), gen.lumpy(gen.length(1, n))));
  }
}

TEST_P(AgainstGmp, EveryDivisorLength) {
  digit_source gen(seed() + 1);
  for (int d = 1; d <= max_digits; ++d) {
    const std::string v = gen.random(d);
    ASSERT_TRUE(divides_like_gmp(gen.random(gen.length(d, max_digits)), v));
    ASSERT_TRUE(divides_like_gmp(gen.lumpy(gen.length(d, max_digits)), gen.lumpy(d)));
  }
}

// Shapes that break naive long division: quotient digits of 9 and 0,
// remainders at both ends of their range, borrows that run far.
TEST_P(AgainstGmp, StructuredOperands) {
  digit_source gen(seed() + 2);
  const std::vector<int> lengths = {1,  2,   3,   9,   10,   11,   63,        64,
                                    65, 200, 511, 512, 1000, 1022, max_digits};
  for (const int n : lengths) {
    for (const int d : lengths) {
      if (d > n + 1) continue;
      SCOPED_TRACE("lengths " + std::to_string(n) + " / " + std::to_string(d));
      ASSERT_TRUE(divides_like_gmp(nines(n), nines(d)));
      ASSERT_TRUE(divides_like_gmp(nines(n), ones(d)));
      ASSERT_TRUE(divides_like_gmp(ones(n), ones(d)));
      ASSERT_TRUE(divides_like_gmp(ones(n), nines(d)));
      if (n < max_digits) {
        ASSERT_TRUE(divides_like_gmp(power_of_ten(n), nines(d)));
        ASSERT_TRUE(divides_like_gmp(power_of_ten(n), ones(d)));
        ASSERT_TRUE(divides_like_gmp(nines(n), power_of_ten(d - 1)));
        ASSERT_TRUE(divides_like_gmp(power_of_ten(n), gen.random(d)));
        ASSERT_TRUE(divides_like_gmp(minus_one(power_of_ten(n)), gen.random(d)));
      }
      // 10^k + 1 and 5 * 10^k as divisors; a divisor 1 followed by zeros
      // and nines makes every trial digit the largest possible.
      if (d >= 2) {
        const std::string sparse = "1" + std::string(static_cast<size_t>(d - 2), '0') + "1";
        ASSERT_TRUE(divides_like_gmp(gen.random(n), sparse));
        ASSERT_TRUE(
            divides_like_gmp(gen.random(n), "5" + std::string(static_cast<size_t>(d - 1), '0')));
        ASSERT_TRUE(divides_like_gmp(nines(n), "1" + nines(d - 1)));
      }
    }
  }
}

// Divisors whose windows (at most one digit longer) are exactly as wide as
// each way the kernel's table holds them (one to six binary words, which
// straddle 2^64, 2^128 and so on there, every vector loop of limbs the
// kernel has, words in memory) and one digit either side, so that each
// way meets the next at its edge:
// quotient digits of 9 and 0, remainders of 0 and v - 1, borrows through
// the whole window.
TEST_P(AgainstGmp, RegisterWindowEdges) {
  digit_source gen(seed() + 5);
  for (const int width : window_widths(*GetParam()))
    for (const int d : {width - 2, width - 1, width}) {
      if (d > max_digits) continue;
      const std::string v = gen.random(d);
      for (const int n : {d, d + 1, 2 * d, 3 * d + 7, 200, max_digits}) {
        if (n < d || n > max_digits) continue;
        SCOPED_TRACE("lengths " + std::to_string(n) + " / " + std::to_string(d));
        ASSERT_TRUE(divides_like_gmp(gen.random(n), v));
        ASSERT_TRUE(divides_like_gmp(nines(n), nines(d)));
        ASSERT_TRUE(divides_like_gmp(nines(n), ones(d)));
        ASSERT_TRUE(divides_like_gmp(nines(n), "1" + nines(d - 1)));
        ASSERT_TRUE(divides_like_gmp(gen.lumpy(n), gen.lumpy(d)));
        if (n < max_digits) {
          ASSERT_TRUE(divides_like_gmp(power_of_ten(n), nines(d)));
        }
        const int k = n - d + 1;
        for (const std::string& r : {std::string("0"), minus_one(v)}) {
          const std::string all_nines = multiply_add(nines(k), v, r);
          if (all_nines.size() <= static_cast<size_t>(max_digits)) {
            ASSERT_TRUE(divides_like_gmp(all_nines, v));
          }
          const std::string sparse =
              multiply_add("1" + std::string(static_cast<size_t>(k), '0'), v, r);
          if (sparse.size() <= static_cast<size_t>(max_digits)) {
            ASSERT_TRUE(divides_like_gmp(sparse, v));
          }
        }
      }
    }
}

// Multiples that carry and trials that borrow through chains starting and
// ending at every offset of a word and a vector, for divisors at the edge
// of every window width: each way of holding the window (words, each
// kernel's vector registers, buffers) meets them.
TEST_P(AgainstGmp, CarryAndBorrowChains) {
  digit_source gen(seed() + 7);
  for (const int d : chain_divisor_lengths(window_widths(*GetParam())))
    for (const known_division& k : chain_divisions(d, gen)) {
      SCOPED_TRACE(std::string(k.kind) + " from digit " + std::to_string(k.run.start) + " to " +
                   std::to_string(k.run.end));
      ASSERT_TRUE(divides_like_gmp(k.dividend, k.divisor));
    }
}

// Windows and remainders with limbs of nine digits that sit exactly on or
// beside a multiple of 10^8, at every limb position and shift, for divisors at the
// edge of every window width: the limb windows split such limbs exactly.
TEST_P(AgainstGmp, LimbsOnPowersOfTen) {
  digit_source gen(seed() + 8);
  for (const int d : chain_divisor_lengths(window_widths(*GetParam())))
    for (const known_division& k : limb_edge_divisions(d, gen)) {
      SCOPED_TRACE(std::string(k.kind) + " at digits " + std::to_string(k.run.start) + " to " +
                   std::to_string(k.run.end));
      ASSERT_TRUE(divides_like_gmp(k.dividend, k.divisor));
      ASSERT_EQ(gmp_divide(k.dividend, k.divisor).remainder, k.remainder);
    }
}

// Steps whose trials tie with the divisor in their top digits, at every
// shift of the window, for divisors at the edge of every window width:
// the whole difference decides them.
TEST_P(AgainstGmp, HeadsThatTie) {
  digit_source gen(seed() + 9);
  for (const int d : chain_divisor_lengths(window_widths(*GetParam())))
    for (const known_division& k : head_tie_divisions(d, gen)) {
      SCOPED_TRACE(k.kind);
      const quotient_remainder got = gmp_divide(k.dividend, k.divisor);
      ASSERT_EQ(got.quotient, k.quotient);
      ASSERT_EQ(got.remainder, k.remainder);
      ASSERT_TRUE(divides_like_gmp(k.dividend, k.divisor));
    }
}

TEST_P(AgainstGmp, KnownQuotientAndRemainder) {
  digit_source gen(seed() + 3);
  for (int iter = 0; iter < 600; ++iter) {
    const int d = gen.length(1, max_digits - 1);
    const std::string v = iter % 3 == 0 ? gen.lumpy(d) : gen.random(d);
    // Room for the quotient so that q * v + r stays within capacity.
    const int room = max_digits - d;
    const int k = gen.length(1, room < 1 ? 1 : room);
    std::string q;
    switch (iter % 4) {
      case 0:
        q = gen.random(k);
        break;
      case 1:
        q = nines(k);
        break;
      case 2:
        q = k >= 2 ? "1" + std::string(static_cast<size_t>(k - 2), '0') + "1" : "1";
        break;
      default: {  // long runs of zeros inside the quotient
        q = gen.random(k);
        for (size_t i = q.size() / 4; i < 3 * q.size() / 4; ++i) q[i] = '0';
      }
    }
    for (const std::string& r : {std::string("0"), std::string("1"), minus_one(v)}) {
      if (v == "1" && r == "1") continue;
      const std::string u = multiply_add(q, v, r);
      if (u.size() > static_cast<size_t>(max_digits)) continue;
      ASSERT_TRUE(divides_like_gmp(u, v));
      const quotient_remainder got = bigdiv_divide(u, v, GetParam());
      ASSERT_EQ(got.quotient, gmp_divide(q, "1").quotient) << u << " / " << v;
    }
  }
}

TEST_P(AgainstGmp, DivisorOneEqualOperandsAndZerosToCapacity) {
  digit_source gen(seed() + 4);
  for (int n = 1; n <= max_digits; n += 17) {
    const std::string u = gen.random(n);
    ASSERT_TRUE(divides_like_gmp(u, "1"));
    ASSERT_TRUE(divides_like_gmp(u, u));
    ASSERT_TRUE(divides_like_gmp(zeros_before(u, max_digits), u));
    const std::string v = gen.random(gen.length(1, n));
    ASSERT_TRUE(divides_like_gmp(zeros_before(u, max_digits), zeros_before(v, max_digits)));
    ASSERT_TRUE(divides_like_gmp(u, zeros_before("0", max_digits)));
    ASSERT_TRUE(divides_like_gmp(zeros_before("0", max_digits), v));
  }
}

// A large input through the real program, output compared byte for byte
// with records built from GMP's results.
TEST(ProgramAgainstGmp, OutputByteForByte) {
  digit_source gen(seed() + 5);
  std::string input, expected;
  const char* const separators[] = {" ", "\n", "\t", "\r\n", "  \n\n", "\v", "\f"};
  for (int i = 0; i < 4000; ++i) {
    const int n = i % 10 == 0 ? gen.length(1, max_digits) : gen.length(1, 40);
    const std::string u = gen.random(n);
    const std::string v = gen.random(gen.length(1, n));
    const std::string pad = i % 7 == 0 ? "000" : "";
    input.append(pad).append(u).append(separators[i % 7]);
    input.append(pad).append(v).append(separators[(i / 7) % 7]);
    const quotient_remainder want = gmp_divide(u, v);
    expected += record(want.quotient, want.remainder);
  }
  const outcome o = run_program(input);
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.err, "");
  ASSERT_EQ(o.out.size(), expected.size());
  EXPECT_TRUE(o.out == expected) << "output differs from GMP's records";
}

// Every pair of lengths, one random pair each. Minutes long, so not in the
// default run: ctest -L long runs it.
class AgainstGmpSweep : public AgainstGmp {};
INSTANTIATE_TEST_SUITE_P(Kernels, AgainstGmpSweep, every_kernel(), kernel_name);

TEST_P(AgainstGmpSweep, DISABLED_AllLengthPairs) {
  digit_source gen(seed() + 6);
  for (int n = 1; n <= max_digits; ++n)
    for (int d = 1; d <= max_digits; ++d)
      ASSERT_TRUE(divides_like_gmp(gen.random(n), gen.random(d)));
}

}  // namespace
