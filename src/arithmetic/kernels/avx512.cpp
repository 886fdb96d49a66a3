// SPDX-License-Identifier: MIT
// The AVX-512 trial kernel: 64 digits a 512-bit vector (AVX-512BW for the
// byte arithmetic and the masks).
//
// The method is the AVX2 kernel's (avx2.cpp): vectors straight from the
// working form, least significant digit in lane 0, one byte subtraction,
// and the borrow chain resolved for a whole vector by one 64-bit addition
// over its generate and propagate masks (carry_chain.h). AVX-512 makes two
// steps cheaper: comparisons give the masks directly, and a masked
// subtraction takes the borrows straight from a mask.
//
// The h < 64 digits at the top are loaded and stored with byte masks, so
// nothing outside the number is touched; the lanes above them load as the
// digit 0 in both operands, which borrows nothing. Numbers shorter than
// one vector are just a top.
//
// Windows in registers
//
// For divisors of 16 to 511 digits the window (at most 512 digits) stays
// in one to eight vectors for the whole division, as does each multiple
// m * v (arithmetic/register_loop.h); one borrow chain runs through the
// vectors' masks. Appending a digit moves every lane up one: the 128-bit
// blocks shifted up one block (the vector below's top block entering
// block 0) supply, through a byte alignment, the lane that enters each
// block from below, and a masked broadcast puts the digit in lane 0. Two
// windows order like the "below" and "above" lane masks of the highest
// vector in which they differ, whose highest set bit is the highest
// differing digit. A multiple is the previous one plus v, with carries
// resolved like borrows: lanes of 10 or more generate, lanes of 9
// propagate.
#include "arithmetic/kernels/targets.h"

#if BIGDIV_X86_KERNELS

#include <immintrin.h>

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "arithmetic/constants.h"
#include "arithmetic/digit_word.h"
#include "arithmetic/kernels/carry_chain.h"
#include "arithmetic/kernels/kernel.h"
#include "arithmetic/register_loop.h"
#include "arithmetic/working_form.h"

// GCC 12's intrinsics start some results from a deliberately undefined
// vector and then warn about it once inlined (fixed in GCC 13).
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ < 13
#pragma GCC diagnostic ignored "-Wuninitialized"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

namespace bigdiv {
namespace {

bool avx512_supported() {
  return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw");
}

}  // namespace

BIGDIV_TARGET_REGION("avx512f,avx512bw")

namespace {

constexpr int lanes = 64;

// window - multiple for 64 digits; borrow (0 or 1) comes in at lane 0 and
// receives the one out of lane 63.
__m512i subtract_lanes(__m512i window, __m512i multiple, std::uint64_t& borrow) {
  const __m512i diff = _mm512_sub_epi8(window, multiple);
  const std::uint64_t generate = _mm512_movepi8_mask(diff);
  const std::uint64_t propagate = _mm512_cmpeq_epi8_mask(window, multiple);
  const __mmask64 borrowed = carries_into<lanes>(generate, propagate, borrow, borrow);
  const __m512i r = _mm512_mask_sub_epi8(diff, borrowed, diff, _mm512_set1_epi8(1));
  // A lane at -1 takes 10 back: as bytes, the smaller of r and r + 10.
  return _mm512_min_epu8(r, _mm512_add_epi8(r, _mm512_set1_epi8(radix)));
}

// x + y for 64 digits; carry (0 or 1) comes in at lane 0 and receives the
// one out of lane 63.
__m512i add_lanes(__m512i x, __m512i y, std::uint64_t& carry) {
  const __m512i nine = _mm512_set1_epi8(radix - 1);
  const __m512i sum = _mm512_add_epi8(x, y);
  const std::uint64_t generate = _mm512_cmpgt_epu8_mask(sum, nine);
  const std::uint64_t propagate = _mm512_cmpeq_epi8_mask(sum, nine);
  const __mmask64 carried = carries_into<lanes>(generate, propagate, carry, carry);
  const __m512i r = _mm512_mask_add_epi8(sum, carried, sum, _mm512_set1_epi8(1));
  // A lane at 10 or more gives 10 up: as bytes, the smaller of r and r - 10.
  return _mm512_min_epu8(r, _mm512_sub_epi8(r, _mm512_set1_epi8(radix)));
}

// The order of the digits r of a result against the digits v of the
// divisor: -1 below, 1 above, 0 equal. The highest lane in which the two
// differ decides; it is the highest set bit of one of the two masks, and
// so makes that mask the greater.
int order(__m512i r, __m512i v) {
  const std::uint64_t below = _mm512_cmplt_epu8_mask(r, v);
  const std::uint64_t above = _mm512_cmpgt_epu8_mask(r, v);
  return (below < above) - (above < below);
}

// A remainder window of up to 64 * k digits in k vectors, digit values,
// lane 0 of part[0] the least significant: the window type of
// arithmetic/register_loop.h.
template <int k>
struct vector_window {
  static constexpr int digits = lanes * k;
  __m512i part[std::size_t{k}];

  static vector_window load_digits(const char* s, int len) {
    unsigned char values[std::size_t{digits}] = {};
    working_form::from_chars(values, s, len);
    vector_window x;
    for (int i = 0; i < k; ++i) x.part[i] = _mm512_loadu_si512(values + lanes * i);
    return x;
  }

  void store_digits(char* s, int len) const {
    unsigned char values[std::size_t{digits}];
    for (int i = 0; i < k; ++i) _mm512_storeu_si512(values + lanes * i, part[i]);
    working_form::to_chars(s, values, len);
  }

  int significant_digits() const {
    for (int i = k - 1; i >= 0; --i) {
      const std::uint64_t nonzero = _mm512_test_epi8_mask(part[i], part[i]);
      if (nonzero != 0)
        return lanes * i + std::numeric_limits<std::uint64_t>::digits - __builtin_clzll(nonzero);
    }
    return 0;
  }

  void append(int digit) {
    for (int i = k - 1; i >= 0; --i) {
      // The 128-bit blocks one block up, the top block of the vector below
      // (or zero) in block 0: each block's lane 15 is the lane that enters
      // the block above.
      const __m512i blocks_up =
          i == 0 ? _mm512_maskz_shuffle_i64x2(0xFC, part[0], part[0], _MM_SHUFFLE(2, 1, 0, 0))
                 : _mm512_alignr_epi64(part[i], part[i - 1], 6);
      part[i] = _mm512_alignr_epi8(part[i], blocks_up, 15);
    }
    part[0] = _mm512_mask_set1_epi8(part[0], 1, static_cast<char>(digit));
  }

  // The highest vector in which the two differ decides.
  bool operator<(const vector_window& y) const {
    int o = 0;
    for (int i = 0; i < k; ++i) {
      const int here = order(part[i], y.part[i]);
      o = here != 0 ? here : o;
    }
    return o < 0;
  }

  vector_window minus(const vector_window& y) const {
    std::uint64_t borrow = 0;
    vector_window r;
    for (int i = 0; i < k; ++i) r.part[i] = subtract_lanes(part[i], y.part[i], borrow);
    assert(borrow == 0);
    return r;
  }

  vector_window plus(const vector_window& y) const {
    std::uint64_t carry = 0;
    vector_window r;
    for (int i = 0; i < k; ++i) r.part[i] = add_lanes(part[i], y.part[i], carry);
    assert(carry == 0);
    return r;
  }
};

// The digit loop with the window in k vectors.
template <int k>
int divide_in_vectors(char* dividend, int n, char* divisor, int d) {
  return divide_in_registers<vector_window<k>>(dividend, n, divisor, d);
}

bool trial_avx512(unsigned char* result, const unsigned char* window, const unsigned char* multiple,
                  const unsigned char* divisor, int len) {
  std::uint64_t borrow = 0;
  int at = 0;
  __m512i r = _mm512_setzero_si512();
  for (; at + lanes <= len; at += lanes) {
    r = subtract_lanes(_mm512_loadu_si512(window + at), _mm512_loadu_si512(multiple + at), borrow);
    _mm512_storeu_si512(result + at, r);
  }
  // The top vector of the result, still in hand, and the divisor's.
  __m512i v;
  if (at < len) {
    const __mmask64 in_top = ~0ULL >> (lanes - (len - at));
    const __m512i last = r;
    r = subtract_lanes(_mm512_maskz_loadu_epi8(in_top, window + at),
                       _mm512_maskz_loadu_epi8(in_top, multiple + at), borrow);
    _mm512_mask_storeu_epi8(result + at, in_top, r);
    v = _mm512_maskz_loadu_epi8(in_top, divisor + at);
    // A top of a few digits often equals the divisor's: the whole vector
    // below, also in hand, then decides.
    if (at >= lanes && _mm512_cmpneq_epi8_mask(r, v) == 0) {
      r = last;
      at -= lanes;
      v = _mm512_loadu_si512(divisor + at);
    }
  } else {
    at -= lanes;
    v = _mm512_loadu_si512(divisor + at);
  }
  // The zeros above the top pass no borrow on unless the top digit had
  // one, and the window being the greater it has none.
  assert(borrow == 0);
  const int top_order = order(r, v);
  return top_order != 0 ? top_order < 0 : digit_word::precedes(result, divisor, at);
}

}  // namespace

// Windows of one to eight vectors: divisors of up to 511 digits.
extern const kernel avx512_kernel = {"avx512",
                                     avx512_supported,
                                     trial_avx512,
                                     1,
                                     {{{lanes - 1, divide_in_vectors<1>},
                                       {2 * lanes - 1, divide_in_vectors<2>},
                                       {3 * lanes - 1, divide_in_vectors<3>},
                                       {4 * lanes - 1, divide_in_vectors<4>},
                                       {6 * lanes - 1, divide_in_vectors<6>},
                                       {8 * lanes - 1, divide_in_vectors<8>}}}};

BIGDIV_TARGET_REGION_END

}  // namespace bigdiv

#endif  // BIGDIV_X86_KERNELS
