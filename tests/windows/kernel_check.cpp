// SPDX-License-Identifier: MIT
// Every kernel of the Windows build, run where it is built: each one the
// processor supports must divide, with every way it holds a window,
// dividends q * v + r by divisors v of every length back into q and r;
// and the trial on buffers of each that has one must give
// window - m * divisor on every length a trial can have, ordered against
// the divisor, and the same as the portable kernel.
// The expected results come from plain schoolbook arithmetic on decimal
// strings here, so no library is needed beside the program's own.
//
// usage: kernel_check      Prints a line per kernel; exit status 0 iff all agree.
#include <cstdio>
#include <cstring>
#include <string>

#include "arithmetic/digit_loop.h"
#include "arithmetic/division.h"
#include "arithmetic/division_with_kernel.h"
#include "arithmetic/kernels/choice.h"
#include "support/digits.h"
#include "support/schoolbook.h"

using bigdiv_test::fit;
using bigdiv_test::multiply_add;
using bigdiv_test::plus;
using bigdiv_test::times;

// A digit string (most significant first) in the kernels' working form:
// digit values, least significant first; and back.
std::string working_form(const std::string& s) {
  std::string w(s.rbegin(), s.rend());
  for (char& c : w) c = static_cast<char>(c - '0');
  return w;
}
std::string digit_string(const std::string& w) {
  std::string s(w.rbegin(), w.rend());
  for (char& c : s) c = static_cast<char>(c + '0');
  return s;
}
const unsigned char* bytes(const std::string& s) {
  return reinterpret_cast<const unsigned char*>(s.data());
}

int main() {
  bigdiv_test::digit_source source(20261215);
  auto digits = [&source](size_t n) { return source.any(static_cast<int>(n)); };
  int failures = 0;
  for (const bigdiv::kernel* kernel : bigdiv::built_kernels) {
    if (!kernel->supported()) {
      std::printf("%-8s not supported by this processor\n", kernel->name);
      continue;
    }
    int trials = 0, wrong = 0;
    // (A kernel that holds every window in registers has no trial.)
    for (size_t len = 1; kernel->trial != nullptr && len <= static_cast<size_t>(bigdiv::max_digits);
         ++len) {
      for (int shape = 0; shape < 4; ++shape) {
        // A divisor, padded half the time; a window m * divisor + rest.
        std::string v = fit(digits(shape % 2 ? len - 1 : len), len);
        if (shape == 3) v = fit(std::string(len - 1, '9'), len);
        const int m = 1 + static_cast<int>(source.next() % 9);
        const std::string rest = shape == 2 ? std::string(len, '0') : digits(len / 2 + 1);
        const std::string w = fit(plus(times(v, m), rest), len);
        if (w.empty()) continue;  // m * v + rest does not fit len digits
        const std::string want = fit(rest, len);
        const bool want_below = want < v;  // equal lengths: the digits decide
        const std::string window = working_form(w), multiple = working_form(fit(times(v, m), len));
        const std::string divisor = working_form(v);
        std::string result(len, '?'), portable(len, '?');
        const int n = static_cast<int>(len);
        const bool below =
            bigdiv::trial_for(*kernel)(reinterpret_cast<unsigned char*>(&result[0]), bytes(window),
                                       bytes(multiple), bytes(divisor), n);
        const bool portable_below =
            bigdiv::portable_kernel.trial(reinterpret_cast<unsigned char*>(&portable[0]),
                                          bytes(window), bytes(multiple), bytes(divisor), n);
        result = digit_string(result);
        portable = digit_string(portable);
        ++trials;
        if (result != want || portable != want || below != want_below ||
            portable_below != want_below) {
          if (++wrong <= 3)
            std::printf("%s: %zu digits, %s - %d * %s gave %s (%s), portable %s, expected %s\n",
                        kernel->name, len, w.c_str(), m, v.c_str(), result.c_str(),
                        below ? "below" : "not below", portable.c_str(), want.c_str());
        }
      }
    }
    if (kernel->trial != nullptr)
      std::printf("%-8s %d trials, %d wrong\n", kernel->name, trials, wrong);
    failures += wrong;

    // Whole divisions: every divisor length, quotients of a few digits
    // (every multiplier tried) and of as many as fit.
    int divisions = 0, wrong_divisions = 0;
    for (int d = 1; d <= bigdiv::max_digits; ++d) {
      const std::string v = "1" + source.any(d - 1);
      for (const int q_len : {3, bigdiv::max_digits - d}) {
        if (q_len < 1) continue;
        const std::string q = "9" + source.any(q_len - 1);
        std::string r = source.any(d);
        r[0] = '0';  // below v, which starts with 1
        const std::string u = multiply_add(q, v, r);
        if (u.size() > static_cast<size_t>(bigdiv::max_digits)) continue;
        char a[bigdiv::capacity], b[bigdiv::capacity];
        std::memcpy(a, u.c_str(), u.size() + 1);
        std::memcpy(b, v.c_str(), v.size() + 1);
        bigdiv::high_precise_division(*kernel, a, b);
        const std::string want_r = multiply_add("0", v, r);
        ++divisions;
        if (q != a || want_r != b) {
          if (++wrong_divisions <= 3)
            std::printf("%s: %s / %s gave %s and %s, expected %s and %s\n", kernel->name, u.c_str(),
                        v.c_str(), a, b, q.c_str(), want_r.c_str());
        }
      }
    }
    std::printf("%-8s %d divisions, %d wrong\n", kernel->name, divisions, wrong_divisions);
    failures += wrong_divisions;
  }
  std::printf("fastest here: %s\n", bigdiv::fastest_kernel().name);
  return failures == 0 ? 0 : 1;
}
