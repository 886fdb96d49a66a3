// SPDX-License-Identifier: MIT
// The digit loop for long divisors with the window in vector registers as
// limbs of nine digits, one a 32-bit lane, held so that appending a digit
// is an addition, and each step decided from the window's head in a
// general register.
//
// Generic code, built inside a kernel's region and namespace; the kernel
// hands the template its lane operations as a struct `ops`.
//
// How the window is held
//
// A limb holds nine digits, 0 to 10^9 - 1, below 2^30, so a difference of
// two limbs, or a sum, fits a signed 32-bit lane; limb i of a number sits
// in lane i mod L of vector i / L (L = ops::lanes). The window W is held
// shifted: X = W * 10^s for a shift s from 0 to 8, its lowest digit at
// digit s of limb 0. Appending a digit c makes 10 W + c, which is
// X + c * 10^(s - 1) with the shift one less: the digit lands in the zeros
// below the window, and nothing is multiplied. When the shift would go
// below zero, every limb moves up one lane first (X * 10^9) and the shift
// starts again at 9. The multiples m * v of the divisor are made for
// every shift they are met at, nine shifts of nine multipliers
// (shifted_multiples, below), so X - m * v * 10^s = (W - m * v) * 10^s is
// the trial's difference, shifted as the window is.
//
// How a step is decided
//
// Beside the vectors, a general register holds the head of the window:
// the two limbs t and t - 1 where its top digit can be (t = (d + s) / 9
// for a divisor of d digits), as h = limb t * 10^9 + limb t - 1, ten to
// eighteen of the window's digits; each multiple and the divisor have
// their heads at the same limbs. For a trial of m, H = h - head(m * v) is
// the head of the difference but for a borrow from the limbs below: the
// difference's head is H or H - 1. So the difference is below the
// divisor, whose head is hv, when H < hv, and not below it when
// H >= hv + 2; only H = hv or hv + 1, where the top eighteen digits tie,
// leaves the answer to the limbs below, and then the whole difference in
// the vectors decides. The window's head is read from the vectors once a
// step, before the digit is appended (which reaches it only for divisors
// of up to 17 digits, and is then added to it).
//
// How every trial's difference is kept
//
// Every trial computes its whole difference in the vectors, the step's
// result being the difference of the trial that stops. A compiler may
// drop work whose result nothing reads, and here the decision reads none
// of a trial's difference, so each vector of it passes through an empty
// asm that takes it as input and output (ops::keep): the compiler must
// have computed it there, in every trial. What the trials read besides is
// whether a limb had to lend on what it borrowed, gathered over the
// step's trials and tested once. With AVX-512's 32 registers the
// difference stays in registers beside the window; with AVX2's 16 there
// is no room for it, so each trial's difference is made and let go, and
// the step's result is asked for again, from the trial that stopped, once
// the step is decided (keeps_difference). The generated code of both was
// read to check that every trial's subtraction, borrows and minimum are
// in the loop over the trials.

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
  // Room for the digit values of a whole number, and the bytes that
  // ops::from_values reads past them.
  static constexpr int value_room = limb_digits * limbs + 16;

  struct number {
    vec part[std::size_t{k}];
  };

  // a - b for a >= b, every borrow taken in one pass, each limb lending to
  // the one above as its own difference's sign says. That is right unless
  // a limb had to lend on what it borrowed (a run of equal limbs): the
  // lanes where one had to are or-ed into lent_on, for the caller to
  // redo the subtraction limb by limb (limb_by_limb) where any is set.
  // The result goes through ops::keep, so that the compiler computes every
  // trial's whole difference even where only the last one's is used.
  __attribute__((always_inline)) static number minus(const number& a, const number& b,
                                                     vec& lent_on) {
    number r;
    minus_into(a, b, lent_on, [&r](int v, vec& limbs) { r.part[v] = limbs; });
    return r;
  }
  // The same, each vector of the difference handed to `take` as it is
  // made (through ops::keep, whatever take does with it).
  template <class taker>
  __attribute__((always_inline)) static void minus_into(const number& a, const number& b,
                                                        vec& lent_on, taker take) {
    vec lower_signs = ops::zero();
    for (int v = 0; v < k; ++v) {
      const vec diff = ops::sub(a.part[v], b.part[v]);
      const vec signs = ops::signs(diff);
      const vec t = ops::add(diff, ops::up_one(signs, lower_signs));
      lent_on = ops::or_not(lent_on, t, diff);
      vec difference = ops::add_base(t);
      ops::keep(difference);
      take(v, difference);
      lower_signs = signs;
    }
  }
  // Whether registers hold a trial's difference beside the window for a
  // whole step; where they do not, each trial's difference is made and
  // let go, and the difference of the trial that stops made again.
  static constexpr bool keeps_difference = 3 * k <= ops::registers;

  // a + b for a sum that fits: the same, with limbs of 10^9 or more
  // carrying, unless a limb of 10^9 - 1 had a carry to pass on.
  __attribute__((always_inline)) static number plus(const number& a, const number& b) {
    number r;
    vec lower_carries = ops::zero();
    vec highest = ops::zero();
    for (int v = 0; v < k; ++v) {
      const vec sum = ops::add(a.part[v], b.part[v]);
      const vec carries = ops::signs(ops::sub(ops::broadcast(base - 1), sum));
      r.part[v] = ops::sub(ops::take_base(sum), ops::up_one(carries, lower_carries));
      highest = ops::max(highest, r.part[v]);
      lower_carries = carries;
    }
    if (ops::any_above(highest, base - 1)) limb_by_limb(a, b, 1, r);
    return r;
  }

  // a + sign * b, limb by limb, with its carries or borrows: the rare
  // case, kept out of the callers' way. (It hands its result back through
  // memory: GCC 12 may clear the upper halves of vector registers before a
  // function returns, and with them a vector returned in one. Callers
  // pass it copies, so that their own numbers stay in registers.)
#if defined(__GNUC__) || defined(__clang__)
  __attribute__((noinline, cold))
#endif
  static void
  limb_by_limb(const number& a, const number& b, int sign, number& r) {
    std::uint32_t x[std::size_t{limbs}], y[std::size_t{limbs}];
    for (int v = 0; v < k; ++v) {
      ops::store(x + lanes * v, a.part[v]);
      ops::store(y + lanes * v, b.part[v]);
    }
    std::int64_t carry = 0;
    for (int i = 0; i < limbs; ++i) {
      std::int64_t limb = std::int64_t{x[i]} + sign * std::int64_t{y[i]} + carry;
      carry = limb < 0 ? -1 : limb >= base ? 1 : 0;
      x[i] = static_cast<std::uint32_t>(limb - carry * base);
    }
    assert(carry == 0);
    for (int v = 0; v < k; ++v) r.part[v] = ops::load(x + lanes * v);
  }

  // Whether a < b, from the top vector down.
  static bool less(const number& a, const number& b) {
    for (int v = k - 1; v > 0; --v) {
      const unsigned below = ops::less(a.part[v], b.part[v]);
      const unsigned above = ops::less(b.part[v], a.part[v]);
      if ((below | above) != 0) return below > above;
    }
    return ops::less(a.part[0], b.part[0]) > ops::less(b.part[0], a.part[0]);
  }

  // The number that the digit values values[0..len-1] write, times
  // 10^shift (shift < 10).
  static number from_values(const unsigned char* values, int len, int shift) {
    unsigned char shifted[std::size_t{value_room}];
    std::memset(shifted, 0, sizeof shifted);
    std::memcpy(shifted + shift, values, static_cast<std::size_t>(len));
    number r;
    for (int v = 0; v < k; ++v) r.part[v] = ops::from_values(shifted + limb_digits * lanes * v);
    return r;
  }

  // The len digit values of x from its digit `shift` up: each limb's
  // eight low digits and its top one (ops::split_digits), laid out nine
  // a limb.
  static void to_values(unsigned char* values, const number& x, int len, int shift) {
    std::uint64_t eights[std::size_t{limbs}];
    std::uint32_t tops[std::size_t{limbs}];
    for (int v = 0; v < k; ++v) ops::split_digits(x.part[v], eights + lanes * v, tops + lanes * v);
    unsigned char all[std::size_t{limb_digits * limbs + 8}];
    const int used = (len + shift + limb_digits - 1) / limb_digits;
    for (int i = 0; i < used; ++i) {
      std::memcpy(all + limb_digits * i, &eights[i], sizeof eights[i]);
      all[limb_digits * i + limb_digits - 1] = static_cast<unsigned char>(tops[i]);
    }
    std::memcpy(values, all + shift, static_cast<std::size_t>(len));
  }

  // x / 10 for x a multiple of ten: each limb's quotient, and its
  // remainder moved down into the top digit of the limb below.
  static number tenth(const number& x) {
    number r;
    vec rest_above = ops::zero();
    for (int v = k - 1; v >= 0; --v) {
      const vec q = ops::tenth(x.part[v]);
      const vec rest = ops::sub(x.part[v], ops::times_ten(q));
      r.part[v] = ops::add(q, ops::times(ops::down_one(rest, rest_above), power[limb_digits - 1]));
      rest_above = rest;
    }
    return r;
  }

  // The head at limbs t and t - 1, which lie in the top two vectors: the
  // two lanes picked from them by `at`, made by at_head(t).
  static std::uint64_t head_of(const number& x, vec at) {
    const std::uint64_t pair = ops::pick_pair(x.part[k > 1 ? k - 2 : 0], x.part[k - 1], at);
    return (pair >> 32) * base + (pair & 0xFFFFFFFFu);
  }
  static vec at_head(int t) {
    const int from = k == 1 ? 0 : (k - 2) * lanes;
    assert(t >= 1 && t - 1 >= from && t < from + (k == 1 ? 1 : 2) * lanes);
    return ops::pair_index(t - 1 - from);
  }

  // Every limb one lane up, zero into limb 0.
  static void move_up(number& x) {
    vec below = ops::zero();
    for (int v = 0; v < k; ++v) {
      const vec here = x.part[v];
      x.part[v] = ops::up_one(here, below);
      below = here;
    }
  }
};

// The multiples m * v * 10^s of a divisor v at every shift s, with their
// heads: v * 10^8 from the divisor's digit values, each other shift's v
// from the one above it (divided by ten), and m * v as (m - 1) * v + v.
// A division of nine steps or more meets every shift, and its multiples
// are made level by level, m * v of every shift together (nine chains of
// additions side by side) the first time a step needs that m; a shorter
// one makes each multiple of a shift the first time a step there asks.
template <class ops, int k>
class shifted_multiples {
 public:
  using S = shifted_limbs<ops, k>;
  using number = typename S::number;
  using vec = typename ops::vec;
  static constexpr int shifts = S::shifts;

  shifted_multiples(const unsigned char* values, int d, bool every_shift)
      : values_(values), d_(d), every_shift_(every_shift) {
    for (int s = 0; s < shifts; ++s) {
      const int t = (d + s) / S::limb_digits;
      head_at_[s] = S::at_head(t);
      // A digit appended at shift s reaches the head only where its lower
      // limb is limb 0 (divisors of up to 17 digits).
      appended_in_head_[s] = t == 1 ? S::power[s] : 0;
    }
    if (every_shift_)
      for (int s = shifts - 1; s >= 0; --s) make_one(s, 1);
  }

  // m * v * 10^s for m up to made(s).
  const number* at(int s) const { return of_[s]; }
  // The heads of the window below which the difference of the trial of
  // m is below the divisor, whatever the limbs below: head(m v) + head(v).
  const std::uint64_t* stops(int s) const { return stop_[s]; }
  std::uint64_t divisor_head(int s) const { return stop_[s][0]; }
  int made(int s) const { return made_[s]; }
  vec head_at(int s) const { return head_at_[s]; }
  std::uint64_t appended_in_head(int s) const { return appended_in_head_[s]; }

  // Makes m * v * 10^s, the next after made(s), and with every_shift the
  // same multiple of every other shift.
#if defined(__GNUC__) || defined(__clang__)
  __attribute__((noinline))
#endif
  void
  make(int s, int m) {
    assert(m == made_[s] + 1);
    if (!every_shift_) {
      make_one(s, m);
      return;
    }
    for (int t = 0; t < shifts; ++t) of_[t][m] = S::plus(of_[t][m - 1], of_[t][1]);
    for (int t = 0; t < shifts; ++t) {
      stop_[t][m] = S::head_of(of_[t][m], head_at_[t]) + stop_[t][0];
      made_[t] = m;
    }
  }

 private:
  void make_one(int s, int m) {
    assert(s == shifts - 1 || made_[s + 1] > 0);
    number* of = of_[s];
    of[m] = m > 1             ? S::plus(of[m - 1], of[1])
            : s == shifts - 1 ? S::from_values(values_, d_, s)
                              : S::tenth(of_[s + 1][1]);
    const std::uint64_t head = S::head_of(of[m], head_at_[s]);
    if (m == 1) stop_[s][0] = head;
    stop_[s][m] = head + stop_[s][0];
    made_[s] = m;
  }

  const unsigned char* values_;
  int d_;
  bool every_shift_;
  number of_[std::size_t{shifts}][std::size_t{radix}];
  std::uint64_t stop_[std::size_t{shifts}][std::size_t{radix}];  // [0]: head(v)
  int made_[std::size_t{shifts}] = {};
  vec head_at_[std::size_t{shifts}];
  std::uint64_t appended_in_head_[std::size_t{shifts}];
};

// The digit loop (kernels/kernel.h: loop_fn) for divisors of 9 to
// shifted_limbs<ops, k>::max_divisor digits.
template <class ops, int k>
int divide_in_shifted_limbs(char* dividend, int n, char* divisor, int d) {
  using S = shifted_limbs<ops, k>;
  using number = typename S::number;
  constexpr int shifts = S::shifts;
  assert(d >= 9 && d <= S::max_divisor && n >= d);

  unsigned char values[capacity];
  working_form::from_chars(values, divisor, d);
  const int steps = n - d + 1;
  shifted_multiples<ops, k> multiples(values, d, steps >= shifts);

  // The window: the first d - 1 digits, shifted by 9 so that the first
  // step's append lands at shift 8.
  unsigned char window_values[capacity];
  working_form::from_chars(window_values, dividend, d - 1);
  number window = S::from_values(window_values, d - 1, shifts);
  int s = shifts;

  for (int j = 0; j < steps; ++j) {
    if (s == 0) {
      S::move_up(window);
      s = shifts;
    }
    --s;
    int made = multiples.made(s);
    if (made == 0) multiples.make(s, made = 1);  // (only in short divisions)
    const number* mv = multiples.at(s);
    const std::uint64_t* stop = multiples.stops(s);
    // The head before the digit is appended, which reaches it only for
    // the shortest divisors.
    const std::uint32_t digit = static_cast<std::uint32_t>(dividend[j + d - 1] - '0');
    const std::uint64_t h =
        S::head_of(window, multiples.head_at(s)) + digit * multiples.appended_in_head(s);
    window.part[0] = ops::add_low(window.part[0], digit * S::power[s]);
    const std::uint64_t hv = multiples.divisor_head(s);
    int m = 0;
    if (h > hv || (h == hv && !S::less(window, mv[1]))) {
      number rest;
      typename ops::vec lent_on = ops::zero();
      for (m = 1;; ++m) {
        if (m > made) multiples.make(s, made = m);
        if constexpr (S::keeps_difference)
          rest = S::minus(window, mv[m], lent_on);
        else
          S::minus_into(window, mv[m], lent_on, [](int, typename ops::vec&) {});
        // The difference's head, h - head(m v), is below hv: it is below v.
        if (h < stop[m]) break;
        if (h - stop[m] <= 1) {  // the head ties with v's: the whole difference decides
          if constexpr (!S::keeps_difference) rest = S::minus(window, mv[m], lent_on);
          if (ops::any_negative(lent_on)) {
            const number from = window;
            number exact;
            S::limb_by_limb(from, mv[m], -1, exact);
            rest = exact;
          }
          if (S::less(rest, mv[1])) break;
        }
        if (m == radix - 1) break;  // never reached: 9 v is always enough
      }
      if constexpr (!S::keeps_difference) rest = S::minus(window, mv[m], lent_on);
      // Where a trial's single pass missed a borrow, every trial of the
      // step is made again limb by limb.
      if (ops::any_negative(lent_on)) {
        const number from = window;
        number exact;
        for (int again = 1; again <= m; ++again) S::limb_by_limb(from, mv[again], -1, exact);
        rest = exact;
      }
      assert(S::less(rest, mv[1]));
      window = rest;
    }
    dividend[j] = static_cast<char>('0' + m);
  }

  S::to_values(values, window, d, s);
  const int len = working_form::significant_length(values, d);
  if (len > 0) working_form::to_chars(divisor, values, len);
  return len;
}
