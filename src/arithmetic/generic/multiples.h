// SPDX-License-Identifier: MIT
// Generic code, included once in each namespace that builds it, so it has
// no include guard (kernels/generic_needs.h): the multiples m * v (m = 1
// to 9) of a divisor v that a digit loop subtracts, made the one way every
// loop makes them: v written once, then m * v = (m - 1) * v + v, one
// addition each (make_multiple). The words make all nine when a division
// starts (word_loop.h); the limbs (limb_loop.h) and the buffers (multiples,
// below) each the first time a step asks for it. A number type offers
//
//   number::add(sum, a, b)   sum = a + b, for a sum that fits a number

// With of[1..m-1] made (m from 2 to 9), makes of[m].
template <class number>
__attribute__((always_inline)) inline void make_multiple(number* of, int m) {
  assert(m >= 2 && m < radix);
  number::add(of[m], of[m - 1], of[1]);
}

// The multiples of one divisor, each made as a trial first asks for it.
template <class number>
class multiples {
 public:
  // write_divisor(v) writes the divisor v into place.
  template <class writer>
  explicit multiples(writer write_divisor) {
    write_divisor(of_[1]);
  }

  // m * v, for 1 <= m <= 9 and m at most one more than any asked before;
  // times(1) is v itself.
  const number& times(int m) {
    assert(m >= 1 && m < radix && m <= made_ + 1);
    if (m > made_) make_multiple(of_, made_ = m);
    return of_[m];
  }

 private:
  number of_[radix];  // of_[m] = m * v; of_[0] is not used
  int made_ = 1;      // of_[1..made_] are made
};
