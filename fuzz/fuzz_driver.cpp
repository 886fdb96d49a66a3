// SPDX-License-Identifier: MIT
// Fuzzes the driver: arbitrary bytes as its standard input, served in reads
// of a size the first byte picks, with the labels its top bit picks (GBK or
// UTF-8). It must never crash, hang or touch memory
// out of bounds, and its output must be what a plain model of the input
// format expects: one record per good pair, computed by GMP, and exit
// status 1 with messages exactly when something was wrong.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "arithmetic/division.h"
#include "console/driver.h"
#include "support/oracle.h"
#include "support/records.h"

using namespace bigdiv_test;

namespace {

struct source {
  const uint8_t* data;
  size_t size;
  size_t step;
  size_t pos;

  static long read(void* ctx, char* buf, long cap) {
    auto* s = static_cast<source*>(ctx);
    size_t n = s->size - s->pos;
    if (n > s->step) n = s->step;
    if (n > static_cast<size_t>(cap)) n = static_cast<size_t>(cap);
    std::memcpy(buf, s->data + s->pos, n);
    s->pos += n;
    return static_cast<long>(n);
  }
};

bool is_space(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool is_number(const std::string& t) {
  if (t.empty() || t.size() > static_cast<size_t>(bigdiv::max_digits)) return false;
  for (const char c : t)
    if (c < '0' || c > '9') return false;
  return true;
}

// What the driver should write for this input, and its exit status.
void model(const char* p, size_t n, bool utf8, std::string& out, int& status) {
  std::vector<std::string> tokens;
  std::string t;
  for (size_t i = 0; i < n; ++i) {
    if (is_space(p[i])) {
      if (!t.empty()) tokens.push_back(t);
      t.clear();
    } else {
      t += p[i];
    }
  }
  if (!t.empty()) tokens.push_back(t);
  status = static_cast<int>(tokens.size() % 2);  // a lone last token
  for (size_t i = 0; i + 1 < tokens.size(); i += 2) {
    const std::string& u = tokens[i];
    const std::string& v = tokens[i + 1];
    if (!is_number(u) || !is_number(v)) {
      status = 1;
      continue;
    }
    if (v.find_first_not_of('0') == std::string::npos) status = 1;
    const quotient_remainder want = gmp_divide(u, v);
    out +=
        utf8 ? utf8_record(want.quotient, want.remainder) : record(want.quotient, want.remainder);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const size_t step = data[0] % 4 == 0 ? size : data[0] % 61 + 1;
  const bool utf8 = (data[0] & 0x80) != 0;
  source in{data + 1, size - 1, step, 0};

  char* out_buf = nullptr;
  char* err_buf = nullptr;
  size_t out_len = 0, err_len = 0;
  std::FILE* out = open_memstream(&out_buf, &out_len);
  std::FILE* err = open_memstream(&err_buf, &err_len);
  if (!out || !err) std::abort();
  const int status =
      bigdiv::run({source::read, &in, out, err}, utf8 ? bigdiv::utf8_labels : bigdiv::gbk_labels);
  std::fclose(out);
  std::fclose(err);

  std::string want_out;
  int want_status = 0;
  model(reinterpret_cast<const char*>(data + 1), size - 1, utf8, want_out, want_status);
  const bool ok = status == want_status && (err_len != 0) == (status != 0) &&
                  want_out == std::string(out_buf, out_len);
  if (!ok) {
    std::fprintf(stderr, "fuzz_driver: status %d (expected %d), %zu bytes out (expected %zu)\n%.*s",
                 status, want_status, out_len, want_out.size(), static_cast<int>(err_len), err_buf);
    std::abort();
  }
  std::free(out_buf);
  std::free(err_buf);
  return 0;
}
