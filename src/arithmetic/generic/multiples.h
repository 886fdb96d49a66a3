// SPDX-License-Identifier: MIT
// Generic code, included once in each namespace that builds it, so it has
// no include guard (kernels/generic_needs.h): the multiples m * v (m = 1
// to 9) of a divisor v that a digit loop subtracts, each made the first
// time a step asks for it, as m * v = (m - 1) * v + v, one addition each.
// A number type offers
//
//   number::add(sum, a, b)   sum = a + b, for a sum that fits a number

template <class number>
class multiples {
 public:
  // write_divisor(v) writes the divisor v into place.
  template <class writer>
  explicit multiples(writer write_divisor) {
    write_divisor(of_[1]);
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
