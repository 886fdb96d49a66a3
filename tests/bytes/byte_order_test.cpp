// SPDX-License-Identifier: MIT
// Bytes moved between memory and integers in overlapping halves: every
// count a word can take, both byte orders, and copies that overlap their
// source either way, against plain byte loops and memmove; nothing outside
// the count bytes may be touched.
#include "bytes/byte_order.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>

namespace {

using bigdiv::byte_order::load_low_bytes;
using bigdiv::byte_order::move_bytes;
using bigdiv::byte_order::store_low_bytes;

// Bytes 1, 2, 3, ..., room for every copy below.
std::array<unsigned char, 72> numbered() {
  std::array<unsigned char, 72> b{};
  for (std::size_t i = 0; i < b.size(); ++i) b[i] = static_cast<unsigned char>(i + 1);
  return b;
}

TEST(ByteOrder, LowBytesBothWaysEveryCount) {
  constexpr std::size_t at = 4;
  for (int count = 1; count <= 8; ++count) {
    const auto b = numbered();
    std::uint64_t big = 0, little = 0;
    for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i) {
      big = (big << 8) | b[at + i];
      little |= std::uint64_t{b[at + i]} << (8 * i);
    }
    EXPECT_EQ(load_low_bytes<true>(b.data() + at, count), big) << count;
    EXPECT_EQ(load_low_bytes<false>(b.data() + at, count), little) << count;
    for (const bool order : {true, false}) {
      std::array<unsigned char, 72> out{};
      if (order)
        store_low_bytes<true>(out.data() + at, count, big);
      else
        store_low_bytes<false>(out.data() + at, count, little);
      for (std::size_t i = 0; i < out.size(); ++i) {
        const bool inside = i >= at && i < at + static_cast<std::size_t>(count);
        EXPECT_EQ(out[i], inside ? b[i] : 0) << "count " << count << ", byte " << i;
      }
    }
  }
}

TEST(ByteOrder, MoveBytesLikeMemmoveEvenOverlapping) {
  for (int count = 0; count <= 24; ++count)
    for (const int shift : {-3, -1, 0, 1, 8, 30}) {
      auto want = numbered(), got = numbered();
      // Within the arrays for every count and shift here.
      const std::size_t from = 8, to = from + static_cast<std::size_t>(shift);
      std::memmove(want.data() + to, want.data() + from, static_cast<std::size_t>(count));
      move_bytes(got.data() + to, got.data() + from, count);
      EXPECT_EQ(got, want) << count << " bytes moved by " << shift;
    }
}

}  // namespace
