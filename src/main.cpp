// bigdiv: divides big non-negative decimal integers read from standard
// input, two at a time, and prints each quotient and remainder.
#include <cstdio>

#include "driver.h"
#include "platform.h"

int main() {
  bigdiv::report_broken_pipes();
  const bigdiv::streams io{bigdiv::read_stdin, nullptr, stdout, stderr};
  return bigdiv::run(io);
}
