// SPDX-License-Identifier: MIT
// Where the records go on their way to standard output.
//
// Records collect in a buffer of the console's own and go to the output
// stream when it is full and when the driver has dealt with a chunk of
// input (nothing waits while the program waits for input). Before any
// message they go on to the file, so records and messages keep their order
// where both streams share one. A failure to write is reported once
// (write_failed), and the caller stops.
#ifndef BIGDIV_CONSOLE_OUTPUT_H
#define BIGDIV_CONSOLE_OUTPUT_H

#include <array>
#include <cstddef>
#include <cstdio>

#include "console/exit_status.h"
#include "console/record.h"

namespace bigdiv {

// What a write to out that failed with error_number means for the run:
// exit_reader_gone, unreported, when the reader has gone (platform.h),
// otherwise exit_failure, reported on err.
int write_failed(std::FILE* err, int error_number);

class record_output {
 public:
  // Records, with `labels`, go to out; failures are reported on err.
  record_output(std::FILE* out, std::FILE* err, const record_labels& labels)
      : out_(out), err_(err), labels_(labels) {}

  // Each of these returns false when writing fails; status() then says
  // what the run's exit status is.

  // Adds the record of a quotient and a remainder, digit strings of the
  // lengths given. (Inline: it runs once a pair.)
  bool add(const char* quotient, int quotient_len, const char* remainder, int remainder_len) {
    if (pending_capacity - pending_len_ < record_capacity && !hand_on()) return false;
    pending_len_ += write_record(pending_.data() + pending_len_, labels_, quotient, quotient_len,
                                 remainder, remainder_len);
    return true;
  }

  // Hands the collected records to the output stream.
  bool hand_on();

  // Writes every record so far out to the output file, before a message.
  bool before_message();

  // At the end of the run: every record out to the file, and the stream
  // checked for any error met on the way.
  bool finish();

  // After a failure, the exit status it gives (write_failed).
  int status() const { return status_; }

 private:
  // Bytes of records collected before they go to the output stream.
  static constexpr std::size_t pending_capacity = 1 << 14;

  // Flushes the stream; with every_error, fails too on an error the stream
  // met before and kept.
  bool flush(bool every_error);

  // Records a write that failed with error_number; returns false.
  bool failed(int error_number);

  std::FILE* out_;
  std::FILE* err_;
  record_labels labels_;
  int status_ = exit_ok;
  std::array<char, pending_capacity> pending_;
  std::size_t pending_len_ = 0;
};

}  // namespace bigdiv

#endif  // BIGDIV_CONSOLE_OUTPUT_H
