// SPDX-License-Identifier: MIT
// Helpers shared by the tests: the exact bytes of a record.
#ifndef BIGDIV_TESTS_RECORDS_H
#define BIGDIV_TESTS_RECORDS_H

#include <string>

namespace bigdiv_test {

// The two-line record for quotient q and remainder r, GBK labels included.
inline std::string record(const std::string& q, const std::string& r) {
  return "  \xC9\xCC:" + q + "\n\xD3\xE0\xCA\xFD:" + r + "\n";
}

// s with '0' in front up to width characters.
inline std::string zeros_before(const std::string& s, size_t width) {
  return std::string(width > s.size() ? width - s.size() : 0, '0') + s;
}

inline std::string repeat(const std::string& s, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += s;
  return out;
}

}  // namespace bigdiv_test

#endif  // BIGDIV_TESTS_RECORDS_H
