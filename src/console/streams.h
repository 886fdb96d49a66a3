// SPDX-License-Identifier: MIT
// The console's streams: where the operands come from and where records
// and messages go, input read through a function (tests serve their own).
#ifndef BIGDIV_CONSOLE_STREAMS_H
#define BIGDIV_CONSOLE_STREAMS_H

#include <cstdio>

namespace bigdiv {

// A source of input bytes: fills buf with 1 to cap bytes and returns how
// many, returns 0 at the end of input, or -1 on a read error (errno set).
using read_fn = long (*)(void* ctx, char* buf, long cap);

struct streams {
  read_fn read;    // where the operands come from
  void* read_ctx;  // passed to read unchanged
  std::FILE* out;  // receives the records
  std::FILE* err;  // receives the messages
};

}  // namespace bigdiv

#endif  // BIGDIV_CONSOLE_STREAMS_H
