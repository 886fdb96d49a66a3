// SPDX-License-Identifier: MIT
#include "console/quote.h"

#include <cstdio>

namespace bigdiv {

std::size_t quote(char* out, const char* text, long long available, long long length) {
  static constexpr char hex[] = "0123456789ABCDEF";
  char* at = out;
  const long long shown = available < quote_limit ? available : quote_limit;
  *at++ = '\'';
  for (long long i = 0; i < shown; ++i) {
    // Unsigned, so a byte such as 0xC9 gives hex indexes 12 and 9, never negative ones.
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '\'' || c == '\\') {
      *at++ = '\\';
      *at++ = static_cast<char>(c);
    } else if (c >= 0x20 && c < 0x7f) {
      *at++ = static_cast<char>(c);
    } else {
      *at++ = '\\';
      *at++ = 'x';
      *at++ = hex[c >> 4];
      *at++ = hex[c & 0xF];
    }
  }
  *at++ = '\'';
  if (length > shown) {
    // At worst 162 of the 194 characters are used; the 32 left just hold a 19-digit length's 31
    // characters and the terminator.
    const int room = static_cast<int>(quoted_capacity - static_cast<std::size_t>(at - out));
    at += std::snprintf(at, static_cast<std::size_t>(room), "... (%lld bytes)", length);
  }
  // Without the length note no '\0' is written, so callers must go by this count.
  return static_cast<std::size_t>(at - out);
}

}  // namespace bigdiv
