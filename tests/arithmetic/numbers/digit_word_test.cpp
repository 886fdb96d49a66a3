// SPDX-License-Identifier: MIT
// The word arithmetic under the digit loop: eight digits a word added and
// subtracted with a carry or borrow in and out, on carries and borrows
// that run through whole words.
#include "arithmetic/numbers/digit_word.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using bigdiv::digit_word::word;

// Eight digits, most significant first, as a word and back.
word as_word(const std::string& digits) { return bigdiv::digit_word::load(digits.c_str()); }
std::string as_digits(word x) {
  std::string s(bigdiv::digit_word::digits, '?');
  bigdiv::digit_word::store(&s[0], x);
  return s;
}

// a + b or a - b with a carry or borrow in, and what comes out.
struct word_case {
  char op;  // '+' or '-'
  const char* a;
  const char* b;
  int in;
  const char* result;
  int out;
};

void PrintTo(const word_case& c, std::ostream* os) {
  *os << c.a << " " << c.op << " " << c.b << ", " << c.in << " in";
}

class WordArithmetic : public ::testing::TestWithParam<word_case> {};

TEST_P(WordArithmetic, ResultAndWhatGoesOut) {
  const word_case& c = GetParam();
  word chain = static_cast<word>(c.in);
  const word a = as_word(c.a), b = as_word(c.b);
  const word result = c.op == '+' ? bigdiv::digit_word::add_digits(a, b, chain)
                                  : bigdiv::digit_word::subtract_digits(a, b, chain);
  EXPECT_EQ(as_digits(result), c.result);
  EXPECT_EQ(chain, static_cast<word>(c.out));
}

INSTANTIATE_TEST_SUITE_P(Words, WordArithmetic,
                         ::testing::Values(
                             // Every digit sum 9: a carry in runs through the whole word and out.
                             word_case{'+', "12345678", "87654321", 1, "00000000", 1},
                             word_case{'+', "12345678", "87654321", 0, "99999999", 0},
                             word_case{'+', "99999999", "00000000", 1, "00000000", 1},
                             word_case{'+', "00000000", "99999999", 1, "00000000", 1},
                             word_case{'+', "45454545", "54545454", 1, "00000000", 1},
                             // Carries born inside the word.
                             word_case{'+', "99999999", "99999999", 1, "99999999", 1},
                             word_case{'+', "00000001", "00000009", 0, "00000010", 0},
                             word_case{'+', "50000000", "50000000", 0, "00000000", 1},
                             word_case{'+', "19999999", "80000000", 1, "00000000", 1},
                             word_case{'+', "00000000", "00000000", 1, "00000001", 0},
                             // Equal words: a borrow in runs through the whole word and out.
                             word_case{'-', "12345678", "12345678", 1, "99999999", 1},
                             word_case{'-', "12345678", "12345678", 0, "00000000", 0},
                             word_case{'-', "00000000", "00000000", 1, "99999999", 1},
                             word_case{'-', "99999999", "99999999", 1, "99999999", 1},
                             // Borrows born inside the word.
                             word_case{'-', "00000000", "00000001", 0, "99999999", 1},
                             word_case{'-', "10000000", "00000001", 0, "09999999", 0},
                             word_case{'-', "50000000", "49999999", 1, "00000000", 0},
                             word_case{'-', "00000001", "00000000", 1, "00000000", 0}));

}  // namespace
