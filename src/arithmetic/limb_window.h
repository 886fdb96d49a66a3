// SPDX-License-Identifier: MIT
// The remainder window of a long divisor held in vector registers as limbs
// of eighteen digits (limb.h), written once for every instruction set that
// has 64-bit lanes: the window type of register_loop.h.
//
// A vector kernel includes this file inside its instruction-set region and
// inside a namespace of its own, after everything it needs (<cassert>,
// <cstddef>, <cstdint>, <cstring>, <limits>, limb.h, working_form.h,
// kernels/carry_chain.h), and hands the template its lane operations as a
// struct `ops` (below); so every function here is built for that kernel's
// instructions and for no one else's. It includes nothing itself.
//
// How a number is held
//
// Limb i of the window sits in lane i mod L of vector i / L, L being the
// lanes a vector has (8 of 512 bits, 4 of 256), so k vectors hold
// 18 * L * k digits, the least significant limb in lane 0 of part[0].
// Lanes above the number hold zero.
//
// Why the arithmetic is right
//
// A difference x - y of two limbs lies between -(10^18 - 1) and 10^18 - 1.
// Where it is negative the limb borrows one from the limb above and takes
// 10^18 back; where it is zero it passes on a borrow that comes in (0 - 1
// is negative too); elsewhere it absorbs one. `minus` takes every borrow
// in one pass, each limb lending to the one above it as its own
// difference's sign says, and then looks for the one case that pass gets
// wrong: a limb whose difference was zero and went below zero only by the
// borrow, and so should have lent in turn. For that to happen eighteen
// digits of the window must equal those of the multiple; where it does
// the whole chain is resolved at once over the lane masks (carry_chain.h),
// as `plus` always resolves its carries. Appending a digit multiplies
// every limb by ten: its top digit goes to the limb above and its other
// seventeen move up one place, which needs the top digit, floor(x / 10^17),
// of every limb (ops::split_top). Two windows order like their highest
// differing limb, which is nearly always in the top vector that holds a
// limb of either.
//
// The lane operations a kernel brings, for its vector type `vec` of
// `lanes` 64-bit lanes (limbs are below 2^63, so signed and unsigned
// comparisons agree on them):
//
//   broadcast(x), load(p), store(p, a)    the usual
//   add(a, b), sub(a, b), times_ten(a)    lane by lane, modulo 2^64
//   signs(a)                              all ones where a is negative
//   up_one(a, below)                      a's lanes one up, below's top
//                                         lane entering lane 0
//   or_not(acc, a, b)                     acc | (a & ~b)
//   any_negative(a)                       whether a lane is negative
//   add_base(a)                           10^18 added where a is negative
//   less(a, b), equal(a, b), nonzero(a)   lane masks, bit i for lane i
//   spread(mask)                          all ones in the lanes of mask
//   take_base(a)                          10^18 taken where a >= 10^18
//   split_top(a, top, rest)               floor(a / 10^17), a mod 10^17
//   from_values(p), to_values(p, a)       limbs from 18 * lanes digit
//                                         values p[...] (least significant
//                                         first; 8 more readable bytes), and
//                                         back (8 more writable bytes)

template <class ops, int k>
struct limb_window {
  using vec = typename ops::vec;
  static constexpr int lanes = ops::lanes;
  static constexpr int limbs = lanes * k;
  static constexpr int digits = limb::digits * limbs;
  static_assert(limbs <= 64, "one 64-bit mask holds a lane mask of the whole window");

  vec part[std::size_t{k}];

  static limb_window load_digits(const char* s, int len) {
    unsigned char values[std::size_t{digits + limb::word_digits}];
    working_form::from_chars(values, s, len);
    std::memset(values + len, 0, static_cast<std::size_t>(digits + limb::word_digits - len));
    limb_window x;
    for (int v = 0; v < k; ++v) x.part[v] = ops::from_values(values + limb::digits * lanes * v);
    return x;
  }

  void store_digits(char* s, int len) const {
    unsigned char values[std::size_t{digits + limb::word_digits}];
    for (int v = 0; v < k; ++v) ops::to_values(values + limb::digits * lanes * v, part[v]);
    working_form::to_chars(s, values, len);
  }

  int significant_digits() const {
    for (int v = k - 1; v >= 0; --v) {
      const unsigned nonzero = ops::nonzero(part[v]);
      if (nonzero != 0) {
        const int top = std::numeric_limits<unsigned>::digits - 1 - __builtin_clz(nonzero);
        std::uint64_t lane[std::size_t{lanes}];
        ops::store(lane, part[v]);
        return limb::digits * (lanes * v + top) + limb::significant_digits(lane[top]);
      }
    }
    return 0;
  }

  // 10 * x + digit, for x below 10^(digits - 1): each limb sheds its top
  // digit into the limb above and takes in the one from the limb below.
  void append(int digit) {
    vec below = ops::broadcast(static_cast<std::uint64_t>(digit));
    for (int v = 0; v < k; ++v) {
      vec top, rest;
      ops::split_top(part[v], top, rest);
      part[v] = ops::add(ops::times_ten(rest), ops::up_one(top, below));
      below = top;
    }
  }

  // The highest vector in which the two differ decides, from the top.
  bool operator<(const limb_window& y) const {
    for (int v = k - 1; v > 0; --v) {
      const unsigned below = ops::less(part[v], y.part[v]);
      const unsigned above = ops::less(y.part[v], part[v]);
      if ((below | above) != 0) return below > above;
    }
    return ops::less(part[0], y.part[0]) > ops::less(y.part[0], part[0]);
  }

  // x - y for x >= y: every borrow taken in one pass, as the essay above
  // says, unless a limb had to lend on what it borrowed.
  limb_window minus(const limb_window& y) const {
    limb_window r;
    vec lower_signs = ops::broadcast(0);
    vec lent_on = ops::broadcast(0);
    for (int v = 0; v < k; ++v) {
      const vec diff = ops::sub(part[v], y.part[v]);
      const vec signs = ops::signs(diff);
      const vec t = ops::add(diff, ops::up_one(signs, lower_signs));
      lent_on = ops::or_not(lent_on, t, diff);
      r.part[v] = ops::add_base(t);
      lower_signs = signs;
    }
    if (ops::any_negative(lent_on)) return chained_minus(y);
    return r;
  }

  // x - y with the borrows resolved through every limb at once.
  limb_window chained_minus(const limb_window& y) const {
    std::uint64_t generate = 0, propagate = 0;
    for (int v = 0; v < k; ++v) {
      generate |= std::uint64_t{ops::less(part[v], y.part[v])} << (lanes * v);
      propagate |= std::uint64_t{ops::equal(part[v], y.part[v])} << (lanes * v);
    }
    std::uint64_t borrow = 0;
    const std::uint64_t borrowed = carries_into<limbs>(generate, propagate, 0, borrow);
    assert(borrow == 0);
    limb_window r;
    for (int v = 0; v < k; ++v) {
      const vec lent = ops::spread(static_cast<unsigned>(borrowed >> (lanes * v)));
      r.part[v] = ops::add_base(ops::add(ops::sub(part[v], y.part[v]), lent));
    }
    return r;
  }

  // x + y for a sum below 10^digits: limbs whose sum reaches 10^18
  // generate a carry, limbs whose sum is 10^18 - 1 propagate one.
  limb_window plus(const limb_window& y) const {
    const vec largest = ops::broadcast(limb::base - 1);
    std::uint64_t generate = 0, propagate = 0;
    limb_window s;
    for (int v = 0; v < k; ++v) {
      s.part[v] = ops::add(part[v], y.part[v]);
      generate |= std::uint64_t{ops::less(largest, s.part[v])} << (lanes * v);
      propagate |= std::uint64_t{ops::equal(largest, s.part[v])} << (lanes * v);
    }
    std::uint64_t carry = 0;
    const std::uint64_t carried = carries_into<limbs>(generate, propagate, 0, carry);
    assert(carry == 0);
    for (int v = 0; v < k; ++v) {
      const vec in = ops::spread(static_cast<unsigned>(carried >> (lanes * v)));
      s.part[v] = ops::take_base(ops::sub(s.part[v], in));
    }
    return s;
  }
};
