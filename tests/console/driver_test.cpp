// SPDX-License-Identifier: MIT
// The driver run in process, on input held in memory and cut into reads of
// any size, with output captured or made to fail.
#include "console/driver.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <string>

#include "arithmetic/division.h"
#include "console/exit_status.h"
#include "support/outcome.h"
#include "support/records.h"
#include "support/text.h"

namespace {

using bigdiv_test::record;
using bigdiv_test::repeat;

// Input served from memory, at most `step` bytes per read; after `fail_at`
// bytes a read fails with EIO instead.
struct memory_input {
  std::string data;
  size_t step = 1 << 16;
  size_t pos = 0;
  size_t fail_at = std::string::npos;
  int reads = 0;

  static long read(void* ctx, char* buf, long cap) {
    auto* in = static_cast<memory_input*>(ctx);
    ++in->reads;
    if (in->pos >= in->fail_at) {
      errno = EIO;
      return -1;
    }
    size_t n = in->data.size() - in->pos;
    if (n > in->step) n = in->step;
    if (n > static_cast<size_t>(cap)) n = static_cast<size_t>(cap);
    in->data.copy(buf, n, in->pos);
    in->pos += n;
    return static_cast<long>(n);
  }
};

std::string slurp(std::FILE* f) {
  std::rewind(f);
  std::string s;
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) s.append(buf, n);
  return s;
}

using bigdiv_test::outcome;

outcome run_driver(memory_input& in, std::FILE* out = nullptr,
                   const bigdiv::record_labels& labels = bigdiv::gbk_labels) {
  std::FILE* captured = out ? nullptr : std::tmpfile();
  std::FILE* err = std::tmpfile();
  const bigdiv::streams io{memory_input::read, &in, out ? out : captured, err};
  outcome o;
  o.status = bigdiv::run(io, labels);
  if (captured) {
    o.out = slurp(captured);
    std::fclose(captured);
  }
  o.err = slurp(err);
  std::fclose(err);
  return o;
}

struct driver_case {
  const char* name;
  std::string input;
  std::string out;
  int status;
  std::string err;  // every message, in order
};

void PrintTo(const driver_case& c, std::ostream* os) { *os << c.name; }

// Each case runs twice: input in one read, and one byte per read, as it
// arrives through a slow pipe.
class DriverTable : public ::testing::TestWithParam<driver_case> {};

TEST_P(DriverTable, WholeInput) {
  const driver_case& c = GetParam();
  memory_input in{c.input};
  const outcome o = run_driver(in);
  EXPECT_EQ(o.out, c.out);
  EXPECT_EQ(o.status, c.status);
  EXPECT_EQ(o.err, c.err);
}

TEST_P(DriverTable, OneByteAtATime) {
  const driver_case& c = GetParam();
  memory_input in{c.input, 1};
  const outcome o = run_driver(in);
  EXPECT_EQ(o.out, c.out);
  EXPECT_EQ(o.status, c.status);
  EXPECT_EQ(o.err, c.err);
}

// The messages of the table, as the driver words them.
std::string not_a_number(int pair, const std::string& quoted) {
  return "bigdiv: pair " + std::to_string(pair) + ": '" + quoted +
         "' is not a non-negative decimal integer\n";
}
std::string too_long(int pair, const std::string& shown, long long bytes) {
  return "bigdiv: pair " + std::to_string(pair) + ": '" + shown + "'... (" + std::to_string(bytes) +
         " bytes) is too long: at most 1023 digits fit\n";
}
std::string division_by_zero(int pair) {
  return "bigdiv: pair " + std::to_string(pair) + ": division by zero\n";
}
std::string no_divisor(int pair, const std::string& quoted) {
  return "bigdiv: pair " + std::to_string(pair) + ": '" + quoted +
         "' has no divisor: the input ended after it\n";
}

const std::string digits_1023(bigdiv::max_digits, '7');
const std::string digits_1024(bigdiv::max_digits + 1, '7');
const std::string sevens_shown(40, '7');

INSTANTIATE_TEST_SUITE_P(
    Cases, DriverTable,
    ::testing::Values(
        driver_case{"Empty", "", "", 0, ""},
        driver_case{"OnlyWhitespace", " \t\n\v\f\r\n\n", "", 0, ""},
        driver_case{"ExactBytes", "3 7",
                    std::string("\x20\x20\xC9\xCC\x3A\x30\x0A\xD3\xE0\xCA\xFD\x3A\x33\x0A"), 0, ""},
        driver_case{"TwoPairsOnALine", "3 7 12 4\n", record("0", "3") + record("3", "0"), 0, ""},
        driver_case{"PairSplitOverLines", "\n\n100\n\t\n 7\n", record("14", "2"), 0, ""},
        driver_case{"EveryWhitespaceByte", "\v100\f\r7\t\r\n", record("14", "2"), 0, ""},
        driver_case{"CrLfLines", "100 7\r\n125 12\r\n", record("14", "2") + record("10", "5"), 0,
                    ""},
        driver_case{"LeadingZeros", "0003 007\n", record("0", "3"), 0, ""},
        driver_case{"ZerosOnly", "0000 0001\n", record("0", "0"), 0, ""},
        driver_case{"LongestTokens", digits_1023 + " " + digits_1023 + "\n", record("1", "0"), 0,
                    ""},
        // A zero divisor keeps its record but is reported.
        driver_case{"ZeroDivisor", "0012 000\n", record("12", "0"), 1, division_by_zero(1)},
        driver_case{"ZeroByZero", "0 0\n100 7\n", record("0", "0") + record("14", "2"), 1,
                    division_by_zero(1)},
        // A bad token costs its pair and only its pair.
        driver_case{"LettersBetweenGoodPairs", "100 7\nabc 5\n100 7\n",
                    record("14", "2") + record("14", "2"), 1, not_a_number(2, "abc")},
        driver_case{"BadDivisor", "100 7\n5 +3\n100 7\n", record("14", "2") + record("14", "2"), 1,
                    not_a_number(2, "+3")},
        driver_case{"BothBad", "-1 1.5 100 7", record("14", "2"), 1,
                    not_a_number(1, "-1") + not_a_number(1, "1.5")},
        driver_case{"SignPointExponent", "-5 3 1.5 2 1e3 2 0x10 2 1,000 2 125 12",
                    record("10", "5"), 1,
                    not_a_number(1, "-5") + not_a_number(2, "1.5") + not_a_number(3, "1e3") +
                        not_a_number(4, "0x10") + not_a_number(5, "1,000")},
        driver_case{"NulInsideToken", std::string("1\0002 3 100 7", 11), record("14", "2"), 1,
                    not_a_number(1, "1\\x002")},
        driver_case{"HighBytes", "\xC9\xCC 3 100 7", record("14", "2"), 1,
                    not_a_number(1, "\\xC9\\xCC")},
        driver_case{"TooLong", "100 7 " + digits_1024 + " 7 100 7",
                    record("14", "2") + record("14", "2"), 1, too_long(2, sevens_shown, 1024)},
        driver_case{"TooLongDivisor", "7 " + digits_1024 + " 100 7", record("14", "2"), 1,
                    too_long(1, sevens_shown, 1024)},
        driver_case{"HugeToken", std::string(300000, '1') + " 2 100 7", record("14", "2"), 1,
                    too_long(1, std::string(40, '1'), 300000)},
        // A lone last token is never divided by what a previous pair left.
        driver_case{"LoneLastToken", "100 7 5", record("14", "2"), 1, no_divisor(2, "5")},
        driver_case{"LoneTokenOnly", "5\n", "", 1, no_divisor(1, "5")},
        // A lone bad token is both: first what is wrong with it, then that
        // it has no divisor.
        driver_case{"LoneBadToken", "100 7 x", record("14", "2"), 1,
                    not_a_number(2, "x") + no_divisor(2, "x")},
        driver_case{"LoneTooLongToken", "100 7 " + digits_1024, record("14", "2"), 1,
                    too_long(2, sevens_shown, 1024) + "bigdiv: pair 2: '" + sevens_shown +
                        "'... (1024 bytes) has no divisor: the input ended after it\n"}),
    [](const ::testing::TestParamInfo<driver_case>& p) { return p.param.name; });

// What the messages say: the pair's number, the token quoted safely, why.
struct message_case {
  const char* name;
  std::string input;
  std::string err;
};

void PrintTo(const message_case& c, std::ostream* os) { *os << c.name; }

class DriverMessages : public ::testing::TestWithParam<message_case> {};

TEST_P(DriverMessages, Text) {
  memory_input in{GetParam().input};
  EXPECT_EQ(run_driver(in).err, GetParam().err);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DriverMessages,
    ::testing::Values(
        message_case{"NotANumber", "1 2 abc 5",
                     "bigdiv: pair 2: 'abc' is not a non-negative decimal integer\n"},
        message_case{"EachBadTokenOfAPair", "a b",
                     "bigdiv: pair 1: 'a' is not a non-negative decimal integer\n"
                     "bigdiv: pair 1: 'b' is not a non-negative decimal integer\n"},
        message_case{"ControlAndHighBytesEscaped", std::string("\x1b[2J\x01\x00\xff 1", 9),
                     "bigdiv: pair 1: '\\x1B[2J\\x01\\x00\\xFF' is not a non-negative decimal "
                     "integer\n"},
        message_case{"QuoteAndBackslashEscaped", "it's\\ 1",
                     "bigdiv: pair 1: 'it\\'s\\\\' is not a non-negative decimal integer\n"},
        message_case{"TooLongShortened", "1 " + std::string(1024, '5'),
                     "bigdiv: pair 1: '" + std::string(40, '5') +
                         "'... (1024 bytes) is too long: at most 1023 digits fit\n"},
        message_case{"ZeroDivisor", "1 1 5 00", "bigdiv: pair 2: division by zero\n"},
        message_case{"LoneToken", "1 1 42",
                     "bigdiv: pair 2: '42' has no divisor: the input ended after it\n"}),
    [](const ::testing::TestParamInfo<message_case>& p) { return p.param.name; });

// Tokens are read sixteen or eight digits at a time where they can be: a
// byte next to the digits in value ('/' and ':'), or with a digit's low
// half under another high half, at every position of tokens of 1 to 40
// bytes (two blocks of sixteen and a part, five words of eight), makes the
// token not a number; the same tokens all digits are divided.
TEST(Driver, EveryNonDigitAtEveryPositionOfABlock) {
  const std::string near_digits[] = {"/", ":", "\x25", "\xB5", "\x3F", "\x10", "\xFF"};
  for (int len = 1; len <= 40; ++len) {
    std::string digits;
    for (int i = 0; i < len; ++i) digits += static_cast<char>('1' + i % 9);
    memory_input good{digits + " 7\n"};
    const outcome whole = run_driver(good);
    EXPECT_EQ(whole.status, 0) << digits;
    EXPECT_EQ(whole.err, "") << digits;
    for (int at = 0; at < len; ++at)
      for (const std::string& odd : near_digits) {
        std::string token = digits;
        token.replace(static_cast<std::size_t>(at), 1, odd);
        memory_input in{token + " 7\n100 7\n"};
        const outcome o = run_driver(in);
        EXPECT_EQ(o.out, record("14", "2")) << len << " " << at;
        EXPECT_EQ(o.status, 1) << len << " " << at;
        EXPECT_NE(o.err.find("is not a non-negative decimal integer"), std::string::npos)
            << len << " " << at;
      }
  }
}

TEST(Driver, ReadErrorIsReportedNotTakenForTheEnd) {
  memory_input in{"100 7\n125 12\n99 9\n"};
  in.step = 6;
  in.fail_at = 12;  // after "100 7\n125 12" has been read
  const outcome o = run_driver(in);
  EXPECT_EQ(o.out, record("14", "2"));  // what was divided is kept
  EXPECT_EQ(o.status, 1);
  EXPECT_NE(o.err.find("bigdiv: read error: "), std::string::npos) << o.err;
}

TEST(Driver, WriteErrorStopsReadingAndIsReportedOnce) {
  std::FILE* full = std::fopen("/dev/full", "w");
  if (!full) GTEST_SKIP() << "no /dev/full here";
  memory_input in{repeat("100 7\n", 200000)};
  in.step = 4096;
  const outcome o = run_driver(in, full);
  std::fclose(full);
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.err, "bigdiv: write error: No space left on device\n");
  // It stopped long before the end of its input.
  EXPECT_LT(in.pos, in.data.size() / 10);
}

TEST(Driver, WriteErrorAtTheFinalFlush) {
  std::FILE* full = std::fopen("/dev/full", "w");
  if (!full) GTEST_SKIP() << "no /dev/full here";
  memory_input in{"100 7\n"};  // one record: it stays in the buffer until the end
  const outcome o = run_driver(in, full);
  std::fclose(full);
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.err, "bigdiv: write error: No space left on device\n");
}

// A pipe whose reader has gone: the run ends at the first write, with
// exit_reader_gone and nothing said, wherever that write comes: among the
// records, before a message, or at the end.
TEST(Driver, ReaderGoneEndsTheRunUnreported) {
  std::signal(SIGPIPE, SIG_IGN);  // the write fails instead of ending this process
  for (const std::string& input : {repeat("100 7\n", 200000), std::string("100 7\nabc 5\n100 7\n"),
                                   std::string("100 7\n5"), std::string("100 7\n")}) {
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    close(ends[0]);
    std::FILE* gone = fdopen(ends[1], "w");
    ASSERT_NE(gone, nullptr);
    memory_input in{input};
    in.step = 4096;
    const outcome o = run_driver(in, gone);
    std::fclose(gone);
    EXPECT_EQ(o.status, bigdiv::exit_reader_gone) << input.substr(0, 20);
    EXPECT_EQ(o.err, "") << input.substr(0, 20);
    EXPECT_LT(in.pos, 100000u);  // it stopped reading
  }
}

// The UTF-8 labels change the records' labels and nothing else.
TEST(Driver, Utf8LabelsInEveryRecord) {
  memory_input in{"100 7\nabc 5\n125 12 3 0 9"};
  in.step = 3;
  const outcome o = run_driver(in, nullptr, bigdiv::utf8_labels);
  EXPECT_EQ(o.out, bigdiv_test::utf8_record("14", "2") + bigdiv_test::utf8_record("10", "5") +
                       bigdiv_test::utf8_record("3", "0"));
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.err,
            "bigdiv: pair 2: 'abc' is not a non-negative decimal integer\n"
            "bigdiv: pair 4: division by zero\n"
            "bigdiv: pair 5: '9' has no divisor: the input ended after it\n");
}

// Before every message the records of the pairs before it are written out
// to the file. When that is the first write to fail, the write error is
// reported in the message's place, and nothing more is read.
struct failing_flush_case {
  const char* name;
  std::string input;  // one good pair, its record still waiting, then the message's cause
};

void PrintTo(const failing_flush_case& c, std::ostream* os) { *os << c.name; }

class DriverWriteErrorBeforeMessage : public ::testing::TestWithParam<failing_flush_case> {};

TEST_P(DriverWriteErrorBeforeMessage, IsReportedInsteadOfTheMessage) {
  std::FILE* full = std::fopen("/dev/full", "w");
  if (!full) GTEST_SKIP() << "no /dev/full here";
  memory_input in{GetParam().input};
  const outcome o = run_driver(in, full);
  std::fclose(full);
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.err, "bigdiv: write error: No space left on device\n");
}

INSTANTIATE_TEST_SUITE_P(
    Messages, DriverWriteErrorBeforeMessage,
    ::testing::Values(failing_flush_case{"ZeroDivisor", "100 7\n1 0\n100 7\n"},
                      failing_flush_case{"BadDividend", "100 7\nabc 5\n100 7\n"},
                      failing_flush_case{"BadDivisor", "100 7\n5 x\n100 7\n"},
                      failing_flush_case{"TooLongToken", "100 7\n" + digits_1024 + " 5\n"},
                      failing_flush_case{"LoneToken", "100 7\n5"},
                      failing_flush_case{"LoneBadToken", "100 7\nx"}),
    [](const ::testing::TestParamInfo<failing_flush_case>& p) { return p.param.name; });

// Records wait in a buffer before they go out; a message must not overtake
// the records of the pairs before it. Both go to one stream here, as they
// do on a terminal.
TEST(Driver, MessagesFollowTheRecordsBeforeThem) {
  memory_input in{"100 7\nabc 5\n125 12\n12 0\n3 7\n9"};
  std::FILE* both = std::tmpfile();
  const bigdiv::streams io{memory_input::read, &in, both, both};
  EXPECT_EQ(bigdiv::run(io, bigdiv::gbk_labels), 1);
  EXPECT_EQ(slurp(both), record("14", "2") +
                             "bigdiv: pair 2: 'abc' is not a non-negative decimal integer\n" +
                             record("10", "5") + "bigdiv: pair 4: division by zero\n" +
                             record("12", "0") + record("0", "3") +
                             "bigdiv: pair 6: '9' has no divisor: the input ended after it\n");
  std::fclose(both);
}

TEST(Driver, PairsStayAlignedAcrossManyBadTokens) {
  // Every second pair is bad; the good ones keep their place.
  std::string input, expected;
  for (int i = 0; i < 1000; ++i) {
    input += "x" + std::to_string(i) + " 3\n";
    input += std::to_string(i) + " 7\n";
    expected += record(std::to_string(i / 7), std::to_string(i % 7));
  }
  memory_input in{input, 7};
  const outcome o = run_driver(in);
  EXPECT_EQ(o.out, expected);
  EXPECT_EQ(o.status, 1);
}

}  // namespace
