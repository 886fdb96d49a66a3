// SPDX-License-Identifier: MIT
// The register loops of a vector kernel: the generic code
// (arithmetic/generic/) built for the kernel whose file includes this,
// inside its instruction-set region and inside its namespace, after it has
// defined its lane operations `byte_ops` (generic/byte_window.h) and
// `nine_ops` (generic/shifted_limbs.h, generic/limb_conversion.h,
// generic/limb_loop.h), and after <array>, <cstring> and <utility>; and
// the kernel's table of widths (kernel.h) that names the loops. A kernel's
// file includes it once, in its own namespace, so it has no include guard.

// The multiples first:
#include "arithmetic/generic/multiples.h"
// the windows they are made of:
#include "arithmetic/generic/byte_window.h"
// the loops over them:
#include "arithmetic/generic/register_loop.h"
#include "arithmetic/generic/shifted_limbs.h"
// the conversions of limbs and the loop over them:
#include "arithmetic/generic/limb_conversion.h"
#include "arithmetic/generic/limb_loop.h"

// The loop for the divisors that one vector of digits a byte holds, and
// for those that k vectors of limbs of nine digits hold.
constexpr register_width in_bytes = {longest_divisor_in<byte_window<byte_ops>>,
                                     divide_in_registers<byte_window<byte_ops>>};
template <int k>
constexpr register_width in_limbs = {shifted_limbs<nine_ops, k>::max_divisor,
                                     divide_in_shifted_limbs<nine_ops, k>};

// The kernel's widths: one vector of bytes, then one vector of limbs and
// more, up to as many as the longest divisor's window needs.
constexpr int most_limb_vectors =
    (max_digits + shifted_limbs<nine_ops, 1>::shifts +
     shifted_limbs<nine_ops, 1>::limbs * shifted_limbs<nine_ops, 1>::limb_digits - 1) /
    (shifted_limbs<nine_ops, 1>::limbs * shifted_limbs<nine_ops, 1>::limb_digits);
static_assert(shifted_limbs<nine_ops, most_limb_vectors>::max_divisor >= max_digits,
              "the widest loop takes the longest divisor");
static_assert(1 + most_limb_vectors <= max_register_widths, "the widths fit the kernel's table");
template <int... k>
constexpr std::array<register_width, max_register_widths> widths(std::integer_sequence<int, k...>) {
  return {{in_bytes, in_limbs<k + 1>...}};
}
constexpr std::array<register_width, max_register_widths> register_widths =
    widths(std::make_integer_sequence<int, most_limb_vectors>());
