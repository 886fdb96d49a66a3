// SPDX-License-Identifier: MIT
// Seeded operands for the tests, the Windows checks, the fuzzers' helpers
// and the benchmarks: one source of random digit strings, so that every
// differential run can be repeated from its seed.
#ifndef BIGDIV_TESTS_DIGITS_H
#define BIGDIV_TESTS_DIGITS_H

#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>

namespace bigdiv_test {

// The seed of the differential tests: BIGDIV_SEED when it is set, otherwise
// the one given.
inline std::uint64_t seed_or(std::uint64_t fallback) {
  const char* s = std::getenv("BIGDIV_SEED");
  return s ? std::strtoull(s, nullptr, 10) : fallback;
}

// Digit strings of chosen shapes from a seeded generator.
class digit_source {
 public:
  explicit digit_source(std::uint64_t seed) : rng_(seed) {}

  // 64 random bits.
  std::uint64_t next() { return rng_(); }
  // A whole number from lo to hi, both included.
  int length(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  // A digit character from '0' + lowest to '9'.
  char digit(int lowest = 0) {
    return static_cast<char>('0' + std::uniform_int_distribution<int>(lowest, 9)(rng_));
  }
  // n random digits, the first not zero.
  std::string random(int n) {
    std::string s = any(n);
    if (n > 0) s[0] = digit(1);
    return s;
  }
  // n random digits, zeros in front allowed.
  std::string any(int n) {
    std::string s(static_cast<std::size_t>(n), '0');
    for (char& c : s) c = digit();
    return s;
  }
  // n digits drawn from the characters of pool.
  std::string from_pool(int n, const std::string& pool) {
    std::string s(static_cast<std::size_t>(n), '0');
    for (char& c : s) c = pool[static_cast<std::size_t>(rng_() % pool.size())];
    return s;
  }
  // n digits drawn from a few, so runs of 0 and 9 are common; the first 9.
  std::string lumpy(int n) {
    std::string s = from_pool(n, "0000099999123");
    if (n > 0) s[0] = '9';
    return s;
  }

 private:
  std::mt19937_64 rng_;
};

}  // namespace bigdiv_test

#endif  // BIGDIV_TESTS_DIGITS_H
