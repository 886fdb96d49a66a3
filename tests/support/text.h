// SPDX-License-Identifier: MIT
// Building long inputs for the tests.
#ifndef BIGDIV_TESTS_TEXT_H
#define BIGDIV_TESTS_TEXT_H

#include <string>

namespace bigdiv_test {

// s, times times over.
inline std::string repeat(const std::string& s, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += s;
  return out;
}

}  // namespace bigdiv_test

#endif  // BIGDIV_TESTS_TEXT_H
