// SPDX-License-Identifier: MIT
// Included once by each x86 vector kernel, inside its region and its own
// namespace, after its lane operations `byte_ops` and `nine_ops`: so it
// has no include guard. It builds the generic code (arithmetic/generic/)
// for that kernel and the table of its register loops, `register_loops`:
// one vector of digits a byte, then 1, 2, ... vectors of limbs of nine
// digits, up to the longest divisor.

// Each file after those it uses (comments keep the formatter from sorting
// them): the windows of bytes, the multiples and the loop over them,
#include "arithmetic/generic/byte_window.h"
#include "arithmetic/generic/multiples.h"
#include "arithmetic/generic/register_loop.h"
// the numbers in limbs,
#include "arithmetic/generic/shifted_limbs.h"
// their conversions and the loop over them.
#include "arithmetic/generic/limb_conversion.h"
#include "arithmetic/generic/limb_loop.h"

template <int k>
constexpr window_loop in_limbs = {shifted_limbs<nine_ops, k>::max_divisor, window_place::limbs, k,
                                  loop_in_limbs<nine_ops, k>};

// As many vectors of limbs as the longest divisor's window needs: its
// top digit lies at digit d + 8 at most.
constexpr int digits_a_vector =
    shifted_limbs<nine_ops, 1>::limbs * shifted_limbs<nine_ops, 1>::limb_digits;
constexpr int most_limb_vectors =
    (max_digits + shifted_limbs<nine_ops, 1>::shifts + digits_a_vector - 1) / digits_a_vector;
static_assert(shifted_limbs<nine_ops, most_limb_vectors>::max_divisor >= max_digits &&
                  shifted_limbs<nine_ops, most_limb_vectors - 1>::max_divisor < max_digits,
              "the widest loop is the first to take the longest divisor");

template <int... k>
constexpr std::array<window_loop, 1 + sizeof...(k)> loops(std::integer_sequence<int, k...>) {
  return {{{longest_divisor_in<byte_window<byte_ops>>, window_place::bytes, 1,
            loop_in_registers<byte_window<byte_ops>>},
           in_limbs<k + 1>...}};
}
constexpr auto register_loops = loops(std::make_integer_sequence<int, most_limb_vectors>());
