// SPDX-License-Identifier: MIT
// The command line of the built program: --help and --version answer
// without reading standard input, --utf8 changes the labels and nothing
// else, anything else is refused with status 2, and no arguments at all
// leave everything as it was.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "support/process.h"
#include "support/records.h"

namespace {

using namespace bigdiv_test;

// One command line and what the program must do with it. The args do not include the program's own
// name, and the name doubles as the test's suffix, so it has to be unique and made of letters,
// digits or underscores.
struct arguments_case {
  const char* name;
  std::vector<std::string> args;
  std::string out;  // exact, or a part of it for the help text
  // With false, out need only occur somewhere in the output, and an empty out would then match
  // anything; so the refusals, which must print nothing, pair "" with true.
  bool out_exact;
  std::string err;
  int status;
};

// GoogleTest finds this through the type's namespace and prints the case's name when a test fails,
// instead of a dump of the struct's bytes.
void PrintTo(const arguments_case& c, std::ostream* os) { *os << c.name; }

class Arguments : public ::testing::TestWithParam<arguments_case> {};

// Every case gets a pair on standard input, which only the last may divide.
TEST_P(Arguments, AnswerOrRefusal) {
  const arguments_case& c = GetParam();
  // 100 divided by 7 gives 14 and remainder 2, so a run that went on to divide would show that
  // record; the exact comparisons below catch it where a refusal or the version is due.
  const outcome o = run_program("100 7\n", "", c.args);
  if (c.out_exact)
    EXPECT_EQ(o.out, c.out);
  else
    EXPECT_NE(o.out.find(c.out), std::string::npos) << o.out;
  EXPECT_EQ(o.err, c.err);
  EXPECT_EQ(o.status, c.status);
}

// The closing newline is part of the match, so a new option added to the usage line has to be
// added here too.
const std::string help_start = "Usage: bigdiv [--utf8]\n";

// BIGDIV_VERSION is joined to its neighbours as a literal, so it must expand to a quoted string.
// Several cases put the losing option first to show that precedence does not depend on order, and
// "--help extra" shows that a later bad argument still overrides an earlier valid one. In the
// quoting case the single byte 1B must come out as the four characters \x1B, while the printable
// "[2J" stays as it is.
INSTANTIATE_TEST_SUITE_P(
    Cases, Arguments,
    ::testing::Values(
        arguments_case{"Help", {"--help"}, help_start, false, "", 0},
        arguments_case{"HelpWinsOverVersion", {"--version", "--help"}, help_start, false, "", 0},
        arguments_case{"Version", {"--version"}, "bigdiv " BIGDIV_VERSION "\n", true, "", 0},
        arguments_case{"UnknownOption",
                       {"--frobnicate"},
                       "",
                       true,
                       "bigdiv: unrecognized option '--frobnicate'; try 'bigdiv --help'\n",
                       2},
        arguments_case{"ShortOption",
                       {"-h"},
                       "",
                       true,
                       "bigdiv: unrecognized option '-h'; try 'bigdiv --help'\n",
                       2},
        arguments_case{"StrayOperand",
                       {"numbers.txt"},
                       "",
                       true,
                       "bigdiv: unexpected argument 'numbers.txt': the numbers come from "
                       "standard input; try 'bigdiv --help'\n",
                       2},
        arguments_case{"RefusedEvenAfterHelp",
                       {"--help", "extra"},
                       "",
                       true,
                       "bigdiv: unexpected argument 'extra': the numbers come from standard "
                       "input; try 'bigdiv --help'\n",
                       2},
        arguments_case{"ArgumentQuotedSafely",
                       {"\x1b[2J\xff"},
                       "",
                       true,
                       "bigdiv: unexpected argument '\\x1B[2J\\xFF': the numbers come from "
                       "standard input; try 'bigdiv --help'\n",
                       2},
        arguments_case{"NoArgumentsDivides", {}, record("14", "2"), true, "", 0},
        arguments_case{"Utf8Labels", {"--utf8"}, utf8_record("14", "2"), true, "", 0},
        arguments_case{"Utf8Twice", {"--utf8", "--utf8"}, utf8_record("14", "2"), true, "", 0},
        arguments_case{"HelpWinsOverUtf8", {"--utf8", "--help"}, help_start, false, "", 0},
        arguments_case{"VersionWinsOverUtf8",
                       {"--version", "--utf8"},
                       "bigdiv " BIGDIV_VERSION "\n",
                       true,
                       "",
                       0},
        arguments_case{"Utf8WithAStrayOperand",
                       {"--utf8", "x"},
                       "",
                       true,
                       "bigdiv: unexpected argument 'x': the numbers come from standard input; "
                       "try 'bigdiv --help'\n",
                       2},
        arguments_case{"Utf8Misspelt",
                       {"--utf-8"},
                       "",
                       true,
                       "bigdiv: unrecognized option '--utf-8'; try 'bigdiv --help'\n",
                       2}),
    [](const ::testing::TestParamInfo<arguments_case>& p) { return p.param.name; });

// What the help text must tell a newcomer.
TEST(Help, SaysWhatTheProgramReadsWritesAndExitsWith) {
  const std::string help = run_program("", "", {"--help"}).out;
  // The blanks around 0, 1 and 2 keep digits inside numbers such as 1023 from matching. "not a\n
  // number" spans a line break and its indent, so rewrapping the help text means changing it here.
  for (const char* needed :
       {"standard input", "two at a time", "1023", "GBK", "| bigdiv --utf8", "--version",
        "Exit status", "  0 ", "  1 ", "  2 ", "not a\n     number", "more than 1023 digits",
        "division by zero", "without a divisor", "read or write error", "man bigdiv"})
    EXPECT_NE(help.find(needed), std::string::npos) << "missing: " << needed;
}

// With input waiting in a pipe, --help, --version and a refused command
// line leave every byte of it there.
TEST(Help, DoesNotReadStandardInput) {
  const std::string waiting = "100 7\n125 12\n";
  for (const char* option : {"--help", "--version", "--bogus"}) {
    int pipe_ends[2];
    ASSERT_EQ(pipe(pipe_ends), 0);
    // These 13 bytes fit in the pipe's buffer, so the write returns although nobody is reading
    // yet.
    ASSERT_EQ(write(pipe_ends[1], waiting.data(), waiting.size()),
              static_cast<ssize_t>(waiting.size()));
    // With the last write end closed, the read below returns 0 instead of blocking if the program
    // has emptied the pipe.
    close(pipe_ends[1]);
    // The program's standard input is this same pipe, so whatever it consumed would be missing
    // from the read that follows.
    const outcome o = run_program("", "", {option}, pipe_ends[0]);
    EXPECT_EQ(o.status, std::string(option) == "--bogus" ? 2 : 0) << option;
    // Larger than the 13 bytes waiting, so one read takes them all.
    std::string left(64, '\0');
    const ssize_t n = read(pipe_ends[0], &left[0], left.size());
    close(pipe_ends[0]);
    // End of file and a failed read both leave an empty string, which differs from waiting and
    // fails the check.
    left.resize(n > 0 ? static_cast<size_t>(n) : 0);
    EXPECT_EQ(left, waiting) << option << " read its standard input";
  }
}

TEST(Help, WriteErrorIsReported) {
  // Every write to /dev/full fails with ENOSPC, whose text ends the message. The command line
  // itself is valid, hence status 1 and not the 2 of a refusal.
  const outcome o = run_program("", "/dev/full", {"--help"});
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.err, "bigdiv: write error: No space left on device\n");
}

}  // namespace
