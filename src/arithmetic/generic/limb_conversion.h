// SPDX-License-Identifier: MIT
// Generic code, included once in each kernel's namespace, so it has no
// include guard (kernels/generic_needs.h), after shifted_limbs.h: digit
// values to limbs of nine digits and back, for limb_loop.h.

template <class ops, int k>
struct limb_conversion {
  using S = shifted_limbs<ops, k>;
  using number = typename S::number;
  static constexpr int lanes = S::lanes;
  static constexpr int limbs = S::limbs;
  static constexpr int limb_digits = S::limb_digits;
  // Room for the digit values of a whole number, and the bytes that
  // ops::from_values reads past them.
  static constexpr int value_room = limb_digits * limbs + 16;

  // The number that the digit values values[0..len-1] write, times
  // 10^shift (shift < 10).
  static number from_values(const unsigned char* values, int len, int shift) {
    unsigned char shifted[std::size_t{value_room}];
    std::memset(shifted, 0, sizeof shifted);
    std::memcpy(shifted + shift, values, static_cast<std::size_t>(len));
    number r;
    for (int v = 0; v < k; ++v) {
      if constexpr (S::strided)  // limbs v, v + k, v + 2k, ...
        r.part[v] = ops::from_values(shifted + limb_digits * v, limb_digits * k);
      else
        r.part[v] = ops::from_values(shifted + limb_digits * lanes * v);
    }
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
      const int at = S::stored_at(i);
      std::memcpy(all + limb_digits * i, &eights[at], sizeof eights[at]);
      all[limb_digits * i + limb_digits - 1] = static_cast<unsigned char>(tops[at]);
    }
    std::memcpy(values, all + shift, static_cast<std::size_t>(len));
  }
};
