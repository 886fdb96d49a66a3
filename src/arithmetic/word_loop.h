// SPDX-License-Identifier: MIT
// The digit loop with the remainder window a binary number of 64-bit
// words (numbers/binary_window.h), built for every processor; the table of
// digit_loop.h says which divisors it takes.
//
// The window is held scaled: X = W * 2^s, with s chosen once a division
// (binary_number::scale_for) so that the divisor's top word is nearly
// full, and the multiples m v are scaled alike. Then X - m v 2^s is the
// trial's difference scaled, below v 2^s exactly when the unscaled one is
// below v, and the top words nearly always settle that. Appending a digit
// c is 10 X + c * 2^s: c lands in the low word's zeros, for s is below 60.
// A window of one word is compared whole anyway and is not scaled.
#ifndef BIGDIV_ARITHMETIC_WORD_LOOP_H
#define BIGDIV_ARITHMETIC_WORD_LOOP_H

#include <cassert>

#include "arithmetic/kernels/generic_needs.h"
#include "arithmetic/numbers/binary_window.h"
#include "arithmetic/numbers/constants.h"

namespace bigdiv {
namespace words {
#include "arithmetic/generic/digit_step.h"
#include "arithmetic/generic/multiples.h"
}  // namespace words

// A step's trials (generic/digit_step.h) on a window held by N. The
// trial of 1 comes first, before it is known whether the step subtracts at
// all (the one trial made ahead): its borrow says whether the window is
// below v.
template <class N>
struct word_trials {
  word_trials(N& w, const N (&of_v)[radix]) : window(w), multiple(of_v) {}
  N& window;
  const N (&multiple)[radix];
  N rest;  // the last trial's difference

  bool holds_divisor() { return !window.minus_borrows(multiple[1], rest); }
  bool below(int) const { return rest < multiple[1]; }
  void trial(int m) { window.minus_into(multiple[m], rest); }
  void settle(int) {
    assert(rest < multiple[1]);
    window = rest;
  }
};

// The digit loop (kernels/kernel.h: loop_fn) with the window held by N,
// binary_window<k> or binary_buffer (numbers/binary_window.h), for a
// divisor of 1 to N::longest_divisor digits.
template <class N>
int loop_in_words(char* dividend, int n, char* divisor, int d) {
  assert(d >= 1 && d <= N::longest_divisor && n >= d);
  const int words = words_for_divisor(d);
  N multiple[radix];  // multiple[m] = m v 2^s; [0] is not used
  multiple[1] = N::load_digits(divisor, d, words);
  const int s = N::scaled ? multiple[1].scale_for() : 0;
  multiple[1].shift_left(s);
  // The trials take the multiples as they stand: all nine made now.
  for (int m = 2; m < radix; ++m) words::make_multiple(multiple, m);
  // Pre-fill: the first d-1 dividend digits, fewer digits than v.
  N window = N::load_digits(dividend, d - 1, words);
  window.shift_left(s);

  const int steps = n - d + 1;
  for (int j = 0; j < steps; ++j) {
    // The window is below v, so below 10 v after the append (division.cpp,
    // "Why each quotient digit is 0 to 9").
    window.append(static_cast<binary_word::word>(dividend[j + d - 1] - '0') << s);
    word_trials<N> trials(window, multiple);
    const int m = words::digit_step(trials);
    // Step j has read dividend[j + d - 1], at or after position j.
    dividend[j] = static_cast<char>('0' + m);
  }

  // The remainder is the last window, below v and so never longer than it.
  window.shift_right(s);
  return window.store_significant(divisor);
}

}  // namespace bigdiv

#endif  // BIGDIV_ARITHMETIC_WORD_LOOP_H
