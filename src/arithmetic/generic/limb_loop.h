// SPDX-License-Identifier: MIT
// Generic code, included once in each kernel's namespace, so it has no
// include guard (kernels/generic_needs.h), after shifted_limbs.h and
// limb_conversion.h: the digit loop for long divisors, the window in
// vector registers as limbs of nine digits (shifted_limbs.h tells how
// they are held), each step decided from the window's head in a general
// register.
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
// step; the digit appended goes into limb 0, below the head of every
// divisor the loop takes.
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
// step's trials and tested once. Where the registers hold a trial's
// difference beside the window (keeps_difference: up to five vectors with
// AVX2's 16, every window with AVX-512's 32), the difference of the trial
// that stops is the step's result; where they do not, each trial's
// difference is made and let go, and the step's result is made again,
// from the trial that stopped, once the step is decided. The generated
// code of both kernels was read to check that every trial's subtraction,
// borrows and minimum are in the loop over the trials.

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
  typename S::head_place head_at(int s) const { return head_at_[s]; }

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
            : s == shifts - 1 ? limb_conversion<ops, k>::from_values(values_, d_, s)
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
  typename S::head_place head_at_[std::size_t{shifts}];
};

// The digit loop (kernels/kernel.h: loop_fn) for divisors of 18 to
// shifted_limbs<ops, k>::max_divisor digits (from 18 the head lies above
// limb 0).
template <class ops, int k>
int loop_in_limbs(char* dividend, int n, char* divisor, int d) {
  using S = shifted_limbs<ops, k>;
  using number = typename S::number;
  constexpr int shifts = S::shifts;
  assert(d >= 2 * S::limb_digits && d <= S::max_divisor && n >= d);

  unsigned char values[capacity];
  working_form::from_chars(values, divisor, d);
  const int steps = n - d + 1;
  shifted_multiples<ops, k> of_v(values, d, steps >= shifts);

  // The window: the first d - 1 digits, shifted by 9 so that the first
  // step's append lands at shift 8.
  unsigned char window_values[capacity];
  working_form::from_chars(window_values, dividend, d - 1);
  number window = limb_conversion<ops, k>::from_values(window_values, d - 1, shifts);
  int s = shifts;

  for (int j = 0; j < steps; ++j) {
    if (s == 0) {
      S::move_up(window);
      s = shifts;
    }
    --s;
    int made = of_v.made(s);
    if (made == 0) of_v.make(s, made = 1);  // (only in short divisions)
    const number* mv = of_v.at(s);
    const std::uint64_t* stop = of_v.stops(s);
    // The head, which the digit appended in limb 0 does not reach.
    const std::uint32_t digit = static_cast<std::uint32_t>(dividend[j + d - 1] - '0');
    const std::uint64_t h = S::head_of(window, of_v.head_at(s));
    window.part[0] = ops::add_low(window.part[0], digit * S::power[s]);
    const std::uint64_t hv = of_v.divisor_head(s);
    int m = 0;
    if (h > hv || (h == hv && !S::less(window, mv[1]))) {
      number rest;
      typename ops::vec lent_on = ops::zero();
      for (m = 1;; ++m) {
        if (m > made) of_v.make(s, made = m);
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

  limb_conversion<ops, k>::to_values(values, window, d, s);
  const int len = working_form::significant_length(values, d);
  if (len > 0) working_form::to_chars(divisor, values, len);
  return len;
}
