// SPDX-License-Identifier: MIT
// Limbs: eighteen decimal digits in a 64-bit integer.
//
// A limb holds the number its eighteen digits write, 0 to 10^18 - 1, as a
// plain binary integer; a longer number is a row of limbs, the least
// significant first, and its value is the sum of limb i times 10^(18 i).
// Eighteen is the most digits whose every value, and ten times it, fits in
// 64 bits (10^19 < 2^64), so a limb can be added to, subtracted from and
// multiplied by ten in machine arithmetic, and a limb, or a sum of two,
// stays below 2^63, where signed and unsigned comparisons agree. The
// numbers stay decimal:
// the digit at position p of a number is digit p mod 18 of limb p / 18, so
// a limb boundary falls every eighteen digits and nothing is converted to
// binary as a whole. A vector of eight 64-bit lanes holds 144 digits this
// way, where one digit a byte holds 64.
//
// This header has only what every holder of limbs shares: their sizes and
// the count of a limb's digits. Rows of limbs in vector registers, and
// their arithmetic, are in limb_window.h.
#ifndef BIGDIV_ARITHMETIC_NUMBERS_LIMB_H
#define BIGDIV_ARITHMETIC_NUMBERS_LIMB_H

#include <cstdint>

#include "arithmetic/numbers/constants.h"

namespace bigdiv {
namespace limb {

constexpr int digits = 18;                              // digits a limb holds
constexpr std::uint64_t base = 1000000000000000000ULL;  // 10^18, one more than the largest limb

// Eight digits, the most that one 64-bit word turns from digit values
// into a number, or back, a field at a time; a limb is two such words
// and two digits more.
constexpr int word_digits = 8;
constexpr std::uint64_t word_unit = 100000000ULL;  // 10^8
// Where, among a limb's digits from the least significant, its middle
// eight and its top two begin.
constexpr int middle_at = word_digits;
constexpr int top_at = 2 * word_digits;

// The number of significant digits of x (0 for zero).
inline int significant_digits(std::uint64_t x) {
  int n = 0;
  for (; x != 0; x /= radix) ++n;
  return n;
}

}  // namespace limb
}  // namespace bigdiv

#endif  // BIGDIV_ARITHMETIC_NUMBERS_LIMB_H
