// SPDX-License-Identifier: MIT
// Tokens: the runs of non-whitespace bytes that the input is cut into, and
// what the driver keeps of each.
#ifndef BIGDIV_CONSOLE_TOKEN_H
#define BIGDIV_CONSOLE_TOKEN_H

#include <array>
#include <cstdint>
#include <cstring>
#if defined(__SSE2__) && (defined(__GNUC__) || defined(__clang__))
#include <emmintrin.h>
#endif

#include "arithmetic/numbers/constants.h"
#include "bytes/byte_order.h"
#include "console/quote.h"

namespace bigdiv {

// What a byte of input is to the tokens: a digit, one of the six
// whitespace bytes (space, \t, \n, \v, \f, \r) that end a token, or any
// other byte. A digit is 0, so the classes of a token's bytes, or-ed
// together, are digit_byte exactly when every byte is a digit.
enum byte_class : unsigned char { digit_byte = 0, other_byte = 1, space_byte = 2 };

constexpr std::array<byte_class, 256> make_byte_classes() {
  std::array<byte_class, 256> table{};
  for (byte_class& cls : table) cls = other_byte;
  for (char c = '0'; c <= '9'; ++c) table[static_cast<unsigned char>(c)] = digit_byte;
  for (const char c : {' ', '\t', '\n', '\v', '\f', '\r'})
    table[static_cast<unsigned char>(c)] = space_byte;
  return table;
}
inline constexpr std::array<byte_class, 256> byte_classes = make_byte_classes();

inline byte_class class_of(char c) { return byte_classes[static_cast<unsigned char>(c)]; }

// How many of the bytes p[0..n-1] from the start are digits, counted a
// block at a time. With SSE2 blocks of sixteen go first, and the first
// that holds anything but digits tells how many digits begin it: a byte
// is a digit exactly when it less '0', unsigned, is at most 9. Then words
// of eight, the run stopping before the first that holds anything but
// digits, for the caller to read byte by byte: a byte is a digit exactly
// when its high half is 3 and its low half is below 10, which adding 6 to
// it shows by carrying out of it.
inline long digits_run(const char* p, long n) {
  long i = 0;
#if defined(__SSE2__) && (defined(__GNUC__) || defined(__clang__))
  constexpr long block_bytes = 16;
  for (; i + block_bytes <= n; i += block_bytes) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
    const __m128i above_nine =
        _mm_subs_epu8(_mm_sub_epi8(bytes, _mm_set1_epi8('0')), _mm_set1_epi8(9));
    const unsigned digits =
        static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(above_nine, _mm_setzero_si128())));
    if (digits != 0xFFFF) return i + __builtin_ctz(~digits);
  }
#endif
  constexpr long word_bytes = 8;
  constexpr std::uint64_t high_halves = 0xF0F0F0F0F0F0F0F0ULL;
  constexpr std::uint64_t low_halves = 0x0F0F0F0F0F0F0F0FULL;
  constexpr std::uint64_t threes = 0x3030303030303030ULL;
  constexpr std::uint64_t sixes = 0x0606060606060606ULL;
  for (; i + word_bytes <= n; i += word_bytes) {
    std::uint64_t w;
    std::memcpy(&w, p + i, sizeof w);
    if ((((w & high_halves) ^ threes) | (((w & low_halves) + sixes) & high_halves)) != 0) break;
  }
  return i;
}

// One token as it is read, in pieces as the input arrives. The first
// max_digits bytes are kept in buf (an operand buffer of `capacity`
// bytes); length counts every byte, so a token of any length is safe.
struct token {
  char* buf = nullptr;
  int kept = 0;
  long long length = 0;
  bool digits_only = true;

  void start(char* into) {
    buf = into;
    kept = 0;
    length = 0;
    digits_only = true;
  }
  // Adds the count bytes at p, of which all_digits says whether they are.
  void add(const char* p, long count, bool all_digits) {
    const long room = max_digits - kept;
    const int keep = static_cast<int>(count < room ? count : room);
    byte_order::move_bytes(buf + kept, p, keep);
    kept += keep;
    length += count;
    digits_only = digits_only && all_digits;
  }
  bool fits() const { return length <= max_digits; }
  // What a message shows of it.
  excerpt shown() const { return {buf, kept, length}; }
  bool is_number() const { return digits_only && fits(); }
};

}  // namespace bigdiv

#endif  // BIGDIV_CONSOLE_TOKEN_H
