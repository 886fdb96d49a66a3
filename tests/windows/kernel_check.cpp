// SPDX-License-Identifier: MIT
// Every trial kernel of the Windows build, run where it is built: each one
// the processor supports must give window - m * divisor on every length a
// trial can have, and the same as the portable kernel. The expected results
// come from plain schoolbook arithmetic on decimal strings here, so no
// library is needed beside the program's own.
//
// usage: kernel_check      Prints a line per kernel; exit status 0 iff all agree.
#include <cstdio>
#include <string>

#include "digits.h"
#include "division.h"
#include "schoolbook.h"
#include "trial_kernel.h"

using bigdiv_test::fit;
using bigdiv_test::plus;
using bigdiv_test::times;

int main() {
  bigdiv_test::digit_source source(20261215);
  auto digits = [&source](size_t n) { return source.any(static_cast<int>(n)); };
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
        const int m = 1 + static_cast<int>(source.next() % 9);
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
