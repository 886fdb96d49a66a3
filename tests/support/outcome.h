// SPDX-License-Identifier: MIT
// What a run of the console gave: the bytes on each stream and the exit
// status. The same for the driver run in process and the program run as a
// process.
#ifndef BIGDIV_TESTS_OUTCOME_H
#define BIGDIV_TESTS_OUTCOME_H

#include <string>

namespace bigdiv_test {

struct outcome {
  std::string out;
  std::string err;
  int status = 0;
};

}  // namespace bigdiv_test

#endif  // BIGDIV_TESTS_OUTCOME_H
