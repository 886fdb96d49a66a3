// SPDX-License-Identifier: MIT
// A long stream through the built program: its output stays right all the
// way and its memory stays flat whatever the length of its input.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <string>
#include <thread>

#include "support/oracle.h"
#include "support/process.h"
#include "support/records.h"

namespace {

using namespace bigdiv_test;

// One block of pairs, small and big, and the records they give.
struct block {
  std::string input;
  std::string output;
};

block make_block() {
  block b;
  auto add = [&b](const std::string& u, const std::string& v) {
    b.input += u + " " + v + "\n";
    const quotient_remainder want = gmp_divide(u, v);
    b.output += record(want.quotient, want.remainder);
  };
  for (int i = 1; i <= 600; ++i)
    add(std::to_string(1234567890123ULL * static_cast<unsigned>(i)), std::to_string(97 * i + 1));
  add(std::string(1023, '9'), std::string(1020, '8'));
  add("1" + std::string(1022, '0'), "7");
  add(std::string(1023, '3'), std::string(1023, '3'));
  return b;
}

// The high-water mark of the process's resident memory in KiB, or -1. This
// is the program's own figure: the rusage of a child also counts what the
// spawning process had in memory when it started the child.
long resident_peak_kib(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string key;
  long kib;
  while (status >> key) {
    if (key == "VmHWM:" && status >> kib) return kib;
    status.ignore(1 << 10, '\n');
  }
  return -1;
}

// Streams `bytes` of input (whole blocks) through the program, checks every
// output byte, and returns the program's peak memory in KiB, read while it
// still runs.
long stream_through(const block& b, size_t bytes) {
  const size_t blocks = bytes / b.input.size() + 1;
  int to_child = -1, from_child = -1;
  const pid_t pid = start_with_pipes(to_child, from_child);
  if (pid < 0) {
    ADD_FAILURE() << "cannot start " << exe;
    return -1;
  }
  std::thread writer([&] {
    for (size_t i = 0; i < blocks; ++i)
      if (write(to_child, b.input.data(), b.input.size()) != static_cast<ssize_t>(b.input.size()))
        break;
    close(to_child);
  });
  // Compare as it comes, a block's worth at a time.
  std::string pending;
  size_t done = 0;
  long peak = -1;
  bool same = true;
  char buf[1 << 16];
  ssize_t n;
  while ((n = read(from_child, buf, sizeof buf)) > 0) {
    pending.append(buf, static_cast<size_t>(n));
    while (pending.size() >= b.output.size()) {
      same = same && pending.compare(0, b.output.size(), b.output) == 0;
      pending.erase(0, b.output.size());
      ++done;
      peak = std::max(peak, resident_peak_kib(pid));
    }
  }
  close(from_child);
  writer.join();
  EXPECT_EQ(wait_status(pid), 0);
  EXPECT_TRUE(same) << "output differs";
  EXPECT_EQ(done, blocks);
  EXPECT_TRUE(pending.empty());
  return peak;
}

TEST(LongStream, HundredMegabytesInFlatMemory) {
#ifdef BIGDIV_SANITIZED
  GTEST_SKIP() << "memory of a sanitized build says nothing about the program's";
#endif
  if (*bigdiv_test::emulator)
    GTEST_SKIP() << "under " << bigdiv_test::emulator
                 << " the memory measured is the emulator's, not the program's";
  signal(SIGPIPE, SIG_IGN);
  const block b = make_block();
  const long small = stream_through(b, 8u << 20);
  const long large = stream_through(b, 100u << 20);
  RecordProperty("peak_kib_8MB", static_cast<int>(small));
  RecordProperty("peak_kib_100MB", static_cast<int>(large));
  ASSERT_GT(small, 0) << "no /proc/PID/status here";
  EXPECT_LT(large, 4 * 1024) << "peak memory " << large << " KiB";
  EXPECT_LE(large, small + 512) << "memory grew with the input: " << small << " KiB for 8 MB, "
                                << large << " KiB for 100 MB";
}

}  // namespace
