// SPDX-License-Identifier: MIT
// bigdiv: divides big non-negative decimal integers read from standard
// input, two at a time, and prints each quotient and remainder.
#include <cstdio>

#include "console/arguments.h"
#include "console/driver.h"
#include "console/platform.h"

int main(int argc, char** argv) {
  switch (bigdiv::read_arguments(argc, argv, stderr)) {
    case bigdiv::request::help:
      return bigdiv::write_help(stdout, stderr);
    case bigdiv::request::version:
      return bigdiv::write_version(stdout, stderr);
    case bigdiv::request::refused:
      return bigdiv::exit_usage;
    case bigdiv::request::divide:
      break;
  }
  bigdiv::ignore_broken_pipe_signal();
  const bigdiv::streams io{bigdiv::read_stdin, nullptr, stdout, stderr};
  return bigdiv::run(io);
}
