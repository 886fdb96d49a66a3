// SPDX-License-Identifier: MIT
// The digit loop on buffers; how the window is held is told in
// buffer_loop.h.
#include "arithmetic/buffer_loop.h"

#include <cassert>
#include <cstring>

#include "arithmetic/kernels/generic_needs.h"
#include "arithmetic/numbers/constants.h"
#include "arithmetic/numbers/digit_word.h"
#include "arithmetic/numbers/working_form.h"

namespace bigdiv {
namespace buffers {
namespace {

// A number in a buffer, digit values least significant first, written
// with `len` digits: the numbers of the multiples here.
struct digit_buffer {
  unsigned char values[capacity];
  int len;

  // The digit string s[0..d-1] written with d + 1 digits.
  static void load(digit_buffer& x, const char* s, int d) {
    working_form::from_chars(x.values, s, d);
    x.values[d] = 0;
    x.len = d + 1;
  }

  static void add(digit_buffer& sum, const digit_buffer& a, const digit_buffer& b) {
    sum.len = a.len;
    const digit_word::word carry = digit_word::add(sum.values, a.values, b.values, a.len);
    assert(carry == 0);  // 9 * v has at most d + 1 digits
    (void)carry;
  }
};

// The generic code, built here for every processor:
#include "arithmetic/generic/digit_step.h"
#include "arithmetic/generic/multiples.h"

// The multiples of the divisor divisor[0..d-1], each written with d + 1
// digits.
class divisor_multiples : public multiples<digit_buffer> {
 public:
  divisor_multiples(const char* divisor, int d)
      : multiples<digit_buffer>(
            [divisor, d](digit_buffer& v) { digit_buffer::load(v, divisor, d); }) {}
};

// A step's trials (generic/digit_step.h), each writing window - m v at
// the window's positions in the other buffer, reading the window afresh.
// A window shorter than v is below it; one longer (no zero at the top) is
// not; one as long is compared digit by digit. Every earlier trial left a
// difference >= v, so no trial goes negative.
struct buffer_trials {
  trial_fn run;
  divisor_multiples& multiple;
  int d;
  const unsigned char* window;
  unsigned char* result;
  int len;
  bool last_below;

  bool holds_divisor() {
    if (len < d || (len == d && digit_word::precedes(window, multiple.times(1).values, d)))
      return false;
    trial(1);
    return true;
  }
  void trial(int m) {
    last_below = run(result, window, multiple.times(m).values, multiple.times(1).values, len);
  }
  bool below(int) const { return last_below; }
  void settle(int) const { assert(last_below); }
};

}  // namespace
}  // namespace buffers

int loop_on_buffers(trial_fn trial, char* dividend, int n, char* divisor, int d) {
  assert(d >= 1 && n >= d && n <= max_digits);
  unsigned char buffers[2][capacity];
  working_form::from_chars(buffers[0], dividend, n);
  std::memcpy(buffers[1], buffers[0], static_cast<size_t>(n));
  buffers::divisor_multiples multiple(divisor, d);
  int current = 0;  // the buffer holding the window

  // Pre-fill: the first d-1 dividend digits, fewer digits than v, so the
  // window starts below v and has no zero at the top.
  int low = n - d + 1;
  int len = d - 1;

  const int steps = n - d + 1;
  for (int j = 0; j < steps; ++j) {
    // Invariant: the window is normalised (len 0 for zero) and below v.
    --low;
    ++len;
    const unsigned char* const w = buffers[current] + low;
    if (len == 1 && w[0] == 0) len = 0;  // zero is the empty window
    buffers::buffer_trials trials{trial, multiple, d, w, buffers[1 - current] + low, len, false};
    const int m = digit_step(trials);
    if (m > 0) {
      current = 1 - current;
      len = working_form::significant_length(trials.result, len);
    }
    // Step j has read dividend[j + d - 1] already, at or after position j.
    dividend[j] = static_cast<char>('0' + m);
  }

  // The remainder is the last window, below v and so never longer than it.
  if (len > 0) working_form::to_chars(divisor, buffers[current] + low, len);
  return len;
}

void subtract_multiple(trial_fn trial, unsigned char* window, const char* divisor, int len, int m) {
  assert(m >= 1 && m < radix && len >= 1);
  // v written with len + 1 digits, of which the trial takes len.
  buffers::divisor_multiples multiple(divisor, len);
  for (int made = 2; made < m; ++made) multiple.times(made);
  trial(window, window, multiple.times(m).values, multiple.times(1).values, len);
}

}  // namespace bigdiv
