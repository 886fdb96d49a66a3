// SPDX-License-Identifier: MIT
// A chain of carries, or of borrows, resolved through many lanes at once by
// one integer addition.
//
// Each lane generates a carry into the lane above (a digit sum of 10 or
// more, a difference below zero), propagates one that comes in (a sum of
// 9, a difference of 0) or absorbs it. Give every lane a field of bits in
// two integers: `passes`, all ones in the fields of the lanes that
// generate or propagate, and `starts`, a one in the lowest bit of the
// fields of those that generate. In their sum, carry in added, a field
// overflows into the next exactly where its lane passes a carry on, so
//
//     carries into the lanes = (passes + starts + carry in) ^ passes ^ starts
//
// at the lowest bit of each field, and the integer's overflow is the carry
// out of the top lane (fields of 16 bits in neon.cpp, its one user).
#ifndef BIGDIV_ARITHMETIC_NUMBERS_CARRY_CHAIN_H
#define BIGDIV_ARITHMETIC_NUMBERS_CARRY_CHAIN_H

#include <cstdint>

namespace bigdiv {

// passes + starts + carry_in (0 or 1, at the lowest lane's lowest bit);
// carry_out receives the carry out of the top lane.
inline std::uint64_t chain_sum(std::uint64_t passes, std::uint64_t starts, std::uint64_t carry_in,
                               std::uint64_t& carry_out) {
  std::uint64_t sum;
  const bool out_of_add = __builtin_add_overflow(passes, starts, &sum);
  const bool out_of_carry = __builtin_add_overflow(sum, carry_in, &sum);
  carry_out = static_cast<std::uint64_t>(out_of_add || out_of_carry);
  return sum;
}

}  // namespace bigdiv

#endif  // BIGDIV_ARITHMETIC_NUMBERS_CARRY_CHAIN_H
