// SPDX-License-Identifier: MIT
// The console driver (driver.h). Input is read in chunks as it arrives and
// cut into tokens (token.h), each written straight into the operand buffer
// it belongs to. A bad token still takes its place in the pair, so one bad
// token costs exactly one pair.
#include "console/driver.h"

#include <array>
#include <cerrno>

#include "arithmetic/division.h"
#include "arithmetic/numbers/constants.h"
#include "console/exit_status.h"
#include "console/messages.h"
#include "console/output.h"
#include "console/token.h"

namespace bigdiv {
namespace {

// Bytes asked of the input per read.
constexpr long chunk_size = 1L << 16;

class driver {
 public:
  driver(const streams& io, const record_labels& labels)
      : io_(io), output_(io.out, io.err, labels) {}

  int run() {
    std::array<char, chunk_size> chunk;
    for (;;) {
      const long got = io_.read(io_.read_ctx, chunk.data(), chunk_size);
      if (got < 0) {
        const int saved = errno;
        if (!output_.before_message()) return output_.status();
        report_read_error(io_.err, saved);
        return exit_failure;
      }
      if (got == 0) break;
      if (!scan(chunk.data(), got) || !output_.hand_on()) return output_.status();
    }
    if (in_token_ && !end_token()) return output_.status();
    if (divisor_next_) {
      if (!output_.before_message()) return output_.status();
      report_lone_token();
    }
    if (!output_.finish()) return output_.status();
    return failed_ ? exit_failure : exit_ok;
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
      // The token's bytes up to the next whitespace or the chunk's end:
      // runs of digits by blocks first (token.h: digits_run).
      const long start = i;
      unsigned seen = digit_byte;
      for (i += digits_run(p + i, n - i); i < n; ++i) {
        const byte_class cls = class_of(p[i]);
        if (cls == space_byte) break;
        seen |= cls;
      }
      tok_[divisor_next_].add(p + start, i - start, seen == digit_byte);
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

  // A token is complete; a second one completes the pair. Returns false
  // once output has failed.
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
      if (!output_.before_message()) return false;
      failed_ = true;
      if (!a.is_number()) report_bad_token(io_.err, pair_, a.shown(), a.digits_only);
      if (!b.is_number()) report_bad_token(io_.err, pair_, b.shown(), b.digits_only);
      return true;
    }
    // The tokens' lengths go to the division and the results' come back.
    const division_lengths got = divide_(dividend_, a.kept, divisor_, b.kept);
    if (got.by_zero) {
      // The record still goes out, so output stays one record per pair.
      if (!output_.before_message()) return false;
      failed_ = true;
      report_division_by_zero(io_.err, pair_);
    }
    return output_.add(dividend_, got.quotient, divisor_, got.remainder);
  }

  // The input ended after a dividend: what is wrong with it, if anything,
  // then that it has no divisor.
  void report_lone_token() {
    const token& t = tok_[0];
    failed_ = true;
    if (!t.is_number()) report_bad_token(io_.err, pair_, t.shown(), t.digits_only);
    report_no_divisor(io_.err, pair_, t.shown());
  }

  const streams& io_;
  const divider divide_;  // the kernel, chosen once for the run
  record_output output_;
  char dividend_[capacity];
  char divisor_[capacity];
  token tok_[2];
  bool divisor_next_ = false;  // the next token is a divisor
  bool in_token_ = false;      // a token is being read
  long long pair_ = 1;         // number of the pair being read, from 1
  bool failed_ = false;        // a message about the input was written
};

}  // namespace

int run(const streams& io, const record_labels& labels) {
  driver d(io, labels);
  return d.run();
}

}  // namespace bigdiv
