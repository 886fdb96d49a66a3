// SPDX-License-Identifier: MIT
#include "console/messages.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>

#include "console/message_texts.h"
#include "console/quote.h"

namespace bigdiv {
namespace {

// What the placeholders of a message (message_texts.h) stand for.
struct message_values {
  long long pair = 0;
  // The token or argument: text[0..available-1] of its `length` bytes.
  const char* text = nullptr;
  long long available = 0;
  long long length = 0;
  const char* reason = "";
};

// Writes the message `format` with its placeholders filled in, and its
// newline, in one write: on a stream that others write to as well, its
// line stays whole.
void write_message(std::FILE* err, const char* format, const message_values& v) {
  // Room for the text of any format with its pair number, and a reason,
  // beside one quotation; a line that would be longer is cut short.
  constexpr std::size_t text_room = 256;
  std::array<char, text_room + quoted_capacity> line;
  std::size_t len = 0;
  const auto put = [&line, &len](const char* s, std::size_t n) {
    n = std::min(n, line.size() - 1 - len);
    std::memcpy(line.data() + len, s, n);
    len += n;
  };
  for (const char* p = format; *p != '\0';) {
    const char* open = std::strchr(p, '{');
    if (open == nullptr) {
      put(p, std::strlen(p));
      break;
    }
    put(p, static_cast<std::size_t>(open - p));
    const char* close = std::strchr(open, '}');
    const std::size_t name_len = static_cast<std::size_t>(close - open - 1);
    const auto is = [open, name_len](const char* name) {
      return std::strlen(name) == name_len && std::memcmp(open + 1, name, name_len) == 0;
    };
    if (is("pair")) {
      char number[24];
      put(number, static_cast<std::size_t>(std::snprintf(number, sizeof number, "%lld", v.pair)));
    } else if (is("token") || is("argument")) {
      char quoted[quoted_capacity];
      put(quoted, quote(quoted, v.text, v.available, v.length));
    } else if (is("reason")) {
      put(v.reason, std::strlen(v.reason));
    }
    p = close + 1;
  }
  line[len++] = '\n';
  std::fwrite(line.data(), 1, len, err);
}

message_values of_token(long long pair, const excerpt& token) {
  message_values v;
  v.pair = pair;
  v.text = token.text;
  v.available = token.available;
  v.length = token.length;
  return v;
}

message_values of_argument(const char* arg) {
  message_values v;
  v.text = arg;
  v.available = v.length = static_cast<long long>(std::strlen(arg));
  return v;
}

message_values of_error(int error_number) {
  message_values v;
  v.reason = std::strerror(error_number);
  return v;
}

}  // namespace

void report_bad_token(std::FILE* err, long long pair, const excerpt& token, bool digits_only) {
  write_message(err, digits_only ? message_texts::too_long : message_texts::not_a_number,
                of_token(pair, token));
}

void report_division_by_zero(std::FILE* err, long long pair) {
  message_values v;
  v.pair = pair;
  write_message(err, message_texts::division_by_zero, v);
}

void report_no_divisor(std::FILE* err, long long pair, const excerpt& token) {
  write_message(err, message_texts::no_divisor, of_token(pair, token));
}

void report_read_error(std::FILE* err, int error_number) {
  write_message(err, message_texts::read_error, of_error(error_number));
}

void report_write_error(std::FILE* err, int error_number) {
  write_message(err, message_texts::write_error, of_error(error_number));
}

void report_unrecognized_option(std::FILE* err, const char* arg) {
  write_message(err, message_texts::unrecognized_option, of_argument(arg));
}

void report_unexpected_argument(std::FILE* err, const char* arg) {
  write_message(err, message_texts::unexpected_argument, of_argument(arg));
}

}  // namespace bigdiv
