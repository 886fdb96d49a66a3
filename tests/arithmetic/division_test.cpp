// SPDX-License-Identifier: MIT
#include "arithmetic/division.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "support/digits.h"
#include "support/guarded.h"
#include "support/schoolbook.h"

namespace {

using bigdiv::max_digits;
using bigdiv_test::digit_source;
using bigdiv_test::guarded_buffer;
using bigdiv_test::less_than;
using bigdiv_test::multiply_add;

struct result {
  std::string quotient;
  std::string remainder;
};

// Divides in two guard-filled buffers of the program's capacity and checks
// that nothing was written past the longer of what each buffer held.
class Division : public ::testing::Test {
 protected:
  result divide(const std::string& u, const std::string& v) {
    guarded_buffer a, b;
    a.fill(u);
    b.fill(v);
    bigdiv::high_precise_division(a.data(), b.data());
    expect_untouched_after(a, u.size() + 1, "dividend");
    expect_untouched_after(b, v.size() + 1, "divisor");
    return {a.data(), b.data()};
  }

 private:
  static void expect_untouched_after(const guarded_buffer& buf, size_t from, const char* what) {
    const size_t at = buf.first_written_from(from);
    if (at != std::string::npos) ADD_FAILURE() << what << " buffer written at " << at;
  }
};

struct division_case {
  const char* dividend;
  const char* divisor;
  const char* quotient;
  const char* remainder;
};

void PrintTo(const division_case& c, std::ostream* os) { *os << c.dividend << " / " << c.divisor; }

class DivisionTable : public Division, public ::testing::WithParamInterface<division_case> {};

TEST_P(DivisionTable, QuotientAndRemainder) {
  const division_case& c = GetParam();
  const result r = divide(c.dividend, c.divisor);
  EXPECT_EQ(r.quotient, c.quotient) << c.dividend << " / " << c.divisor;
  EXPECT_EQ(r.remainder, c.remainder) << c.dividend << " % " << c.divisor;
}

INSTANTIATE_TEST_SUITE_P(
    ShortCuts, DivisionTable,
    ::testing::Values(
        // A zero divisor is tested first, so 0 / 0 lands there too.
        division_case{"000", "0", "0", "0"}, division_case{"0", "0", "0", "0"},
        division_case{"0012", "000", "12", "0"}, division_case{"5", "0", "5", "0"},
        // Zero dividend.
        division_case{"0", "5", "0", "0"}, division_case{"000", "007", "0", "0"},
        division_case{"0000", "1", "0", "0"},
        // Dividend smaller: by length alone, or by its digits.
        division_case{"42", "0100", "0", "42"}, division_case{"123", "124", "0", "123"},
        division_case{"0003", "007", "0", "3"}, division_case{"3", "7", "0", "3"}));

INSTANTIATE_TEST_SUITE_P(
    DigitLoop, DivisionTable,
    ::testing::Values(
        // Equal operands, zeros in front or not, go through the loop.
        division_case{"124", "124", "1", "0"}, division_case{"0124", "124", "1", "0"},
        division_case{"5", "05", "1", "0"}, division_case{"7", "7", "1", "0"},
        division_case{"99", "99", "1", "0"},
        // One step only; the last multiplier 9.
        division_case{"98", "12", "8", "2"}, division_case{"81", "9", "9", "0"},
        division_case{"19", "2", "9", "1"}, division_case{"899", "99", "9", "8"},
        // N-D+1 quotient digits, or N-D when the first one is 0.
        division_case{"125", "12", "10", "5"}, division_case{"100", "7", "14", "2"},
        // A window one digit longer than the divisor.
        division_case{"100", "12", "8", "4"},
        // Exact subtractions empty the window; zeros inside the quotient.
        division_case{"1001", "1", "1001", "0"}, division_case{"500", "5", "100", "0"},
        division_case{"3012", "3", "1004", "0"},
        division_case{"10000000001", "100000", "100000", "1"},
        division_case{"1000000", "1000", "1000", "0"},
        division_case{"123456789000000000123456789", "123456789", "1000000000000000001", "0"},
        // Making 9 * v as 8 * v + v carries through a whole word whose
        // digits sum to 9.
        division_case{"10000000000000008", "1111111111111112", "9", "0"},
        // Remainder one below the divisor.
        division_case{"999999", "1000", "999", "999"},
        division_case{"18446744073709551616", "4294967297", "4294967295", "1"}));

// Long operands with results known in closed form.

TEST_F(Division, AllNinesAtCapacity) {
  const std::string nines(max_digits, '9');
  result r = divide(nines, nines);
  EXPECT_EQ(r.quotient, "1");
  EXPECT_EQ(r.remainder, "0");
  r = divide(nines, "1");
  EXPECT_EQ(r.quotient, nines);
  EXPECT_EQ(r.remainder, "0");
  r = divide(nines, "9");
  EXPECT_EQ(r.quotient, std::string(max_digits, '1'));
  EXPECT_EQ(r.remainder, "0");
  r = divide(nines, "1" + std::string(max_digits - 1, '0'));  // / 10^(n-1)
  EXPECT_EQ(r.quotient, "9");
  EXPECT_EQ(r.remainder, std::string(max_digits - 1, '9'));
}

TEST_F(Division, PowerOfTenBySeven) {
  // 10^k / 7: the first k digits of 1/7 = 0.142857..., remainder 10^k mod 7.
  for (int k : {1, 2, 6, 7, 100, max_digits - 1}) {
    std::string q;
    const std::string period = "142857";
    for (int i = 0; i < k; ++i) q += period[static_cast<size_t>(i) % period.size()];
    q.erase(0, q.find_first_not_of('0'));
    if (q.empty()) q = "0";
    int rem = 1;
    for (int i = 0; i < k; ++i) rem = rem * 10 % 7;
    const result r = divide("1" + std::string(static_cast<size_t>(k), '0'), "7");
    EXPECT_EQ(r.quotient, q) << "k = " << k;
    EXPECT_EQ(r.remainder, std::to_string(rem)) << "k = " << k;
  }
}

TEST_F(Division, DifferenceOfSquares) {
  // 10^600 + 1 = (10^300 + 1)(10^300 - 1) + 2.
  const result r = divide("1" + std::string(599, '0') + "1", "1" + std::string(299, '0') + "1");
  EXPECT_EQ(r.quotient, std::string(300, '9'));
  EXPECT_EQ(r.remainder, "2");
}

TEST_F(Division, ZerosPaddedUpToCapacity) {
  const std::string zeros(max_digits - 3, '0');
  const result r = divide(zeros + "100", zeros + "007");
  EXPECT_EQ(r.quotient, "14");
  EXPECT_EQ(r.remainder, "2");
}

// Random operands that fit in 64 bits, with random zeros in front, checked
// against machine division.
TEST_F(Division, AgreesWithMachineDivision) {
  digit_source source(1215);
  auto pick = [&source]() -> uint64_t {
    const int digits = 1 + static_cast<int>(source.next() % 19);
    uint64_t bound = 1;
    for (int i = 0; i < digits; ++i) bound *= 10;
    return source.next() % bound;
  };
  auto with_zeros = [&source](uint64_t x) {
    return std::string(static_cast<size_t>(source.next() % 3), '0') + std::to_string(x);
  };
  for (int iter = 0; iter < 50000; ++iter) {
    const uint64_t u = pick();
    const uint64_t v = pick();
    const result r = divide(with_zeros(u), with_zeros(v));
    const uint64_t q = v == 0 ? u : u / v;
    const uint64_t rem = v == 0 ? 0 : u % v;
    ASSERT_EQ(r.quotient, std::to_string(q)) << u << " / " << v;
    ASSERT_EQ(r.remainder, std::to_string(rem)) << u << " % " << v;
  }
}

TEST_F(Division, LongOperandsSatisfyTheDivisionIdentity) {
  digit_source source(42);
  for (int iter = 0; iter < 300; ++iter) {
    const int n = source.length(1, max_digits);
    const int d = source.length(1, n);
    const std::string u = source.random(n);
    const std::string v = source.random(d);
    const result r = divide(u, v);
    ASSERT_TRUE(less_than(r.remainder, v)) << u << " % " << v;
    ASSERT_EQ(multiply_add(r.quotient, v, r.remainder), u) << u << " / " << v;
    ASSERT_TRUE(r.quotient == "0" || r.quotient[0] != '0');
    ASSERT_TRUE(r.remainder == "0" || r.remainder[0] != '0');
  }
}

}  // namespace
