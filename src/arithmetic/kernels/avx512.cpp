// SPDX-License-Identifier: MIT
// The AVX-512 trial kernel: 64 digits a 512-bit vector (AVX-512BW for the
// byte arithmetic and the masks, AVX-512DQ for 64-bit lanes of limbs).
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
// Every divisor of 16 digits or more keeps its window in registers for
// the whole division (arithmetic/register_loop.h), as does each multiple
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
// (arithmetic/limb_window.h): 144 digits a vector against 64, so a window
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

#include <immintrin.h>

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

#include "arithmetic/constants.h"
#include "arithmetic/digit_word.h"
#include "arithmetic/kernels/carry_chain.h"
#include "arithmetic/kernels/kernel.h"
#include "arithmetic/limb.h"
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
  return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
         __builtin_cpu_supports("avx512dq");
}

}  // namespace

BIGDIV_TARGET_REGION("avx512f,avx512bw,avx512dq")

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

}  // namespace

// Limbs of eighteen digits (arithmetic/limb.h), eight a 512-bit vector,
// 144 digits where bytes hold 64: the lane operations of
// arithmetic/limb_window.h.
namespace avx512 {

struct limb_ops {
  using vec = __m512i;
  static constexpr int lanes = 8;

  static vec broadcast(std::uint64_t x) { return _mm512_set1_epi64(static_cast<long long>(x)); }
  static vec load(const std::uint64_t* p) { return _mm512_loadu_si512(p); }
  static void store(std::uint64_t* p, vec a) { _mm512_storeu_si512(p, a); }
  static vec add(vec a, vec b) { return _mm512_add_epi64(a, b); }
  static vec sub(vec a, vec b) { return _mm512_sub_epi64(a, b); }
  static vec times_ten(vec a) {
    return _mm512_add_epi64(_mm512_slli_epi64(a, 3), _mm512_slli_epi64(a, 1));
  }
  static vec signs(vec a) { return _mm512_srai_epi64(a, 63); }
  static vec up_one(vec a, vec below) { return _mm512_alignr_epi64(a, below, lanes - 1); }
  static vec or_not(vec acc, vec a, vec b) {
    return _mm512_ternarylogic_epi64(acc, a, b, 0xF4);  // acc | (a & ~b)
  }
  static bool any_negative(vec a) {
    return _mm512_test_epi64_mask(a, broadcast(std::uint64_t{1} << 63)) != 0;
  }
  // A lane below zero, as an unsigned integer far above 10^18, takes
  // 10^18 back: the smaller of a and a + 10^18 is the one that is a limb.
  static vec add_base(vec a) { return _mm512_min_epu64(a, add(a, broadcast(limb::base))); }
  static vec take_base(vec a) { return _mm512_min_epu64(a, sub(a, broadcast(limb::base))); }
  static unsigned less(vec a, vec b) { return _mm512_cmplt_epu64_mask(a, b); }
  static unsigned equal(vec a, vec b) { return _mm512_cmpeq_epu64_mask(a, b); }
  static unsigned nonzero(vec a) { return _mm512_test_epi64_mask(a, a); }
  static vec spread(unsigned mask) {
    return _mm512_maskz_set1_epi64(static_cast<__mmask8>(mask), -1);
  }

  // floor(a / 10^p) and a mod 10^p in every lane, for a whose quotient is
  // below `most`. a / 10^p = h / 5^p for h = floor(a / 2^p), and h < 2^52
  // is exact in a double. h times the reciprocal of 5^p comes within
  // most * 2^-51 of h / 5^p, whose fraction is a multiple of 5^-p and so
  // at least 5^-p short of the integer above; a nudge between the two
  // before rounding down gives the quotient exactly. h - quotient * 5^p
  // is then an exact integer below 5^p, and the rest is it times 2^p plus
  // the low p bits of a.
  template <int p>
  static void divide_by_power_of_ten(vec a, double most, vec& quotient, vec& rest) {
    double five_p = 1;
    for (int i = 0; i < p; ++i) five_p *= 5;
    const double nudge = most * 0x1p-49;  // four times the error, far below 5^-p
    assert(nudge < 1 / five_p);
    const __m512d h = _mm512_cvtepi64_pd(_mm512_srli_epi64(a, p));
    const __m512d q =
        _mm512_roundscale_pd(_mm512_fmadd_pd(h, _mm512_set1_pd(1 / five_p), _mm512_set1_pd(nudge)),
                             _MM_FROUND_TO_NEG_INF | _MM_FROUND_NO_EXC);
    const __m512i high = _mm512_cvttpd_epi64(_mm512_fnmadd_pd(q, _mm512_set1_pd(five_p), h));
    // (high << p) | (a & (2^p - 1))
    rest = _mm512_ternarylogic_epi64(_mm512_slli_epi64(high, p), a,
                                     broadcast((std::uint64_t{1} << p) - 1), 0xF8);
    quotient = _mm512_cvttpd_epi64(q);
  }
  static void split_top(vec a, vec& top, vec& rest) {
    divide_by_power_of_ten<limb::digits - 1>(a, 16, top, rest);
  }

  // Eight digit values a lane, the least significant in the low byte, as
  // the number they write: pairs, fours, then all eight, a multiply-add
  // each.
  static vec number_of_eight(vec values) {
    const vec pairs = _mm512_maddubs_epi16(values, _mm512_set1_epi16(0x0A01));
    const vec fours = _mm512_madd_epi16(pairs, _mm512_set1_epi32(0x00640001));
    return add(_mm512_and_si512(fours, broadcast(0xFFFFFFFF)),
               _mm512_mul_epu32(_mm512_srli_epi64(fours, 32), broadcast(10000)));
  }

  // The mirror: numbers below 100 and below 10^8 a lane as their digit
  // values, the least significant in the low byte. Each step splits every
  // field in two with a multiplication that divides exactly over the
  // field's range (103 / 2^10 for n < 100, 5243 / 2^19 for n < 10^4, 2^40
  // / 10^4 rounded up for n < 10^8).
  static vec digits_of_two(vec n) {
    const vec tens = _mm512_srli_epi16(_mm512_mullo_epi16(n, _mm512_set1_epi16(103)), 10);
    const vec units = _mm512_sub_epi16(n, _mm512_mullo_epi16(tens, _mm512_set1_epi16(radix)));
    return _mm512_or_si512(units, _mm512_slli_epi16(tens, 8));
  }
  static vec digits_of_eight(vec n) {
    const vec high = _mm512_srli_epi64(_mm512_mul_epu32(n, broadcast(109951163)), 40);
    const vec low = sub(n, _mm512_mul_epu32(high, broadcast(10000)));
    const vec fours = _mm512_or_si512(low, _mm512_slli_epi64(high, 32));
    const vec hundreds = _mm512_srli_epi16(_mm512_mulhi_epu16(fours, _mm512_set1_epi16(5243)), 3);
    const vec rest = _mm512_sub_epi16(fours, _mm512_mullo_epi16(hundreds, _mm512_set1_epi16(100)));
    return digits_of_two(_mm512_or_si512(rest, _mm512_slli_epi32(hundreds, 16)));
  }

  // Limb i is the eighteen values from byte 18 i, gathered eight bytes at
  // a time: the low eight, the middle eight, the top two.
  static vec from_values(const unsigned char* p) {
    const vec offsets = _mm512_set_epi64(126, 108, 90, 72, 54, 36, 18, 0);
    const vec word_unit = broadcast(limb::word_unit);
    const vec low = number_of_eight(_mm512_i64gather_epi64(offsets, p, 1));
    const vec middle = number_of_eight(_mm512_i64gather_epi64(offsets, p + limb::middle_at, 1));
    const vec top = number_of_eight(
        _mm512_and_si512(_mm512_i64gather_epi64(offsets, p + limb::top_at, 1), broadcast(0xFFFF)));
    // low + (middle + top * 10^8) * 10^8
    return add(low, _mm512_mullo_epi64(add(middle, _mm512_mul_epu32(top, word_unit)), word_unit));
  }
  static void to_values(unsigned char* p, vec a) {
    vec top, middle, low;
    divide_by_power_of_ten<limb::top_at>(a, 128, top, low);
    divide_by_power_of_ten<limb::middle_at>(low, 0x1p27, middle, low);
    std::uint64_t lows[lanes], middles[lanes], tops[lanes];
    store(lows, digits_of_eight(low));
    store(middles, digits_of_eight(middle));
    store(tops, digits_of_two(top));
    for (int i = 0; i < lanes; ++i, p += limb::digits) {
      std::memcpy(p, &lows[i], limb::word_digits);
      std::memcpy(p + limb::middle_at, &middles[i], limb::word_digits);
      std::memcpy(p + limb::top_at, &tops[i], limb::digits - limb::top_at);
    }
  }
};

#include "arithmetic/limb_window.h"

// The digit loop with the window in k vectors of limbs, and the longest
// divisor it takes.
template <int k>
int divide_in_limbs(char* dividend, int n, char* divisor, int d) {
  return divide_in_registers<limb_window<limb_ops, k>>(dividend, n, divisor, d);
}
template <int k>
constexpr int longest_in_limbs = limb_window<limb_ops, k>::digits - 1;

}  // namespace avx512

namespace {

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

// Windows of up to eight vectors of limbs: every divisor.
extern const kernel avx512_kernel = {"avx512",
                                     avx512_supported,
                                     trial_avx512,
                                     1,
                                     {{{lanes - 1, divide_in_vectors<1>},
                                       {avx512::longest_in_limbs<1>, avx512::divide_in_limbs<1>},
                                       {avx512::longest_in_limbs<2>, avx512::divide_in_limbs<2>},
                                       {avx512::longest_in_limbs<3>, avx512::divide_in_limbs<3>},
                                       {avx512::longest_in_limbs<4>, avx512::divide_in_limbs<4>},
                                       {avx512::longest_in_limbs<5>, avx512::divide_in_limbs<5>},
                                       {avx512::longest_in_limbs<6>, avx512::divide_in_limbs<6>},
                                       {avx512::longest_in_limbs<7>, avx512::divide_in_limbs<7>},
                                       {avx512::longest_in_limbs<8>, avx512::divide_in_limbs<8>}}}};

BIGDIV_TARGET_REGION_END

}  // namespace bigdiv

#endif  // BIGDIV_X86_KERNELS
