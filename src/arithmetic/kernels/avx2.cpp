// SPDX-License-Identifier: MIT
// The AVX2 trial kernel: 32 digits a 256-bit vector.
//
// The working form holds digit values with the least significant first,
// so a vector loaded from it has the lowest of its 32 digits in lane 0 and
// goes straight to work: window - multiple is one byte subtraction giving
// lane differences -9 to 9, and one borrow chain through them turns those
// into digits.
//
// How a vector's borrows are resolved
//
// A borrow chain is carry propagation: a lane whose difference is negative
// generates a borrow into the lane above; a lane whose difference is zero
// propagates one (0 - 1 is negative too); any other lane absorbs it. One
// integer addition over the vector's generate and propagate masks, one bit
// a lane, resolves the whole chain (carry_chain.h): the carry out of bit
// 31 is the borrow out of the vector, and the only thing one vector waits
// for from the vector below is that single bit. The borrows are spread
// back over the lanes as bytes of -1, added to the differences, and a lane
// that went below zero (-10 to -1) gets 10 added: as bytes,
// min(r, r + 10) picks the one of the two that is a digit.
//
// The top of the number
//
// Whole vectors run from the least significant end. The h < 32 digits
// left at the top are done with one more vector, loaded to end at the top
// digit before any result is stored: its low 32 - h lanes repeat digits
// that a whole vector already did, so they are left out of the borrow
// masks, and the borrow comes in at the first lane of its own instead.
// That vector's result is stored first and the last whole vector's result
// again over the lanes they share. The trial takes numbers of one vector
// at least; shorter ones are the portable kernel's.
//
// Windows in registers
//
// For divisors of 16 to 63 digits the window (at most 64 digits) stays in
// one or two vectors for the whole division, as does each multiple m * v
// (arithmetic/register_loop.h). Two vectors settle their borrows
// together: their masks join into one 64-bit word and one addition
// carries through both.
// Appending a digit moves every lane up one, across the halves and the
// vectors; ordering two windows compares their "below" and "above" lane
// masks, whose highest set bit is the highest differing digit; a multiple
// is the previous one plus v, whose carries are resolved like borrows,
// with lanes of 10 or more generating and lanes of 9 propagating.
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

namespace bigdiv {
namespace {

bool avx2_supported() { return __builtin_cpu_supports("avx2"); }

}  // namespace

BIGDIV_TARGET_REGION("avx2")

namespace {

constexpr int lanes = 32;
constexpr std::uint32_t all_lanes = 0xFFFFFFFFu;

__m256i load(const unsigned char* p) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}
void store(unsigned char* p, __m256i x) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), x); }

// One bit a lane back to one byte a lane: 0xFF where the bit is set.
__m256i spread(std::uint32_t bits) {
  const __m256i byte_of_bit = _mm256_setr_epi8(0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2,
                                               2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 3, 3);
  const __m256i bit_of_lane = _mm256_set1_epi64x(static_cast<long long>(0x8040201008040201ULL));
  const __m256i x = _mm256_shuffle_epi8(_mm256_set1_epi32(static_cast<int>(bits)), byte_of_bit);
  return _mm256_cmpeq_epi8(_mm256_and_si256(x, bit_of_lane), bit_of_lane);
}

// Lanes of 0 to 9 after adding the borrows (bytes of -1) or the carries
// (bytes of +1) to them: a lane at -1 or 10 takes 10 back, and as bytes
// exactly one of r and r +- 10 is a digit, the smaller.
__m256i after_borrows(__m256i r) {
  return _mm256_min_epu8(r, _mm256_add_epi8(r, _mm256_set1_epi8(radix)));
}
__m256i after_carries(__m256i r) {
  return _mm256_min_epu8(r, _mm256_sub_epi8(r, _mm256_set1_epi8(radix)));
}

std::uint32_t sign_lanes(__m256i x) { return static_cast<std::uint32_t>(_mm256_movemask_epi8(x)); }
std::uint32_t equal_lanes(__m256i x, __m256i y) { return sign_lanes(_mm256_cmpeq_epi8(x, y)); }

// window - multiple for 32 digits: the digits of the lane differences less
// the borrows between them. Only the lanes in `live` take part, the lowest
// of them at lane `first`, where the incoming borrow (0 or 1) enters;
// borrow receives the borrow out of the top lane. Lanes outside `live`
// come out undefined.
__m256i subtract_lanes(__m256i window, __m256i multiple, std::uint32_t live, int first,
                       std::uint64_t& borrow) {
  const __m256i diff = _mm256_sub_epi8(window, multiple);
  const std::uint64_t borrowed = carries_into<lanes>(
      sign_lanes(diff) & live, equal_lanes(window, multiple) & live, borrow << first, borrow);
  return after_borrows(_mm256_add_epi8(diff, spread(static_cast<std::uint32_t>(borrowed))));
}

// A remainder window of up to 32 * k digits (k = 1 or 2) in k vectors,
// digit values, lane 0 of part[0] the least significant: the window type
// of arithmetic/register_loop.h.
template <int k>
struct vector_window {
  static constexpr int digits = lanes * k;
  __m256i part[std::size_t{k}];

  static vector_window load_digits(const char* s, int len) {
    alignas(lanes) unsigned char values[std::size_t{digits}] = {};
    working_form::from_chars(values, s, len);
    vector_window x;
    for (int i = 0; i < k; ++i) x.part[i] = load(values + lanes * i);
    return x;
  }

  void store_digits(char* s, int len) const {
    alignas(lanes) unsigned char values[std::size_t{digits}];
    for (int i = 0; i < k; ++i) store(values + lanes * i, part[i]);
    working_form::to_chars(s, values, len);
  }

  // One bit a lane for the whole window, part[0]'s lanes lowest, from the
  // masks of the parts.
  static std::uint64_t join(const std::uint32_t (&masks)[std::size_t{k}]) {
    std::uint64_t mask = 0;
    for (int i = 0; i < k; ++i) mask |= std::uint64_t{masks[i]} << (lanes * i);
    return mask;
  }

  // The carries into the lanes of the whole window from its generate and
  // propagate masks, nothing coming in at the bottom; carry receives the
  // one out of the top.
  static std::uint64_t chain(const std::uint32_t (&generate)[std::size_t{k}],
                             const std::uint32_t (&propagate)[std::size_t{k}],
                             std::uint64_t& carry) {
    return carries_into<digits>(join(generate), join(propagate), 0, carry);
  }

  int significant_digits() const {
    std::uint32_t nonzero[std::size_t{k}];
    for (int i = 0; i < k; ++i) nonzero[i] = ~equal_lanes(part[i], _mm256_setzero_si256());
    const std::uint64_t mask = join(nonzero);
    return mask == 0 ? 0 : std::numeric_limits<std::uint64_t>::digits - __builtin_clzll(mask);
  }

  // Every lane up one, the top lane of each 128-bit half into the bottom
  // of the next half, and digit into lane 0.
  void append(int digit) {
    for (int i = k - 1; i >= 0; --i) {
      // below: the half under each half of part[i], as alignr wants it.
      const __m256i below = i == 0 ? _mm256_permute2x128_si256(part[0], part[0], 0x08)
                                   : _mm256_permute2x128_si256(part[i - 1], part[i], 0x21);
      part[i] = _mm256_alignr_epi8(part[i], below, 15);
    }
    part[0] = _mm256_or_si256(part[0], _mm256_zextsi128_si256(_mm_cvtsi32_si128(digit)));
  }

  // The highest lane in which the two differ decides: it is the highest
  // set bit of one of the two masks, and so makes that mask the greater.
  bool operator<(const vector_window& y) const {
    std::uint32_t below[std::size_t{k}], above[std::size_t{k}];
    for (int i = 0; i < k; ++i) {
      below[i] = sign_lanes(_mm256_cmpgt_epi8(y.part[i], part[i]));
      above[i] = sign_lanes(_mm256_cmpgt_epi8(part[i], y.part[i]));
    }
    return join(below) > join(above);
  }

  vector_window minus(const vector_window& y) const {
    vector_window r;
    std::uint32_t generate[std::size_t{k}], propagate[std::size_t{k}];
    for (int i = 0; i < k; ++i) {
      r.part[i] = _mm256_sub_epi8(part[i], y.part[i]);
      generate[i] = sign_lanes(r.part[i]);
      propagate[i] = equal_lanes(part[i], y.part[i]);
    }
    std::uint64_t borrow = 0;
    const std::uint64_t borrowed = chain(generate, propagate, borrow);
    assert(borrow == 0);
    for (int i = 0; i < k; ++i)
      r.part[i] = after_borrows(
          _mm256_add_epi8(r.part[i], spread(static_cast<std::uint32_t>(borrowed >> (lanes * i)))));
    return r;
  }

  vector_window plus(const vector_window& y) const {
    const __m256i nine = _mm256_set1_epi8(radix - 1);
    vector_window s;
    std::uint32_t generate[std::size_t{k}], propagate[std::size_t{k}];
    for (int i = 0; i < k; ++i) {
      s.part[i] = _mm256_add_epi8(part[i], y.part[i]);
      generate[i] = sign_lanes(_mm256_cmpgt_epi8(s.part[i], nine));
      propagate[i] = equal_lanes(s.part[i], nine);
    }
    std::uint64_t carry = 0;
    const std::uint64_t carried = chain(generate, propagate, carry);
    assert(carry == 0);
    for (int i = 0; i < k; ++i)
      s.part[i] = after_carries(
          _mm256_sub_epi8(s.part[i], spread(static_cast<std::uint32_t>(carried >> (lanes * i)))));
    return s;
  }
};

// The digit loop with the window in k vectors.
template <int k>
int divide_in_vectors(char* dividend, int n, char* divisor, int d) {
  return divide_in_registers<vector_window<k>>(dividend, n, divisor, d);
}

// The order of the digits r of a result against the digits v of the
// divisor in the lanes of `live`: -1 below, 1 above, 0 equal. The highest
// lane in which the two differ decides; it is the highest set bit of one
// of the two masks, and so makes that mask the greater.
int order(__m256i r, __m256i v, std::uint32_t live) {
  const std::uint32_t below = sign_lanes(_mm256_cmpgt_epi8(v, r)) & live;
  const std::uint32_t above = sign_lanes(_mm256_cmpgt_epi8(r, v)) & live;
  return (below < above) - (above < below);
}

bool trial_avx2(unsigned char* result, const unsigned char* window, const unsigned char* multiple,
                const unsigned char* divisor, int len) {
  // A trial takes one whole vector at least (kernel::shortest_trial).
  assert(len >= lanes);
  if (len < lanes) __builtin_unreachable();
  const int top = len % lanes;
  // The top vector, read before any result can overwrite it when result
  // is the window.
  const __m256i top_window = load(window + len - lanes);
  const __m256i top_multiple = load(multiple + len - lanes);
  std::uint64_t borrow = 0;
  int at = 0;
  __m256i last = _mm256_setzero_si256();
  for (; at + lanes <= len; at += lanes) {
    last = subtract_lanes(load(window + at), load(multiple + at), all_lanes, 0, borrow);
    store(result + at, last);
  }
  // The order, from the top vectors of the result, still in hand: the top
  // one's own lanes, then the last whole vector; below them, from memory.
  int top_order = 0;
  if (top > 0) {
    const int first = lanes - top;
    const std::uint32_t live = all_lanes << first;
    const __m256i r = subtract_lanes(top_window, top_multiple, live, first, borrow);
    store(result + len - lanes, r);
    store(result + at - lanes, last);
    top_order = order(r, load(divisor + len - lanes), live);
  }
  assert(borrow == 0);  // the window being the greater
  at -= lanes;
  if (top_order == 0) top_order = order(last, load(divisor + at), all_lanes);
  return top_order != 0 ? top_order < 0 : digit_word::precedes(result, divisor, at);
}

}  // namespace

extern const kernel avx2_kernel = {
    "avx2",
    avx2_supported,
    trial_avx2,
    lanes,
    {{{lanes - 1, divide_in_vectors<1>}, {2 * lanes - 1, divide_in_vectors<2>}}}};

BIGDIV_TARGET_REGION_END

}  // namespace bigdiv

#endif  // BIGDIV_X86_KERNELS
