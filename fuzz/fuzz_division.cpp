// SPDX-License-Identifier: MIT
// Fuzzes the division: operands from the fuzzer's bytes, results checked
// against GMP, against the division identity and, for every trial kernel,
// against the portable kernel.
//
// The first byte picks the trial kernel (one the processor runs). Of the
// rest, the digits before the first byte that is not a digit form the
// dividend, the digits after it the divisor; other bytes are skipped, each
// operand is cut to max_digits digits, and an operand with no digits is 0.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "arithmetic/division.h"
#include "arithmetic/kernels/choice.h"
#include "support/oracle.h"

using namespace bigdiv_test;

namespace {

[[noreturn]] void fail(const char* what, const bigdiv::kernel* kernel, const std::string& u,
                       const std::string& v, const quotient_remainder& got,
                       const quotient_remainder& want) {
  std::fprintf(stderr,
               "fuzz_division: %s (%s kernel)\n dividend  %s\n divisor   %s\n quotient  %s\n"
               " expected  %s\n remainder %s\n expected  %s\n",
               what, kernel->name, u.c_str(), v.c_str(), got.quotient.c_str(),
               want.quotient.c_str(), got.remainder.c_str(), want.remainder.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const bigdiv::kernel* kernel = bigdiv::built_kernels[data[0] % bigdiv::built_kernels.size()];
  if (!kernel->supported()) kernel = &bigdiv::fastest_kernel();

  std::string u, v;
  bool second = false;
  for (size_t i = 1; i < size; ++i) {
    const char c = static_cast<char>(data[i]);
    if (c < '0' || c > '9') {
      second = true;
      continue;
    }
    std::string& t = second ? v : u;
    if (t.size() < static_cast<size_t>(bigdiv::max_digits)) t += c;
  }
  if (u.empty()) u = "0";
  if (v.empty()) v = "0";

  const quotient_remainder got = bigdiv_divide(u, v, kernel);
  const quotient_remainder want = gmp_divide(u, v);
  if (!(got == want)) fail("differs from GMP", kernel, u, v, got, want);
  const quotient_remainder portable = bigdiv_divide(u, v, &bigdiv::portable_kernel);
  if (!(got == portable)) fail("differs from the portable kernel", kernel, u, v, got, portable);

  // quotient * divisor + remainder == dividend, remainder < divisor.
  const big q(got.quotient), r(got.remainder), divisor(v), dividend(u);
  if (mpz_sgn(divisor.get()) != 0) {
    big check;
    mpz_mul(check.get(), q.get(), divisor.get());
    mpz_add(check.get(), check.get(), r.get());
    if (mpz_cmp(check.get(), dividend.get()) != 0 || mpz_cmp(r.get(), divisor.get()) >= 0)
      fail("breaks the division identity", kernel, u, v, got, want);
  }
  return 0;
}
