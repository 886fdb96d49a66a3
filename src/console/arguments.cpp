// SPDX-License-Identifier: MIT
#include "console/arguments.h"

#include <cerrno>
#include <cstring>

#include "arithmetic/numbers/constants.h"
#include "console/exit_status.h"
#include "console/messages.h"
#include "console/output.h"

#ifndef BIGDIV_VERSION
#error "BIGDIV_VERSION must be defined by the build"
#endif

namespace bigdiv {
namespace {

// Turns argv into a command value and, for help or version, prints the text that answers it.
// read_arguments compares whole arguments and writes nothing but the complaint about a refused
// one; the caller then acts on the result. Both writers leave their print call's result unchecked
// and let flush_answer settle the exit status.
constexpr char help_option[] = "--help";
constexpr char version_option[] = "--version";
constexpr char utf8_option[] = "--utf8";

// The usage text; each %d is the most digits a number may have.
constexpr char help_text[] =
    "Usage: bigdiv [--utf8]\n"
    "       bigdiv --help | --version\n"
    "Divide big non-negative decimal integers, giving quotient and remainder.\n"
    "\n"
    "bigdiv reads numbers from standard input, separated by any whitespace,\n"
    "two at a time: a dividend, then a divisor. Each number is a run of the\n"
    "digits 0-9, at most %d of them, leading zeros allowed.\n"
    "\n"
    "For each pair it writes a record of two lines to standard output:\n"
    "  two spaces, the quotient label, a colon and the quotient;\n"
    "  the remainder label, a colon and the remainder.\n"
    "The labels are the Chinese words for quotient and remainder, written as\n"
    "GBK (code page 936) bytes, C9 CC and D3 E0 CA FD, whatever the\n"
    "terminal's encoding. On a UTF-8 terminal ask for them in UTF-8:\n"
    "  printf '100 7\\n' | bigdiv --utf8\n"
    "\n"
    "Options:\n"
    "  --utf8     write the labels in UTF-8 instead of GBK\n"
    "  --help     show this help and exit\n"
    "  --version  show the version and exit\n"
    "\n"
    "Exit status:\n"
    "  0  every pair was divided and all output was written\n"
    "  1  something was reported on standard error: a token that is not a\n"
    "     number, a number of more than %d digits, a division by zero, a\n"
    "     last number without a divisor, or a read or write error\n"
    "  2  the command line was not understood\n"
    "When the reader of its output goes away (bigdiv < pairs.txt | head),\n"
    "bigdiv stops as other filters do: quietly, killed by SIGPIPE, or with a\n"
    "write error reported when it was started with SIGPIPE ignored.\n"
    "\n"
    "Full documentation: man bigdiv\n";

// Flushes the answer out; returns its exit status.
int flush_answer(std::FILE* out, std::FILE* err) {
  // The flush catches bytes still in the buffer, and ferror catches a failure in an earlier print
  // call, which a flush that succeeds would not show.
  if (std::fflush(out) == 0 && !std::ferror(out)) return exit_ok;
  return write_failed(err, errno);
}

}  // namespace

command read_arguments(int argc, const char* const* argv, std::FILE* err) {
  command c;
  bool help = false, version = false;
  // Starts past the program name; with no arguments the command keeps its defaults, to divide with
  // GBK labels.
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], help_option) == 0) {
      help = true;
    } else if (std::strcmp(argv[i], version_option) == 0) {
      version = true;
    } else if (std::strcmp(argv[i], utf8_option) == 0) {
      // Leaves the request alone, so --utf8 by itself still divides, and giving it twice changes
      // nothing.
      c.labels = &utf8_labels;
    } else {
      // A lone "-" counts as an option here, an empty argument as an unexpected one.
      if (argv[i][0] == '-')
        report_unrecognized_option(err, argv[i]);
      else
        report_unexpected_argument(err, argv[i]);
      // Returning at once gives one message per command line and drops an earlier --help: "--help
      // x" is refused.
      c.what = request::refused;
      return c;
    }
  }
  // Decided after the loop, so order does not matter: "--version --help" gives help.
  if (help)
    c.what = request::help;
  else if (version)
    c.what = request::version;
  return c;
}

int write_help(std::FILE* out, std::FILE* err) {
  // One max_digits for each %d in the text; a literal percent sign added there must be doubled.
  std::fprintf(out, help_text, max_digits, max_digits);
  return flush_answer(out, err);
}

int write_version(std::FILE* out, std::FILE* err) {
  // Adjacent literals are joined, so BIGDIV_VERSION must expand to a quoted string.
  std::fputs("bigdiv " BIGDIV_VERSION "\n", out);
  return flush_answer(out, err);
}

}  // namespace bigdiv
