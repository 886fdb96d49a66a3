// SPDX-License-Identifier: MIT
// The exact bytes of a record, as the tests expect them.
#ifndef BIGDIV_TESTS_RECORDS_H
#define BIGDIV_TESTS_RECORDS_H

#include <string>

namespace bigdiv_test {

// The two-line record for quotient q and remainder r, GBK labels included.
inline std::string record(const std::string& q, const std::string& r) {
  return "  \xC9\xCC:" + q + "\n\xD3\xE0\xCA\xFD:" + r + "\n";
}

// The same with the labels in UTF-8 (--utf8).
inline std::string utf8_record(const std::string& q, const std::string& r) {
  return "  \xE5\x95\x86:" + q + "\n\xE4\xBD\x99\xE6\x95\xB0:" + r + "\n";
}

}  // namespace bigdiv_test

#endif  // BIGDIV_TESTS_RECORDS_H
