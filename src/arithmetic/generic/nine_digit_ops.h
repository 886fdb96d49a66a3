// SPDX-License-Identifier: MIT
// Generic code, included once in each x86 vector kernel's namespace, so it
// has no include guard (kernels/generic_needs.h), after the kernel's
// `lane_ops`: the operations on limbs of nine digits that shifted_limbs.h
// and limb_conversion.h call, written once over lane_ops and beside them.
//
// Division by a constant d is a product: for x below 2^30 and m =
// ceil(2^s / d), floor(x * m / 2^s) = floor(x / d) when m * d - 2^s is
// below 2^s / 2^30 (d = 10: s = 34, m = 1717986919; d = 10^8: s = 57,
// m = 1441151881); in 16-bit and 32-bit fields the same with the
// constants beside each use, each exact over its field's values.

template <class lane_ops>
struct nine_digit_ops : lane_ops {
  using L = lane_ops;
  using vec = typename L::vec;
  static constexpr std::uint32_t limb_base = 1000000000u;

  // floor(x * m / 2^s) in every 32-bit lane, the even lanes' and the odd
  // lanes' 64-bit products apart.
  template <int s>
  static vec by_product(vec x, std::uint64_t m) {
    const vec times_m = L::broadcast64(m);
    const vec even = L::template right64<s>(L::mul_even(x, times_m));
    const vec odd = L::template right64<s>(L::mul_even(L::template right64<32>(x), times_m));
    return L::bit_or(even, L::template left64<32>(odd));
  }

  // a / 10, for lanes below 2^30.
  static vec tenth(vec a) { return by_product<34>(a, 1717986919); }
  static vec times(vec a, std::uint32_t c) { return L::mullo32(a, L::broadcast(c)); }
  static vec times_ten(vec a) { return L::add(L::template left32<3>(a), L::template left32<1>(a)); }
  // a + 10^9 in the lanes below zero, a in the others: as unsigned
  // numbers the smaller of the two (add_base), and a - 10^9 in the lanes
  // of 10^9 or more (take_base).
  static vec add_base(vec a) { return L::min_u32(a, L::add(a, L::broadcast(limb_base))); }
  static vec take_base(vec a) { return L::min_u32(a, L::sub(a, L::broadcast(limb_base))); }

  // The top digit of each limb into tops, and its other eight as digit
  // values, least significant in the low byte, into eights: 10^8 by a
  // product, the rest split in 64-bit lanes in fields of four, two, one.
  static void split_digits(vec x, std::uint64_t* eights, std::uint32_t* tops) {
    const vec top = by_product<57>(x, 1441151881);
    L::store(tops, top);
    const vec low = L::sub(x, times(top, 100000000u));
    for (int half = 0; half < 2; ++half) {
      const vec n = L::widen_half(low, half);
      const vec high = L::template right64<40>(L::mul_even(n, L::broadcast64(109951163)));
      const vec fours = L::bit_or(L::sub64(n, L::mul_even(high, L::broadcast64(10000))),
                                  L::template left64<32>(high));
      const vec hundreds = L::template right32<19>(L::mullo32(fours, L::broadcast(5243)));
      const vec twos = L::bit_or(L::sub(fours, L::mullo32(hundreds, L::broadcast(100))),
                                 L::template left32<16>(hundreds));
      const vec tens = L::template right16<10>(L::mullo16(twos, L::broadcast16(103)));
      const vec ones = L::bit_or(L::sub16(twos, L::mullo16(tens, L::broadcast16(10))),
                                 L::template left16<8>(tens));
      L::store_words(eights + L::lanes / 2 * half, ones);
    }
  }

  // The limbs of the nine digit values at p, p + stride, ... (7 bytes more
  // than the last are read), gathered by L::gather_limbs: the low eight as
  // a word made a number in pairs, fours and eight, the ninth added on.
  static vec from_values(const unsigned char* p, std::ptrdiff_t stride = 9) {
    return L::template gather_limbs<nine_digit_ops>(p, stride);
  }
  // The limbs of the words' eight digit values and the low bytes of
  // ninths, each in the low half of its 64-bit lane.
  static vec limbs_of(vec words, vec ninths) {
    const vec pairs = L::maddubs(words, L::broadcast16(0x0A01));
    const vec fours = L::madd16(pairs, L::broadcast(0x00640001));
    const vec low = L::add64(L::bit_and(fours, L::broadcast64(0xFFFFFFFF)),
                             L::mul_even(L::template right64<32>(fours), L::broadcast64(10000)));
    const vec ninth = L::bit_and(ninths, L::broadcast64(0xFF));
    return L::add64(low, L::mul_even(ninth, L::broadcast64(100000000)));
  }
};
