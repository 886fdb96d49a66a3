// SPDX-License-Identifier: MIT
// The remainder window of a long divisor held in vector registers as limbs
// of eighteen digits (numbers/limb.h), written once for every instruction
// set that has 64-bit lanes: a window type of register_loop.h.
//
// Generic code, as register_loop.h says; it needs <cassert>, <cstddef>,
// <cstdint>, <cstring>, <limits>, numbers/limb.h, numbers/working_form.h
// and numbers/carry_chain.h, and includes nothing itself. The kernel hands
// the template its lane operations as a struct `ops` (below).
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
// the whole chain is resolved at once over the lane masks (numbers/carry_chain.h),
// as `add` always resolves its carries. Appending a digit multiplies
// every limb by ten: its top digit goes to the limb above and its other
// seventeen move up one place, which needs the top digit, floor(x / 10^17),
// of every limb (divide_by_power_of_ten). Two windows order like their highest
// differing limb, which is nearly always in the top vector that holds a
// limb of either.
//
// The vector type `vec` of `lanes` 64-bit lanes is one of GCC's and
// Clang's vectors of 64-bit integers (__m256i, __m512i), so +, -, &, | and
// << work on it lane by lane. The other lane operations a kernel brings,
// for it and for `dvec` of as many doubles (limbs are below 2^63, so
// signed and unsigned comparisons agree on them):
//
//   broadcast(x), load(p), store(p, a), gather(p)
//                                  gather: lane i the eight bytes at p + 18 i
//   shift_down(a, n)               lane by lane, n a constant
//   signs(a)                       all ones where a is negative
//   up_one(a, below)               a's lanes one up, below's top lane
//                                  entering lane 0
//   or_not(acc, a, b)              acc | (a & ~b)
//   any_negative(a)                whether a lane is negative
//   add_base(a), take_base(a)      10^18 added where a is negative, taken
//                                  where a >= 10^18
//   less(a, b), equal(a, b), nonzero(a)
//                                  lane masks, bit i for lane i
//   spread(mask)                   all ones in the lanes of mask
//   times_low(a, b)                the low 32 bits of the lanes multiplied
//   pair_up(a), four_up(a)         16-bit fields from bytes x + 10 y, 32-bit
//                                  fields from 16-bit ones x + 100 y
//   to_double(a), to_integer(d)    integers below 2^52 and back
//   dbroadcast(x), fmadd(a, b, c), fnmadd(a, b, c), floor(d)
//                                  a * b + c and c - a * b, rounded once

template <class ops, int k>
struct limb_window {
  using vec = typename ops::vec;
  using dvec = typename ops::dvec;
  static constexpr int lanes = ops::lanes;
  static constexpr int limbs = lanes * k;
  static constexpr int digits = limb::digits * limbs;
  static_assert(limbs <= 64, "one 64-bit mask holds a lane mask of the whole window");

  vec part[std::size_t{k}];

  // Limbs are read from and written to the digit values of the working
  // form (numbers/working_form.h): limb i is the eighteen values from byte
  // 18 i, least significant first.
  static limb_window load_digits(const char* s, int len) {
    unsigned char values[std::size_t{digits + limb::word_digits}];
    working_form::from_chars(values, s, len);
    std::memset(values + len, 0, static_cast<std::size_t>(digits + limb::word_digits - len));
    limb_window x;
    for (int v = 0; v < k; ++v) x.part[v] = from_values(values + limb::digits * lanes * v);
    return x;
  }

  void store_digits(char* s, int len) const {
    unsigned char values[std::size_t{digits + limb::word_digits}];
    for (int v = 0; v < k; ++v) to_values(values + limb::digits * lanes * v, part[v]);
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
      divide_by_power_of_ten<limb::digits - 1>(part[v], 16, top, rest);
      const vec ten_rest = (rest << 3) + (rest << 1);
      part[v] = ten_rest + ops::up_one(top, below);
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
      const vec diff = part[v] - y.part[v];
      const vec signs = ops::signs(diff);
      const vec t = diff + ops::up_one(signs, lower_signs);
      lent_on = ops::or_not(lent_on, t, diff);
      r.part[v] = ops::add_base(t);
      lower_signs = signs;
    }
    if (ops::any_negative(lent_on)) return chained_minus(y);
    return r;
  }

  // x - y with the borrows resolved through every limb at once: a limb
  // below its counterpart generates one, an equal one propagates one.
  limb_window chained_minus(const limb_window& y) const {
    const std::uint64_t borrowed = chain([&](int v) { return ops::less(part[v], y.part[v]); },
                                         [&](int v) { return ops::equal(part[v], y.part[v]); });
    limb_window r;
    for (int v = 0; v < k; ++v)
      r.part[v] = ops::add_base(part[v] - y.part[v] + lanes_of(borrowed, v));
    return r;
  }

  // s = x + y for a sum below 10^digits: limbs whose sum reaches 10^18
  // generate a carry, limbs whose sum is 10^18 - 1 propagate one.
  static void add(limb_window& s, const limb_window& x, const limb_window& y) {
    const vec largest = ops::broadcast(limb::base - 1);
    for (int v = 0; v < k; ++v) s.part[v] = x.part[v] + y.part[v];
    const std::uint64_t carried = chain([&](int v) { return ops::less(largest, s.part[v]); },
                                        [&](int v) { return ops::equal(largest, s.part[v]); });
    for (int v = 0; v < k; ++v) s.part[v] = ops::take_base(s.part[v] - lanes_of(carried, v));
  }

 private:
  // The carries (or borrows) into the limbs of a whole window, from the
  // lane masks of the limbs of each vector v that generate and that
  // propagate them (numbers/carry_chain.h); none comes in at the bottom,
  // and none may go out at the top.
  template <class generates, class propagates>
  static std::uint64_t chain(generates generate_in, propagates propagate_in) {
    std::uint64_t generate = 0, propagate = 0;
    for (int v = 0; v < k; ++v) {
      generate |= std::uint64_t{generate_in(v)} << (lanes * v);
      propagate |= std::uint64_t{propagate_in(v)} << (lanes * v);
    }
    std::uint64_t out = 0;
    const std::uint64_t into = carries_into<limbs>(generate, propagate, 0, out);
    assert(out == 0);
    return into;
  }

  // The lanes of vector v whose bits are set in mask: all ones (-1).
  static vec lanes_of(std::uint64_t mask, int v) {
    return ops::spread(static_cast<unsigned>(mask >> (lanes * v)));
  }

  // floor(a / 10^p) and a mod 10^p in every lane, for a whose quotient is
  // below `most`. a / 10^p = h / 5^p for h = floor(a / 2^p), and h < 2^52
  // is exact in a double. h times the reciprocal of 5^p comes within
  // most * 2^-51 of h / 5^p, whose fraction is a multiple of 5^-p and so
  // at least 5^-p short of the integer above; a nudge between the two
  // before rounding down gives the quotient exactly. h - quotient * 5^p
  // is then an exact integer below 5^p, and the rest is it times 2^p plus
  // the low p bits of a.
  template <int p>
  static void divide_by_power_of_ten(vec a, double most, vec& quotient, vec& rest) {
    double five_p = 1;
    for (int i = 0; i < p; ++i) five_p *= 5;
    const double nudge = most * 0x1p-49;  // four times the error, far below 5^-p
    assert(nudge < 1 / five_p);
    const dvec h = ops::to_double(ops::shift_down(a, p));
    const dvec q = ops::floor(ops::fmadd(h, ops::dbroadcast(1 / five_p), ops::dbroadcast(nudge)));
    const vec high = ops::to_integer(ops::fnmadd(q, ops::dbroadcast(five_p), h));
    rest = (high << p) | (a & ops::broadcast((std::uint64_t{1} << p) - 1));
    quotient = ops::to_integer(q);
  }

  // Eight digit values a lane, the least significant in the low byte, as
  // the number they write: pairs, fours, then all eight, a multiply-add
  // each.
  static vec number_of_eight(vec values) {
    const vec fours = ops::four_up(ops::pair_up(values));
    return (fours & ops::broadcast(0xFFFFFFFF)) +
           ops::times_low(ops::shift_down(fours, 32), ops::broadcast(10000));
  }

  // The same vector as 32-bit and as 16-bit fields, on which the
  // operators work field by field, the products kept to the field.
  typedef std::uint32_t fields32 __attribute__((vector_size(sizeof(vec))));
  typedef std::uint16_t fields16 __attribute__((vector_size(sizeof(vec))));

  // The mirror: numbers below 100 and below 10^8 a lane as their digit
  // values, the least significant in the low byte. Each step splits every
  // field in two with a multiplication that divides exactly over the
  // field's range (103 / 2^10 for n < 100, 5243 / 2^19 for n < 10^4, 2^40
  // / 10^4 rounded up for n < 10^8) and puts the quotient in the upper
  // half of the field.
  static vec digits_of_two(vec n) {
    const fields16 x = (fields16)n;
    const fields16 tens = (x * std::uint16_t{103}) >> 10;
    return (vec)((x - tens * std::uint16_t{radix}) | (tens << 8));
  }
  static vec digits_of_eight(vec n) {
    const vec high = ops::shift_down(ops::times_low(n, ops::broadcast(109951163)), 40);
    const fields32 fours =
        (fields32)((n - ops::times_low(high, ops::broadcast(10000))) | (high << 32));
    const fields32 hundreds = (fours * 5243u) >> 19;
    return digits_of_two((vec)((fours - hundreds * 100u) | (hundreds << 16)));
  }

  // The limbs of 18 * lanes digit values from p (and eight bytes more
  // that are read), gathered eight bytes at a time: the low eight, the
  // middle eight, the top two; low + middle * 10^8 + top * 10^16, the
  // last in 32-bit halves.
  static vec from_values(const unsigned char* p) {
    constexpr std::uint64_t e16 = limb::word_unit * limb::word_unit;
    const vec low = number_of_eight(ops::gather(p));
    const vec middle = number_of_eight(ops::gather(p + limb::middle_at));
    const vec top = number_of_eight(ops::gather(p + limb::top_at) & ops::broadcast(0xFFFF));
    const vec top_low = ops::times_low(top, ops::broadcast(e16 & 0xFFFFFFFF));
    const vec top_high = ops::times_low(top, ops::broadcast(e16 >> 32)) << 32;
    return low + ops::times_low(middle, ops::broadcast(limb::word_unit)) + top_low + top_high;
  }

  // The mirror: the limbs of a as 18 * lanes digit values at p (and eight
  // bytes more that are written).
  static void to_values(unsigned char* p, vec a) {
    vec top, middle, low;
    divide_by_power_of_ten<limb::top_at>(a, 128, top, low);
    divide_by_power_of_ten<limb::middle_at>(low, 0x1p27, middle, low);
    std::uint64_t lows[std::size_t{lanes}], middles[std::size_t{lanes}], tops[std::size_t{lanes}];
    ops::store(lows, digits_of_eight(low));
    ops::store(middles, digits_of_eight(middle));
    ops::store(tops, digits_of_two(top));
    for (int i = 0; i < lanes; ++i, p += limb::digits) {
      std::memcpy(p, &lows[i], limb::word_digits);
      std::memcpy(p + limb::middle_at, &middles[i], limb::word_digits);
      std::memcpy(p + limb::top_at, &tops[i], limb::digits - limb::top_at);
    }
  }
};
