// SPDX-License-Identifier: MIT
// The digit loop for windows that fit in registers.
//
// Generic code: a kernel includes it inside its instruction-set region
// and inside a namespace of its own, after multiples.h and the window
// types it instantiates it with, so that the loop is built for that
// kernel's instructions; it includes nothing itself.
//
// A divisor of d digits gives remainder windows of at most d + 1 digits.
// Where that fits one or two machine words, or a few vector registers,
// the window can stay in registers for the whole division: appending a
// digit is a shift across them, ordering two windows is a comparison of
// whole registers, and the multiples m * v sit in registers beside it.
// This is the digit loop (kernels/kernel.h: loop_fn) for such windows,
// written once over the type that holds them: word_window.h or
// byte_window.h. Beside it, shifted_limbs.h holds long windows in limbs,
// and buffer_loop.h holds the window in memory.
//
// A window type N holds a number of at most N::digits digits (however it
// lays them out), and offers:
//
//   N::load_digits(s, len)  the len (0 to N::digits) digit characters s
//   x.store_digits(s, len)  writes the low len digits as characters
//   x.significant_digits()  digits without zeros at the top, 0 for zero
//   x.append(digit)         10 * x + digit, x below 10^(N::digits - 1)
//   x < y                   order
//   x.minus(y)              x - y, x >= y
//   N::add(s, x, y)         s = x + y, below 10^N::digits

// The digit loop (kernels/kernel.h: loop_fn) for a divisor of fewer than
// N::digits digits.
template <class N>
int divide_in_registers(char* dividend, int n, char* divisor, int d) {
  assert(d >= 1 && d < N::digits && n >= d);
  constexpr int max_multiplier = radix - 1;
  multiples<N> multiple([divisor, d](N& v) { v = N::load_digits(divisor, d); });
  const N& v = multiple.times(1);
  // Pre-fill: the first d-1 dividend digits, fewer digits than v.
  N window = N::load_digits(dividend, d - 1);

  const int steps = n - d + 1;
  for (int j = 0; j < steps; ++j) {
    // Invariant: window < v, so after the append window < 10*v.
    window.append(dividend[j + d - 1] - '0');
    int m = 0;
    if (!(window < v)) {
      // Trials on fresh copies of the window until the difference drops
      // below v; m = 9 always stops, the bound only keeps a broken step
      // finite.
      N rest;
      for (m = 1;; ++m) {
        rest = window.minus(multiple.times(m));
        if (rest < v || m == max_multiplier) break;
      }
      assert(rest < v);
      window = rest;
    }
    // Step j has read dividend[j + d - 1], at or after position j.
    dividend[j] = static_cast<char>('0' + m);
  }

  // The remainder is the last window, below v and so never longer than it.
  const int len = window.significant_digits();
  if (len > 0) window.store_digits(divisor, len);
  return len;
}

// The longest divisor whose windows N holds.
template <class N>
constexpr int longest_divisor_in = N::digits - 1;
