// SPDX-License-Identifier: MIT
// The AVX-512 kernel (AVX-512F and DQ for the limbs, BW beside them): its
// register loops (vector_loops.h) hold the windows of divisors too long
// for the words in vectors of limbs of nine digits, sixteen a vector
// (generic/shifted_limbs.h): 144 digits a vector, eight vectors for the
// longest window, which with a trial's difference beside it takes half the
// 32 registers.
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

#include <cstddef>
#include <cstdint>

#include "arithmetic/kernels/generic_needs.h"
#include "arithmetic/kernels/kernel.h"
#include "arithmetic/numbers/constants.h"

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

// The lane operations generic/shifted_limbs.h and generic/nine_digit_ops.h
// are written over.
struct lane_ops {
  static constexpr bool strided(int) { return false; }
  static constexpr int registers = 32;
#define BIGDIV_X86_BITS 512
#include "arithmetic/kernels/x86_lane_ops.h"
#undef BIGDIV_X86_BITS
  static vec broadcast64(std::uint64_t x) { return _mm512_set1_epi64(static_cast<long long>(x)); }
  static vec up_one(vec a, vec below) { return _mm512_alignr_epi32(a, below, lanes - 1); }
  static vec down_one(vec a, vec above) { return _mm512_alignr_epi32(above, a, 1); }
  // The 32-bit lanes of one half of a, each widened to 64 bits.
  static vec widen_half(vec a, int half) {
    return _mm512_cvtepu32_epi64(half == 0 ? _mm512_castsi512_si256(a)
                                           : _mm512_extracti64x4_epi64(a, 1));
  }
  static bool any_negative(vec a) { return _mm512_movepi32_mask(a) != 0; }
  static bool any_above(vec a, std::uint32_t x) {
    return _mm512_cmpgt_epu32_mask(a, broadcast(x)) != 0;
  }
  static unsigned less(vec a, vec b) { return _mm512_cmplt_epu32_mask(a, b); }
  static vec add_low(vec a, std::uint32_t x) {
    return _mm512_mask_add_epi32(a, 1, a, broadcast(x));
  }
  // a, which the compiler must compute here, whether or not it is used.
  static void keep(vec& a) { __asm__ volatile("" : "+v"(a)); }
  // Lanes i and i + 1 of the 32 of lo and hi, lo's first, as the low and
  // the high half of a 64-bit integer.
  static vec pair_index(int i) {
    return add(broadcast(static_cast<std::uint32_t>(i)),
               _mm512_set_epi32(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0));
  }
  static std::uint64_t pick_pair(vec lo, vec hi, vec index) {
    return static_cast<std::uint64_t>(
        _mm_cvtsi128_si64(_mm512_castsi512_si128(_mm512_permutex2var_epi32(lo, index, hi))));
  }
  // The eight 64-bit words at the byte offsets `at` from q. (Unoptimised,
  // GCC's header makes the gather a macro that passes its all-ones mask as
  // a char, a sign conversion the warnings would stop a Debug build on.)
  static __m512i gather(__m512i at, const unsigned char* q) {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wsign-conversion"
    return _mm512_i64gather_epi64(at, q, 1);
#pragma GCC diagnostic pop
  }
  // The sixteen limbs whose nine digits start at p, p + stride, ..., made
  // by M::limbs_of(words, ninths) eight at a time from the 64-bit words
  // gathered at their starts and eight bytes on; then the low halves of
  // both packed.
  template <class M>
  static vec gather_limbs(const unsigned char* p, std::ptrdiff_t stride) {
    const __m512i at = _mm512_set_epi64(7 * stride, 6 * stride, 5 * stride, 4 * stride, 3 * stride,
                                        2 * stride, stride, 0);
    const auto eight = [&](const unsigned char* q) {
      return M::limbs_of(gather(at, q), gather(at, q + 8));
    };
    const __m512i even =
        _mm512_set_epi32(30, 28, 26, 24, 22, 20, 18, 16, 14, 12, 10, 8, 6, 4, 2, 0);
    return _mm512_permutex2var_epi32(eight(p), even, eight(p + 8 * stride));
  }
};

#include "arithmetic/generic/nine_digit_ops.h"
using nine_ops = nine_digit_ops<lane_ops>;

#include "arithmetic/kernels/vector_loops.h"

// The counts the essay above states.
static_assert(digits_a_vector == 144 && most_limb_vectors == 8 && lane_ops::registers == 32,
              "144 digits a vector, 8 vectors, 32 registers");
static_assert(shifted_limbs<nine_ops, most_limb_vectors>::keeps_difference,
              "a difference beside every window");

}  // namespace
}  // namespace avx512

extern const kernel avx512_kernel = {"avx512", avx512_supported, nullptr,
                                     avx512::register_loops.data(),
                                     static_cast<int>(avx512::register_loops.size())};

BIGDIV_TARGET_REGION_END

}  // namespace bigdiv

#endif  // BIGDIV_X86_KERNELS
