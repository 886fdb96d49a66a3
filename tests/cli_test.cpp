// SPDX-License-Identifier: MIT
// End-to-end tests of the built program: real standard streams, real exit
// status, a terminal, a slow pipe, a full disk and a reader that goes away.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <spawn.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <string>
#include <thread>
#include <tuple>
#include <utility>

#include "support/process.h"
#include "support/records.h"
#include "support/text.h"

namespace {

using namespace bigdiv_test;

struct cli_case {
  const char* name;
  std::string input;
  std::string out;
  int status;
  std::string err;  // every message, in order
};

void PrintTo(const cli_case& c, std::ostream* os) { *os << c.name; }

class Program : public ::testing::TestWithParam<cli_case> {};

TEST_P(Program, OutputStatusAndMessages) {
  const cli_case& c = GetParam();
  const outcome o = run_program(c.input);
  EXPECT_EQ(o.out, c.out);
  EXPECT_EQ(o.status, c.status);
  EXPECT_EQ(o.err, c.err);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Program,
    ::testing::Values(
        cli_case{"Empty", "", "", 0, ""},
        cli_case{"ExactBytes", "3 7",
                 std::string("\x20\x20\xC9\xCC\x3A\x30\x0A\xD3\xE0\xCA\xFD\x3A\x33\x0A"), 0, ""},
        cli_case{"WorkedExamples", "100 7\n125 12\n100 12\n",
                 record("14", "2") + record("10", "5") + record("8", "4"), 0, ""},
        cli_case{"TabsAndBlankLines", "3\t7\n\n\n12\n\t0\n", record("0", "3") + record("12", "0"),
                 1, "bigdiv: pair 2: division by zero\n"},
        cli_case{"CapacityLimit",
                 std::string(1023, '9') + " " + std::string(1023, '9') + " " +
                     std::string(1024, '9') + " 1 10 3",
                 record("1", "0") + record("3", "1"), 1,
                 "bigdiv: pair 2: '" + std::string(40, '9') +
                     "'... (1024 bytes) is too long: at most 1023 digits fit\n"},
        cli_case{"LoneLastToken", "100 7 5", record("14", "2"), 1,
                 "bigdiv: pair 2: '5' has no divisor: the input ended after it\n"},
        cli_case{"ManyPairs", repeat("98765432109876543210 123456789\n", 5000),
                 repeat(record("800000007370", "8280"), 5000), 0, ""}),
    [](const ::testing::TestParamInfo<cli_case>& p) { return p.param.name; });

// The records with the labels in UTF-8: "  商:" and "余数:" as 20 20 E5 95
// 86 3A and E4 BD 99 E6 95 B0 3A.
std::string in_utf8(std::string records) {
  for (const auto& [gbk, utf8] :
       {std::pair<std::string, std::string>{"  \xC9\xCC:", "  \xE5\x95\x86:"},
        {"\xD3\xE0\xCA\xFD:", "\xE4\xBD\x99\xE6\x95\xB0:"}})
    for (size_t at = 0; (at = records.find(gbk, at)) != std::string::npos; at += utf8.size())
      records.replace(at, gbk.size(), utf8);
  return records;
}

// --utf8 changes the labels and nothing else: every case above gives the
// same records with the other labels, the same messages, the same status.
TEST_P(Program, Utf8ChangesOnlyTheLabels) {
  const cli_case& c = GetParam();
  const outcome o = run_program(c.input, "", {"--utf8"});
  EXPECT_EQ(o.out, in_utf8(c.out));
  EXPECT_EQ(o.status, c.status);
  EXPECT_EQ(o.err, c.err);
}

TEST(ProgramOutput, Utf8ExactBytes) {
  const outcome o = run_program("3 7", "", {"--utf8"});
  EXPECT_EQ(o.out, "\x20\x20\xE5\x95\x86\x3A\x30\x0A\xE4\xBD\x99\xE6\x95\xB0\x3A\x33\x0A");
  EXPECT_EQ(o.out, utf8_record("0", "3"));
  EXPECT_EQ(o.status, 0);
}

// Reads from fd until `want` has appeared or `seconds` have passed.
bool wait_for(int fd, std::string& seen, const std::string& want, int seconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (seen.find(want) == std::string::npos) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
    char buf[256];
    const ssize_t n = read(fd, buf, sizeof buf);
    if (n <= 0) return false;
    seen.append(buf, static_cast<size_t>(n));
  }
  return true;
}

// How a filter ends when the reader of its output has gone, as coreutils'
// `seq` and `cat` end: with SIGPIPE at its default action, killed by it,
// saying nothing; with SIGPIPE ignored, reporting the failed write, with
// status 1.
constexpr int killed_by_sigpipe = 128 + SIGPIPE;

struct reader_gone_end {
  pipe_signal sigpipe;
  int status;
  std::string err;  // bigdiv's message, or "" for none
  const char* name;
};

const reader_gone_end signal_default{pipe_signal::default_action, killed_by_sigpipe, "",
                                     "WithSigpipeDefault"};
const reader_gone_end signal_ignored{pipe_signal::ignored, 1, "bigdiv: write error: Broken pipe\n",
                                     "WithSigpipeIgnored"};

std::string reader_gone_name(const ::testing::TestParamInfo<reader_gone_end>& p) {
  return p.param.name;
}

// `bigdiv < pairs | head -2`: the reader takes the first record and goes
// away while input is still coming. The program must stop by itself at its
// next write and end as the parent's SIGPIPE says.
class ReaderGone : public ::testing::TestWithParam<reader_gone_end> {};

TEST_P(ReaderGone, EndsItAsSeqEnds) {
  signal(SIGPIPE, SIG_IGN);  // this process writes on after the program has gone
  const std::string err_path = temp_path("reader_gone_err");
  const int err_fd = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ASSERT_GE(err_fd, 0);
  int to_child = -1, from_child = -1;
  const pid_t pid = start_with_pipes(to_child, from_child, {}, err_fd, GetParam().sigpipe);
  close(err_fd);
  ASSERT_GT(pid, 0);
  const std::string chunk = repeat("100 7\n", 1000);
  ASSERT_EQ(write(to_child, chunk.data(), chunk.size()), static_cast<ssize_t>(chunk.size()));
  std::string seen;
  EXPECT_TRUE(wait_for(from_child, seen, record("14", "2"), 10)) << seen;
  close(from_child);  // the reader has what it wanted
  // Endless input: the program must stop by itself at its next write.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::chrono::steady_clock::now() < deadline)
    if (write(to_child, chunk.data(), chunk.size()) < 0) break;  // it has gone
  close(to_child);
  EXPECT_EQ(wait_status(pid), GetParam().status);
  EXPECT_EQ(read_file(err_path), GetParam().err);
  std::remove(err_path.c_str());
}

INSTANTIATE_TEST_SUITE_P(Started, ReaderGone, ::testing::Values(signal_default, signal_ignored),
                         reader_gone_name);

// seq, where this machine has it, ends the same way at a pipe whose reader
// has gone: the same status, and with SIGPIPE ignored a message of the
// same form.
class ReaderGoneLikeSeq : public ::testing::TestWithParam<reader_gone_end> {};

TEST_P(ReaderGoneLikeSeq, SeqEndsTheSameWay) {
  if (access("/usr/bin/seq", X_OK) != 0) GTEST_SKIP() << "no /usr/bin/seq here";
  int p[2];
  ASSERT_EQ(pipe(p), 0);
  close(p[0]);
  const std::string err_path = temp_path("seq_err");
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_adddup2(&fa, p[1], 1);
  posix_spawn_file_actions_addopen(&fa, 2, err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  start_with(attr, GetParam().sigpipe);
  char seq[] = "/usr/bin/seq", name[] = "seq", one[] = "1", many[] = "1000000";
  char* argv[] = {name, one, many, nullptr};
  // In the C locale, so that the system's reason reads as bigdiv's does.
  char locale[] = "LC_ALL=C";
  char* env[] = {locale, nullptr};
  pid_t pid;
  ASSERT_EQ(posix_spawn(&pid, seq, &fa, &attr, argv, env), 0);
  posix_spawnattr_destroy(&attr);
  posix_spawn_file_actions_destroy(&fa);
  close(p[1]);
  EXPECT_EQ(wait_status(pid), GetParam().status);
  std::string said = read_file(err_path);
  if (said.rfind("seq", 0) == 0) said.replace(0, 3, "bigdiv");
  EXPECT_EQ(said, GetParam().err);
  std::remove(err_path.c_str());
}

INSTANTIATE_TEST_SUITE_P(Started, ReaderGoneLikeSeq,
                         ::testing::Values(signal_default, signal_ignored), reader_gone_name);

// Where the records go when writing them fails, and how the run ends: a
// full disk is reported and gives status 1; a closed pipe ends the
// program as the parent's SIGPIPE says (ReaderGone above).
struct failing_sink {
  const char* name;
  output_sink sink;
  pipe_signal sigpipe;
  int status;
  std::string err;
};

const failing_sink full_disk{"FullDisk", output_sink::full_disk, pipe_signal::default_action, 1,
                             "bigdiv: write error: No space left on device\n"};
const failing_sink closed_pipe{"ClosedPipe", output_sink::closed_pipe, signal_default.sigpipe,
                               signal_default.status, signal_default.err};
const failing_sink closed_pipe_ignored{"ClosedPipeSigpipeIgnored", output_sink::closed_pipe,
                                       signal_ignored.sigpipe, signal_ignored.status,
                                       signal_ignored.err};

TEST(ProgramOutput, FullDiskIsReported) {
  const outcome o = run_program(repeat("100 7\n", 100000), "/dev/full");
  EXPECT_EQ(o.status, full_disk.status);
  EXPECT_EQ(o.err, full_disk.err);
}

// Each message is preceded by a flush of the records before it; here that
// flush is the first write to fail. The run ends there, as the sink says,
// and the message is not written.
struct failing_flush_case {
  const char* name;
  std::string input;
};

class ProgramWriteErrorBeforeMessage
    : public ::testing::TestWithParam<std::tuple<failing_flush_case, failing_sink>> {};

TEST_P(ProgramWriteErrorBeforeMessage, EndsTheRunInsteadOfTheMessage) {
  const failing_flush_case& c = std::get<0>(GetParam());
  const failing_sink& s = std::get<1>(GetParam());
  const outcome o = run_program_into(s.sink, c.input, {}, s.sigpipe);
  EXPECT_EQ(o.status, s.status);
  EXPECT_EQ(o.err, s.err);
}

INSTANTIATE_TEST_SUITE_P(
    Messages, ProgramWriteErrorBeforeMessage,
    ::testing::Combine(::testing::Values(failing_flush_case{"ZeroDivisor", "100 7\n1 0\n100 7\n"},
                                         failing_flush_case{"BadToken", "100 7\nabc 5\n100 7\n"},
                                         failing_flush_case{
                                             "TooLongToken",
                                             "100 7\n" + std::string(2000, '1') + " 5\n"},
                                         failing_flush_case{"LoneToken", "100 7\n5"},
                                         failing_flush_case{"LoneBadToken", "100 7\nx"}),
                       ::testing::Values(full_disk, closed_pipe, closed_pipe_ignored)),
    [](const ::testing::TestParamInfo<std::tuple<failing_flush_case, failing_sink>>& p) {
      return std::string(std::get<0>(p.param).name) + std::get<1>(p.param).name;
    });

// The last records, written when the input ends, and the answers to
// --help and --version end the run the same way when they cannot be
// written.
class LastWriteFails : public ::testing::TestWithParam<failing_sink> {};

TEST_P(LastWriteFails, EndsAsTheSinkSays) {
  for (const char* option : {"", "--help", "--version"}) {
    const std::vector<std::string> args =
        *option ? std::vector<std::string>{option} : std::vector<std::string>{};
    const outcome o = run_program_into(GetParam().sink, "100 7\n", args, GetParam().sigpipe);
    EXPECT_EQ(o.status, GetParam().status) << option;
    EXPECT_EQ(o.err, GetParam().err) << option;
  }
}

INSTANTIATE_TEST_SUITE_P(Sinks, LastWriteFails,
                         ::testing::Values(full_disk, closed_pipe, closed_pipe_ignored),
                         [](const ::testing::TestParamInfo<failing_sink>& p) {
                           return p.param.name;
                         });

// With standard output and standard error going to one file or one pipe
// (2>&1), every message comes after the records of the pairs before it and
// before those of the pairs after it, as on a terminal.
class SharedOutput : public ::testing::TestWithParam<shared_sink> {};

// Equality of long outputs, showing on failure only where they part.
::testing::AssertionResult same_text(const std::string& got, const std::string& want) {
  if (got == want) return ::testing::AssertionSuccess();
  size_t at = 0;
  while (at < got.size() && at < want.size() && got[at] == want[at]) ++at;
  return ::testing::AssertionFailure()
         << "outputs of " << got.size() << " and " << want.size() << " bytes differ at byte " << at
         << ": got '" << got.substr(at, 60) << "', want '" << want.substr(at, 60) << "'";
}

TEST_P(SharedOutput, MessagesKeepTheirPlaceAmongRecords) {
  const outcome o = run_merged("10 7\nx 3\n9 4\n", GetParam());
  EXPECT_EQ(o.out, record("1", "3") +
                       "bigdiv: pair 2: 'x' is not a non-negative decimal integer\n" +
                       record("2", "1"));
  EXPECT_EQ(o.status, 1);
}

TEST_P(SharedOutput, EveryKindOfMessageAfterMoreRecordsThanAnyBuffer) {
  // 4,000 records are some 90 KB: more than the program's own buffer and
  // the C library's, so both have records waiting at each message.
  const std::string good = repeat("98765432109876543210 123456789\n", 4000);
  const std::string rec = repeat(record("800000007370", "8280"), 4000);
  const outcome o = run_merged(good + "abc 1\n" + good + "12 0\n" + good + "42", GetParam());
  EXPECT_TRUE(
      same_text(o.out, rec + "bigdiv: pair 4001: 'abc' is not a non-negative decimal integer\n" +
                           rec + "bigdiv: pair 8002: division by zero\n" + record("12", "0") + rec +
                           "bigdiv: pair 12003: '42' has no divisor: the input ended after it\n"));
  EXPECT_EQ(o.status, 1);
}

INSTANTIATE_TEST_SUITE_P(Sinks, SharedOutput,
                         ::testing::Values(shared_sink::file, shared_sink::pipe),
                         [](const ::testing::TestParamInfo<shared_sink>& p) {
                           return p.param == shared_sink::file ? "OneFile" : "OnePipe";
                         });

TEST(ProgramInput, ByteAtATimeThroughAPipe) {
  int to_child = -1, from_child = -1;
  const pid_t pid = start_with_pipes(to_child, from_child);
  ASSERT_GT(pid, 0);
  const std::string input = "98765 \n 43\t21 5 0003 007\n";
  for (char c : input) {
    ASSERT_EQ(write(to_child, &c, 1), 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  close(to_child);
  std::string out;
  char buf[256];
  ssize_t n;
  while ((n = read(from_child, buf, sizeof buf)) > 0) out.append(buf, static_cast<size_t>(n));
  close(from_child);
  EXPECT_EQ(out, record("2296", "37") + record("4", "1") + record("0", "3"));
  EXPECT_EQ(wait_status(pid), 0);
}

// On a terminal each record must show as soon as its pair is typed, while
// the program waits for more.
TEST(ProgramInput, TerminalGetsEachRecordAtOnce) {
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  ASSERT_EQ(grantpt(master), 0);
  ASSERT_EQ(unlockpt(master), 0);
  // Echo off before the program starts, so only what it writes comes back.
  const int slave = open(ptsname(master), O_RDWR | O_NOCTTY);
  ASSERT_GE(slave, 0);
  termios t;
  ASSERT_EQ(tcgetattr(slave, &t), 0);
  t.c_lflag &= ~static_cast<tcflag_t>(ECHO);
  ASSERT_EQ(tcsetattr(slave, TCSANOW, &t), 0);
  command_line program({});
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    setsid();
    dup2(slave, 0);
    dup2(slave, 1);
    dup2(slave, 2);
    execv(program.path(), program.argv());
    _exit(127);
  }
  close(slave);
  std::string seen;
  const std::string typed = "100 7\n";
  ASSERT_EQ(write(master, typed.data(), typed.size()), static_cast<ssize_t>(typed.size()));
  // The terminal turns each newline into CR LF on the way out.
  EXPECT_TRUE(wait_for(master, seen, "\xD3\xE0\xCA\xFD:2\r\n", 10)) << seen;
  const std::string more = "125\n12\n";
  ASSERT_EQ(write(master, more.data(), more.size()), static_cast<ssize_t>(more.size()));
  EXPECT_TRUE(wait_for(master, seen, "\xD3\xE0\xCA\xFD:5\r\n", 10)) << seen;
  const char eof = 4;  // Ctrl-D ends the input
  ASSERT_EQ(write(master, &eof, 1), 1);
  EXPECT_EQ(wait_status(pid), 0);
  close(master);
  EXPECT_EQ(seen, "  \xC9\xCC:14\r\n\xD3\xE0\xCA\xFD:2\r\n  \xC9\xCC:10\r\n\xD3\xE0\xCA\xFD:5\r\n");
}

}  // namespace
