// SPDX-License-Identifier: MIT
// Quoting outside text in messages, so that nothing raw reaches a terminal.
#ifndef BIGDIV_CONSOLE_QUOTE_H
#define BIGDIV_CONSOLE_QUOTE_H

#include <cstddef>

namespace bigdiv {

// Bytes of quoted text shown in a message; longer text is shortened.
constexpr int quote_limit = 40;

// The most characters a quotation takes: two quotes, four for each byte
// shown, and "... (N bytes)" with N up to 19 digits.
constexpr std::size_t quoted_capacity = 2 + 4 * quote_limit + 32;

// Outside text as a message shows it: text[0..available-1] of a text of
// `length` bytes (a token is kept only in part).
struct excerpt {
  const char* text;
  long long available;
  long long length;
};

// Writes at `out` text[0..available-1], of a text of `length` bytes, in
// single quotes: bytes outside printable ASCII as \xHH, a quote or
// backslash escaped with a backslash, at most quote_limit bytes shown and,
// when not all are, "... (N bytes)" after the quote. Returns the number of
// characters written, at most quoted_capacity.
std::size_t quote(char* out, const char* text, long long available, long long length);

}  // namespace bigdiv

#endif  // BIGDIV_CONSOLE_QUOTE_H
