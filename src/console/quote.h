// SPDX-License-Identifier: MIT
// Quoting outside text in messages, so that nothing raw reaches a terminal.
#ifndef BIGDIV_CONSOLE_QUOTE_H
#define BIGDIV_CONSOLE_QUOTE_H

#include <cstdio>

namespace bigdiv {

// Bytes of quoted text shown in a message; longer text is shortened.
constexpr int quote_limit = 40;

// Writes text[0..available-1], of which the whole text has `length` bytes,
// in single quotes: bytes outside printable ASCII appear as \xHH, a quote
// or backslash is escaped, at most quote_limit bytes are shown, and when
// not all of it is shown the quote is followed by "... (N bytes)".
void write_quoted(std::FILE* f, const char* text, long long available, long long length);

}  // namespace bigdiv

#endif  // BIGDIV_CONSOLE_QUOTE_H
