// SPDX-License-Identifier: MIT
// Included once by each x86 vector kernel, inside its region and its own
// namespace, after its lane operations `nine_ops` (so no include guard):
// the generic code built for the kernel, and its `register_loops`.

// Each file after those it uses (comments keep the formatter from sorting
// them): the numbers in limbs,
#include "arithmetic/generic/shifted_limbs.h"
// their conversions, the step, the multiples,
#include "arithmetic/generic/digit_step.h"
#include "arithmetic/generic/limb_conversion.h"
#include "arithmetic/generic/multiples.h"
// and the loop over them.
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

// The loops of limbs, from the narrowest that takes a divisor beyond the
// words.
constexpr int fewest_limb_vectors =
    longest_divisor_in_words(most_register_words) / digits_a_vector + 1;
static_assert(shifted_limbs<nine_ops, fewest_limb_vectors>::max_divisor >
                      longest_divisor_in_words(most_register_words) &&
                  (fewest_limb_vectors == 1 ||
                   shifted_limbs<nine_ops, fewest_limb_vectors - 1>::max_divisor <=
                       longest_divisor_in_words(most_register_words)),
              "the narrowest limb loop is the first to take a divisor the words do not");

template <int... k>
constexpr std::array<window_loop, sizeof...(k)> loops(std::integer_sequence<int, k...>) {
  return {{in_limbs<fewest_limb_vectors + k>...}};
}
constexpr auto register_loops =
    loops(std::make_integer_sequence<int, most_limb_vectors - fewest_limb_vectors + 1>());
