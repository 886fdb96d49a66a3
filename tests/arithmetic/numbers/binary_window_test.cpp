// SPDX-License-Identifier: MIT
// The binary windows of the loop in words (arithmetic/numbers/
// binary_window.h, word_loop.h) against GMP: the word operations, the
// chunks of 19 digits at their edges, carries and borrows across every
// word boundary, trial differences just below, at and just above the
// divisor (and ones that part from it only below the top word), and the
// loop of every number of words on divisors whose windows straddle 2^64,
// 2^128, ... and the edges between the loops.
#include "arithmetic/numbers/binary_window.h"

#include <gmp.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "arithmetic/word_loop.h"
#include "support/digits.h"
#include "support/oracle.h"

namespace {

using bigdiv::binary_buffer;
using bigdiv::binary_window;
using bigdiv_test::big;
using word = bigdiv::binary_word::word;

// The decimal digits of x[0..k-1].
std::string decimal(const word* x, int k) {
  big b;
  mpz_import(b.get(), static_cast<std::size_t>(k), -1, sizeof(word), 0, 0, x);
  return b.str();
}

// The k words of the number the digits write.
std::vector<word> words_of(const std::string& digits, int k) {
  big b(digits);
  std::vector<word> x(static_cast<std::size_t>(k), 0);
  std::size_t count = 0;
  mpz_export(x.data(), &count, -1, sizeof(word), 0, 0, b.get());
  EXPECT_LE(count, static_cast<std::size_t>(k)) << digits << " does not fit " << k << " words";
  return x;
}

std::string gmp_op(const std::string& a, const std::string& b, char op) {
  big x(a), y(b), r;
  if (op == '+') mpz_add(r.get(), x.get(), y.get());
  if (op == '-') mpz_sub(r.get(), x.get(), y.get());
  if (op == '*') mpz_mul(r.get(), x.get(), y.get());
  return r.str();
}

// 2^bits as digits, plus `plus` (which may be negative).
std::string power_of_two(int bits, long plus = 0) {
  big b;
  mpz_ui_pow_ui(b.get(), 2, static_cast<unsigned long>(bits));
  if (plus >= 0)
    mpz_add_ui(b.get(), b.get(), static_cast<unsigned long>(plus));
  else
    mpz_sub_ui(b.get(), b.get(), static_cast<unsigned long>(-plus));
  return b.str();
}

TEST(BinaryWord, CarriesBorrowsProductsAndChunkDivision) {
  using namespace bigdiv::binary_word;
  const word edge[] = {
      0, 1, 2, 9, 10, chunk - 1, chunk, chunk + 1, ~word{0} >> 1, ~word{0} - 1, ~word{0}};
  for (const word a : edge)
    for (const word b : edge) {
      const std::string as = std::to_string(a), bs = std::to_string(b);
      for (word in = 0; in <= 1; ++in) {
        word carry = in, borrow = in;
        const word sum = add_carry(a, b, carry);
        const word both_sum[2] = {sum, carry};
        EXPECT_EQ(decimal(both_sum, 2), gmp_op(gmp_op(as, bs, '+'), std::to_string(in), '+'))
            << a << " + " << b << " + " << in;
        const word difference = sub_borrow(a, b, borrow);
        // a - b - in + borrow 2^64
        const word both_difference[2] = {difference, borrow};
        EXPECT_EQ(gmp_op(decimal(both_difference, 1),
                         gmp_op(std::to_string(borrow), power_of_two(64), '*'), '-'),
                  gmp_op(gmp_op(as, bs, '-'), std::to_string(in), '-'))
            << a << " - " << b << " - " << in;
      }
      word high = 0;
      const word low = multiply(a, b, high);
      const word product[2] = {low, high};
      EXPECT_EQ(decimal(product, 2), gmp_op(as, bs, '*')) << a << " * " << b;
      word high_add = 0;
      const word low_add = multiply_add(a, b, ~word{0}, high_add);
      const word product_add[2] = {low_add, high_add};
      EXPECT_EQ(decimal(product_add, 2),
                gmp_op(gmp_op(as, bs, '*'), std::to_string(~word{0}), '+'));
      // (a mod 10^19) * 2^64 + b divided by 10^19.
      const word h = a % chunk;
      word rest = 0;
      const word q = divide_by_chunk(h, b, rest);
      const word dividend[2] = {b, h};
      big u(decimal(dividend, 2)), by(std::to_string(chunk)), quotient, remainder;
      mpz_tdiv_qr(quotient.get(), remainder.get(), u.get(), by.get());
      EXPECT_EQ(std::to_string(q), quotient.str()) << h << ":" << b;
      EXPECT_EQ(std::to_string(rest), remainder.str()) << h << ":" << b;
    }
}

// Digit strings at the edges of chunks and words: every length to 60 of
// nines, of a one and zeros, of zeros inside (a chunk of zeros between
// digits), and 10^19 - 1, 10^19 and 10^19 + 1 shifted by every chunk.
std::vector<std::string> chunk_edges() {
  std::vector<std::string> out;
  for (int len = 1; len <= 60; ++len) {
    out.push_back(std::string(static_cast<std::size_t>(len), '9'));
    out.push_back("1" + std::string(static_cast<std::size_t>(len - 1), '0'));
    if (len >= 2) out.push_back("7" + std::string(static_cast<std::size_t>(len - 2), '0') + "3");
  }
  for (int chunks = 0; chunks <= 3; ++chunks) {
    const std::string zeros(static_cast<std::size_t>(19 * chunks), '0');
    out.push_back(std::string(19, '9') + zeros);
    out.push_back("1" + std::string(19, '0') + zeros);
    out.push_back("1" + std::string(18, '0') + "1" + zeros);
  }
  for (int bits : {63, 64, 65, 127, 128, 129, 191, 192, 255, 256, 320, 383})
    for (long plus : {-1L, 0L, 1L}) out.push_back(power_of_two(bits, plus));
  return out;
}

template <int k>
void expect_conversions() {
  for (const std::string& s : chunk_edges()) {
    if (static_cast<int>(s.size()) > binary_window<k>::longest_divisor + 1) continue;
    if (mpz_sizeinbase(big(s).get(), 2) > static_cast<std::size_t>(64 * k)) continue;
    const binary_window<k> x = binary_window<k>::load_digits(s.data(), static_cast<int>(s.size()));
    EXPECT_EQ(decimal(x.part, k), s) << k << " words";
    char out[bigdiv::capacity];
    const int len = x.store_significant(out);
    EXPECT_EQ(std::string(out, static_cast<std::size_t>(len)), s) << k << " words";
  }
}

TEST(BinaryNumber, DigitsToWordsAndBackAtChunkEdges) {
  expect_conversions<1>();
  expect_conversions<2>();
  expect_conversions<3>();
  expect_conversions<4>();
  expect_conversions<5>();
  expect_conversions<6>();
  bigdiv_test::digit_source gen(20270104);
  for (int len = 1; len <= bigdiv::max_digits; len += len < 80 ? 1 : 37) {
    const int k = bigdiv::words_for_divisor(len);
    for (const std::string& s : {gen.random(len), gen.lumpy(len)}) {
      const std::string value = big(s).str();
      const binary_buffer x = binary_buffer::load_digits(s.data(), len, k);
      EXPECT_EQ(decimal(x.part, k), value) << len << " digits";
      char out[bigdiv::capacity];
      const int got = x.store_significant(out);
      EXPECT_EQ(std::string(out, static_cast<std::size_t>(got)), value == "0" ? "" : value)
          << len << " digits";
    }
  }
}

// The appended digit's carry into every next word, a shift by every
// scale, and the chains across every word boundary: numbers of all ones
// below a word boundary, and 2^(64i) exactly.
template <int k>
void expect_word_boundaries() {
  for (int i = 1; i < k; ++i) {
    for (long plus : {-1L, 0L, 1L}) {
      // 10 x + c over 2^(64i): x just below 2^(64i) / 10 times ten carries.
      big tenth;
      mpz_ui_pow_ui(tenth.get(), 2, 64UL * static_cast<unsigned long>(i));
      mpz_tdiv_q_ui(tenth.get(), tenth.get(), 10);
      mpz_add_ui(tenth.get(), tenth.get(), static_cast<unsigned long>(plus + 1));
      const std::string xs = tenth.str();
      std::vector<word> xw = words_of(xs, k);
      for (word c = 0; c <= 9; ++c) {
        binary_window<k> x;
        for (int w = 0; w < k; ++w) x.part[w] = xw[static_cast<std::size_t>(w)];
        x.append(c);
        EXPECT_EQ(decimal(x.part, k), gmp_op(gmp_op(xs, "10", '*'), std::to_string(c), '+'))
            << k << " words, 10 * " << xs << " + " << c;
      }
      // The borrow of a - b through every word below word i, and the
      // carry of b + (a - b).
      const std::string a = power_of_two(64 * i, plus + 1), b = power_of_two(0, plus + 1);
      binary_window<k> x, y, r, s;
      const std::vector<word> aw = words_of(a, k), bw = words_of(b, k);
      for (int w = 0; w < k; ++w) {
        x.part[w] = aw[static_cast<std::size_t>(w)];
        y.part[w] = bw[static_cast<std::size_t>(w)];
      }
      x.minus_into(y, r);
      EXPECT_EQ(decimal(r.part, k), gmp_op(a, b, '-')) << k << " words, " << a << " - " << b;
      binary_window<k> scratch;
      EXPECT_FALSE(x.minus_borrows(y, scratch));
      EXPECT_TRUE(y.minus_borrows(x, scratch));
      EXPECT_TRUE(y < x);
      EXPECT_FALSE(x < y);
      binary_window<k>::add(s, r, y);
      EXPECT_EQ(decimal(s.part, k), a);
    }
  }
  // Shifts by every scale and back.
  bigdiv_test::digit_source gen(std::uint64_t{64} * k);
  const std::string v = gen.random(binary_window<k>::longest_divisor);
  const std::vector<word> vw = words_of(v, k);
  for (int shift = 0; shift <= bigdiv::binary_number::max_scale; ++shift) {
    binary_window<k> x;
    for (int w = 0; w < k; ++w) x.part[w] = vw[static_cast<std::size_t>(w)];
    if (static_cast<int>(mpz_sizeinbase(big(v).get(), 2)) + shift > 64 * k) break;
    x.shift_left(shift);
    EXPECT_EQ(decimal(x.part, k), gmp_op(v, power_of_two(shift), '*')) << shift;
    x.shift_right(shift);
    EXPECT_EQ(decimal(x.part, k), v) << shift;
  }
}

TEST(BinaryWindow, CarriesAndBorrowsAcrossEveryWordBoundary) {
  expect_word_boundaries<2>();
  expect_word_boundaries<3>();
  expect_word_boundaries<4>();
  expect_word_boundaries<5>();
  expect_word_boundaries<6>();
}

// A trial's stop test on differences just below, at and just above the
// divisor, and on ones that part from it only below the top word: the
// window m v + delta less m v, below v exactly when delta is.
template <class N>
void expect_stop_tests(int k, const std::string& v) {
  std::vector<std::string> deltas = {gmp_op(v, "1", '-'), v, gmp_op(v, "1", '+'), "0"};
  for (int i = 1; i < k; ++i) {
    deltas.push_back(gmp_op(v, power_of_two(64 * i), '-'));
    deltas.push_back(gmp_op(v, power_of_two(64 * i), '+'));
    deltas.push_back(gmp_op(v, power_of_two(64 * i - 1), '-'));
  }
  for (int m = 1; m <= 9; ++m)
    for (const std::string& delta : deltas) {
      if (big(delta).str()[0] == '-') continue;
      const std::string mv = gmp_op(v, std::to_string(m), '*');
      const std::string w = gmp_op(mv, delta, '+');
      // The window stays below 10 v.
      if (mpz_cmp(big(w).get(), big(gmp_op(v, "10", '*')).get()) >= 0) continue;
      const N window = N::load_digits(w.data(), static_cast<int>(w.size()), k);
      const N multiple = N::load_digits(mv.data(), static_cast<int>(mv.size()), k);
      const N divisor = N::load_digits(v.data(), static_cast<int>(v.size()), k);
      N rest;
      window.minus_into(multiple, rest);
      EXPECT_EQ(decimal(rest.part, k), delta) << k << " words, m = " << m;
      const bool below = mpz_cmp(big(delta).get(), big(v).get()) < 0;
      EXPECT_EQ(rest < divisor, below)
          << k << " words, m = " << m << ", difference " << delta << ", divisor " << v;
      EXPECT_EQ(window.minus_borrows(multiple, rest), false);
      EXPECT_EQ(multiple.minus_borrows(window, rest), delta != "0");
    }
}

TEST(BinaryWindow, TrialDifferencesAroundTheDivisor) {
  bigdiv_test::digit_source gen(77);
  for (int k = 1; k <= bigdiv::most_register_words + 2; ++k) {
    const int d = bigdiv::longest_divisor_in_words(k);
    for (const std::string& v :
         {gen.random(d), gen.random(bigdiv::longest_divisor_in_words(k - 1) + 1),
          std::string(static_cast<std::size_t>(d), '9'), power_of_two(64 * k - 8, 0)}) {
      if (static_cast<int>(v.size()) > d) continue;
      if (bigdiv::words_for_divisor(static_cast<int>(v.size())) != k) continue;
      SCOPED_TRACE(v);
      if (k == 1) expect_stop_tests<binary_window<1>>(k, v);
      if (k == 2) expect_stop_tests<binary_window<2>>(k, v);
      if (k == 3) expect_stop_tests<binary_window<3>>(k, v);
      if (k == 4) expect_stop_tests<binary_window<4>>(k, v);
      if (k == 5) expect_stop_tests<binary_window<5>>(k, v);
      if (k == 6) expect_stop_tests<binary_window<6>>(k, v);
      expect_stop_tests<binary_buffer>(k, v);
    }
  }
}

// The loop of each number of words, called on its own, against GMP, on
// divisors near 2^(64i) and at the longest it takes, with dividends whose
// windows meet m v + v - 1 (quotient digit m, remainder v - 1) and
// 9 v: every quotient digit, every multiplier to 9.
template <class N>
void expect_loop(int k) {
  bigdiv_test::digit_source gen(1000 + static_cast<std::uint64_t>(k));
  const int longest = bigdiv::longest_divisor_in_words(k);
  std::vector<std::string> divisors = {gen.random(longest),
                                       std::string(static_cast<std::size_t>(longest), '9')};
  for (int i = 1; i <= k; ++i)
    for (long plus : {-1L, 0L, 1L}) {
      const std::string v = power_of_two(64 * i - 4, plus);
      if (static_cast<int>(v.size()) <= longest &&
          (k == 1 || static_cast<int>(v.size()) > bigdiv::longest_divisor_in_words(k - 1)))
        divisors.push_back(v);
    }
  for (const std::string& v : divisors) {
    const int d = static_cast<int>(v.size());
    std::vector<std::string> dividends = {gen.random(std::min(bigdiv::max_digits, 3 * d)), v,
                                          gmp_op(v, "1", '-') + "9"};
    // Quotient digits 0 to 9 in turn, each step's remainder v - 1.
    std::string q;
    for (int digit = 0; digit < 30; ++digit) q += static_cast<char>('0' + (digit * 7 + 1) % 10);
    const std::string all = gmp_op(gmp_op(q, v, '*'), gmp_op(v, "1", '-'), '+');
    if (static_cast<int>(all.size()) <= bigdiv::max_digits) dividends.push_back(all);
    for (const std::string& u : dividends) {
      if (u.size() < v.size() || big(u).str().size() < v.size()) continue;
      if (mpz_cmp(big(u).get(), big(v).get()) < 0) continue;
      std::string a = big(u).str(), b = v;
      const int n = static_cast<int>(a.size());
      const int len = bigdiv::loop_in_words<N>(&a[0], n, &b[0], d);
      const bigdiv_test::quotient_remainder want = bigdiv_test::gmp_divide(u, v);
      std::string quotient =
          a.substr(0, static_cast<std::size_t>(n) - static_cast<std::size_t>(d) + 1);
      quotient.erase(0, std::min(quotient.find_first_not_of('0'), quotient.size() - 1));
      EXPECT_EQ(quotient, want.quotient) << k << " words: " << u << " / " << v;
      EXPECT_EQ(len == 0 ? "0" : b.substr(0, static_cast<std::size_t>(len)), want.remainder)
          << k << " words: " << u << " / " << v;
    }
  }
}

TEST(WordLoop, EveryNumberOfWordsAgainstGmp) {
  expect_loop<binary_window<1>>(1);
  expect_loop<binary_window<2>>(2);
  expect_loop<binary_window<3>>(3);
  expect_loop<binary_window<4>>(4);
  expect_loop<binary_window<5>>(5);
  expect_loop<binary_window<6>>(6);
  for (int k = 1; k <= bigdiv::words_for_divisor(bigdiv::max_digits); k += k < 8 ? 1 : 9)
    expect_loop<binary_buffer>(k);
}

}  // namespace
