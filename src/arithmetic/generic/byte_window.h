// SPDX-License-Identifier: MIT
// Generic code, included once in each namespace that builds it, so it has
// no include guard (kernels/generic_needs.h): the remainder window of a
// divisor too long for two words but short enough for one vector of
// digits a byte, a window type of register_loop.h, for the AVX2 and the
// AVX-512 kernels. The kernel's lane operations `ops`, for its vector
// type `vec` of `lanes` bytes:
//
//   load(p), store(p, a)        lanes digit values at p
//   nonzero(a)                  one bit a lane, set where the lane is not 0
//   less(a, b)                  one bit a lane, set where a's is below b's
//   shift_in(a, digit)          every lane one up, the top one dropped,
//                               digit in lane 0
//   subtract(a, b, borrow)      a - b digit by digit, borrow (0 or 1) in
//                               at lane 0 and out of the top lane
//   add(a, b, carry)            a + b likewise
//
// The digit values lie in the lanes as in the working form, the least
// significant in lane 0, so loading and storing are one instruction each.
// Two windows order like their "below" and "above" lane masks, whose
// highest set bit is the highest differing digit.

template <class ops>
struct byte_window {
  using vec = typename ops::vec;
  static constexpr int digits = ops::lanes;

  vec lanes;

  static byte_window load_digits(const char* s, int len) {
    unsigned char values[std::size_t{digits}] = {};
    working_form::from_chars(values, s, len);
    return {ops::load(values)};
  }

  void store_digits(char* s, int len) const {
    unsigned char values[std::size_t{digits}];
    ops::store(values, lanes);
    working_form::to_chars(s, values, len);
  }

  int significant_digits() const {
    const std::uint64_t nonzero = ops::nonzero(lanes);
    return nonzero == 0 ? 0 : std::numeric_limits<std::uint64_t>::digits - __builtin_clzll(nonzero);
  }

  void append(int digit) { lanes = ops::shift_in(lanes, digit); }

  bool operator<(const byte_window& y) const {
    return ops::less(lanes, y.lanes) > ops::less(y.lanes, lanes);
  }

  byte_window minus(const byte_window& y) const {
    std::uint64_t borrow = 0;
    const byte_window r = {ops::subtract(lanes, y.lanes, borrow)};
    assert(borrow == 0);
    return r;
  }

  static void add(byte_window& s, const byte_window& x, const byte_window& y) {
    std::uint64_t carry = 0;
    s.lanes = ops::add(x.lanes, y.lanes, carry);
    assert(carry == 0);
  }
};
