// SPDX-License-Identifier: MIT
// Generic code, included once in each kernel's namespace, so it has no
// include guard (kernels/generic_needs.h), after shifted_limbs.h,
// limb_conversion.h and multiples.h: the digit loop for long divisors, the
// window in vectors of limbs (shifted_limbs.h), each step decided from the
// window's head, held by value.
//
// How a step is decided
//
// The head of the window is the two limbs t and t - 1 where its top digit
// can be (t = (d + s) / 9 for a divisor of d digits), as h = limb t * 10^9
// + limb t - 1, ten to eighteen of the window's digits; each multiple and
// the divisor have their heads at the same limbs. For a trial of m,
// H = h - head(m * v) is the head of the difference but for a borrow from
// the limbs below: the difference's head is H or H - 1. So the difference
// is below the divisor, whose head is hv, when H < hv, and not below it
// when H >= hv + 2; only where the heads tie, H = hv or hv + 1, does the
// whole difference in the vectors decide. The head is read once a step;
// the digit appended goes into limb 0, below the head of every divisor the
// loop takes.
//
// How every trial's difference is kept
//
// Every trial computes its whole difference, which the decision does not
// read; so each vector of it passes through an empty asm (ops::keep) that
// the compiler must take as it stands. The trials read besides whether a
// limb had to lend on what it borrowed (shifted_limbs.h, minus). Where
// three numbers fit the kernel's vector registers (keeps_difference), the
// difference of the trial that stops is the step's result; where they do
// not, it is made again from the window once the step is decided.

// The multiples m * v * 10^s of a divisor v at every shift s, with their
// heads: v * 10^8 from the divisor's digit values, each other shift's v
// from the one above it (divided by ten), and each further one by
// make_multiple (multiples.h) the first time a step asks for it. A division
// of nine steps or more meets every shift, and makes m * v of every shift
// together (nine chains of additions side by side).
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
    for (int t = 0; t < shifts; ++t) make_multiple(of_[t], m);
    for (int t = 0; t < shifts; ++t) {
      stop_[t][m] = S::head_of(of_[t][m], head_at_[t]) + stop_[t][0];
      made_[t] = m;
    }
  }

 private:
  void make_one(int s, int m) {
    assert(s == shifts - 1 || made_[s + 1] > 0);
    number* of = of_[s];
    if (m > 1)
      make_multiple(of, m);
    else
      of[1] = s == shifts - 1 ? limb_conversion<ops, k>::from_values(values_, d_, s)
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

// A step's trials (generic/digit_step.h) on the window at shift s, whose
// head is h (the digit appended does not reach it).
template <class ops, int k>
class limb_trials {
 public:
  using S = shifted_limbs<ops, k>;
  using number = typename S::number;

  limb_trials(number& window, shifted_multiples<ops, k>& of_v, int s, std::uint64_t h)
      : window_(window),
        of_v_(of_v),
        s_(s),
        h_(h),
        made_(of_v.made(s)),
        mv_(of_v.at(s)),
        stop_(of_v.stops(s)) {}

  __attribute__((always_inline)) bool holds_divisor() {
    const std::uint64_t hv = of_v_.divisor_head(s_);
    if (!(h_ > hv || (h_ == hv && !S::less(window_, mv_[1])))) return false;
    trial(1);
    return true;
  }

  __attribute__((always_inline)) void trial(int m) {
    if (m > made_) of_v_.make(s_, made_ = m);
    if constexpr (S::keeps_difference)
      rest_ = S::minus(window_, mv_[m], lent_on_);
    else
      S::minus_into(window_, mv_[m], lent_on_, [](int, typename ops::vec&) {});
  }

  __attribute__((always_inline)) bool below(int m) {
    // The difference's head, h - head(m v), is below hv: it is below v.
    if (h_ < stop_[m]) return true;
    if (h_ - stop_[m] > 1) return false;
    // The head ties with v's: the whole difference decides.
    if constexpr (!S::keeps_difference) rest_ = S::minus(window_, mv_[m], lent_on_);
    if (ops::any_negative(lent_on_)) again_limb_by_limb(m, m);
    return S::less(rest_, mv_[1]);
  }

  __attribute__((always_inline)) void settle(int m) {
    // Where a trial's single pass missed a borrow, every trial of the
    // step is made again.
    if (ops::any_negative(lent_on_)) {
      again_limb_by_limb(1, m);
      window_ = rest_;
    } else if constexpr (S::keeps_difference) {
      window_ = rest_;
    } else {  // made again, into the window as it is read
      S::minus_into(window_, mv_[m], lent_on_,
                    [this](int v, typename ops::vec& limbs) { window_.part[v] = limbs; });
    }
    assert(S::less(window_, mv_[1]));
  }

 private:
  // The trials of first to last made again limb by limb, the last one's
  // difference the result. They write a number of their own, since one
  // whose address a call takes is held in memory.
  void again_limb_by_limb(int first, int last) {
    const number from = window_;
    number exact;
    for (int m = first; m <= last; ++m) S::limb_by_limb(from, mv_[m], -1, exact);
    rest_ = exact;
  }

  number& window_;
  shifted_multiples<ops, k>& of_v_;
  const int s_;
  const std::uint64_t h_;
  int made_;
  const number* mv_;
  const std::uint64_t* stop_;
  number rest_;  // the last trial's difference, where it is kept
  typename ops::vec lent_on_ = ops::zero();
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
    if (of_v.made(s) == 0) of_v.make(s, 1);  // (only in short divisions)
    // The head, which the digit appended in limb 0 does not reach.
    const std::uint32_t digit = static_cast<std::uint32_t>(dividend[j + d - 1] - '0');
    const std::uint64_t h = S::head_of(window, of_v.head_at(s));
    window.part[0] = ops::add_low(window.part[0], digit * S::power[s]);
    limb_trials<ops, k> trials(window, of_v, s, h);
    const int m = digit_step(trials);
    dividend[j] = static_cast<char>('0' + m);
  }

  limb_conversion<ops, k>::to_values(values, window, d, s);
  const int len = working_form::significant_length(values, d);
  if (len > 0) working_form::to_chars(divisor, values, len);
  return len;
}
