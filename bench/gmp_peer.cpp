// SPDX-License-Identifier: MIT
// The comparison's GMP peer: reads whitespace-separated pairs from standard
// input and writes the same two-line records as bigdiv, computed by GMP.
// Only for valid input (digit strings, non-zero divisors).
//
// Its input and output cost no more than bigdiv's, so that a ratio of the
// two measures the arithmetic: the whole input is read at once, tokens are
// cut out of it in place, and the records are built in a buffer (mpz_get_str
// into it) that goes out in large writes.
#include <gmp.h>

#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// The whole of standard input.
std::vector<char> read_all() {
  std::vector<char> in;
  char chunk[1 << 16];
  std::size_t got;
  while ((got = std::fread(chunk, 1, sizeof chunk, stdin)) > 0)
    in.insert(in.end(), chunk, chunk + got);
  in.push_back('\0');
  return in;
}

// The next token at p, terminated in place; null at the end.
char* next_token(char*& p) {
  while (*p != '\0' && std::isspace(static_cast<unsigned char>(*p))) ++p;
  if (*p == '\0') return nullptr;
  char* token = p;
  while (*p != '\0' && !std::isspace(static_cast<unsigned char>(*p))) ++p;
  if (*p != '\0') *p++ = '\0';
  return token;
}

}  // namespace

int main() {
  std::vector<char> in = read_all();
  std::string out;
  constexpr std::size_t flush_at = 1 << 16;
  out.reserve(2 * flush_at);
  char digits[8192];
  mpz_t u, v, q, r;
  mpz_inits(u, v, q, r, nullptr);
  char* p = in.data();
  for (;;) {
    char* a = next_token(p);
    char* b = a ? next_token(p) : nullptr;
    if (!b) break;
    mpz_set_str(u, a, 10);
    mpz_set_str(v, b, 10);
    mpz_tdiv_qr(q, r, u, v);
    out += "  \xC9\xCC:";
    out += mpz_get_str(digits, 10, q);
    out += "\n\xD3\xE0\xCA\xFD:";
    out += mpz_get_str(digits, 10, r);
    out += '\n';
    if (out.size() >= flush_at) {
      if (std::fwrite(out.data(), 1, out.size(), stdout) != out.size()) return 1;
      out.clear();
    }
  }
  mpz_clears(u, v, q, r, nullptr);
  if (std::fwrite(out.data(), 1, out.size(), stdout) != out.size()) return 1;
  return std::fflush(stdout) == 0 ? 0 : 1;
}
