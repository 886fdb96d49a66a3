// Helpers shared by the tests: the exact bytes of a record.
#ifndef BIGDIV_TESTS_RECORDS_H
#define BIGDIV_TESTS_RECORDS_H

#include <string>

namespace bigdiv_test {

// The two-line record for quotient q and remainder r, GBK labels included.
inline std::string record(const std::string& q, const std::string& r) {
  return "  \xC9\xCC:" + q + "\n\xD3\xE0\xCA\xFD:" + r + "\n";
}

inline std::string repeat(const std::string& s, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += s;
  return out;
}

}  // namespace bigdiv_test

#endif  // BIGDIV_TESTS_RECORDS_H
