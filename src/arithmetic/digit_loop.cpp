// SPDX-License-Identifier: MIT
#include "arithmetic/digit_loop.h"

#include <algorithm>

#include "arithmetic/buffer_loop.h"
#include "arithmetic/kernels/choice.h"
#include "arithmetic/kernels/generic_needs.h"
#include "arithmetic/numbers/word_window.h"

namespace bigdiv {
namespace words {
namespace {

// The register loop, built here for every processor, on words:
#include "arithmetic/generic/multiples.h"
#include "arithmetic/generic/register_loop.h"

template <int k>
constexpr window_loop in_words = {longest_divisor_in<word_window<k>>, window_place::words, k,
                                  loop_in_registers<word_window<k>>};

}  // namespace
}  // namespace words

static_assert(words::in_words<1>.longest_divisor == 7 && words::in_words<2>.longest_divisor == 15,
              "one word up to 7 digits, two up to 15, as digit_loop.h says");

namespace {

// The loops in words, which come first whatever the kernel.
constexpr window_loop word_loops[] = {words::in_words<1>, words::in_words<2>};

// The loop on buffers with the trial of built kernel i.
template <std::size_t i>
int on_buffers_of(char* dividend, int n, char* divisor, int d) {
  return loop_on_buffers(trial_for(*built_kernels[i]), dividend, n, divisor, d);
}
template <std::size_t... i>
constexpr std::array<window_loop, sizeof...(i)> buffer_loops(std::index_sequence<i...>) {
  return {{{max_digits, window_place::buffers, 0, on_buffers_of<i>}...}};
}
// Those of every built kernel, in the order of built_kernels.
constexpr auto loops_on_buffers = buffer_loops(std::make_index_sequence<built_kernels.size()>());

}  // namespace

loop_table loops_for(const kernel& with) {
  loop_table loops{};
  int d = 1;
  const auto take = [&loops, &d](const window_loop& loop) {
    for (; d <= std::min(loop.longest_divisor, max_digits); ++d)
      loops[static_cast<std::size_t>(d)] = &loop;
  };
  for (const window_loop& loop : word_loops) take(loop);
  for (int i = 0; i < with.register_loop_count; ++i) take(with.register_loops[i]);
  const auto built = std::find(built_kernels.begin(), built_kernels.end(), &with);
  assert(built != built_kernels.end());
  take(loops_on_buffers[built == built_kernels.end()
                            ? 0
                            : static_cast<std::size_t>(built - built_kernels.begin())]);
  loops[0] = loops[1];  // no divisor has no digits; the entry only keeps the table whole
  return loops;
}

trial_fn trial_for(const kernel& with) {
  return with.trial != nullptr ? with.trial : portable_kernel.trial;
}

}  // namespace bigdiv
