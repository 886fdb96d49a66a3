// SPDX-License-Identifier: MIT
// The AVX-512 trial kernel: 64 digits a 512-bit vector (AVX-512BW for the
// byte arithmetic and masks, VBMI for byte permutes across the vector).
//
// The method is the AVX2 kernel's (kernel_avx2.cpp): vectors in value
// order, products looked up by byte shuffles, and each borrow chain
// resolved for a whole vector by one 64-bit addition over its generate and
// propagate masks. AVX-512 makes three steps cheaper: comparisons give the
// masks directly, a masked subtraction takes the borrows straight from a
// mask, and one two-source byte permute moves the tens up a lane with the
// top lane of the vector below.
//
// The h < 64 digits at the front are loaded and stored with byte masks,
// so nothing outside the number is touched, and a permute that reverses
// only the h lanes puts them in lanes 0 to h-1; the lanes above are filled
// with the digit 0, which neither borrows nor carries. Numbers shorter
// than one vector are just a front.
#include "trial_kernel.h"

#if BIGDIV_X86_KERNELS

#include <immintrin.h>

#include <cassert>
#include <cstdint>

#include "product_digits.h"

// GCC 12's intrinsics start some results from a deliberately undefined
// vector and then warn about it once inlined (fixed in GCC 13).
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ < 13
#pragma GCC diagnostic ignored "-Wuninitialized"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

#define BIGDIV_AVX512 __attribute__((target("avx512f,avx512bw,avx512vbmi")))

namespace bigdiv {
namespace {

constexpr int lanes = 64;

BIGDIV_AVX512 __m512i broadcast_table(const unsigned char* table) {
  return _mm512_broadcast_i32x4(_mm_load_si128(reinterpret_cast<const __m128i*>(table)));
}

// Lane k holds k.
BIGDIV_AVX512 __m512i lane_numbers() {
  return _mm512_set_epi8(63, 62, 61, 60, 59, 58, 57, 56, 55, 54, 53, 52, 51, 50, 49, 48, 47, 46, 45,
                         44, 43, 42, 41, 40, 39, 38, 37, 36, 35, 34, 33, 32, 31, 30, 29, 28, 27, 26,
                         25, 24, 23, 22, 21, 20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6,
                         5, 4, 3, 2, 1, 0);
}

// Lane k holds start - k: as permute indices, the lanes 0 to start
// reversed.
BIGDIV_AVX512 __m512i countdown(int start) {
  return _mm512_sub_epi8(_mm512_set1_epi8(static_cast<char>(start)), lane_numbers());
}

// The lane differences diff (-9 to 9) less the borrows between them, as
// digits; borrow (0 or 1) comes in at lane 0 and receives the one out of
// lane 63.
BIGDIV_AVX512 __m512i settle(__m512i diff, std::uint64_t& borrow) {
  const std::uint64_t generate = _mm512_movepi8_mask(diff);
  const std::uint64_t propagate = _mm512_testn_epi8_mask(diff, diff);
  std::uint64_t sum;
  const bool out_of_add = __builtin_add_overflow(generate | propagate, generate, &sum);
  const bool out_of_borrow = __builtin_add_overflow(sum, borrow, &sum);
  borrow = static_cast<std::uint64_t>(out_of_add || out_of_borrow);
  const __mmask64 borrowed = sum ^ propagate;
  const __m512i r = _mm512_mask_sub_epi8(diff, borrowed, diff, _mm512_set1_epi8(1));
  return _mm512_min_epu8(r, _mm512_add_epi8(r, _mm512_set1_epi8(10)));
}

struct vector_chains {
  __m512i units_table;
  __m512i tens_table;
  __m512i tens_below;  // the tens of the vector below; its top lane carries up
  std::uint64_t units_borrow = 0;
  std::uint64_t tens_borrow = 0;

  BIGDIV_AVX512 explicit vector_chains(int m)
      : units_table(broadcast_table(products.units[m])),
        tens_table(broadcast_table(products.tens[m])),
        tens_below(_mm512_setzero_si512()) {}

  // w - m*v for window and divisor characters in value order; the result
  // as digit values.
  BIGDIV_AVX512 __m512i step(__m512i w, __m512i v) {
    const __m512i units = _mm512_shuffle_epi8(units_table, v);  // characters
    const __m512i tens = _mm512_shuffle_epi8(tens_table, v);
    // Lane k takes lane k-1 of tens, and lane 0 lane 63 of tens_below:
    // its index -1 is 127 in the seven bits the permute reads, and 64 + 63
    // picks lane 63 of the second source.
    const __m512i one_lane_down = _mm512_sub_epi8(lane_numbers(), _mm512_set1_epi8(1));
    const __m512i tens_up = _mm512_permutex2var_epi8(tens, one_lane_down, tens_below);
    tens_below = tens;
    const __m512i rest = settle(_mm512_sub_epi8(w, units), units_borrow);
    return settle(_mm512_sub_epi8(rest, tens_up), tens_borrow);
  }

  BIGDIV_AVX512 bool exact() const {
    return units_borrow == 0 && tens_borrow == 0 &&
           (_mm512_test_epi8_mask(tens_below, tens_below) >> (lanes - 1)) == 0;
  }
};

BIGDIV_AVX512 void subtract_avx512(char* trial, const char* window, const char* divisor, int len,
                                   int m) {
  vector_chains chains(m);
  const __m512i reversed = countdown(lanes - 1);
  const __m512i char_zero = _mm512_set1_epi8('0');
  int at = len - lanes;
  for (; at >= 0; at -= lanes) {
    const __m512i w = _mm512_permutexvar_epi8(reversed, _mm512_loadu_si512(window + at));
    const __m512i v = _mm512_permutexvar_epi8(reversed, _mm512_loadu_si512(divisor + at));
    const __m512i r = _mm512_add_epi8(chains.step(w, v), char_zero);
    _mm512_storeu_si512(trial + at, _mm512_permutexvar_epi8(reversed, r));
  }
  const int front = at + lanes;  // digits left at positions 0 to front-1
  if (front > 0) {
    const __mmask64 in_front = ~0ULL >> (lanes - front);
    const __m512i front_reversed = countdown(front - 1);  // lane k: front-1-k
    const __m512i w = _mm512_mask_permutexvar_epi8(char_zero, in_front, front_reversed,
                                                   _mm512_maskz_loadu_epi8(in_front, window));
    const __m512i v = _mm512_mask_permutexvar_epi8(char_zero, in_front, front_reversed,
                                                   _mm512_maskz_loadu_epi8(in_front, divisor));
    const __m512i r = _mm512_add_epi8(chains.step(w, v), char_zero);
    _mm512_mask_storeu_epi8(trial, in_front, _mm512_permutexvar_epi8(front_reversed, r));
  }
  assert(chains.exact());
}

bool avx512_supported() {
  return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
         __builtin_cpu_supports("avx512vbmi");
}

}  // namespace

const trial_kernel avx512_kernel = {"avx512", subtract_avx512, avx512_supported};

}  // namespace bigdiv

#endif  // BIGDIV_X86_KERNELS
