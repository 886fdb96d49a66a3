// SPDX-License-Identifier: MIT
// The AVX2 trial kernel: 32 digits a 256-bit vector (and FMA for the
// limbs of long windows).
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
// Every divisor of 16 digits or more keeps its window in registers for
// the whole division (arithmetic/register_loop.h), as does each multiple
// m * v, so the buffer trial above serves only the public trial step.
//
// Up to 31 digits the window is one vector of digits a byte. Appending a
// digit moves every lane up one, across the halves; ordering two windows
// compares their "below" and "above" lane masks, whose highest set bit is
// the highest differing digit; a multiple is the previous one plus v,
// whose carries are resolved like borrows, with lanes of 10 or more
// generating and lanes of 9 propagating.
//
// Longer windows are limbs of eighteen digits, four a vector
// (arithmetic/limb_window.h, as in the AVX-512 kernel): 72 digits a
// vector against 32, up to fifteen vectors for 1023 digits. That is more
// than the sixteen registers hold beside the multiples, so some of them
// live on the stack; even so, measured with the benchmark that forces
// this kernel on an AMD EPYC (Zen 5), a division of 1023 by 500 digits
// took 0.41 of the time of the buffers it replaces, 300 by 150 digits
// 0.44, 100 by 50 digits (where two vectors of bytes held the window) 0.91
// and 31 % fewer instructions under callgrind. Below 32 digits one vector
// of bytes stays: limbs took 9 % more instructions there.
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

namespace bigdiv {
namespace {

bool avx2_supported() { return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma"); }

}  // namespace

BIGDIV_TARGET_REGION("avx2,fma")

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

}  // namespace

// Limbs of eighteen digits (arithmetic/limb.h), four a 256-bit vector, 72
// digits where bytes hold 32: the lane operations of
// arithmetic/limb_window.h. AVX2 has no conversions between 64-bit
// integers and doubles, no 64-bit minimum and no lane masks; below 2^52 an
// integer n and the double 2^52 + n share their low 52 bits, which stands
// in for the conversions, and comparisons give lanes of all ones, which
// masks turn into the additions that the AVX-512 kernel makes with a
// minimum or a masked operation.
namespace avx2 {

struct limb_ops {
  using vec = __m256i;
  static constexpr int lanes = 4;

  static vec broadcast(std::uint64_t x) { return _mm256_set1_epi64x(static_cast<long long>(x)); }
  static vec load(const std::uint64_t* p) {
    return bigdiv::load(reinterpret_cast<const unsigned char*>(p));
  }
  static void store(std::uint64_t* p, vec a) {
    bigdiv::store(reinterpret_cast<unsigned char*>(p), a);
  }
  static vec add(vec a, vec b) { return _mm256_add_epi64(a, b); }
  static vec sub(vec a, vec b) { return _mm256_sub_epi64(a, b); }
  static vec times_ten(vec a) {
    return _mm256_add_epi64(_mm256_slli_epi64(a, 3), _mm256_slli_epi64(a, 1));
  }
  static vec signs(vec a) { return _mm256_cmpgt_epi64(_mm256_setzero_si256(), a); }
  // [below's lane 3, a's lanes 0 to 2]: the halves a byte alignment needs.
  static vec up_one(vec a, vec below) {
    return _mm256_alignr_epi8(a, _mm256_permute2x128_si256(below, a, 0x21), 8);
  }
  static vec or_not(vec acc, vec a, vec b) {
    return _mm256_or_si256(acc, _mm256_andnot_si256(b, a));
  }
  static unsigned sign_lanes(vec a) {
    return static_cast<unsigned>(_mm256_movemask_pd(_mm256_castsi256_pd(a)));
  }
  static bool any_negative(vec a) { return sign_lanes(a) != 0; }
  static vec add_base(vec a) { return add(a, _mm256_and_si256(signs(a), broadcast(limb::base))); }
  static vec take_base(vec a) { return add_base(sub(a, broadcast(limb::base))); }
  static unsigned less(vec a, vec b) { return sign_lanes(_mm256_cmpgt_epi64(b, a)); }
  static unsigned equal(vec a, vec b) { return sign_lanes(_mm256_cmpeq_epi64(a, b)); }
  static unsigned nonzero(vec a) { return equal(a, _mm256_setzero_si256()) ^ 0xFu; }
  static vec spread(unsigned mask) {
    const vec bit = _mm256_setr_epi64x(1, 2, 4, 8);
    return _mm256_cmpeq_epi64(_mm256_and_si256(broadcast(mask), bit), bit);
  }

  // Integers below 2^52 as doubles and back.
  static constexpr std::uint64_t two_52_bits = 0x4330000000000000ULL;
  static __m256d as_double(vec n) {
    return _mm256_sub_pd(_mm256_castsi256_pd(_mm256_or_si256(n, broadcast(two_52_bits))),
                         _mm256_set1_pd(0x1p52));
  }
  static vec as_integer(__m256d x) {
    return sub(_mm256_castpd_si256(_mm256_add_pd(x, _mm256_set1_pd(0x1p52))),
               broadcast(two_52_bits));
  }

  // floor(a / 10^p) and a mod 10^p, as the AVX-512 kernel finds them
  // (avx512.cpp: divide_by_power_of_ten). (Without FMA, a multiplication
  // and an addition apart would do as well, but took 1.09 to 1.36 times
  // as long.)
  template <int p>
  static void divide_by_power_of_ten(vec a, double most, vec& quotient, vec& rest) {
    double five_p = 1;
    for (int i = 0; i < p; ++i) five_p *= 5;
    const double nudge = most * 0x1p-49;
    assert(nudge < 1 / five_p);
    const __m256d h = as_double(_mm256_srli_epi64(a, p));
    const __m256d q =
        _mm256_floor_pd(_mm256_fmadd_pd(h, _mm256_set1_pd(1 / five_p), _mm256_set1_pd(nudge)));
    const vec high = as_integer(_mm256_fnmadd_pd(q, _mm256_set1_pd(five_p), h));
    rest = _mm256_or_si256(_mm256_slli_epi64(high, p),
                           _mm256_and_si256(a, broadcast((std::uint64_t{1} << p) - 1)));
    quotient = as_integer(q);
  }
  static void split_top(vec a, vec& top, vec& rest) {
    divide_by_power_of_ten<limb::digits - 1>(a, 16, top, rest);
  }

  // Digit values and numbers below 10^8, as in the AVX-512 kernel
  // (avx512.cpp: number_of_eight, digits_of_two, digits_of_eight).
  static vec number_of_eight(vec values) {
    const vec pairs = _mm256_maddubs_epi16(values, _mm256_set1_epi16(0x0A01));
    const vec fours = _mm256_madd_epi16(pairs, _mm256_set1_epi32(0x00640001));
    return add(_mm256_and_si256(fours, broadcast(0xFFFFFFFF)),
               _mm256_mul_epu32(_mm256_srli_epi64(fours, 32), broadcast(10000)));
  }
  static vec digits_of_two(vec n) {
    const vec tens = _mm256_srli_epi16(_mm256_mullo_epi16(n, _mm256_set1_epi16(103)), 10);
    const vec units = _mm256_sub_epi16(n, _mm256_mullo_epi16(tens, _mm256_set1_epi16(radix)));
    return _mm256_or_si256(units, _mm256_slli_epi16(tens, 8));
  }
  static vec digits_of_eight(vec n) {
    const vec high = _mm256_srli_epi64(_mm256_mul_epu32(n, broadcast(109951163)), 40);
    const vec low = sub(n, _mm256_mul_epu32(high, broadcast(10000)));
    const vec fours = _mm256_or_si256(low, _mm256_slli_epi64(high, 32));
    const vec hundreds = _mm256_srli_epi16(_mm256_mulhi_epu16(fours, _mm256_set1_epi16(5243)), 3);
    const vec rest = _mm256_sub_epi16(fours, _mm256_mullo_epi16(hundreds, _mm256_set1_epi16(100)));
    return digits_of_two(_mm256_or_si256(rest, _mm256_slli_epi32(hundreds, 16)));
  }

  static vec from_values(const unsigned char* p) {
    const vec offsets = _mm256_setr_epi64x(0, 18, 36, 54);
    const auto* at = reinterpret_cast<const long long*>(p);
    const vec low = number_of_eight(_mm256_i64gather_epi64(at, offsets, 1));
    const vec middle = number_of_eight(_mm256_i64gather_epi64(at + 1, offsets, 1));  // 8 bytes on
    const vec top = number_of_eight(
        _mm256_and_si256(_mm256_i64gather_epi64(at + 2, offsets, 1), broadcast(0xFFFF)));
    // low + middle * 10^8 + top * 10^16, in products of 32-bit halves
    constexpr std::uint64_t e16 = limb::word_unit * limb::word_unit;
    const vec top_low = _mm256_mul_epu32(top, broadcast(e16 & 0xFFFFFFFF));
    const vec top_high = _mm256_slli_epi64(_mm256_mul_epu32(top, broadcast(e16 >> 32)), 32);
    return add(add(low, _mm256_mul_epu32(middle, broadcast(limb::word_unit))),
               add(top_low, top_high));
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

}  // namespace avx2

namespace {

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

extern const kernel avx2_kernel = {"avx2",
                                   avx2_supported,
                                   trial_avx2,
                                   lanes,
                                   {{{lanes - 1, divide_in_vectors<1>},
                                     {avx2::longest_in_limbs<1>, avx2::divide_in_limbs<1>},
                                     {avx2::longest_in_limbs<2>, avx2::divide_in_limbs<2>},
                                     {avx2::longest_in_limbs<3>, avx2::divide_in_limbs<3>},
                                     {avx2::longest_in_limbs<4>, avx2::divide_in_limbs<4>},
                                     {avx2::longest_in_limbs<5>, avx2::divide_in_limbs<5>},
                                     {avx2::longest_in_limbs<6>, avx2::divide_in_limbs<6>},
                                     {avx2::longest_in_limbs<7>, avx2::divide_in_limbs<7>},
                                     {avx2::longest_in_limbs<8>, avx2::divide_in_limbs<8>},
                                     {avx2::longest_in_limbs<9>, avx2::divide_in_limbs<9>},
                                     {avx2::longest_in_limbs<10>, avx2::divide_in_limbs<10>},
                                     {avx2::longest_in_limbs<11>, avx2::divide_in_limbs<11>},
                                     {avx2::longest_in_limbs<12>, avx2::divide_in_limbs<12>},
                                     {avx2::longest_in_limbs<13>, avx2::divide_in_limbs<13>},
                                     {avx2::longest_in_limbs<14>, avx2::divide_in_limbs<14>},
                                     {avx2::longest_in_limbs<15>, avx2::divide_in_limbs<15>}}}};

BIGDIV_TARGET_REGION_END

}  // namespace bigdiv

#endif  // BIGDIV_X86_KERNELS
