// SPDX-License-Identifier: MIT
// The table of loops (arithmetic/digit_loop.h): every divisor length goes
// to one loop that takes it, every loop a kernel brings is reached, and
// the table in the header is the code's, for every kernel this build
// contains.
#include "arithmetic/digit_loop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "arithmetic/kernels/choice.h"
#include "arithmetic/this_run.h"
#include "support/kernels.h"

namespace {

using bigdiv::max_digits;
using bigdiv::window_loop;
using bigdiv::window_place;
using bigdiv_test::kernel_ptr;

const window_loop& loop_of(const bigdiv::loop_table& loops, int d) {
  return *loops[static_cast<std::size_t>(d)];
}

class LoopTable : public ::testing::TestWithParam<kernel_ptr> {};

TEST_P(LoopTable, EveryLengthGoesToALoopThatTakesIt) {
  const bigdiv::loop_table loops = bigdiv::loops_for(*GetParam());
  for (int d = 1; d <= max_digits; ++d) {
    const window_loop& loop = loop_of(loops, d);
    ASSERT_NE(loop.run, nullptr) << "divisor " << d;
    EXPECT_LE(d, loop.longest_divisor) << "divisor " << d;
    // The next longer divisor goes to another loop only past this one's
    // longest.
    if (d < max_digits && &loop_of(loops, d + 1) != &loop) {
      EXPECT_EQ(d, loop.longest_divisor) << "divisor " << d;
    }
  }
  // Words in registers hold the windows of divisors up to 114 digits
  // whatever the kernel, one word to 18 digits, two to 37, and so on.
  const int longest_in_words[] = {18, 37, 56, 76, 95, 114};
  for (int k = 1; k <= 6; ++k) {
    const int longest = longest_in_words[k - 1];
    EXPECT_EQ(loop_of(loops, longest).place, window_place::words) << k << " words";
    EXPECT_EQ(loop_of(loops, longest).registers, k) << longest << " digits";
    if (k < 6) {
      EXPECT_EQ(loop_of(loops, longest + 1).registers, k + 1) << longest + 1 << " digits";
    }
  }
  EXPECT_NE(loop_of(loops, 115).place, window_place::words);
}

TEST_P(LoopTable, EveryRegisterLoopOfTheKernelIsReached) {
  const bigdiv::loop_table loops = bigdiv::loops_for(*GetParam());
  for (int i = 0; i < GetParam()->register_loop_count; ++i) {
    const window_loop* loop = &GetParam()->register_loops[i];
    bool reached = false;
    for (int d = 1; d <= max_digits; ++d) reached = reached || &loop_of(loops, d) == loop;
    EXPECT_TRUE(reached) << "loop " << i << ", for divisors up to " << loop->longest_divisor;
  }
}

INSTANTIATE_TEST_SUITE_P(Kernels, LoopTable, bigdiv_test::every_kernel(), bigdiv_test::kernel_name);

// How the documents name a kernel and a place.
std::string column_of(const std::string& kernel) {
  static const std::map<std::string, std::string> names = {
      {"portable", "portable"}, {"neon", "NEON"}, {"avx2", "AVX2"}, {"avx512", "AVX-512"}};
  const auto at = names.find(kernel);
  return at == names.end() ? kernel : at->second;
}

std::string count_of(int first, int last, const char* one, const char* many) {
  const std::string counts =
      first == last ? std::to_string(first) : std::to_string(first) + " to " + std::to_string(last);
  return counts + " " + (first == last && first == 1 ? one : many);
}

// Where the table puts the windows of divisors of `first` to `last`
// digits, as the documents say it: "one word", "3 words", "2 to 15
// vectors of limbs", "in memory"; "mixed" where the lengths go to
// loops of more than one kind.
std::string place_of(const bigdiv::loop_table& loops, int first, int last) {
  const window_place place = loop_of(loops, first).place;
  int fewest = loop_of(loops, first).registers, most = fewest;
  for (int d = first; d <= last; ++d) {
    if (loop_of(loops, d).place != place) return "mixed";
    fewest = std::min(fewest, loop_of(loops, d).registers);
    most = std::max(most, loop_of(loops, d).registers);
  }
  switch (place) {
    case window_place::words:
      if (fewest != most) return "mixed";
      return fewest == 1   ? "one word"
             : fewest == 2 ? "two words"
                           : std::to_string(fewest) + " words";
    case window_place::limbs:
      return count_of(fewest, most, "vector of limbs", "vectors of limbs");
    case window_place::memory:
      return "in memory";
  }
  return "mixed";
}

std::vector<std::string> cells(const std::string& row) {
  std::vector<std::string> out;
  std::stringstream in(row.substr(row.find('|') + 1));
  std::string cell;
  while (std::getline(in, cell, '|')) {
    const std::size_t from = cell.find_first_not_of(' ');
    const std::size_t to = cell.find_last_not_of(' ');
    if (from != std::string::npos) out.push_back(cell.substr(from, to - from + 1));
  }
  return out;
}

// The table's Markdown rows in a file, each line stripped of what comes
// before its first '|' (a comment's "//").
std::vector<std::string> table_rows(const std::string& path) {
  std::ifstream file(path);
  EXPECT_TRUE(file) << "cannot read " << path;
  std::vector<std::string> rows;
  std::string line;
  bool in_table = false;
  while (std::getline(file, line)) {
    const std::size_t bar = line.find('|');
    if (bar == std::string::npos) {
      if (in_table) break;
      continue;
    }
    const std::string row = line.substr(bar);
    if (row.find("divisor digits") != std::string::npos) in_table = true;
    if (in_table) rows.push_back(row);
  }
  return rows;
}

// The table the code makes, for this build's kernels, as a Markdown table
// of the documents' rows.
std::string table_of_code(const std::vector<std::pair<int, int>>& ranges) {
  std::string table = "| divisor digits |";
  for (const kernel_ptr k : bigdiv::built_kernels) table += " " + column_of(k->name) + " |";
  table += "\n|---|";
  for (std::size_t k = 0; k < bigdiv::built_kernels.size(); ++k) table += "---|";
  table += "\n";
  for (const auto& [first, last] : ranges) {
    table += "| " + std::to_string(first) + " to " + std::to_string(last) + " |";
    for (const kernel_ptr k : bigdiv::built_kernels)
      table += " " + place_of(bigdiv::loops_for(*k), first, last) + " |";
    table += "\n";
  }
  return table;
}

void expect_shows_the_code(const std::string& path) {
  SCOPED_TRACE(path);
  const std::vector<std::string> rows = table_rows(path);
  ASSERT_GE(rows.size(), 3u) << "no table of loops, headed \"divisor digits\"";
  const std::vector<std::string> head = cells(rows[0]);
  std::vector<std::pair<int, int>> ranges;
  for (std::size_t r = 2; r < rows.size(); ++r) {
    int first = 0, last = 0;
    ASSERT_EQ(std::sscanf(cells(rows[r]).at(0).c_str(), "%d to %d", &first, &last), 2) << rows[r];
    ranges.emplace_back(first, last);
  }
  // The rows cover every length, one after the other.
  int next = 1;
  for (const auto& [first, last] : ranges) {
    EXPECT_EQ(first, next) << "rows out of order or with a gap";
    next = last + 1;
  }
  EXPECT_EQ(next, max_digits + 1) << "rows that do not end at the longest divisor";
  // Every kernel this build has: its column as the code makes it.
  for (const kernel_ptr k : bigdiv::built_kernels) {
    std::size_t column = 0;
    while (column < head.size() && head[column] != column_of(k->name)) ++column;
    ASSERT_LT(column, head.size()) << "no column for the kernel " << k->name;
    const bigdiv::loop_table loops = bigdiv::loops_for(*k);
    for (std::size_t r = 0; r < ranges.size(); ++r)
      EXPECT_EQ(cells(rows[r + 2]).at(column), place_of(loops, ranges[r].first, ranges[r].second))
          << k->name << ", divisors of " << ranges[r].first << " to " << ranges[r].second
          << " digits; the code's table, for this build's kernels:\n"
          << table_of_code(ranges);
  }
}

TEST(LoopTable, DocumentsShowTheCode) {
  expect_shows_the_code(std::string(BIGDIV_SOURCE_DIR) + "/src/arithmetic/digit_loop.h");
}

}  // namespace
