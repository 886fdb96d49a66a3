// SPDX-License-Identifier: MIT
// Byte order: integers read from and written to byte buffers with a chosen
// byte first, whatever the processor's own order. Digit strings keep their
// most significant digit first, so a big-endian load turns a run of digit
// characters into an integer that orders like the digits; the digit loop's
// working form keeps the least significant digit first, and a
// little-endian load does the same for it.
#ifndef BIGDIV_BYTE_ORDER_H
#define BIGDIV_BYTE_ORDER_H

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
T load_big_endian(const char* p) {
  T x;
  std::memcpy(&x, p, sizeof x);
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
  return x;
#else
  return byte_swap(x);
#endif
}
template <class T>
void store_big_endian(char* p, T x) {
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

}  // namespace byte_order
}  // namespace bigdiv

#endif  // BIGDIV_BYTE_ORDER_H
