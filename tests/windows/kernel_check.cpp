// SPDX-License-Identifier: MIT
// Every trial kernel of the Windows build, run where it is built: each one
// the processor supports must give window - m * divisor on every length a
// trial can have, and the same as the portable kernel. The expected results
// come from plain schoolbook arithmetic on decimal strings here, so no
// library is needed beside the program's own.
//
// usage: kernel_check      Prints a line per kernel; exit status 0 iff all agree.
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "division.h"
#include "trial_kernel.h"

namespace {

// a * m for a decimal string a and 0 <= m <= 9.
std::string times(const std::string& a, int m) {
  std::string r(a.size() + 1, '0');
  int carry = 0;
  for (size_t i = a.size(); i-- > 0;) {
    const int t = (a[i] - '0') * m + carry;
    r[i + 1] = static_cast<char>('0' + t % 10);
    carry = t / 10;
  }
  r[0] = static_cast<char>('0' + carry);
  return r;
}

// a + b for decimal strings, the result as long as the longer plus one.
std::string plus(std::string a, std::string b) {
  const size_t n = (a.size() > b.size() ? a.size() : b.size()) + 1;
  a.insert(0, n - a.size(), '0');
  b.insert(0, n - b.size(), '0');
  int carry = 0;
  for (size_t i = n; i-- > 0;) {
    const int t = (a[i] - '0') + (b[i] - '0') + carry;
    a[i] = static_cast<char>('0' + t % 10);
    carry = t / 10;
  }
  return a;
}

// s without leading zeros, then widened with zeros to width; "" if s has
// more significant digits than width.
std::string fit(const std::string& s, size_t width) {
  const size_t lead = s.find_first_not_of('0');
  const std::string digits = lead == std::string::npos ? "" : s.substr(lead);
  if (digits.size() > width) return "";
  return std::string(width - digits.size(), '0') + digits;
}

}  // namespace

int main() {
  std::mt19937_64 rng(20261215);
  auto digits = [&rng](size_t n) {
    std::string s(n, '0');
    for (char& c : s) c = static_cast<char>('0' + rng() % 10);
    return s;
  };
  int failures = 0;
  for (const bigdiv::trial_kernel* kernel : bigdiv::built_kernels) {
    if (!kernel->supported()) {
      std::printf("%-8s not supported by this processor\n", kernel->name);
      continue;
    }
    int trials = 0, wrong = 0;
    for (size_t len = 1; len <= static_cast<size_t>(bigdiv::max_digits); ++len) {
      for (int shape = 0; shape < 4; ++shape) {
        // A divisor, padded half the time; a window m * divisor + rest.
        std::string v = fit(digits(shape % 2 ? len - 1 : len), len);
        if (shape == 3) v = fit(std::string(len - 1, '9'), len);
        const int m = 1 + static_cast<int>(rng() % 9);
        const std::string rest = shape == 2 ? std::string(len, '0') : digits(len / 2 + 1);
        const std::string w = fit(plus(times(v, m), rest), len);
        if (w.empty()) continue;  // m * v + rest does not fit len digits
        const std::string want = fit(rest, len);
        std::string result(len, '?'), portable(len, '?');
        const int n = static_cast<int>(len);
        kernel->subtract(&result[0], w.data(), v.data(), n, m);
        bigdiv::portable_kernel.subtract(&portable[0], w.data(), v.data(), n, m);
        ++trials;
        if (result != want || portable != want) {
          if (++wrong <= 3)
            std::printf("%s: %zu digits, %s - %d * %s gave %s, portable %s, expected %s\n",
                        kernel->name, len, w.c_str(), m, v.c_str(), result.c_str(),
                        portable.c_str(), want.c_str());
        }
      }
    }
    std::printf("%-8s %d trials, %d wrong\n", kernel->name, trials, wrong);
    failures += wrong;
  }
  std::printf("fastest here: %s\n", bigdiv::fastest_kernel().name);
  return failures == 0 ? 0 : 1;
}
