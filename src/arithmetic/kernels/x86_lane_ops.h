// SPDX-License-Identifier: MIT
// The lane operations that both x86 vector kernels name alike, written once
// over the width: included inside each kernel's `lane_ops` (so it has no
// include guard) with BIGDIV_X86_BITS its vectors' width, 256 or 512:
// BIGDIV_X86(add_epi32) is then _mm256_add_epi32 or _mm512_add_epi32, and
// BIGDIV_X86_WHOLE(loadu) _mm256_loadu_si256 or _mm512_loadu_si512.
#define BIGDIV_X86_PASTE(a, b, c, d) a##b##c##d
#define BIGDIV_X86_JOIN(a, b, c, d) BIGDIV_X86_PASTE(a, b, c, d)
#define BIGDIV_X86(name) BIGDIV_X86_JOIN(_mm, BIGDIV_X86_BITS, _##name, )
#define BIGDIV_X86_WHOLE(name) BIGDIV_X86_JOIN(_mm, BIGDIV_X86_BITS, _##name##_si, BIGDIV_X86_BITS)

using vec = BIGDIV_X86_JOIN(__m, BIGDIV_X86_BITS, i, );
static constexpr int lanes = sizeof(vec) / sizeof(std::uint32_t);

static vec zero() { return BIGDIV_X86_WHOLE(setzero)(); }
static vec broadcast(std::uint32_t x) { return BIGDIV_X86(set1_epi32)(static_cast<int>(x)); }
static vec broadcast16(std::uint16_t x) { return BIGDIV_X86(set1_epi16)(static_cast<short>(x)); }
static vec load(const std::uint32_t* p) {
  return BIGDIV_X86_WHOLE(loadu)(reinterpret_cast<const vec*>(p));
}
static void store(std::uint32_t* p, vec a) {
  BIGDIV_X86_WHOLE(storeu)(reinterpret_cast<vec*>(p), a);
}
static void store_words(std::uint64_t* p, vec a) {
  BIGDIV_X86_WHOLE(storeu)(reinterpret_cast<vec*>(p), a);
}
static vec add(vec a, vec b) { return BIGDIV_X86(add_epi32)(a, b); }
static vec sub(vec a, vec b) { return BIGDIV_X86(sub_epi32)(a, b); }
static vec add64(vec a, vec b) { return BIGDIV_X86(add_epi64)(a, b); }
static vec sub64(vec a, vec b) { return BIGDIV_X86(sub_epi64)(a, b); }
static vec sub16(vec a, vec b) { return BIGDIV_X86(sub_epi16)(a, b); }
static vec mullo32(vec a, vec b) { return BIGDIV_X86(mullo_epi32)(a, b); }
static vec mullo16(vec a, vec b) { return BIGDIV_X86(mullo_epi16)(a, b); }
// The low 32 bits of each 64-bit lane of a and b, multiplied: 64-bit
// products.
static vec mul_even(vec a, vec b) { return BIGDIV_X86(mul_epu32)(a, b); }
// Bytes times bytes summed in pairs to 16 bits, and 16-bit fields so to
// 32 bits.
static vec maddubs(vec a, vec b) { return BIGDIV_X86(maddubs_epi16)(a, b); }
static vec madd16(vec a, vec b) { return BIGDIV_X86(madd_epi16)(a, b); }
template <int n>
static vec left16(vec a) {
  return BIGDIV_X86(slli_epi16)(a, n);
}
template <int n>
static vec right16(vec a) {
  return BIGDIV_X86(srli_epi16)(a, n);
}
template <int n>
static vec left32(vec a) {
  return BIGDIV_X86(slli_epi32)(a, n);
}
template <int n>
static vec right32(vec a) {
  return BIGDIV_X86(srli_epi32)(a, n);
}
template <int n>
static vec left64(vec a) {
  return BIGDIV_X86(slli_epi64)(a, n);
}
template <int n>
static vec right64(vec a) {
  return BIGDIV_X86(srli_epi64)(a, n);
}
static vec signs(vec a) { return BIGDIV_X86(srai_epi32)(a, 31); }
// (`or` and `and` are operators, so their names are joined whole.)
static vec bit_or(vec a, vec b) {
  return BIGDIV_X86_JOIN(_mm, BIGDIV_X86_BITS, _or_si, BIGDIV_X86_BITS)(a, b);
}
static vec bit_and(vec a, vec b) {
  return BIGDIV_X86_JOIN(_mm, BIGDIV_X86_BITS, _and_si, BIGDIV_X86_BITS)(a, b);
}
static vec min_u32(vec a, vec b) { return BIGDIV_X86(min_epu32)(a, b); }
static vec max(vec a, vec b) { return BIGDIV_X86(max_epu32)(a, b); }

#undef BIGDIV_X86_PASTE
#undef BIGDIV_X86_JOIN
#undef BIGDIV_X86
#undef BIGDIV_X86_WHOLE
