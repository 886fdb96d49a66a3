// SPDX-License-Identifier: MIT
// A chain of carries, or of borrows, resolved through many lanes at once by
// one integer addition.
//
// In a chain each lane either generates a carry into the lane above (a
// digit sum of 10 or more, a digit difference below zero), propagates one
// that comes in (a sum of 9, a difference of 0, since 0 - 1 is below zero
// too) or absorbs it. Give every lane a field of bits in two integers:
// `passes`, all ones in the fields of the lanes that generate or
// propagate, and `starts`, a one in the lowest bit of the fields of the
// lanes that generate. In their sum, with the carry into the lowest lane
// added too, a field overflows into the next exactly where its lane
// passes a carry on: a generating lane's all ones plus one overflow by
// themselves, a propagating lane's all ones overflow with a carry from
// below, and any other field holds what comes in. So the sum differs from
// passes ^ starts exactly at the carries that came in:
//
//     carries into the lanes = (passes + starts + carry in) ^ passes ^ starts,
//
// at the lowest bit of each field, and the overflow of the whole integer is
// the carry out of the top lane. The NEON kernel, its one user, gives
// each lane sixteen bits (neon.cpp). A borrow travels through any run of lanes
// in this one addition, and the only thing one integer waits for from the
// one below is its single carry bit.
#ifndef BIGDIV_ARITHMETIC_NUMBERS_CARRY_CHAIN_H
#define BIGDIV_ARITHMETIC_NUMBERS_CARRY_CHAIN_H

#include <cstdint>

namespace bigdiv {

// passes + starts + carry_in (as above; carry_in is 0 or 1, placed at the
// lowest bit of the lane it enters), the lanes filling the 64 bits;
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
