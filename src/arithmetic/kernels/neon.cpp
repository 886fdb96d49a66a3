// SPDX-License-Identifier: MIT
// The NEON trial kernel: 32 digits a pair of 128-bit AdvSIMD vectors, on
// every 64-bit ARM processor (AdvSIMD is part of the architecture).
//
// It subtracts in 64-bit lanes of eight digits, least significant first:
// within a lane binary subtraction borrows digit to digit by itself, as
// in numbers/digit_word.h, and a byte that went below zero takes 10 back
// (to_digits). Between lanes a lane generates a borrow where its window
// is below its multiple and propagates one where they are equal, and one
// addition over those masks carries a borrow through any run of lanes
// (numbers/carry_chain.h). NEON gathers no bit a lane into a general
// register, so two unzips keep 16 bits of each lane's all-ones-or-zero
// comparisons, the four lanes of a pair of vectors in one word; a table
// lookup puts each field's borrow back in its lane.
//
// Pairs of vectors run from the least significant end, then one vector
// of 16 digits if that many are left, then the last up to 15 digits word
// by word, the borrow chain going on throughout.
#include "arithmetic/kernels/targets.h"

#if BIGDIV_NEON_KERNEL

#include <arm_neon.h>

#include <cassert>
#include <cstdint>

#include "arithmetic/kernels/kernel.h"
#include "arithmetic/numbers/carry_chain.h"
#include "arithmetic/numbers/constants.h"
#include "arithmetic/numbers/digit_word.h"

namespace bigdiv {
namespace {

constexpr int lanes = 16;  // digits a vector
constexpr int group = 32;  // digits of the two vectors done together
constexpr std::uint64_t lane_ones = 0x0001000100010001ULL;  // bit 0 of each 16-bit field

// A vector of digit values as two 64-bit lanes of eight digits each.
uint64x2_t load(const unsigned char* p) { return vreinterpretq_u64_u8(vld1q_u8(p)); }
void store(unsigned char* p, uint64x2_t x) { vst1q_u8(p, vreinterpretq_u8_u64(x)); }

// Bytes that wrapped below zero (246 to 255) take 10 back: as bytes, the
// smaller of x and x + 10.
uint64x2_t to_digits(uint64x2_t x) {
  const uint8x16_t b = vreinterpretq_u8_u64(x);
  return vreinterpretq_u64_u8(vminq_u8(b, vaddq_u8(b, vdupq_n_u8(radix))));
}

// The borrows into the lanes of a chain whose lanes generate (A field
// 0xFFFF and B field 1) or propagate (A field 0xFFFF, B field 0), one
// 16-bit field a lane: bit 0 of each field of the result. borrow comes in
// at field 0 and receives the one out of the top field.
std::uint64_t borrows_into(std::uint64_t a, std::uint64_t b, std::uint64_t& borrow) {
  return (chain_sum(a, b, borrow, borrow) ^ a ^ b) & lane_ones;
}

// The fields of the borrows word back to 64-bit lanes holding 0 or 1:
// byte 2k of the word (field k's low byte) to the low byte of lane k, the
// fields from `first` on.
uint64x2_t lane_borrows(std::uint64_t borrows, int first) {
  static constexpr std::uint8_t pick[2][lanes] = {
      {0, 255, 255, 255, 255, 255, 255, 255, 2, 255, 255, 255, 255, 255, 255, 255},
      {4, 255, 255, 255, 255, 255, 255, 255, 6, 255, 255, 255, 255, 255, 255, 255}};
  return vreinterpretq_u64_u8(
      vqtbl1q_u8(vreinterpretq_u8_u64(vdupq_n_u64(borrows)), vld1q_u8(pick[first / 2])));
}

// window - multiple for 32 digits at p: within each 64-bit lane the
// binary subtraction borrows digit to digit by itself; between lanes, one
// chain over their generate and propagate masks.
void subtract_group(unsigned char* result, const unsigned char* window,
                    const unsigned char* multiple, std::uint64_t& borrow) {
  const uint64x2_t w0 = load(window), w1 = load(window + lanes);
  const uint64x2_t m0 = load(multiple), m1 = load(multiple + lanes);
  // Lane masks, one 16-bit field a lane: A where window <= multiple (the
  // lane generates or propagates), B where window < multiple.
  const uint32x4_t at_most = vuzp1q_u32(vreinterpretq_u32_u64(vcleq_u64(w0, m0)),
                                        vreinterpretq_u32_u64(vcleq_u64(w1, m1)));
  const uint32x4_t below = vuzp1q_u32(vreinterpretq_u32_u64(vcltq_u64(w0, m0)),
                                      vreinterpretq_u32_u64(vcltq_u64(w1, m1)));
  const uint64x2_t masks = vreinterpretq_u64_u16(
      vuzp1q_u16(vreinterpretq_u16_u32(at_most), vreinterpretq_u16_u32(below)));
  const std::uint64_t a = vgetq_lane_u64(masks, 0);
  const std::uint64_t b = vgetq_lane_u64(masks, 1) & lane_ones;
  const std::uint64_t into = borrows_into(a, b, borrow);
  store(result, to_digits(vsubq_u64(vsubq_u64(w0, m0), lane_borrows(into, 0))));
  store(result + lanes, to_digits(vsubq_u64(vsubq_u64(w1, m1), lane_borrows(into, 2))));
}

// The same for the 16 digits of one vector.
void subtract_vector(unsigned char* result, const unsigned char* window,
                     const unsigned char* multiple, std::uint64_t& borrow) {
  const uint64x2_t w = load(window), m = load(multiple);
  const uint64x2_t at_most = vcleq_u64(w, m), below = vcltq_u64(w, m);
  const uint64x2_t masks = vreinterpretq_u64_u16(vuzp1q_u16(
      vuzp1q_u16(vreinterpretq_u16_u64(at_most), vreinterpretq_u16_u64(below)), vdupq_n_u16(0)));
  // Fields 0 and 1 of `masks` are A's lanes, fields 2 and 3 B's.
  const std::uint64_t both = vgetq_lane_u64(masks, 0);
  const std::uint64_t a = both & 0xFFFFFFFFULL;
  const std::uint64_t b = (both >> 32) & lane_ones;
  const std::uint64_t wide = borrows_into(a, b, borrow);
  // The borrow out of lane 1 is the one into the empty field above it.
  borrow = wide >> 32;
  store(result, to_digits(vsubq_u64(vsubq_u64(w, m), lane_borrows(wide, 0))));
}

bool trial_neon(unsigned char* result, const unsigned char* window, const unsigned char* multiple,
                const unsigned char* divisor, int len) {
  std::uint64_t borrow = 0;
  int at = 0;
  for (; at + group <= len; at += group)
    subtract_group(result + at, window + at, multiple + at, borrow);
  if (at + lanes <= len) {
    subtract_vector(result + at, window + at, multiple + at, borrow);
    at += lanes;
  }
  // The last up to 15 digits word by word, the chain going on; the window
  // being the greater, nothing borrows out of the top.
  if (at < len)
    digit_word::subtract(result + at, window + at, multiple + at, len - at, borrow);
  else
    assert(borrow == 0);
  return digit_word::precedes(result, divisor, len);
}

}  // namespace

extern const kernel neon_kernel = {"neon", runs_everywhere, trial_neon, nullptr, 0};

}  // namespace bigdiv

#endif  // BIGDIV_NEON_KERNEL
