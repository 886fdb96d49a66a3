// SPDX-License-Identifier: MIT
// The multiples m * v (m = 1 to 9) of a divisor v that the digit loop
// subtracts, each made the first time a step asks for it.
//
// Generic code: a file that uses it includes it inside a namespace of its
// own (a kernel's, inside that kernel's instruction-set region), after
// numbers/constants.h. It includes nothing itself.
//
// The multiples depend on the divisor alone, so they are made once per
// division, one from the other: m * v = (m - 1) * v + v, one addition
// each. A division usually needs most of them; none is made twice. The
// numbers are of any type `number` with
//
//   number::add(sum, a, b)   sum = a + b, for a sum that fits a number
//
// the windows of the register loops (register_loop.h) and the digit
// buffers of the loop on buffers (buffer_loop.cpp).

template <class number>
class multiples {
 public:
  // make(v) writes the divisor v into place.
  template <class maker>
  explicit multiples(maker make) {
    make(of_[1]);
  }

  // m * v, for 1 <= m <= 9 and m at most one more than any asked before,
  // as the trials ask for them; times(1) is v itself.
  const number& times(int m) {
    assert(m >= 1 && m < radix && m <= made_ + 1);
    if (m > made_) {
      number::add(of_[m], of_[m - 1], of_[1]);
      made_ = m;
    }
    return of_[m];
  }

 private:
  number of_[radix];  // of_[m] = m * v; of_[0] is not used
  int made_ = 1;      // of_[1..made_] are made
};
