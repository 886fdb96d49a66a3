// SPDX-License-Identifier: MIT
// The console driver.
//
// Input is read in chunks as it arrives and cut into tokens at the six
// whitespace bytes (space, \t, \n, \v, \f, \r). A token is written straight
// into the operand buffer it belongs to, but never more than max_digits of
// it: the rest is only counted, so any token length is safe. Tokens pair up
// in order, dividend then divisor; a bad token still takes its place in the
// pair, so one bad token costs exactly one pair.
//
// Records collect in a buffer of the driver's own and go to the output
// stream together: when the buffer is full, and when a chunk of input has
// been dealt with (so nothing waits while the program waits for input).
// Before any message they go further, all the way to the output file (the
// stream is flushed too), so that on a file or pipe that both streams
// share, records and messages keep their order, as on a terminal.
#include "driver.h"

#include <array>
#include <cerrno>
#include <cstring>

#include "division.h"
#include "messages.h"
#include "quote.h"

namespace bigdiv {
namespace {

// Bytes asked of the input per read.
constexpr long chunk_size = 1L << 16;
// Bytes of records collected before they go to the output stream.
constexpr size_t pending_capacity = 1 << 14;

// The record's labels, in GBK: "  商:" and "余数:".
constexpr char quotient_label[] = "  \xC9\xCC:";
constexpr char remainder_label[] = "\xD3\xE0\xCA\xFD:";
constexpr size_t quotient_label_len = sizeof quotient_label - 1;
constexpr size_t remainder_label_len = sizeof remainder_label - 1;
// Both labels, both results and two newlines.
constexpr size_t record_capacity =
    quotient_label_len + remainder_label_len + 2 * size_t{max_digits} + 2;

enum byte_class : unsigned char { other_byte, digit_byte, space_byte };

constexpr std::array<byte_class, 256> make_classes() {
  std::array<byte_class, 256> table{};
  for (char c = '0'; c <= '9'; ++c) table[static_cast<unsigned char>(c)] = digit_byte;
  for (const char c : {' ', '\t', '\n', '\v', '\f', '\r'})
    table[static_cast<unsigned char>(c)] = space_byte;
  return table;
}
constexpr std::array<byte_class, 256> classes = make_classes();

byte_class class_of(char c) { return classes[static_cast<unsigned char>(c)]; }

// One token as it is read. The first max_digits bytes are kept in buf (an
// operand buffer of `capacity` bytes); length counts every byte.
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
    std::memcpy(buf + kept, p, static_cast<size_t>(keep));
    kept += keep;
    length += count;
    digits_only = digits_only && all_digits;
  }
  bool fits() const { return length <= max_digits; }
  bool is_number() const { return digits_only && fits(); }
  bool is_zero() const {
    for (int i = 0; i < kept; ++i)
      if (buf[i] != '0') return false;
    return true;
  }
  // Ends the kept bytes with a terminator; only for a number.
  void terminate() { buf[kept] = '\0'; }
};

class driver {
 public:
  explicit driver(const streams& io) : io_(io) {}

  int run() {
    std::array<char, chunk_size> chunk;
    for (;;) {
      const long got = io_.read(io_.read_ctx, chunk.data(), chunk_size);
      if (got < 0) {
        const int saved = errno;
        if (flush_before_message()) {
          errno = saved;
          report_read_failure();
        }
        return 1;
      }
      if (got == 0) break;
      if (!scan(chunk.data(), got) || !flush_records()) return 1;
    }
    if (in_token_ && !end_token()) return 1;
    if (divisor_next_) {
      if (!flush_before_message()) return 1;
      report_lone_token();
    }
    if (!flush_records()) return 1;
    if (std::fflush(io_.out) != 0 || std::ferror(io_.out)) {
      report_write_failure();
      return 1;
    }
    return failed_ ? 1 : 0;
  }

 private:
  // Cuts bytes into tokens. Returns false once output has failed.
  bool scan(const char* p, long n) {
    long i = 0;
    while (i < n) {
      if (!in_token_) {
        while (i < n && class_of(p[i]) == space_byte) ++i;
        if (i == n) break;
        begin_token();
      }
      // The token's bytes up to the next whitespace or the chunk's end.
      const long start = i;
      bool all_digits = true;
      for (; i < n; ++i) {
        const byte_class cls = class_of(p[i]);
        if (cls == space_byte) break;
        all_digits = all_digits && cls == digit_byte;
      }
      tok_[divisor_next_].add(p + start, i - start, all_digits);
      if (i < n) {
        ++i;  // the whitespace that ends the token
        if (!end_token()) return false;
      }
    }
    return true;
  }

  void begin_token() {
    in_token_ = true;
    tok_[divisor_next_].start(divisor_next_ ? divisor_ : dividend_);
  }

  // A token is complete; a second one completes the pair.
  // Returns false once output has failed.
  bool end_token() {
    in_token_ = false;
    if (!divisor_next_) {
      divisor_next_ = true;
      return true;
    }
    divisor_next_ = false;
    const bool ok = finish_pair();
    ++pair_;
    return ok;
  }

  bool finish_pair() {
    token& a = tok_[0];
    token& b = tok_[1];
    if (!a.is_number() || !b.is_number()) {
      if (!flush_before_message()) return false;
      if (!a.is_number()) report_bad_token(a);
      if (!b.is_number()) report_bad_token(b);
      return true;
    }
    a.terminate();
    b.terminate();
    if (b.is_zero()) {
      // The record still goes out, so output stays one record per pair.
      if (!flush_before_message()) return false;
      report_pair("division by zero");
    }
    high_precise_division(dividend_, divisor_);
    return write_record();
  }

  // Adds the record of the pair just divided to the pending records.
  bool write_record() {
    if (pending_capacity - pending_len_ < record_capacity && !flush_records()) return false;
    char* const start = pending_.data() + pending_len_;
    char* at = start;
    auto put = [&at](const char* s, size_t len) {
      std::memcpy(at, s, len);
      at += len;
    };
    put(quotient_label, quotient_label_len);
    put(dividend_, std::strlen(dividend_));
    put("\n", 1);
    put(remainder_label, remainder_label_len);
    put(divisor_, std::strlen(divisor_));
    put("\n", 1);
    pending_len_ += static_cast<size_t>(at - start);
    return true;
  }

  // Hands the pending records to the output stream. Returns false, after
  // reporting it, when the stream fails.
  bool flush_records() {
    const size_t n = pending_len_;
    pending_len_ = 0;
    if (n > 0 && std::fwrite(pending_.data(), 1, n, io_.out) != n) {
      report_write_failure();
      return false;
    }
    return true;
  }

  // Writes the records of every earlier pair out to the output file, so
  // that a message written next comes after them wherever both streams
  // end up. Cheap when nothing is waiting: flushing an empty stream makes
  // no system call. Returns false, after reporting it, when output fails.
  bool flush_before_message() {
    if (!flush_records()) return false;
    if (std::fflush(io_.out) != 0) {
      report_write_failure();
      return false;
    }
    return true;
  }

  // Messages. Every one marks the run as failed.

  void report_pair(const char* what) {
    failed_ = true;
    std::fprintf(io_.err, "bigdiv: pair %lld: %s\n", pair_, what);
  }

  void report_bad_token(const token& t) {
    failed_ = true;
    std::fprintf(io_.err, "bigdiv: pair %lld: ", pair_);
    put_token(t);
    if (!t.digits_only)
      std::fputs(" is not a non-negative decimal integer\n", io_.err);
    else
      std::fprintf(io_.err, " is too long: at most %d digits fit\n", max_digits);
  }

  void report_lone_token() {
    const token& t = tok_[0];
    if (!t.is_number()) report_bad_token(t);
    failed_ = true;
    std::fprintf(io_.err, "bigdiv: pair %lld: ", pair_);
    put_token(t);
    std::fputs(" has no divisor: the input ended after it\n", io_.err);
  }

  void report_read_failure() {
    failed_ = true;
    report_read_error(io_.err, errno);
  }

  void report_write_failure() {
    failed_ = true;
    report_write_error(io_.err, errno);
  }

  void put_token(const token& t) { write_quoted(io_.err, t.buf, t.kept, t.length); }

  const streams& io_;
  char dividend_[capacity];
  char divisor_[capacity];
  std::array<char, pending_capacity> pending_;
  size_t pending_len_ = 0;
  token tok_[2];
  bool divisor_next_ = false;  // the next token is a divisor
  bool in_token_ = false;      // a token is being read
  long long pair_ = 1;         // number of the pair being read, from 1
  bool failed_ = false;        // something was reported
};

}  // namespace

int run(const streams& io) {
  driver d(io);
  return d.run();
}

}  // namespace bigdiv
