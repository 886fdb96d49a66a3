// SPDX-License-Identifier: MIT
// Byte order: integers read from and written to byte buffers with a chosen
// byte first, whatever the processor's own order: a big-endian load of
// digit characters, or a little-endian one of the working form, orders
// like the digits.
#ifndef BIGDIV_BYTES_BYTE_ORDER_H
#define BIGDIV_BYTES_BYTE_ORDER_H

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>
#if defined(_MSC_VER) && !defined(__clang__)
#include <stdlib.h>  // _byteswap_*
#endif

namespace bigdiv {
namespace byte_order {

inline std::uint16_t byte_swap(std::uint16_t x) {
#if defined(_MSC_VER) && !defined(__clang__)
  return _byteswap_ushort(x);
#else
  return __builtin_bswap16(x);
#endif
}
inline std::uint32_t byte_swap(std::uint32_t x) {
#if defined(_MSC_VER) && !defined(__clang__)
  return _byteswap_ulong(x);
#else
  return __builtin_bswap32(x);
#endif
}
inline std::uint64_t byte_swap(std::uint64_t x) {
#if defined(_MSC_VER) && !defined(__clang__)
  return _byteswap_uint64(x);
#else
  return __builtin_bswap64(x);
#endif
}

// The bytes p[0..sizeof(T)-1] as an integer whose most significant byte is
// p[0], and the other way round.
template <class T>
T load_big_endian(const unsigned char* p) {
  T x;
  std::memcpy(&x, p, sizeof x);
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
  return x;
#else
  return byte_swap(x);
#endif
}
template <class T>
void store_big_endian(unsigned char* p, T x) {
#if !defined(__BYTE_ORDER__) || __BYTE_ORDER__ != __ORDER_BIG_ENDIAN__
  x = byte_swap(x);
#endif
  std::memcpy(p, &x, sizeof x);
}

// The bytes p[0..sizeof(T)-1] as an integer whose least significant byte
// is p[0], and the other way round.
template <class T>
T load_little_endian(const unsigned char* p) {
  T x;
  std::memcpy(&x, p, sizeof x);
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
  return byte_swap(x);
#else
  return x;
#endif
}
template <class T>
void store_little_endian(unsigned char* p, T x) {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
  x = byte_swap(x);
#endif
  std::memcpy(p, &x, sizeof x);
}

// The count (1 to 8) bytes p[0..count-1] as the low bytes of an integer,
// p[0] its most significant byte (big_endian) or its least, and back. Two
// overlapping loads (or stores) of 4 or 2 bytes cover the count bytes
// exactly, the bytes they share the same in both.
template <bool big_endian, class T>
inline T load_bytes(const unsigned char* p) {
  return big_endian ? load_big_endian<T>(p) : load_little_endian<T>(p);
}
template <bool big_endian, class T>
inline void store_bytes(unsigned char* p, T x) {
  if (big_endian)
    store_big_endian<T>(p, x);
  else
    store_little_endian<T>(p, x);
}
// The count bytes (sizeof(T) to 2 sizeof(T)) in two halves of type T, the
// first at p and the last ending at p + count, overlapping where count is
// below 2 sizeof(T).
template <bool big_endian, class T>
inline std::uint64_t load_halves(const unsigned char* p, int count) {
  const T first = load_bytes<big_endian, T>(p);
  const T last = load_bytes<big_endian, T>(p + count - static_cast<int>(sizeof(T)));
  const int shift = 8 * (count - static_cast<int>(sizeof(T)));
  return big_endian ? (std::uint64_t{first} << shift) | last
                    : first | (std::uint64_t{last} << shift);
}
template <bool big_endian, class T>
inline void store_halves(unsigned char* p, int count, std::uint64_t x) {
  const int shift = 8 * (count - static_cast<int>(sizeof(T)));
  store_bytes<big_endian>(p, static_cast<T>(big_endian ? x >> shift : x));
  store_bytes<big_endian>(p + count - static_cast<int>(sizeof(T)),
                          static_cast<T>(big_endian ? x : x >> shift));
}
template <bool big_endian>
inline std::uint64_t load_low_bytes(const unsigned char* p, int count) {
  assert(count >= 1 && count <= 8);
  if (count == 8) return load_bytes<big_endian, std::uint64_t>(p);
  if (count >= 4) return load_halves<big_endian, std::uint32_t>(p, count);
  if (count >= 2) return load_halves<big_endian, std::uint16_t>(p, count);
  return p[0];
}
template <bool big_endian>
inline void store_low_bytes(unsigned char* p, int count, std::uint64_t x) {
  assert(count >= 1 && count <= 8);
  if (count == 8) {
    store_bytes<big_endian>(p, x);
  } else if (count >= 4) {
    store_halves<big_endian, std::uint32_t>(p, count, x);
  } else if (count >= 2) {
    store_halves<big_endian, std::uint16_t>(p, count, x);
  } else {
    p[0] = static_cast<unsigned char>(x);
  }
}

// Copies count bytes from `from` to `to`, which may overlap, as memmove
// does: up to 16 bytes in at most two loads, each of them done before any
// store (the low bytes and the last ones, overlapping), and longer runs
// by memmove itself.
inline void move_bytes(unsigned char* to, const unsigned char* from, int count) {
  constexpr int word = 8;
  if (count > 2 * word) {
    std::memmove(to, from, static_cast<std::size_t>(count));
  } else if (count > word) {
    const auto head = load_little_endian<std::uint64_t>(from);
    const auto tail = load_little_endian<std::uint64_t>(from + count - word);
    store_little_endian<std::uint64_t>(to, head);
    store_little_endian<std::uint64_t>(to + count - word, tail);
  } else if (count > 0) {
    store_low_bytes<false>(to, count, load_low_bytes<false>(from, count));
  }
}
// The same for characters: digit strings and the bytes of the input.
inline void move_bytes(char* to, const char* from, int count) {
  move_bytes(reinterpret_cast<unsigned char*>(to), reinterpret_cast<const unsigned char*>(from),
             count);
}

}  // namespace byte_order
}  // namespace bigdiv

#endif  // BIGDIV_BYTES_BYTE_ORDER_H
