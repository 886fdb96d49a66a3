// SPDX-License-Identifier: MIT
// Tokens: the runs of non-whitespace bytes that the input is cut into, and
// what the driver keeps of each.
#ifndef BIGDIV_CONSOLE_TOKEN_H
#define BIGDIV_CONSOLE_TOKEN_H

#include <array>
#include <cstring>

#include "arithmetic/numbers/byte_order.h"
#include "arithmetic/numbers/constants.h"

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
    byte_order::move_bytes(reinterpret_cast<unsigned char*>(buf + kept),
                           reinterpret_cast<const unsigned char*>(p), keep);
    kept += keep;
    length += count;
    digits_only = digits_only && all_digits;
  }
  bool fits() const { return length <= max_digits; }
  bool is_number() const { return digits_only && fits(); }
};

}  // namespace bigdiv

#endif  // BIGDIV_CONSOLE_TOKEN_H
