// SPDX-License-Identifier: MIT
// Division by GMP, the independent check of the tests and the fuzzers, and
// the same division by bigdiv, both on decimal strings.
#ifndef BIGDIV_TESTS_ORACLE_H
#define BIGDIV_TESTS_ORACLE_H

#include <gmp.h>

#include <memory>
#include <string>

#include "arithmetic/division.h"
#include "arithmetic/division_with_kernel.h"
#include "arithmetic/kernels/choice.h"

namespace bigdiv_test {

struct quotient_remainder {
  std::string quotient;
  std::string remainder;
  bool operator==(const quotient_remainder& o) const {
    return quotient == o.quotient && remainder == o.remainder;
  }
};

// An owned GMP integer.
class big {
 public:
  big() { mpz_init(v_); }
  explicit big(const std::string& digits) { mpz_init_set_str(v_, digits.c_str(), 10); }
  big(const big&) = delete;
  big& operator=(const big&) = delete;
  ~big() { mpz_clear(v_); }
  mpz_ptr get() { return v_; }
  mpz_srcptr get() const { return v_; }
  std::string str() const {
    std::unique_ptr<char, void (*)(void*)> s(mpz_get_str(nullptr, 10, v_), free_gmp);
    return s.get();
  }

 private:
  static void free_gmp(void* p) {
    void (*release)(void*, size_t);
    mp_get_memory_functions(nullptr, nullptr, &release);
    release(p, 0);
  }
  mpz_t v_;
};

// What the division must give: the integer quotient and remainder, or for
// a zero divisor the dividend itself and 0. Operands are digit strings,
// leading zeros allowed.
inline quotient_remainder gmp_divide(const std::string& u, const std::string& v) {
  const big a(u), b(v);
  if (mpz_sgn(b.get()) == 0) return {a.str(), "0"};
  big q, r;
  mpz_tdiv_qr(q.get(), r.get(), a.get(), b.get());
  return {q.str(), r.str()};
}

// The division under test, in buffers of exactly the program's capacity,
// on the heap so that a write past either end meets the address
// sanitizer's red zone. With a kernel, the trials are that kernel's.
inline quotient_remainder bigdiv_divide(const std::string& u, const std::string& v,
                                        const bigdiv::kernel* kernel = nullptr) {
  const std::unique_ptr<char[]> a(new char[bigdiv::capacity]);
  const std::unique_ptr<char[]> b(new char[bigdiv::capacity]);
  u.copy(a.get(), bigdiv::max_digits);
  a[u.size()] = '\0';
  v.copy(b.get(), bigdiv::max_digits);
  b[v.size()] = '\0';
  if (kernel)
    bigdiv::high_precise_division(*kernel, a.get(), b.get());
  else
    bigdiv::high_precise_division(a.get(), b.get());
  return {a.get(), b.get()};
}

}  // namespace bigdiv_test

#endif  // BIGDIV_TESTS_ORACLE_H
