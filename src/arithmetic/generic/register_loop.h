// SPDX-License-Identifier: MIT
// Generic code, included once in each namespace that builds it, so it has
// no include guard (kernels/generic_needs.h): the digit loop for windows
// that stay in registers for a whole division, written once over the type
// N that holds them, numbers/word_window.h or byte_window.h, after
// multiples.h. N holds a number of at most N::digits digits and offers:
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
int loop_in_registers(char* dividend, int n, char* divisor, int d) {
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
