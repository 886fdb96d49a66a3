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

}  // namespace bigdiv_test

#endif  // BIGDIV_TESTS_RECORDS_H
