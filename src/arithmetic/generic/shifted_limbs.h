// SPDX-License-Identifier: MIT
// Generic code, included once in each kernel's namespace, so it has no
// include guard (kernels/generic_needs.h): numbers of up to 9 * L * k
// digits in k vectors of L 32-bit lanes (`ops`, the kernel's lane
// operations), as limbs of nine digits, and their arithmetic, for the
// loop for long divisors (limb_loop.h).
//
// How the window is held
//
// A limb holds nine digits, 0 to 10^9 - 1, below 2^30, so a difference of
// two limbs, or a sum, fits a signed 32-bit lane. The window W is held
// shifted: X = W * 10^s for a shift s from 0 to 9, its lowest digit at
// digit s of limb 0. Appending a digit c makes 10 W + c, which is
// X + c * 10^(s - 1) with the shift one less: the digit lands in the zeros
// below the window, and nothing is multiplied. When the shift would go
// below zero, every limb moves up one place first (X * 10^9) and the
// shift starts again at 9. With the multiples made at every shift they
// are met at (limb_loop.h), X - m * v * 10^s = (W - m * v) * 10^s is the
// trial's difference, shifted as the window is.
template <class ops, int k>
struct shifted_limbs {
  using vec = typename ops::vec;
  static constexpr int lanes = ops::lanes;
  static constexpr int limbs = lanes * k;
  static constexpr int limb_digits = 9;
  static constexpr std::uint32_t base = 1000000000u;  // 10^9
  static constexpr int shifts = limb_digits;
  // The longest divisor: the window's top digit, at d + 8 at most, in the
  // top limb.
  static constexpr int max_divisor = limb_digits * limbs - shifts;
  static constexpr std::uint32_t power[std::size_t{limb_digits}] = {
      1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};

  struct number {
    vec part[std::size_t{k}];
    // sum = a + b (plus, below), for multiples.h.
    __attribute__((always_inline)) static void add(number& sum, const number& a, const number& b) {
      sum = plus(a, b);
    }
  };

  // Where limb i lies: in lane i mod L of vector i / L or, where the
  // kernel's ops::strided(k) says so, in lane i / k of vector i mod k, so
  // that the limb below a limb lies in the same lane of the vector before
  // (but for vector 0's, the lane below in the last vector): the borrows
  // and carries between limbs then cross lanes in one vector only.
  static constexpr bool strided = k > 1 && ops::strided(k);
  static constexpr int stored_at(int i) {
    return strided ? lanes * (i % k) + i / k : i;  // with the vectors stored in order
  }
  // The limbs of x in order, limb i at natural[i], and back.
  static void to_natural(const number& x, std::uint32_t* natural) {
    std::uint32_t stored[std::size_t{limbs}];
    for (int v = 0; v < k; ++v) ops::store(stored + lanes * v, x.part[v]);
    for (int i = 0; i < limbs; ++i) natural[i] = stored[stored_at(i)];
  }
  static void from_natural(const std::uint32_t* natural, number& x) {
    std::uint32_t stored[std::size_t{limbs}];
    for (int i = 0; i < limbs; ++i) stored[stored_at(i)] = natural[i];
    for (int v = 0; v < k; ++v) x.part[v] = ops::load(stored + lanes * v);
  }

  // a - b for a >= b, every borrow taken in one pass. A limb's difference,
  // above -10^9 and below 10^9, gets 10^9 back where it is negative, which
  // leaves u, 0 to 10^9 - 1, and lends one to the limb above exactly then;
  // the one it is lent from below is taken from u. Where u >= 1 that gives
  // the limb's exact value. Where u = 0 and a borrow came in (the
  // difference was 0: a negative one leaves u >= 1) the limb is -1 and the
  // borrow it had to pass on is lost. Every result limb is or-ed into
  // lent_on, whose sign bits so mark those lanes, for the caller to redo
  // the subtraction limb by limb (limb_by_limb) where any is set. Each
  // vector goes through ops::keep (limb_loop.h, "How every trial's
  // difference is kept").
  __attribute__((always_inline)) static number minus(const number& a, const number& b,
                                                     vec& lent_on) {
    number r;
    minus_into(a, b, lent_on, [&r](int v, vec& limbs) { r.part[v] = limbs; });
    return r;
  }
  // The same, each vector of the difference handed to `take` as made.
  template <class taker>
  __attribute__((always_inline)) static void minus_into(const number& a, const number& b,
                                                        vec& lent_on, taker take) {
    if constexpr (strided) {
      vec diff[std::size_t{k}], signs[std::size_t{k}];
      for (int v = 0; v < k; ++v) {
        diff[v] = ops::sub(a.part[v], b.part[v]);
        signs[v] = ops::signs(diff[v]);
      }
      for (int v = 0; v < k; ++v) {
        const vec lent = v > 0 ? signs[v - 1] : ops::up_one(signs[k - 1], ops::zero());
        vec difference = ops::add(ops::add_base(diff[v]), lent);
        lent_on = ops::bit_or(lent_on, difference);
        ops::keep(difference);
        take(v, difference);
      }
      return;
    }
    vec lower_signs = ops::zero();
    for (int v = 0; v < k; ++v) {
      const vec diff = ops::sub(a.part[v], b.part[v]);
      const vec signs = ops::signs(diff);
      vec difference = ops::add(ops::add_base(diff), ops::up_one(signs, lower_signs));
      lent_on = ops::bit_or(lent_on, difference);
      ops::keep(difference);
      take(v, difference);
      lower_signs = signs;
    }
  }
  // Whether three numbers fit the vector registers (limb_loop.h, "How
  // every trial's difference is kept").
  static constexpr bool keeps_difference = 3 * k <= ops::registers;

  // a + b for a sum that fits: the same, with limbs of 10^9 or more
  // carrying, unless a limb of 10^9 - 1 had a carry to pass on.
  __attribute__((always_inline)) static number plus(const number& a, const number& b) {
    number r;
    vec highest = ops::zero();
    if constexpr (strided) {
      vec sum[std::size_t{k}], carries[std::size_t{k}];
      for (int v = 0; v < k; ++v) {
        sum[v] = ops::add(a.part[v], b.part[v]);
        carries[v] = ops::signs(ops::sub(ops::broadcast(base - 1), sum[v]));
      }
      for (int v = 0; v < k; ++v) {
        const vec carried = v > 0 ? carries[v - 1] : ops::up_one(carries[k - 1], ops::zero());
        r.part[v] = ops::sub(ops::take_base(sum[v]), carried);
        highest = ops::max(highest, r.part[v]);
      }
    } else {
      vec lower_carries = ops::zero();
      for (int v = 0; v < k; ++v) {
        const vec sum = ops::add(a.part[v], b.part[v]);
        const vec carries = ops::signs(ops::sub(ops::broadcast(base - 1), sum));
        r.part[v] = ops::sub(ops::take_base(sum), ops::up_one(carries, lower_carries));
        highest = ops::max(highest, r.part[v]);
        lower_carries = carries;
      }
    }
    if (ops::any_above(highest, base - 1)) limb_by_limb(a, b, 1, r);
    return r;
  }

  // a + sign * b, limb by limb: the rare case, out of the callers' way.
#if defined(__GNUC__) || defined(__clang__)
  __attribute__((noinline, cold))
#endif
  static void
  limb_by_limb(const number& a, const number& b, int sign, number& r) {
    std::uint32_t x[std::size_t{limbs}], y[std::size_t{limbs}];
    if constexpr (strided) {
      to_natural(a, x);
      to_natural(b, y);
    } else {
      for (int v = 0; v < k; ++v) {
        ops::store(x + lanes * v, a.part[v]);
        ops::store(y + lanes * v, b.part[v]);
      }
    }
    std::int64_t carry = 0;
    for (int i = 0; i < limbs; ++i) {
      std::int64_t limb = std::int64_t{x[i]} + sign * std::int64_t{y[i]} + carry;
      carry = limb < 0 ? -1 : limb >= base ? 1 : 0;
      x[i] = static_cast<std::uint32_t>(limb - carry * base);
    }
    assert(carry == 0);
    if constexpr (strided)
      from_natural(x, r);
    else
      for (int v = 0; v < k; ++v) r.part[v] = ops::load(x + lanes * v);
  }

  // Whether a < b, from the top limb down (strided, in memory: it is
  // asked only where the heads tie).
  static bool less(const number& a, const number& b) {
    if constexpr (strided) {
      std::uint32_t x[std::size_t{limbs}], y[std::size_t{limbs}];
      to_natural(a, x);
      to_natural(b, y);
      int i = limbs - 1;
      while (i > 0 && x[i] == y[i]) --i;
      return x[i] < y[i];
    }
    for (int v = k - 1; v > 0; --v) {
      const unsigned below = ops::less(a.part[v], b.part[v]);
      const unsigned above = ops::less(b.part[v], a.part[v]);
      if ((below | above) != 0) return below > above;
    }
    return ops::less(a.part[0], b.part[0]) > ops::less(b.part[0], a.part[0]);
  }

  // x / 10 for x a multiple of ten: each limb's quotient, and its
  // remainder moved down into the top digit of the limb below.
  static number tenth(const number& x) {
    number r;
    if constexpr (strided) {
      vec q[std::size_t{k}], rest[std::size_t{k}];
      for (int v = 0; v < k; ++v) {
        q[v] = ops::tenth(x.part[v]);
        rest[v] = ops::sub(x.part[v], ops::times_ten(q[v]));
      }
      for (int v = 0; v < k; ++v) {
        const vec above = v < k - 1 ? rest[v + 1] : ops::down_one(rest[0], ops::zero());
        r.part[v] = ops::add(q[v], ops::times(above, power[limb_digits - 1]));
      }
      return r;
    }
    vec rest_above = ops::zero();
    for (int v = k - 1; v >= 0; --v) {
      const vec q = ops::tenth(x.part[v]);
      const vec rest = ops::sub(x.part[v], ops::times_ten(q));
      r.part[v] = ops::add(q, ops::times(ops::down_one(rest, rest_above), power[limb_digits - 1]));
      rest_above = rest;
    }
    return r;
  }

  // The head at limbs t and t - 1, made by at_head(t): the two lanes
  // picked from the top two vectors, where they lie, or, strided, the two
  // limbs read from where x is stored.
  struct picked_pair {
    vec index;
  };
  struct stored_pair {
    int high, low;
  };
  using head_place = std::conditional_t<strided, stored_pair, picked_pair>;
  static std::uint64_t head_of(const number& x, head_place at) {
    if constexpr (strided) {
      std::uint32_t high, low;
      const auto* bytes = reinterpret_cast<const unsigned char*>(x.part);
      std::memcpy(&high, bytes + sizeof high * static_cast<std::size_t>(at.high), sizeof high);
      std::memcpy(&low, bytes + sizeof low * static_cast<std::size_t>(at.low), sizeof low);
      return std::uint64_t{high} * base + low;
    } else {
      const std::uint64_t pair = ops::pick_pair(x.part[k > 1 ? k - 2 : 0], x.part[k - 1], at.index);
      return (pair >> 32) * base + (pair & 0xFFFFFFFFu);
    }
  }
  static head_place at_head(int t) {
    if constexpr (strided) {
      assert(t >= 1 && t < limbs);
      return {stored_at(t), stored_at(t - 1)};
    } else {
      const int from = k == 1 ? 0 : (k - 2) * lanes;
      assert(t >= 1 && t - 1 >= from && t < from + (k == 1 ? 1 : 2) * lanes);
      return {ops::pair_index(t - 1 - from)};
    }
  }

  // Every limb one place up, zero into limb 0.
  static void move_up(number& x) {
    if constexpr (strided) {
      const vec top = x.part[k - 1];
      for (int v = k - 1; v > 0; --v) x.part[v] = x.part[v - 1];
      x.part[0] = ops::up_one(top, ops::zero());
      return;
    }
    vec below = ops::zero();
    for (int v = 0; v < k; ++v) {
      const vec here = x.part[v];
      x.part[v] = ops::up_one(here, below);
      below = here;
    }
  }
};
