// SPDX-License-Identifier: MIT
// The comparison's GMP peer: reads whitespace-separated pairs from standard
// input and writes the same two-line records as bigdiv, computed by GMP.
// Only for valid input (digit strings, non-zero divisors).
#include <gmp.h>

#include <cstdio>

int main() {
  static char a[4096], b[4096];
  mpz_t u, v, q, r;
  mpz_inits(u, v, q, r, nullptr);
  while (std::scanf("%4095s %4095s", a, b) == 2) {
    mpz_set_str(u, a, 10);
    mpz_set_str(v, b, 10);
    mpz_tdiv_qr(q, r, u, v);
    std::fputs("  \xC9\xCC:", stdout);
    mpz_out_str(stdout, 10, q);
    std::fputs("\n\xD3\xE0\xCA\xFD:", stdout);
    mpz_out_str(stdout, 10, r);
    std::fputc('\n', stdout);
  }
  mpz_clears(u, v, q, r, nullptr);
  return std::fflush(stdout) == 0 ? 0 : 1;
}
