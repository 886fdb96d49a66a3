// SPDX-License-Identifier: MIT
// The AVX2 kernel: its register loops (vector_loops.h) hold the windows
// of divisors too long for the words in vectors of limbs of nine digits,
// eight a vector (generic/shifted_limbs.h): 72 digits a vector, up to
// fifteen vectors for 1023 digits. A trial's difference is kept beside the
// window up to five vectors, where three numbers fit the sixteen registers
// (generic/limb_loop.h). Numbers of three vectors and more are strided, so
// that a trial's borrows cross lanes in one vector, not in every one; with
// two vectors that ran slower (doc/performance.md).
#include "arithmetic/kernels/targets.h"

#if BIGDIV_X86_KERNELS

#include <immintrin.h>

#include <cstddef>
#include <cstdint>

#include "arithmetic/kernels/generic_needs.h"
#include "arithmetic/kernels/kernel.h"
#include "arithmetic/numbers/constants.h"

namespace bigdiv {
namespace {

bool avx2_supported() { return __builtin_cpu_supports("avx2"); }

}  // namespace

BIGDIV_TARGET_REGION("avx2")

namespace avx2 {
namespace {

// The lane operations generic/shifted_limbs.h and generic/nine_digit_ops.h
// are written over. The limbs are below 2^31: signed comparisons order them.
struct lane_ops {
  static constexpr bool strided(int k) { return k >= 3; }
  static constexpr int registers = 16;
#define BIGDIV_X86_BITS 256
#include "arithmetic/kernels/x86_lane_ops.h"
#undef BIGDIV_X86_BITS
  static vec broadcast64(std::uint64_t x) { return _mm256_set1_epi64x(static_cast<long long>(x)); }
  // [below's lane 7, a's lanes 0 to 6] and [a's lanes 1 to 7, above's
  // lane 0]: the halves a byte alignment needs.
  static vec up_one(vec a, vec below) {
    return _mm256_alignr_epi8(a, _mm256_permute2x128_si256(below, a, 0x21), 12);
  }
  static vec down_one(vec a, vec above) {
    return _mm256_alignr_epi8(_mm256_permute2x128_si256(a, above, 0x21), a, 4);
  }
  // The 32-bit lanes of one half of a, each widened to 64 bits.
  static vec widen_half(vec a, int half) {
    return _mm256_cvtepu32_epi64(half == 0 ? _mm256_castsi256_si128(a)
                                           : _mm256_extracti128_si256(a, 1));
  }
  static unsigned sign_lanes(vec a) {
    return static_cast<unsigned>(_mm256_movemask_ps(_mm256_castsi256_ps(a)));
  }
  static bool any_negative(vec a) { return sign_lanes(a) != 0; }
  static bool any_above(vec a, std::uint32_t x) {
    return sign_lanes(_mm256_cmpgt_epi32(a, broadcast(x))) != 0;
  }
  static unsigned less(vec a, vec b) { return sign_lanes(_mm256_cmpgt_epi32(b, a)); }
  static vec add_low(vec a, std::uint32_t x) {
    return add(a, _mm256_zextsi128_si256(_mm_cvtsi32_si128(static_cast<int>(x))));
  }
  // a, which the compiler must compute here, whether or not it is used.
  static void keep(vec& a) { __asm__ volatile("" : "+x"(a)); }
  // Lanes i and i + 1 of the 16 of lo and hi, lo's first, as the low and
  // the high half of a 64-bit integer.
  static vec pair_index(int i) {
    return add(broadcast(static_cast<std::uint32_t>(i)), _mm256_setr_epi32(0, 1, 0, 0, 0, 0, 0, 0));
  }
  static std::uint64_t pick_pair(vec lo, vec hi, vec index) {
    const vec from_hi = _mm256_cmpgt_epi32(index, broadcast(lanes - 1));
    const vec picked = _mm256_blendv_epi8(_mm256_permutevar8x32_epi32(lo, index),
                                          _mm256_permutevar8x32_epi32(hi, index), from_hi);
    return static_cast<std::uint64_t>(_mm_cvtsi128_si64(_mm256_castsi256_si128(picked)));
  }
  // The eight limbs whose nine digits start at p, p + stride, ..., made
  // by M::limbs_of(words, ninths) four at a time from the 64-bit words
  // gathered at their starts and eight bytes on, then packed in order.
  template <class M>
  static vec gather_limbs(const unsigned char* p, std::ptrdiff_t stride) {
    const __m256i at = _mm256_setr_epi64x(0, stride, 2 * stride, 3 * stride);
    const auto four = [&](const unsigned char* q) {
      const auto* base = reinterpret_cast<const long long*>(q);
      return M::limbs_of(_mm256_i64gather_epi64(base, at, 1),
                         _mm256_i64gather_epi64(base + 1, at, 1));
    };
    const __m256i even = _mm256_setr_epi32(0, 2, 4, 6, 0, 2, 4, 6);
    return _mm256_permute2x128_si256(_mm256_permutevar8x32_epi32(four(p), even),
                                     _mm256_permutevar8x32_epi32(four(p + 4 * stride), even), 0x20);
  }
};

#include "arithmetic/generic/nine_digit_ops.h"
using nine_ops = nine_digit_ops<lane_ops>;

#include "arithmetic/kernels/vector_loops.h"

// The counts the essay above states.
static_assert(digits_a_vector == 72 && most_limb_vectors == 15, "72 digits a vector, 15 vectors");
static_assert(lane_ops::registers == 16 && lane_ops::strided(3) && !lane_ops::strided(2),
              "16 registers, numbers strided from three vectors");
static_assert(shifted_limbs<nine_ops, 5>::keeps_difference &&
                  !shifted_limbs<nine_ops, 6>::keeps_difference,
              "a difference beside the window up to five vectors");

}  // namespace
}  // namespace avx2

extern const kernel avx2_kernel = {"avx2", avx2_supported, nullptr, avx2::register_loops.data(),
                                   static_cast<int>(avx2::register_loops.size())};

BIGDIV_TARGET_REGION_END

}  // namespace bigdiv

#endif  // BIGDIV_X86_KERNELS
