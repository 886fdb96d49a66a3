// SPDX-License-Identifier: MIT
// The AVX-512 trial kernel: 64 digits a 512-bit vector (AVX-512BW for the
// byte arithmetic and the masks, AVX-512DQ for 64-bit lanes of limbs).
//
// The method is the AVX2 kernel's (avx2.cpp): vectors straight from the
// working form, least significant digit in lane 0, one byte subtraction,
// and the borrow chain resolved for a whole vector by one 64-bit addition
// over its generate and propagate masks (arithmetic/numbers/carry_chain.h). AVX-512 makes two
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
// Every divisor of 16 digits or more keeps its window in registers for
// the whole division (arithmetic/generic/register_loop.h), as does each multiple
// m * v, so the buffer trial above serves only the public trial step.
//
// Up to 63 digits the window is one vector of digits a byte. Appending a
// digit moves every lane up one: the 128-bit blocks shifted up one block
// (zero entering block 0) supply, through a byte alignment, the lane that
// enters each block from below, and a masked broadcast puts the digit in
// lane 0. Two windows order like the "below" and "above" lane masks,
// whose highest set bit is the highest differing digit. A multiple is the
// previous one plus v, with carries resolved like borrows: lanes of 10 or
// more generate, lanes of 9 propagate.
//
// Longer windows are limbs of eighteen digits, eight a vector
// (arithmetic/generic/limb_window.h): 144 digits a vector against 64, so a window
// of 1024 digits takes eight vectors where bytes took sixteen and did not
// fit the registers. A trial is then, a vector, one subtraction, the
// signs of its lanes moved up a lane as borrows, an addition of them, a
// check that no limb had to lend on what it borrowed, and a minimum that
// puts 10^18 back where a limb went below zero: no mask leaves the
// vector unit except the one that orders the result against the divisor,
// taken from the top vector down and nearly always settled there.
// Measured on an AMD EPYC (Zen 5) against the bytes-and-buffers kernel
// before it, 1023-digit dividends: 0.55 of the time with 300-digit
// divisors, 0.43 with 512 and 700. Of the other ways tried: ordering
// every vector instead of stopping at the first that differs took 1.08
// to 1.29 times as long; one borrow chain over the lane masks for every
// trial, as bytes do, 1.14 to 1.25 times; holding the dividend's limbs in
// place, so that nothing is appended and each of the eighteen shifts of
// the divisor has multiples of its own, no less time at 300 to 700 digits
// and 1.2 to 1.4 times as much below. Bytes stay below 64 digits, where
// limbs took 1.04 to 1.08 times as long: appending to limbs, which must
// find the top digit of every limb, costs more than a byte shift.
#include "arithmetic/kernels/targets.h"

#if BIGDIV_X86_KERNELS

// GCC 12's AVX-512 intrinsics start some results from a deliberately
// undefined vector and then warn about it once inlined (fixed in GCC 13);
// the warnings are off for the intrinsics' own lines, and only there.
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ < 13
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuninitialized"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <immintrin.h>
#pragma GCC diagnostic pop
#else
#include <immintrin.h>
#endif

#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <utility>

#include "arithmetic/kernels/kernel.h"
#include "arithmetic/numbers/carry_chain.h"
#include "arithmetic/numbers/constants.h"
#include "arithmetic/numbers/digit_word.h"
#include "arithmetic/numbers/limb.h"
#include "arithmetic/numbers/working_form.h"

namespace bigdiv {
namespace {

bool avx512_supported() {
  return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
         __builtin_cpu_supports("avx512dq");
}

}  // namespace

BIGDIV_TARGET_REGION("avx512f,avx512bw,avx512dq")

namespace avx512 {
namespace {

// Digits a byte, 64 a vector: the lane operations of
// arithmetic/generic/byte_window.h, and the buffer trial's.
struct byte_ops {
  using vec = __m512i;
  static constexpr int lanes = 64;

  static vec load(const unsigned char* p) { return _mm512_loadu_si512(p); }
  static void store(unsigned char* p, vec a) { _mm512_storeu_si512(p, a); }
  static std::uint64_t nonzero(vec a) { return _mm512_test_epi8_mask(a, a); }
  static std::uint64_t less(vec a, vec b) { return _mm512_cmplt_epu8_mask(a, b); }

  // The 128-bit blocks shifted up one block, zero entering block 0, supply
  // through a byte alignment the lane that enters each block from below;
  // a masked broadcast puts the digit in lane 0.
  static vec shift_in(vec a, int digit) {
    const vec blocks_up = _mm512_maskz_shuffle_i64x2(0xFC, a, a, _MM_SHUFFLE(2, 1, 0, 0));
    return _mm512_mask_set1_epi8(_mm512_alignr_epi8(a, blocks_up, 15), 1, static_cast<char>(digit));
  }

  // a - b: the borrows resolved over the lanes' generate and propagate
  // masks (numbers/carry_chain.h) and taken straight from a mask; a lane
  // at -1 takes 10 back, as bytes the smaller of r and r + 10.
  static vec subtract(vec a, vec b, std::uint64_t& borrow) {
    const vec diff = _mm512_sub_epi8(a, b);
    const std::uint64_t generate = _mm512_movepi8_mask(diff);
    const std::uint64_t propagate = _mm512_cmpeq_epi8_mask(a, b);
    const __mmask64 borrowed = carries_into<lanes>(generate, propagate, borrow, borrow);
    const vec r = _mm512_mask_sub_epi8(diff, borrowed, diff, _mm512_set1_epi8(1));
    return _mm512_min_epu8(r, _mm512_add_epi8(r, _mm512_set1_epi8(radix)));
  }

  // a + b: lanes of 10 or more generate a carry, lanes of 9 propagate one;
  // a lane at 10 or more gives 10 up, the smaller of r and r - 10.
  static vec add(vec a, vec b, std::uint64_t& carry) {
    const vec nine = _mm512_set1_epi8(radix - 1);
    const vec sum = _mm512_add_epi8(a, b);
    const std::uint64_t generate = _mm512_cmpgt_epu8_mask(sum, nine);
    const std::uint64_t propagate = _mm512_cmpeq_epi8_mask(sum, nine);
    const __mmask64 carried = carries_into<lanes>(generate, propagate, carry, carry);
    const vec r = _mm512_mask_add_epi8(sum, carried, sum, _mm512_set1_epi8(1));
    return _mm512_min_epu8(r, _mm512_sub_epi8(r, _mm512_set1_epi8(radix)));
  }

  // The order of r against v: -1 below, 1 above, 0 equal. The highest
  // lane in which the two differ decides; it is the highest set bit of one
  // of the two masks, and so makes that mask the greater.
  static int order(vec r, vec v) {
    const std::uint64_t below = less(r, v);
    const std::uint64_t above = less(v, r);
    return (below < above) - (above < below);
  }
};

// Limbs of eighteen digits, eight a vector: the lane operations of
// arithmetic/generic/limb_window.h.
struct limb_ops {
  using vec = __m512i;
  using dvec = __m512d;
  static constexpr int lanes = 8;

  static vec broadcast(std::uint64_t x) { return _mm512_set1_epi64(static_cast<long long>(x)); }
  static vec load(const std::uint64_t* p) { return _mm512_loadu_si512(p); }
  static void store(std::uint64_t* p, vec a) { _mm512_storeu_si512(p, a); }
  static vec gather(const unsigned char* p) {
    return _mm512_i64gather_epi64(_mm512_set_epi64(126, 108, 90, 72, 54, 36, 18, 0), p, 1);
  }
  static vec shift_down(vec a, int n) { return _mm512_srli_epi64(a, static_cast<unsigned>(n)); }
  static vec signs(vec a) { return _mm512_srai_epi64(a, 63); }
  static vec up_one(vec a, vec below) { return _mm512_alignr_epi64(a, below, lanes - 1); }
  static vec or_not(vec acc, vec a, vec b) {
    return _mm512_ternarylogic_epi64(acc, a, b, 0xF4);  // acc | (a & ~b)
  }
  static bool any_negative(vec a) {
    return _mm512_test_epi64_mask(a, broadcast(std::uint64_t{1} << 63)) != 0;
  }
  // As unsigned integers, a lane below zero is far above 10^18, and a
  // lane that is not a limb is the greater of a and a -+ 10^18: the
  // smaller of the two is the limb.
  static vec add_base(vec a) { return _mm512_min_epu64(a, a + broadcast(limb::base)); }
  static vec take_base(vec a) { return _mm512_min_epu64(a, a - broadcast(limb::base)); }
  static unsigned less(vec a, vec b) { return _mm512_cmplt_epu64_mask(a, b); }
  static unsigned equal(vec a, vec b) { return _mm512_cmpeq_epu64_mask(a, b); }
  static unsigned nonzero(vec a) { return _mm512_test_epi64_mask(a, a); }
  static vec spread(unsigned mask) {
    return _mm512_maskz_set1_epi64(static_cast<__mmask8>(mask), -1);
  }

  static vec times_low(vec a, vec b) { return _mm512_mul_epu32(a, b); }
  static vec pair_up(vec a) { return _mm512_maddubs_epi16(a, _mm512_set1_epi16(0x0A01)); }
  static vec four_up(vec a) { return _mm512_madd_epi16(a, _mm512_set1_epi32(0x00640001)); }

  static dvec to_double(vec a) { return _mm512_cvtepi64_pd(a); }
  static vec to_integer(dvec d) { return _mm512_cvttpd_epi64(d); }
  static dvec dbroadcast(double x) { return _mm512_set1_pd(x); }
  static dvec fmadd(dvec a, dvec b, dvec c) { return _mm512_fmadd_pd(a, b, c); }
  static dvec fnmadd(dvec a, dvec b, dvec c) { return _mm512_fnmadd_pd(a, b, c); }
  static dvec floor(dvec d) {
    return _mm512_roundscale_pd(d, _MM_FROUND_TO_NEG_INF | _MM_FROUND_NO_EXC);
  }
};

#include "arithmetic/kernels/vector_loops.h"

bool trial(unsigned char* result, const unsigned char* window, const unsigned char* multiple,
           const unsigned char* divisor, int len) {
  constexpr int lanes = byte_ops::lanes;
  std::uint64_t borrow = 0;
  int at = 0;
  __m512i r = _mm512_setzero_si512();
  for (; at + lanes <= len; at += lanes) {
    r = byte_ops::subtract(byte_ops::load(window + at), byte_ops::load(multiple + at), borrow);
    byte_ops::store(result + at, r);
  }
  // The top vector of the result, still in hand, and the divisor's.
  __m512i v;
  if (at < len) {
    const __mmask64 in_top = ~0ULL >> (lanes - (len - at));
    const __m512i last = r;
    r = byte_ops::subtract(_mm512_maskz_loadu_epi8(in_top, window + at),
                           _mm512_maskz_loadu_epi8(in_top, multiple + at), borrow);
    _mm512_mask_storeu_epi8(result + at, in_top, r);
    v = _mm512_maskz_loadu_epi8(in_top, divisor + at);
    // A top of a few digits often equals the divisor's: the whole vector
    // below, also in hand, then decides.
    if (at >= lanes && _mm512_cmpneq_epi8_mask(r, v) == 0) {
      r = last;
      at -= lanes;
      v = byte_ops::load(divisor + at);
    }
  } else {
    at -= lanes;
    v = byte_ops::load(divisor + at);
  }
  // The zeros above the top pass no borrow on unless the top digit had
  // one, and the window being the greater it has none.
  assert(borrow == 0);
  const int top_order = byte_ops::order(r, v);
  return top_order != 0 ? top_order < 0 : digit_word::precedes(result, divisor, at);
}

}  // namespace
}  // namespace avx512

// Every divisor from 16 digits up in registers (vector_loops.h).
extern const kernel avx512_kernel = {"avx512", avx512_supported, avx512::trial, 1,
                                     avx512::register_widths};

BIGDIV_TARGET_REGION_END

}  // namespace bigdiv

#endif  // BIGDIV_X86_KERNELS
