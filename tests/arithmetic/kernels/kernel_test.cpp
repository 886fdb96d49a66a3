// SPDX-License-Identifier: MIT
// The kernels on their own: each trial on buffers against the portable
// one and against GMP, on every length a trial can have, in buffers of
// exactly the length it may touch; each register loop against GMP; and
// the choice of kernel against what the processor reports.
#include <gtest/gtest.h>

#if defined(__x86_64__)
#include <cpuid.h>
#endif

#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "arithmetic/digit_loop.h"
#include "arithmetic/kernels/choice.h"
#include "arithmetic/this_run.h"
#include "support/chains.h"
#include "support/digits.h"
#include "support/head_ties.h"
#include "support/kernels.h"
#include "support/limb_edges.h"
#include "support/oracle.h"
#include "support/schoolbook.h"

namespace {

using bigdiv::max_digits;
using bigdiv_test::big;
using bigdiv_test::kernel_ptr;
using bigdiv_test::zeros_before;

// One trial: window - m * divisor, both len digits.
struct trial_input {
  std::string window;
  std::string divisor;
  int m;
};

// What a kernel returns: the result, and whether it ordered below the
// divisor.
struct trial_output {
  std::string result;
  bool below;
  bool operator==(const trial_output& o) const { return result == o.result && below == o.below; }
};

// Runs a kernel on window - m * divisor in exact-size heap buffers (len
// bytes each, so that a read or write beyond them meets the address
// sanitizer). The multiple is GMP's, so the kernel alone is under test. It
// runs twice, writing into a buffer of its own and over the window itself,
// and both must give the same.
trial_output run_kernel(kernel_ptr kernel, const trial_input& t) {
  const size_t len = t.window.size();
  big product(t.divisor);
  mpz_mul_ui(product.get(), product.get(), static_cast<unsigned long>(t.m));
  const auto buffer = [len](const std::string& s) {
    std::unique_ptr<unsigned char[]> b(new unsigned char[len]);
    for (size_t i = 0; i < len; ++i) b[i] = static_cast<unsigned char>(s[len - 1 - i] - '0');
    return b;
  };
  const auto as_string = [len](const unsigned char* b) {
    std::string s(len, '?');
    for (size_t i = 0; i < len; ++i) s[len - 1 - i] = static_cast<char>('0' + b[i]);
    return s;
  };
  const std::string multiple_digits = zeros_before(product.str(), len);
  const auto window = buffer(t.window), result = buffer(t.window);
  const auto multiple = buffer(multiple_digits), divisor = buffer(t.divisor);
  const int n = static_cast<int>(len);
  const bigdiv::trial_fn trial = bigdiv::trial_for(*kernel);
  const bool below = trial(result.get(), window.get(), multiple.get(), divisor.get(), n);
  EXPECT_EQ(as_string(window.get()), t.window) << "the kernel wrote to the window";
  const bool below_in_place = trial(window.get(), window.get(), multiple.get(), divisor.get(), n);
  EXPECT_EQ(as_string(multiple.get()), multiple_digits) << "the kernel wrote to the multiple";
  EXPECT_EQ(as_string(divisor.get()), t.divisor) << "the kernel wrote to the divisor";
  trial_output got{as_string(result.get()), below};
  EXPECT_EQ(as_string(window.get()), got.result) << "in place, the result differs";
  EXPECT_EQ(below_in_place, below) << "in place, the order differs";
  return got;
}

// What the result must be, from GMP, and its order against the divisor.
trial_output expected(const trial_input& t) {
  big w(t.window), v(t.divisor), r;
  mpz_mul_ui(r.get(), v.get(), static_cast<unsigned long>(t.m));
  mpz_sub(r.get(), w.get(), r.get());
  return {zeros_before(r.str(), t.window.size()), mpz_cmp(r.get(), v.get()) < 0};
}

// Trials of chosen shapes, all meeting the kernels' preconditions: a
// divisor (with a '0' in front half the time, as when the digit loop pads
// it), a multiplier, and a window m * divisor + rest below 10^len.
class trials {
 public:
  explicit trials(uint64_t seed) : source_(seed) {}

  trial_input make(int len, int shape) {
    const bool padded = len > 1 && source_.next() % 2 == 0;
    const int d = padded ? len - 1 : len;
    std::string v;
    switch (shape % 5) {
      case 0:
        v = digits(d, "0123456789");
        break;
      case 1:
        v = std::string(static_cast<size_t>(d), '9');
        break;
      case 2:
        v = digits(d, "0099");
        break;  // long runs of equal digits
      case 3:
        v = std::string(static_cast<size_t>(d), static_cast<char>('1' + source_.next() % 9));
        break;
      default:
        v = "1" + std::string(static_cast<size_t>(d - 1), '0');
    }
    if (v[0] == '0') v[0] = '1';
    const int m = 1 + static_cast<int>(source_.next() % 9);
    big product(v), limit("1" + std::string(static_cast<size_t>(len), '0'));
    mpz_mul_ui(product.get(), product.get(), static_cast<unsigned long>(m));
    if (mpz_cmp(product.get(), limit.get()) >= 0) return make(len, shape + 1);
    // The rest: nothing (every trial digit cancels), one, a power of ten,
    // anything up to the limit, or next to the divisor (v - 1, v, v + 1,
    // v +- a power of ten), so that the result orders against v only in
    // its lowest digit or from a word or vector edge up.
    big room;
    mpz_sub(room.get(), limit.get(), product.get());
    big rest;
    const auto power_of_ten = [this, len]() {
      return "1" +
             std::string(static_cast<size_t>(source_.next() % static_cast<unsigned>(len)), '0');
    };
    switch (shape % 6) {
      case 0:
        break;
      case 1:
        mpz_set_ui(rest.get(), 1);
        break;
      case 2:
        mpz_set_str(rest.get(), power_of_ten().c_str(), 10);
        break;
      case 3:
        mpz_set_str(rest.get(), digits(len, "0123456789").c_str(), 10);
        break;
      case 4:
        mpz_set_str(rest.get(), v.c_str(), 10);
        mpz_add_ui(rest.get(), rest.get(), static_cast<unsigned long>(source_.next() % 3));
        mpz_sub_ui(rest.get(), rest.get(), 1);
        break;
      default: {
        mpz_set_str(rest.get(), v.c_str(), 10);
        const big step(power_of_ten());
        if (source_.next() % 2 == 0)
          mpz_add(rest.get(), rest.get(), step.get());
        else if (mpz_cmp(rest.get(), step.get()) > 0)
          mpz_sub(rest.get(), rest.get(), step.get());
      }
    }
    mpz_mod(rest.get(), rest.get(), room.get());
    big w;
    mpz_add(w.get(), product.get(), rest.get());
    return {zeros_before(w.str(), static_cast<size_t>(len)),
            zeros_before(v, static_cast<size_t>(len)), m};
  }

 private:
  std::string digits(int n, const char* pool) { return source_.from_pool(n, pool); }
  bigdiv_test::digit_source source_;
};

std::string describe(const trial_output& o) {
  return o.result + (o.below ? " (below the divisor)" : " (not below the divisor)");
}

::testing::AssertionResult same_as_portable_and_gmp(kernel_ptr kernel, const trial_input& t) {
  const trial_output got = run_kernel(kernel, t);
  const trial_output reference = run_kernel(&bigdiv::portable_kernel, t);
  const trial_output want = expected(t);
  if (got == want && reference == want) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << kernel->name << ", " << t.window.size() << " digits, m = " << t.m << "\n  window   "
         << t.window << "\n  divisor  " << t.divisor << "\n  result   " << describe(got)
         << "\n  portable " << describe(reference) << "\n  expected " << describe(want);
}

class Kernel : public ::testing::TestWithParam<kernel_ptr> {
 protected:
  void SetUp() override { SKIP_IF_UNSUPPORTED(GetParam()); }
};

INSTANTIATE_TEST_SUITE_P(Kernels, Kernel, bigdiv_test::every_kernel(), bigdiv_test::kernel_name);

// The trials on buffers, of the kernels that have one.
class KernelTrial : public Kernel {};

INSTANTIATE_TEST_SUITE_P(Kernels, KernelTrial, bigdiv_test::kernels_with_trials(),
                         bigdiv_test::kernel_name);

TEST_P(KernelTrial, EveryLengthAgreesWithPortableAndGmp) {
  trials gen(20261215);
  for (int len = 1; len <= max_digits; ++len)
    for (int shape = 0; shape < 20; ++shape)
      ASSERT_TRUE(same_as_portable_and_gmp(GetParam(), gen.make(len, shape)));
}

// Lengths at the edges of a word (8), of a 256-bit vector (32) and of a
// 512-bit vector (64), and one more, as a window one digit longer than its
// divisor has; every multiplier and shape at each.
TEST_P(KernelTrial, WordAndVectorBoundaries) {
  trials gen(42);
  for (const int edge : {7,  8,  9,  15,  16,  17,  31,  32,  33,  63,   64,  65,
                         95, 96, 97, 127, 128, 129, 191, 192, 193, 1022, 1023})
    for (const int len : {edge, edge + 1}) {
      if (len > max_digits) continue;
      for (int shape = 0; shape < 40; ++shape)
        ASSERT_TRUE(same_as_portable_and_gmp(GetParam(), gen.make(len, shape)));
    }
}

// A borrow that runs the whole length, through every vector: 10^(len-1)
// minus a divisor of nines (each digit a deficit of 10 with the borrow),
// and a window that matches m * divisor everywhere but the lowest digit.
TEST_P(KernelTrial, BorrowChainsThroughWholeVectors) {
  for (const int len : {9, 33, 65, 100, 129, 500, 1023}) {
    const std::string top = "1" + std::string(static_cast<size_t>(len - 1), '0');
    const std::string nines = "0" + std::string(static_cast<size_t>(len - 1), '9');
    ASSERT_TRUE(same_as_portable_and_gmp(GetParam(), {top, nines, 1}));
    const std::string ones = "0" + std::string(static_cast<size_t>(len - 1), '1');
    ASSERT_TRUE(same_as_portable_and_gmp(GetParam(), {top, ones, 9}));
    for (int m = 1; m <= 9; ++m) {
      // m * 0555...5 + 1, and m * 0555...5 exactly: the tens chain and the
      // units chain each meet long runs of equal digits.
      const std::string fives = "0" + std::string(static_cast<size_t>(len - 1), '5');
      big w(fives);
      mpz_mul_ui(w.get(), w.get(), static_cast<unsigned long>(m));
      const std::string exact = zeros_before(w.str(), static_cast<size_t>(len));
      ASSERT_TRUE(same_as_portable_and_gmp(GetParam(), {exact, fives, m}));
      mpz_add_ui(w.get(), w.get(), 1);
      ASSERT_TRUE(same_as_portable_and_gmp(
          GetParam(), {zeros_before(w.str(), static_cast<size_t>(len)), fives, m}));
    }
  }
}

// Borrows through chains that start and end at every offset of a word and
// a vector, for every multiplier, at the lengths where a trial's words and
// vectors fill up (8 digits a word, 32 or 64 a vector, then multiples of
// them): the window m * v + r matches m * v digit for digit all along the
// chain, and a borrow comes into its bottom.
TEST_P(KernelTrial, BorrowChainsAtEveryOffset) {
  bigdiv_test::digit_source gen(20261217);
  for (const int d : bigdiv_test::chain_divisor_lengths({8, 16, 32, 64, 128, 256, 512}))
    for (const bigdiv_test::borrow_divisor& b : bigdiv_test::borrow_divisors(d, gen))
      for (int m = 1; m <= 9; ++m) {
        const std::string w = bigdiv_test::multiply_add(std::to_string(m), b.divisor, b.remainder);
        SCOPED_TRACE("borrows from digit " + std::to_string(b.run.start) + " to " +
                     std::to_string(b.run.end));
        ASSERT_TRUE(
            same_as_portable_and_gmp(GetParam(), {w, zeros_before(b.divisor, w.size()), m}));
      }
}

// One of a kernel's register loops on its own: the quotient's digits
// (leading zeros and all) and the remainder's, from dividend and divisor
// buffers of exactly their lengths, so that a read or write beyond them
// meets the address sanitizer.
bigdiv_test::quotient_remainder run_loop(const bigdiv::window_loop& loop, const std::string& u,
                                         const std::string& v) {
  const std::unique_ptr<char[]> dividend(new char[u.size()]);
  const std::unique_ptr<char[]> divisor(new char[v.size()]);
  u.copy(dividend.get(), u.size());
  v.copy(divisor.get(), v.size());
  const int n = static_cast<int>(u.size()), d = static_cast<int>(v.size());
  const int len = loop.run(dividend.get(), n, divisor.get(), d);
  return {std::string(dividend.get(), static_cast<size_t>(n - d + 1)),
          len == 0 ? "0" : std::string(divisor.get(), static_cast<size_t>(len))};
}

// Each register loop of a kernel, called directly, on divisors at both
// edges of the lengths it takes (the first and the last, and one in from
// each): multiples that carry and trials that borrow through chains
// starting and ending at every offset of a word, a limb and a vector,
// quotients of every digit, limbs on the edges of splitting them by a
// power of ten (support/limb_edges.h), and steps whose trials tie with
// the divisor in their top digits (support/head_ties.h), against GMP.
TEST_P(Kernel, RegisterLoopsAgainstGmp) {
  bigdiv_test::digit_source gen(20261218);
  // Each loop from the shortest divisor the kernel's table gives it.
  const bigdiv::loop_table table = bigdiv::loops_for(*GetParam());
  for (int i = 0; i < GetParam()->register_loop_count; ++i) {
    const bigdiv::window_loop& loop = GetParam()->register_loops[i];
    int shortest = 1;
    while (shortest < max_digits && table[static_cast<size_t>(shortest)] != &loop) ++shortest;
    ASSERT_EQ(table[static_cast<size_t>(shortest)], &loop) << "no divisor reaches the loop";
    const int longest = std::min(loop.longest_divisor, max_digits);
    for (const int d : {shortest, shortest + 1, longest - 1, longest}) {
      if (d < 1) continue;
      std::vector<bigdiv_test::known_division> cases = bigdiv_test::chain_divisions(d, gen);
      for (const bigdiv_test::known_division& k : bigdiv_test::limb_edge_divisions(d, gen))
        cases.push_back(k);
      for (const bigdiv_test::known_division& k : bigdiv_test::head_tie_divisions(d, gen))
        cases.push_back(k);
      for (const bigdiv_test::known_division& k : cases) {
        const bigdiv_test::quotient_remainder got = run_loop(loop, k.dividend, k.divisor);
        const bigdiv_test::quotient_remainder want = bigdiv_test::gmp_divide(k.dividend, k.divisor);
        ASSERT_TRUE(got.quotient == zeros_before(want.quotient, got.quotient.size()) &&
                    got.remainder == want.remainder)
            << GetParam()->name << " loop for divisors up to " << loop.longest_divisor
            << " digits, " << k.kind << " from digit " << k.run.start << " to " << k.run.end
            << "\n  dividend  " << k.dividend << "\n  divisor   " << k.divisor << "\n  quotient  "
            << got.quotient << "\n  expected  " << want.quotient << "\n  remainder "
            << got.remainder << "\n  expected  " << want.remainder;
      }
    }
  }
}

// Pairs that once found faults no other deterministic test met (the saved
// fuzz inputs did): the limbs' sum losing the carry through a limb of
// 10^9 - 1 (a quotient digit of 4 for 3, at 64 digits and, with AVX2's
// eight limbs a vector, at 32), and a head difference one below the
// divisor's head not taken as below (2 for 1). Every register loop of the
// kernel divides them, whatever the length its table gives it, and so does
// the whole division.
TEST_P(Kernel, RegisterLoopsOnPairsThatFoundFaults) {
  SKIP_IF_UNSUPPORTED(GetParam());
  const std::pair<const char*, const char*> pairs[] = {
      {"4031076610000000000338756713202250197193900005732541479034548569",
       "1007769153333333333446252237734083399064633335244180493011516190"},
      {"81285165263210000000004994411500", "20321291315803333333334998137167"},
      {"3290521398130700737887227976740606790671834526685607508851572129",
       "1645260703476468186530301509922175312215806041076408774985193145"}};
  for (const auto& [u, v] : pairs) {
    const std::string dividend = u, divisor = v;
    if (dividend.size() < divisor.size()) continue;
    const bigdiv_test::quotient_remainder want = bigdiv_test::gmp_divide(dividend, divisor);
    EXPECT_EQ(bigdiv_test::bigdiv_divide(dividend, divisor, GetParam()), want) << u << " / " << v;
    for (int i = 0; i < GetParam()->register_loop_count; ++i) {
      const bigdiv::window_loop& loop = GetParam()->register_loops[i];
      if (static_cast<int>(divisor.size()) > loop.longest_divisor) continue;
      const bigdiv_test::quotient_remainder got = run_loop(loop, dividend, divisor);
      EXPECT_TRUE(got.quotient == zeros_before(want.quotient, got.quotient.size()) &&
                  got.remainder == want.remainder)
          << GetParam()->name << " loop for divisors up to " << loop.longest_divisor
          << " digits: " << u << " / " << v << " gives " << got.quotient << " remainder "
          << got.remainder;
    }
  }
}

// What the processor says it has, asked directly: the CPUID feature bits,
// and the register state that the operating system saves (XCR0), without
// which the instructions fault.
struct processor {
  bool avx2 = false;
  bool avx512 = false;  // F, DQ and BW

  processor() {
#if defined(__x86_64__)
    unsigned a, b, c, d;
    if (!__get_cpuid(1, &a, &b, &c, &d)) return;
    const bool osxsave = (c & (1u << 27)) != 0;
    const bool avx = (c & (1u << 28)) != 0;
    if (!osxsave || !avx) return;
    unsigned xcr0_low, xcr0_high;
    __asm__("xgetbv" : "=a"(xcr0_low), "=d"(xcr0_high) : "c"(0));
    const bool ymm_saved = (xcr0_low & 0x6) == 0x6;
    const bool zmm_saved = (xcr0_low & 0xE6) == 0xE6;
    if (!__get_cpuid_count(7, 0, &a, &b, &c, &d)) return;
    avx2 = ymm_saved && (b & (1u << 5)) != 0;
    avx512 = zmm_saved && (b & (1u << 16)) != 0 && (b & (1u << 17)) != 0 && (b & (1u << 30)) != 0;
#endif
  }

  bool runs(const std::string& kernel) const {
    if (kernel == "portable") return true;
#if defined(__aarch64__)
    if (kernel == "neon") return true;  // AdvSIMD is part of every 64-bit ARM processor
#endif
    if (kernel == "avx2") return avx2;
    if (kernel == "avx512") return avx512;
    ADD_FAILURE() << "no feature bits known for the kernel " << kernel;
    return false;
  }
};

TEST(KernelChoice, EveryKernelKnowsWhetherTheProcessorRunsIt) {
  const processor cpu;
  for (const kernel_ptr k : bigdiv::built_kernels)
    EXPECT_EQ(k->supported(), cpu.runs(k->name)) << k->name;
}

TEST(KernelChoice, FastestIsTheWidestTheProcessorRuns) {
  const processor cpu;
  const bigdiv::kernel& chosen = bigdiv::fastest_kernel();
  ASSERT_TRUE(cpu.runs(chosen.name)) << "chose " << chosen.name << ", which this processor lacks";
  // built_kernels goes by increasing width: nothing after the chosen one
  // may run here.
  bool after = false;
  for (const kernel_ptr k : bigdiv::built_kernels) {
    if (after) {
      EXPECT_FALSE(cpu.runs(k->name)) << "chose " << chosen.name << " over " << k->name;
    }
    if (k == &chosen) after = true;
  }
  EXPECT_TRUE(after) << chosen.name << " is not among the built kernels";
  std::printf("trial kernel on this processor: %s\n", chosen.name);
}

}  // namespace
