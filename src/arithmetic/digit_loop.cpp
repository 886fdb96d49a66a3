// SPDX-License-Identifier: MIT
#include "arithmetic/digit_loop.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstddef>
#include <utility>

#include "arithmetic/buffer_loop.h"
#include "arithmetic/kernels/choice.h"
#include "arithmetic/numbers/binary_capacity.h"
#include "arithmetic/word_loop.h"

namespace bigdiv {
namespace {

template <int k>
constexpr window_loop in_words = {binary_window<k>::longest_divisor, window_place::words, k,
                                  loop_in_words<binary_window<k>>};

// The loops in words, which come first whatever the kernel.
template <int... k>
constexpr std::array<window_loop, sizeof...(k)> words_loops(std::integer_sequence<int, k...>) {
  return {{in_words<k + 1>...}};
}
constexpr auto word_loops = words_loops(std::make_integer_sequence<int, most_register_words>());

// The loop for divisors too long for the words held by value, with the
// trial of built kernel i for the divisions it leaves on buffers: the words
// take a division only if it has a step for every digits_a_step digits of
// the divisor, since changing 1023 digits into words and back takes 6 to
// 8 us and saves some 0.65 us a step on the portable kernel (the division
// benchmark at 1023 by 900 to 1023 digits, doc/performance.md).
constexpr int digits_a_step = 96;
template <std::size_t i>
int in_memory_of(char* dividend, int n, char* divisor, int d) {
  if ((n - d + 1) * digits_a_step < d)
    return loop_on_buffers(trial_for(*built_kernels[i]), dividend, n, divisor, d);
  return loop_in_words<binary_buffer>(dividend, n, divisor, d);
}
template <std::size_t... i>
constexpr std::array<window_loop, sizeof...(i)> memory_loops(std::index_sequence<i...>) {
  return {{{max_digits, window_place::memory, 0, in_memory_of<i>}...}};
}
// Those of every built kernel, in the order of built_kernels.
constexpr auto loops_in_memory = memory_loops(std::make_index_sequence<built_kernels.size()>());

}  // namespace

loop_table make_loop_table(int built) {
  const kernel& with = *built_kernels[static_cast<std::size_t>(built)];
  loop_table loops{};
  int d = 1;
  const auto take = [&loops, &d](const window_loop& loop) {
    for (; d <= std::min(loop.longest_divisor, max_digits); ++d)
      loops[static_cast<std::size_t>(d)] = &loop;
  };
  for (const window_loop& loop : word_loops) take(loop);
  for (int i = 0; i < with.register_loop_count; ++i) take(with.register_loops[i]);
  take(loops_in_memory[static_cast<std::size_t>(built)]);
  loops[0] = loops[1];  // no divisor has no digits; the entry only keeps the table whole
  return loops;
}

trial_fn trial_for(const kernel& with) {
  return with.trial != nullptr ? with.trial : portable_kernel.trial;
}

}  // namespace bigdiv
