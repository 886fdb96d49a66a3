// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>

#include "arithmetic/division.h"

namespace {

int sign(int x) { return (x > 0) - (x < 0); }

// Compares two whole strings, each placed in the middle of a buffer whose
// other bytes are digits that would change the answer if they were read.
int compare_whole(const std::string& a, const std::string& b) {
  const std::string pad = "9999";
  const std::string ba = pad + a + pad;
  const std::string bb = pad + b + pad;
  const int af = static_cast<int>(pad.size());
  const int bf = static_cast<int>(pad.size());
  return bigdiv::compare(ba.data(), af, af + static_cast<int>(a.size()) - 1, bb.data(), bf,
                         bf + static_cast<int>(b.size()) - 1);
}

struct compare_case {
  const char* a;
  const char* b;
  int expected;
};

void PrintTo(const compare_case& c, std::ostream* os) { *os << c.a << " vs " << c.b; }

class CompareTable : public ::testing::TestWithParam<compare_case> {};

TEST_P(CompareTable, OrdersByValueBothWays) {
  const compare_case& c = GetParam();
  EXPECT_EQ(sign(compare_whole(c.a, c.b)), c.expected) << c.a << " vs " << c.b;
  EXPECT_EQ(sign(compare_whole(c.b, c.a)), -c.expected) << c.b << " vs " << c.a;
}

INSTANTIATE_TEST_SUITE_P(Values, CompareTable,
                         ::testing::Values(
                             // Zeros in front never count; a run of zeros is one zero.
                             compare_case{"000", "0", 0}, compare_case{"0", "0", 0},
                             compare_case{"0012", "12", 0}, compare_case{"0000000", "00", 0},
                             // After the zeros are skipped the length decides before any digit.
                             compare_case{"99", "100", -1}, compare_case{"100", "099", 1},
                             compare_case{"9", "10", -1}, compare_case{"0009", "10", -1},
                             compare_case{"1000", "999", 1},
                             // Equal lengths: the first differing digit decides, at either end.
                             compare_case{"123", "124", -1}, compare_case{"124", "123", 1},
                             compare_case{"123", "123", 0}, compare_case{"923", "123", 1},
                             compare_case{"0", "5", -1}, compare_case{"5", "0", 1},
                             compare_case{"1000000000000000000000000000000000000001",
                                          "1000000000000000000000000000000000000000", 1}));

TEST(Compare, RangeInsideLongerBufferCountsOnlyItsOwnDigits) {
  // "912" followed by other characters: positions 1..2 are the number 12.
  const char buf[] = "912xyz";
  const char twelve[] = "12";
  EXPECT_EQ(bigdiv::compare(buf, 1, 2, twelve, 0, 1), 0);
  EXPECT_EQ(bigdiv::compare(twelve, 0, 1, buf, 1, 2), 0);
  // The same buffer, a different range: 91 > 12.
  EXPECT_EQ(bigdiv::compare(buf, 0, 1, twelve, 0, 1), 1);
}

TEST(Compare, NeedsNoTerminator) {
  const char a[3] = {'0', '4', '2'};  // no '\0' anywhere
  const char b[2] = {'4', '2'};
  EXPECT_EQ(bigdiv::compare(a, 0, 2, b, 0, 1), 0);
}

TEST(Compare, FullCapacityOperands) {
  std::string nines(bigdiv::max_digits, '9');
  std::string smaller = nines;
  smaller.back() = '8';
  EXPECT_EQ(compare_whole(nines, nines), 0);
  EXPECT_EQ(compare_whole(smaller, nines), -1);
  EXPECT_EQ(compare_whole(nines, smaller), 1);
}

}  // namespace
