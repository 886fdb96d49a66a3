// Fuzzes the division: operands from the fuzzer's bytes, results checked
// against GMP and against the division identity.
//
// The digits before the first byte that is not a digit form the dividend,
// the digits after it the divisor; other bytes are skipped, each operand is
// cut to max_digits digits, and an operand with no digits is 0.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "division.h"
#include "oracle.h"

using namespace bigdiv_test;

namespace {

[[noreturn]] void fail(const char* what, const std::string& u, const std::string& v,
                       const quotient_remainder& got, const quotient_remainder& want) {
  std::fprintf(stderr,
               "fuzz_division: %s\n dividend  %s\n divisor   %s\n quotient  %s\n expected  %s\n"
               " remainder %s\n expected  %s\n",
               what, u.c_str(), v.c_str(), got.quotient.c_str(), want.quotient.c_str(),
               got.remainder.c_str(), want.remainder.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string u, v;
  bool second = false;
  for (size_t i = 0; i < size; ++i) {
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

  const quotient_remainder got = bigdiv_divide(u, v);
  const quotient_remainder want = gmp_divide(u, v);
  if (!(got == want)) fail("differs from GMP", u, v, got, want);

  // quotient * divisor + remainder == dividend, remainder < divisor.
  const big q(got.quotient), r(got.remainder), divisor(v), dividend(u);
  if (mpz_sgn(divisor.get()) != 0) {
    big check;
    mpz_mul(check.get(), q.get(), divisor.get());
    mpz_add(check.get(), check.get(), r.get());
    if (mpz_cmp(check.get(), dividend.get()) != 0 || mpz_cmp(r.get(), divisor.get()) >= 0)
      fail("breaks the division identity", u, v, got, want);
  }
  return 0;
}
