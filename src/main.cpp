// SPDX-License-Identifier: MIT
// bigdiv: divides big non-negative decimal integers read from standard
// input, two at a time, and prints each quotient and remainder.
#include <cstdio>

#include "console/arguments.h"
#include "console/driver.h"
#include "console/exit_status.h"
#include "console/platform.h"

int main(int argc, char** argv) {
  const bigdiv::reader_gone on_reader_gone = bigdiv::catch_closed_pipe();
  const bigdiv::command c = bigdiv::read_arguments(argc, argv, stderr);
  switch (c.what) {
    case bigdiv::request::help:
      return bigdiv::end_run(bigdiv::write_help(stdout, stderr), on_reader_gone, stderr);
    case bigdiv::request::version:
      return bigdiv::end_run(bigdiv::write_version(stdout, stderr), on_reader_gone, stderr);
    case bigdiv::request::refused:
      return bigdiv::exit_usage;
    case bigdiv::request::divide:
      break;
  }
  const bigdiv::streams io{bigdiv::read_stdin, nullptr, stdout, stderr};
  return bigdiv::end_run(bigdiv::run(io, *c.labels), on_reader_gone, stderr);
}
