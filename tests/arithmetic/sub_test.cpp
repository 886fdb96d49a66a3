// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <tuple>

#include "arithmetic/division.h"
#include "arithmetic/division_with_kernel.h"
#include "support/digits.h"
#include "support/guarded.h"
#include "support/kernels.h"

namespace {

using bigdiv_test::guarded_buffer;
using bigdiv_test::kernel_ptr;

// Holds a trial buffer and a divisor buffer, both full of guard bytes
// around their strings, and checks after a call of `sub` that the divisor
// buffer is back byte for byte and that the trial buffer changed only where
// it may. Every test runs once with each kernel (a kernel without a trial
// of its own on buffers lends the portable one).
class SubStep : public ::testing::Test {
 protected:
  std::string run(kernel_ptr kernel, const std::string& window, const std::string& divisor, int m) {
    trial_.fill(window, false);  // no terminator: sub writes it
    divisor_.fill(divisor);
    const guarded_buffer divisor_before = divisor_;

    const int len = static_cast<int>(window.size());
    bigdiv::sub(*kernel, trial_.data(), len, divisor_.data(), m, static_cast<int>(divisor.size()));

    EXPECT_TRUE(divisor_ == divisor_before) << "divisor buffer not restored";
    EXPECT_EQ(trial_[static_cast<size_t>(len)], '\0') << "no terminator after the result";
    const size_t at = trial_.first_written_from(window.size() + 1);
    if (at != std::string::npos) ADD_FAILURE() << "trial buffer written at " << at;
    return std::string(trial_.data(), window.size());
  }

  guarded_buffer trial_;
  guarded_buffer divisor_;
};

struct sub_case {
  const char* window;
  const char* divisor;
  int m;
  const char* expected;
};

void PrintTo(const sub_case& c, std::ostream* os) {
  *os << c.window << " - " << c.m << " * " << c.divisor;
}

class SubTable : public SubStep,
                 public ::testing::WithParamInterface<std::tuple<kernel_ptr, sub_case>> {};

TEST_P(SubTable, WindowMinusMultipleKeepsWindowLength) {
  const kernel_ptr kernel = std::get<0>(GetParam());
  const sub_case& c = std::get<1>(GetParam());
  SKIP_IF_UNSUPPORTED(kernel);
  EXPECT_EQ(run(kernel, c.window, c.divisor, c.m), c.expected)
      << c.window << " - " << c.m << " * " << c.divisor << " (" << kernel->name << ")";
}

INSTANTIATE_TEST_SUITE_P(
    Values, SubTable,
    ::testing::Combine(
        bigdiv_test::every_kernel(),
        ::testing::Values(
            // Window one digit longer: the divisor is padded and restored.
            sub_case{"30", "7", 4, "02"},
            // Equal lengths, no pad; the result keeps every leading zero.
            sub_case{"9", "3", 3, "0"}, sub_case{"10", "10", 1, "00"}, sub_case{"17", "9", 1, "08"},
            // The carry of 9 * 7 reaches the padded position.
            sub_case{"63", "7", 9, "00"}, sub_case{"89", "9", 9, "08"},
            sub_case{"899", "99", 9, "008"},
            // A borrow through several positions with a deficit of 10 (window
            // digit 0, product digit 9, borrow coming in) in the middle.
            sub_case{"100", "99", 1, "001"}, sub_case{"1000", "999", 1, "0001"},
            sub_case{"10000", "9999", 1, "00001"},
            // Every multiplier, each multiple exact.
            sub_case{"123456789", "123456789", 1, "000000000"},
            sub_case{"246913578", "123456789", 2, "000000000"},
            sub_case{"1111111101", "123456789", 9, "0000000000"},
            // Carries and borrows in every position.
            sub_case{"987654321", "123456789", 7, "123456798"},
            sub_case{"5000000000", "555555555", 9, "0000000005"},
            // Lengths around a word and a vector, with borrows running the
            // whole way: 10^k - (10^k - 1) and 10^k - 9 * (10^k - 1) / 9.
            sub_case{"100000000", "99999999", 1, "000000001"},
            sub_case{"1000000000000000000000000000000000", "999999999999999999999999999999999", 1,
                     "0000000000000000000000000000000001"},
            sub_case{"100000000000000000000000000000000", "11111111111111111111111111111111", 9,
                     "000000000000000000000000000000001"},
            sub_case{"10000000000000000000000000000000000000000000000000000000000000000",
                     "1111111111111111111111111111111111111111111111111111111111111111", 9,
                     "00000000000000000000000000000000000000000000000000000000000000001"})),
    [](const ::testing::TestParamInfo<SubTable::ParamType>& p) {
      return std::string(std::get<0>(p.param)->name) + "_" + std::to_string(p.index);
    });

class SubKernel : public SubStep, public ::testing::WithParamInterface<kernel_ptr> {
 protected:
  void SetUp() override { SKIP_IF_UNSUPPORTED(GetParam()); }
};

INSTANTIATE_TEST_SUITE_P(Kernels, SubKernel, bigdiv_test::every_kernel(), bigdiv_test::kernel_name);

TEST_P(SubKernel, LongBorrowChainAcrossHundredsOfDigits) {
  // 10^600 - 1 * (10^600 - 1): window "1000...0" against 600 nines.
  const std::string window = "1" + std::string(600, '0');
  const std::string divisor(600, '9');
  EXPECT_EQ(run(GetParam(), window, divisor, 1), std::string(600, '0') + "1");
}

TEST_P(SubKernel, FullCapacityWindow) {
  // The longest window the digit loop ever builds: max_digits digits against
  // a divisor one digit shorter, padded into the divisor's terminator place.
  const std::string divisor(bigdiv::max_digits - 1, '1');
  const std::string window(bigdiv::max_digits, '9');
  // 9 * 11...1 (n-1 ones) is n-1 nines, so 10^n - 1 minus it is 9 * 10^(n-1).
  EXPECT_EQ(run(GetParam(), window, divisor, 9), "9" + std::string(bigdiv::max_digits - 1, '0'));
}

// Random windows and divisors that meet the preconditions, checked against
// machine arithmetic.
TEST_P(SubKernel, AgreesWithMachineArithmetic) {
  bigdiv_test::digit_source source(20261215);
  for (int iter = 0; iter < 20000; ++iter) {
    const int d = 1 + static_cast<int>(source.next() % 17);
    uint64_t lo = 1;
    for (int i = 1; i < d; ++i) lo *= 10;
    const uint64_t v = lo + source.next() % (9 * lo);  // exactly d digits
    const int m = 1 + static_cast<int>(source.next() % 9);
    // A window of d or d+1 digits with value >= m*v.
    const bool longer = source.next() % 2 == 0;
    const uint64_t top = longer ? 100 * lo : 10 * lo;  // exclusive bound
    const uint64_t mv = static_cast<uint64_t>(m) * v;
    if (mv >= top) continue;
    const uint64_t w = mv + source.next() % (top - mv);
    std::string ws = std::to_string(w);
    const size_t len = static_cast<size_t>(longer ? d + 1 : d);
    ws.insert(0, len - ws.size(), '0');
    std::string expected = std::to_string(w - mv);
    expected.insert(0, len - expected.size(), '0');
    ASSERT_EQ(run(GetParam(), ws, std::to_string(v), m), expected)
        << ws << " - " << m << " * " << v;
  }
}

}  // namespace
