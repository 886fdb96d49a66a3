// SPDX-License-Identifier: MIT
// The AVX2 trial kernel: 32 digits a 256-bit vector.
//
// How one vector is computed
//
// A vector is loaded from memory and its bytes reversed, so that lane 0
// holds the least significant of its 32 digits ("value order", as in the
// word kernel). Two byte shuffles look up every divisor digit's product
// with m, split into units and tens (product_digits.h); the tens move up
// one lane, the top lane's tens going on into the next vector. Then, as in
// the word kernel,
//
//     W - m*v = (W - units) - (tens moved up one digit),
//
// two subtractions of digits 0..9 from digits 0..9, each with its own
// borrow chain. The lane differences x - y are formed at once, -9 to 9.
//
// How a vector's borrows are resolved
//
// A borrow chain is carry propagation: a lane whose difference is negative
// generates a borrow into the lane above; a lane whose difference is zero
// propagates one (0 - 1 is negative too); any other lane absorbs it. With
// one bit a lane, g marking the generating and p the propagating lanes,
// the borrow into each lane is what binary addition computes for carries:
// add A = g | p and B = g, so that each lane has A & B = g (a carry made
// there) and A ^ B = p (a carry passed on). The sum S = A + B + borrow-in
// has S = A ^ B ^ carries, so
//
//     borrows into the lanes = S ^ p,
//
// and the carry out of bit 31 is the borrow out of the vector. One integer
// addition thus carries a borrow through any run of equal digits, 32 lanes
// at a time, where the word kernel leaves it to binary subtraction and the
// schoolbook to one digit after another. The borrows are spread back over
// the lanes as bytes of -1, added to the differences, and a lane that went
// below zero (-10 to -1) gets 10 added: as bytes, min(r, r + 10) picks the
// one of the two that is a digit.
//
// The front of the number
//
// Whole vectors run from the least significant end. The h < 32 digits left
// at the front are done with one more vector, loaded from position 0
// before any result is stored: its low 32 - h lanes repeat digits that a
// whole vector already did, so they are left out of the borrow masks, and
// the borrows come in at the first lane of the front instead. The front's
// result is stored first and the last whole vector's result again over it.
// Numbers shorter than one vector go to the word kernel.
#include "trial_kernel.h"

#if BIGDIV_X86_KERNELS

#include <immintrin.h>

#include <cassert>
#include <cstdint>

#include "digit_word.h"
#include "product_digits.h"

#define BIGDIV_AVX2 __attribute__((target("avx2")))

namespace bigdiv {
namespace {

constexpr int lanes = 32;
constexpr std::uint32_t all_lanes = 0xFFFFFFFFu;

BIGDIV_AVX2 __m256i load(const char* p) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}
BIGDIV_AVX2 void store(char* p, __m256i x) {
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), x);
}

// Memory order to value order and back: the 32 bytes reversed.
BIGDIV_AVX2 __m256i reverse(__m256i x) {
  const __m256i within_halves =
      _mm256_setr_epi8(15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 15, 14, 13, 12, 11, 10,
                       9, 8, 7, 6, 5, 4, 3, 2, 1, 0);
  return _mm256_permute4x64_epi64(_mm256_shuffle_epi8(x, within_halves), _MM_SHUFFLE(1, 0, 3, 2));
}

// One bit a lane back to one byte a lane: 0xFF where the bit is set.
BIGDIV_AVX2 __m256i spread(std::uint32_t bits) {
  const __m256i byte_of_bit = _mm256_setr_epi8(0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2,
                                               2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 3, 3);
  const __m256i bit_of_lane = _mm256_set1_epi64x(static_cast<long long>(0x8040201008040201ULL));
  const __m256i x = _mm256_shuffle_epi8(_mm256_set1_epi32(static_cast<int>(bits)), byte_of_bit);
  return _mm256_cmpeq_epi8(_mm256_and_si256(x, bit_of_lane), bit_of_lane);
}

// The digits of the lane differences diff (-9 to 9) less the borrows
// between them. Only the lanes in `live` take part, the lowest of them at
// lane `first`, where the incoming borrow (0 or 1) enters; borrow receives
// the borrow out of the top lane. Lanes outside `live` come out undefined.
BIGDIV_AVX2 __m256i settle(__m256i diff, std::uint32_t live, int first, std::uint64_t& borrow) {
  const auto generate = static_cast<std::uint32_t>(_mm256_movemask_epi8(diff)) & live;
  const auto propagate = static_cast<std::uint32_t>(_mm256_movemask_epi8(
                             _mm256_cmpeq_epi8(diff, _mm256_setzero_si256()))) &
                         live;
  const std::uint64_t sum = std::uint64_t{generate | propagate} + generate + (borrow << first);
  borrow = sum >> lanes;
  const auto borrowed = static_cast<std::uint32_t>(sum) ^ propagate;
  const __m256i r = _mm256_add_epi8(diff, spread(borrowed));
  return _mm256_min_epu8(r, _mm256_add_epi8(r, _mm256_set1_epi8(10)));
}

// The state between vectors, as multiply_subtract keeps it between words.
struct vector_chains {
  __m256i units_table;
  __m256i tens_table;
  __m256i tens_below;  // the tens of the vector below; its top lane carries up
  std::uint64_t units_borrow = 0;
  std::uint64_t tens_borrow = 0;

  BIGDIV_AVX2 explicit vector_chains(int m)
      : units_table(_mm256_broadcastsi128_si256(
            _mm_load_si128(reinterpret_cast<const __m128i*>(products.units[m])))),
        tens_table(_mm256_broadcastsi128_si256(
            _mm_load_si128(reinterpret_cast<const __m128i*>(products.tens[m])))),
        tens_below(_mm256_setzero_si256()) {}

  // w - m*v for the window and divisor characters w and v in value order;
  // the result as digit values. Lanes below `first` are ones a whole
  // vector has done already; a whole vector has first 0.
  BIGDIV_AVX2 __m256i step(__m256i w, __m256i v, int first) {
    const __m256i units = _mm256_shuffle_epi8(units_table, v);  // characters
    const __m256i tens = _mm256_shuffle_epi8(tens_table, v);
    // Each lane takes the tens of the lane below; lane 0 those of the top
    // lane of the vector below. The front vector's first live lane finds
    // its tens in the lane below it, which it loaded itself.
    const __m256i below = first == 0 ? tens_below : _mm256_setzero_si256();
    const __m256i tens_up =
        _mm256_alignr_epi8(tens, _mm256_permute2x128_si256(below, tens, 0x21), 15);
    tens_below = tens;
    const std::uint32_t live = all_lanes << first;
    const __m256i rest = settle(_mm256_sub_epi8(w, units), live, first, units_borrow);
    return settle(_mm256_sub_epi8(rest, tens_up), live, first, tens_borrow);
  }

  // Nothing borrowed out of the top lane, and no tens left above it.
  BIGDIV_AVX2 bool exact() const {
    return units_borrow == 0 && tens_borrow == 0 && _mm256_extract_epi8(tens_below, lanes - 1) == 0;
  }
};

BIGDIV_AVX2 __m256i to_memory(__m256i digits) {
  return reverse(_mm256_add_epi8(digits, _mm256_set1_epi8('0')));
}

BIGDIV_AVX2 void subtract_avx2(char* trial, const char* window, const char* divisor, int len,
                               int m) {
  if (len < lanes) {
    digit_word::subtract(trial, window, divisor, len, m);
    return;
  }
  vector_chains chains(m);
  const int front = len % lanes;
  // The front vector, read before the last whole vector's result
  // overwrites the lanes it shares with it when trial is the window.
  const __m256i front_w = load(window);
  const __m256i front_v = load(divisor);
  __m256i last = _mm256_setzero_si256();
  for (int at = len - lanes; at >= front; at -= lanes) {
    last = to_memory(chains.step(reverse(load(window + at)), reverse(load(divisor + at)), 0));
    store(trial + at, last);
  }
  if (front > 0) {
    store(trial, to_memory(chains.step(reverse(front_w), reverse(front_v), lanes - front)));
    store(trial + front, last);
  }
  assert(chains.exact());
}

bool avx2_supported() { return __builtin_cpu_supports("avx2"); }

}  // namespace

const trial_kernel avx2_kernel = {"avx2", subtract_avx2, avx2_supported};

}  // namespace bigdiv

#endif  // BIGDIV_X86_KERNELS
