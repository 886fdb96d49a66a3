// SPDX-License-Identifier: MIT
// Generic code, included once in each namespace that builds it, so it has
// no include guard (kernels/generic_needs.h): one step of the long
// division for every way the loops hold the window, built inside each
// kernel's instruction-set region so that it inlines the kernel's trials.

// The quotient digit of a step whose window, its digit appended, is below
// 10 v: the multipliers 1, 2, ... tried in turn, each from the window as
// the step found it, up to the first difference below the divisor v; the
// window left as that difference, or as it was where the digit is 0. T
// holds the window and the multiples:
//   bool holds_divisor()  whether the window is at least v, the trial of 1
//                         made where it is (to know, if it likes: the one
//                         trial made ahead);
//   void trial(int m)     makes the trial of m, for m from 2;
//   bool below(int m)     whether the trial of m, made, is below v;
//   void settle(int m)    the window becomes the trial of m's difference.
// Below 10 v the trial of 9 always stops (division.cpp, "Why each
// quotient digit is 0 to 9"); the bound only keeps a broken step finite.
template <class T>
__attribute__((always_inline)) inline int digit_step(T& t) {
  constexpr int max_multiplier = radix - 1;
  if (!t.holds_divisor()) return 0;
  int m = 1;
  while (!t.below(m) && m < max_multiplier) t.trial(++m);
  t.settle(m);
  return m;
}
