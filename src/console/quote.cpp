// SPDX-License-Identifier: MIT
#include "console/quote.h"

namespace bigdiv {

void write_quoted(std::FILE* f, const char* text, long long available, long long length) {
  const long long shown = available < quote_limit ? available : quote_limit;
  std::fputc('\'', f);
  for (long long i = 0; i < shown; ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '\'' || c == '\\')
      std::fprintf(f, "\\%c", c);
    else if (c >= 0x20 && c < 0x7f)
      std::fputc(c, f);
    else
      std::fprintf(f, "\\x%02X", c);
  }
  std::fputc('\'', f);
  if (length > shown) std::fprintf(f, "... (%lld bytes)", length);
}

}  // namespace bigdiv
