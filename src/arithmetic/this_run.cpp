// SPDX-License-Identifier: MIT
#include "arithmetic/this_run.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cassert>
#include <cstddef>

#include "arithmetic/digit_loop.h"
#include "arithmetic/kernels/choice.h"

namespace bigdiv {
namespace {

// Whether a choice is made: none, being made, made.
enum : int { none, being_made, made };

// Makes a choice with make() the first time it is called for `state`,
// while any other thread that calls it waits, and does nothing after: a
// local constant's guard, written out, since that one is libstdc++'s.
template <class maker>
void once(std::atomic<int>& state, maker make) {
  if (state.load(std::memory_order_acquire) == made) return;
  int expected = none;
  if (state.compare_exchange_strong(expected, being_made, std::memory_order_acq_rel)) {
    make();
    state.store(made, std::memory_order_release);
    return;
  }
  while (state.load(std::memory_order_acquire) != made) {
  }
}

}  // namespace

const kernel& run_kernel() {
  static const kernel* chosen;  // zero until made: no initialisation to guard
  static std::atomic<int> state{none};
  once(state, [] { chosen = &fastest_kernel(); });
  return *chosen;
}

const loop_table& loops_for(const kernel& with) {
  static std::array<loop_table, built_kernels.size()> tables;
  static std::array<std::atomic<int>, built_kernels.size()> states;  // none
  const auto built = std::find(built_kernels.begin(), built_kernels.end(), &with);
  assert(built != built_kernels.end());
  const auto i = static_cast<std::size_t>(built - built_kernels.begin());
  once(states[i], [i] { tables[i] = make_loop_table(static_cast<int>(i)); });
  return tables[i];
}

}  // namespace bigdiv
