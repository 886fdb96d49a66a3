// SPDX-License-Identifier: MIT
// The counts that the comments under src/ state: every number of digits,
// words, vectors, limbs, registers, shifts, lanes or bytes that a comment
// gives ("fifteen vectors", "72 digits", "divisors of 18 to ... digits",
// "(1 to 8) bytes") must be a fact of the table below, and every fact
// must hold: its value taken from the code where this build has it, or
// found in a static_assert of the file that states it; a count that is no
// quantity of the code (the two limbs of a head, a shape measured) is
// written in the table with what it counts, worked out where it is
// arithmetic. A count changed in a comment alone, or in a static_assert
// alone, fails. The rows of the table of loops in arithmetic/digit_loop.h
// are left out: LoopTable checks them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "arithmetic/kernels/choice.h"
#include "arithmetic/numbers/binary_capacity.h"
#include "arithmetic/numbers/binary_word.h"
#include "arithmetic/numbers/constants.h"
#include "arithmetic/numbers/digit_word.h"

namespace {

// A count a comment states: the file (under src/), the number and what it
// counts, singular.
using count = std::tuple<std::string, int, std::string>;

std::string describe(const count& c) {
  return std::get<0>(c) + ": " + std::to_string(std::get<1>(c)) + " " + std::get<2>(c) + "(s)";
}

// The comments of a source file, each run of comment lines as one text
// (a comment after code on its line is a text of its own), without the
// rows of Markdown tables.
std::vector<std::string> comment_texts(const std::string& source) {
  std::vector<std::string> texts;
  std::string run;
  std::istringstream in(source);
  std::string line;
  const auto end_run = [&texts, &run] {
    if (!run.empty()) texts.push_back(run);
    run.clear();
  };
  while (std::getline(in, line)) {
    const std::size_t first = line.find_first_not_of(" \t");
    const bool whole = first != std::string::npos && line.compare(first, 2, "//") == 0;
    if (whole && line.find('|') == std::string::npos) {
      run += " " + line.substr(first + 2);
      continue;
    }
    end_run();
    const std::size_t after = line.find(" // ");
    if (!whole && after != std::string::npos) texts.push_back(line.substr(after + 4));
  }
  end_run();
  return texts;
}

std::string lower(std::string word) {
  std::transform(word.begin(), word.end(), word.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return word;
}

bool all_digits(const std::string& word) {
  return !word.empty() && std::all_of(word.begin(), word.end(),
                                      [](unsigned char c) { return std::isdigit(c) != 0; });
}

// The number a word writes ("72", "fifteen"), if it writes one.
std::optional<int> number_in(const std::string& word) {
  static const std::map<std::string, int> words = {
      {"two", 2},        {"three", 3},     {"four", 4},      {"five", 5},     {"six", 6},
      {"seven", 7},      {"eight", 8},     {"nine", 9},      {"ten", 10},     {"eleven", 11},
      {"twelve", 12},    {"thirteen", 13}, {"fourteen", 14}, {"fifteen", 15}, {"sixteen", 16},
      {"seventeen", 17}, {"eighteen", 18}, {"nineteen", 19}, {"twenty", 20}};
  if (all_digits(word)) return word.size() < 9 ? std::optional<int>(std::stoi(word)) : std::nullopt;
  const auto at = words.find(lower(word));
  return at != words.end() ? std::optional<int>(at->second) : std::nullopt;
}

// What a word counts, singular, if it is one of the units ("vectors,").
std::optional<std::string> unit_in(std::string word) {
  static const std::set<std::string> units = {"digit",    "word",  "vector", "limb",
                                              "register", "shift", "lane",   "byte"};
  while (!word.empty() && std::ispunct(static_cast<unsigned char>(word.back())) != 0)
    word.pop_back();
  word = lower(word);
  if (!word.empty() && word.back() == 's') word.pop_back();
  return units.count(word) != 0 ? std::optional<std::string>(word) : std::nullopt;
}

// A number or a name of the code as a range's end ("1023", "max_digits",
// "N::longest_divisor").
bool is_bound(const std::string& word) {
  return std::any_of(word.begin(), word.end(),
                     [](unsigned char c) { return std::isdigit(c) != 0 || c == '_' || c == ':'; });
}

// Every count the comments of one file state, with the words around it:
// "fifteen vectors", "nine-digit" ("64-bit" counts no unit of these),
// "18 to N::longest_divisor digits", "(1 to 8) bytes"; a term of a sum
// ("d + 1 digits") is no count.
std::map<count, std::string> counts_in(const std::string& file, const std::string& source) {
  std::map<count, std::string> found;
  for (const std::string& text : comment_texts(source)) {
    std::vector<std::string> w;
    std::istringstream in(text);
    for (std::string word; in >> word;) w.push_back(word);
    const auto at = [&w](std::size_t i) { return i < w.size() ? w[i] : std::string(); };
    const auto take = [&](std::size_t i, int n, const std::string& unit) {
      std::string words;
      for (std::size_t j = i >= 6 ? i - 6 : 0; j < std::min(w.size(), i + 10); ++j)
        words += (words.empty() ? "" : " ") + w[j];
      found.emplace(count{file, n, unit}, words);
    };
    for (std::size_t i = 0; i < w.size(); ++i) {
      const std::string before = i > 0 ? w[i - 1] : "";
      if (!before.empty() && std::string("+-*/^").find(before.back()) != std::string::npos)
        continue;
      std::string word = w[i];
      while (!word.empty() && (word.front() == '(' || word.front() == '"')) word.erase(0, 1);
      const std::size_t dash = word.find('-');
      if (dash != std::string::npos && dash > 0) {
        const std::optional<int> n = number_in(word.substr(0, dash));
        const std::optional<std::string> unit = unit_in(word.substr(dash + 1));
        if (n && unit) take(i, *n, *unit);
        continue;
      }
      const std::optional<int> n = number_in(word);
      if (!n) continue;
      if (const std::optional<std::string> unit = unit_in(at(i + 1))) {
        take(i, *n, *unit);
        continue;
      }
      if (at(i + 1) != "to" || !all_digits(word)) continue;
      // "(1 to 8) bytes": both ends; "18 to N::longest_divisor digits":
      // the first, the second being a count of its own where it is one.
      std::string last = at(i + 2);
      if (w[i].front() == '(' && !last.empty() && last.back() == ')') {
        last.pop_back();
        const std::optional<std::string> unit = unit_in(at(i + 3));
        if (all_digits(last) && unit) {
          take(i, *n, *unit);
          take(i, *number_in(last), *unit);
        }
        continue;
      }
      if (!is_bound(last)) continue;
      if (const std::optional<std::string> unit = unit_in(at(i + 3))) {
        take(i, *n, *unit);
      } else if (is_bound(at(i + 3))) {
        if (const std::optional<std::string> unit_after = unit_in(at(i + 4)))
          take(i, *n, *unit_after);
      }
    }
  }
  return found;
}

// The numbers in the conditions of a file's static_asserts (their
// messages' words left out).
std::set<int> asserted_in(const std::string& source) {
  std::set<int> numbers;
  const std::string keyword = "static_assert";
  for (std::size_t at = source.find(keyword); at != std::string::npos;
       at = source.find(keyword, at + keyword.size())) {
    int depth = 0;
    bool quoted = false, in_name = false;
    std::string number;
    for (std::size_t i = source.find('(', at); i < source.size(); ++i) {
      const unsigned char c = static_cast<unsigned char>(source[i]);
      if (c == '"') quoted = !quoted;
      if (quoted) continue;
      if (std::isalnum(c) == 0 && c != '_') {
        if (!number.empty() && number.size() < 9) numbers.insert(std::stoi(number));
        number.clear();
        in_name = false;
      } else if (std::isdigit(c) != 0 && !in_name) {
        number += static_cast<char>(c);
      } else {  // digits within a name are no number
        in_name = true;
        number.clear();
      }
      if (c == '(') ++depth;
      if (c == ')' && --depth == 0) break;
    }
  }
  return numbers;
}

// The shape of a vector kernel's limbs, from its loops: the k-vector loop
// takes divisors up to digits_a_vector * k - limb_digits digits (the
// window's top digit lies at most limb_digits - 1 above the divisor's).
struct limb_shape {
  int limb_digits, lanes, digits_a_vector, most_vectors;
};
std::optional<limb_shape> limbs_of(const std::string& kernel) {
  for (const bigdiv::kernel* k : bigdiv::built_kernels) {
    if (k->name != kernel || k->register_loop_count < 2) continue;
    const bigdiv::window_loop* loops = k->register_loops;
    const int n = k->register_loop_count;
    for (int i = 1; i < n; ++i) EXPECT_EQ(loops[i].registers, loops[i - 1].registers + 1);
    const int a_vector = loops[1].longest_divisor - loops[0].longest_divisor;
    const int limb_digits = loops[0].registers * a_vector - loops[0].longest_divisor;
    return limb_shape{limb_digits, a_vector / limb_digits, a_vector, loops[n - 1].registers};
  }
  return std::nullopt;
}

// Where a fact's value comes from.
enum class source {
  code,      // the code's own value, computed here
  asserted,  // a static_assert of the file compares with it
  plain,     // no quantity of the code: what it counts, worked out where it can be
};

struct fact {
  std::string file;
  int stated;
  std::string unit;
  source from;
  std::optional<int> value;  // for code and plain: nullopt where this build lacks it
  const char* what;
};

// What a vector kernel's file states of its limbs: stated.limb_digits
// digits a limb, stated.lanes limbs and stated.digits_a_vector digits a
// vector, stated.most_vectors for the widest window; `code` is the kernel's
// own shape, where this build has the kernel.
std::vector<fact> limb_facts(const std::string& file, const limb_shape& stated,
                             const std::optional<limb_shape>& code) {
  const auto of = [&code](int limb_shape::*field) {
    return code ? std::optional<int>((*code).*field) : std::nullopt;
  };
  return {{file, stated.limb_digits, "digit", source::code, of(&limb_shape::limb_digits),
           "a limb's digits"},
          {file, stated.lanes, "limb", source::code, of(&limb_shape::lanes), "limbs a vector"},
          {file, stated.digits_a_vector, "digit", source::code, of(&limb_shape::digits_a_vector),
           "digits a vector"},
          {file, stated.most_vectors, "vector", source::code, of(&limb_shape::most_vectors),
           "the widest window"}};
}

std::vector<fact> facts() {
  using bigdiv::max_digits;
  using bigdiv::most_register_words;
  const int word_digits = bigdiv::digit_word::digits;
  const int word_bytes = static_cast<int>(sizeof(std::uint64_t));
  const std::optional<limb_shape> avx2 = limbs_of("avx2"), avx512 = limbs_of("avx512");
  const std::optional<limb_shape> any = avx2 ? avx2 : avx512;
  const auto limb = [&any]() -> std::optional<int> {
    return any ? std::optional<int>(any->limb_digits) : std::nullopt;
  };
  const int neon_vector_bytes = 128 / 8;  // a 128-bit vector of digit bytes
  std::vector<fact> all = {
      {"arithmetic/digit_loop.cpp", 1023, "digit", source::code, max_digits, "the longest operand"},
      {"arithmetic/digit_loop.cpp", 900, "digit", source::plain, 900, "a shape benchmarked"},
      {"arithmetic/division.h", 1, "digit", source::plain, 1, "the shortest operand"},
      {"arithmetic/word_loop.h", 1, "digit", source::plain, 1, "the shortest divisor"},
      {"arithmetic/generic/limb_conversion.h", 9, "digit", source::code, limb(), "a limb's digits"},
      {"arithmetic/generic/limb_loop.h", 2, "limb", source::plain, 2,
       "the head: limbs t and t - 1"},
      {"arithmetic/generic/limb_loop.h", 18, "digit", source::code,
       any ? std::optional<int>(2 * any->limb_digits) : std::nullopt,
       "the shortest divisor whose head lies above limb 0"},
      {"arithmetic/generic/nine_digit_ops.h", 9, "digit", source::code, limb(), "a limb's digits"},
      {"arithmetic/generic/nine_digit_ops.h", 8, "digit", source::code, word_digits,
       "the digits of a gathered word"},
      {"arithmetic/generic/nine_digit_ops.h", 7, "byte", source::code,
       any ? std::optional<int>(2 * word_bytes - any->limb_digits) : std::nullopt,
       "read past a limb's digits: two words gathered for nine digits"},
      {"arithmetic/generic/shifted_limbs.h", 9, "digit", source::code, limb(), "a limb's digits"},
      {"arithmetic/generic/shifted_limbs.h", 2, "limb", source::plain, 2,
       "a difference or a sum of two; the head's limbs"},
      {"arithmetic/generic/shifted_limbs.h", 2, "lane", source::plain, 2, "the head's limbs"},
      {"arithmetic/generic/shifted_limbs.h", 2, "vector", source::plain, 2,
       "the vectors the head's limbs lie in"},
      {"arithmetic/kernels/avx2.cpp", 1023, "digit", source::code, max_digits,
       "the longest divisor"},
      {"arithmetic/kernels/avx2.cpp", 8, "byte", source::plain, word_bytes, "a gathered word"},
      {"arithmetic/kernels/avx2.cpp", 5, "vector", source::asserted, std::nullopt,
       "the widest window with its trial's difference kept"},
      {"arithmetic/kernels/avx2.cpp", 16, "register", source::asserted, std::nullopt,
       "the instruction set's vector registers"},
      {"arithmetic/kernels/avx2.cpp", 3, "vector", source::asserted, std::nullopt,
       "the narrowest strided numbers"},
      {"arithmetic/kernels/avx2.cpp", 2, "vector", source::asserted, std::nullopt,
       "numbers not strided"},
      {"arithmetic/kernels/avx512.cpp", 8, "byte", source::plain, word_bytes, "a gathered word"},
      {"arithmetic/kernels/avx512.cpp", 32, "register", source::asserted, std::nullopt,
       "the instruction set's vector registers"},
      {"arithmetic/kernels/neon.cpp", 32, "digit", source::plain, 2 * neon_vector_bytes,
       "a pair of vectors"},
      {"arithmetic/kernels/neon.cpp", 16, "digit", source::plain, neon_vector_bytes, "a vector"},
      {"arithmetic/kernels/neon.cpp", 2, "vector", source::plain, 2, "a pair"},
      {"arithmetic/kernels/neon.cpp", 15, "digit", source::plain, neon_vector_bytes - 1,
       "fewer than a vector"},
      {"arithmetic/kernels/neon.cpp", 8, "digit", source::code, word_digits, "a 64-bit lane"},
      {"arithmetic/kernels/neon.cpp", 4, "lane", source::plain, 2 * neon_vector_bytes / word_bytes,
       "the 64-bit lanes of a pair of vectors"},
      {"arithmetic/kernels/portable.cpp", 8, "digit", source::code, word_digits, "a word"},
      {"arithmetic/numbers/binary_capacity.h", 114, "digit", source::code,
       bigdiv::longest_divisor_in_words(most_register_words), "the longest divisor in words"},
      {"arithmetic/numbers/binary_capacity.h", 63, "digit", source::plain, 63,
       "a shape benchmarked"},
      {"arithmetic/numbers/binary_chains.h", 6, "word", source::code, most_register_words,
       "the most words held by value"},
      {"arithmetic/numbers/binary_number.h", 8, "digit", source::code, word_digits, "a word"},
      {"arithmetic/numbers/binary_number.h", 4, "digit", source::code, word_digits / 2,
       "half a word"},
      {"arithmetic/numbers/binary_number.h", 4, "word", source::plain, 4,
       "four chunks a pass, while the number is longer"},
      {"arithmetic/numbers/binary_number.h", 0, "digit", source::plain, 0, "an empty chunk"},
      {"arithmetic/numbers/binary_number.h", 1, "digit", source::plain, 1, "the shortest chunk"},
      {"arithmetic/numbers/binary_number.h", 19, "digit", source::code,
       bigdiv::binary_word::chunk_digits, "a chunk"},
      {"arithmetic/numbers/binary_word.h", 2, "word", source::plain, 2,
       "a product of two; a number of two"},
      {"arithmetic/numbers/digit_word.h", 8, "digit", source::code, word_digits, "a word"},
      {"arithmetic/numbers/digit_word.h", 1, "digit", source::plain, 1, "the fewest in a word"},
      {"arithmetic/numbers/digit_word.h", 2, "word", source::plain, 2, "the operands"},
      {"bytes/byte_order.h", 1, "byte", source::plain, 1, "the fewest"},
      {"bytes/byte_order.h", 8, "byte", source::plain, word_bytes, "a 64-bit word"},
      {"bytes/byte_order.h", 2, "byte", source::plain, 2, "a 16-bit half"},
      {"bytes/byte_order.h", 16, "byte", source::plain, 2 * word_bytes, "two 64-bit loads"},
      {"console/driver.h", 1, "digit", source::plain, 1, "the shortest operand"},
      {"console/messages.h", 1, "digit", source::plain, 1, "the shortest operand"},
      {"console/quote.h", 19, "digit", source::code, std::numeric_limits<long long>::digits10 + 1,
       "the digits of a long long"},
  };
  for (const fact& f : limb_facts("arithmetic/kernels/avx2.cpp", {9, 8, 72, 15}, avx2))
    all.push_back(f);
  for (const fact& f : limb_facts("arithmetic/kernels/avx512.cpp", {9, 16, 144, 8}, avx512))
    all.push_back(f);
  return all;
}

std::string read(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  EXPECT_TRUE(file) << "cannot read " << path;
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// The problems with the counts that `sources` (file under src/ -> its
// text) state, against the facts.
std::vector<std::string> problems(const std::map<std::string, std::string>& sources,
                                  const std::vector<fact>& known) {
  std::vector<std::string> out;
  std::map<count, std::string> stated;
  for (const auto& [file, text] : sources) stated.merge(counts_in(file, text));
  std::set<count> accounted;
  for (const fact& f : known) {
    const count c{f.file, f.stated, f.unit};
    if (sources.count(f.file) == 0) continue;
    accounted.insert(c);
    if (stated.count(c) == 0) {
      out.push_back(describe(c) + " is no longer stated there: take the fact out");
      continue;
    }
    if (f.from == source::asserted) {
      if (asserted_in(sources.at(f.file)).count(f.stated) == 0)
        out.push_back(describe(c) + " (" + f.what + ") is in no static_assert of the file");
    } else if (f.value && *f.value != f.stated) {
      out.push_back(describe(c) + " (" + f.what + "): the code has " + std::to_string(*f.value) +
                    "; \"..." + stated.at(c) + "...\"");
    }
  }
  for (const auto& [c, words] : stated)
    if (accounted.count(c) == 0)
      out.push_back(describe(c) + ", a count no fact of the code accounts for: \"..." + words +
                    "...\"");
  return out;
}

std::map<std::string, std::string> sources_under_src() {
  const std::filesystem::path src = std::filesystem::path(BIGDIV_SOURCE_DIR) / "src";
  std::map<std::string, std::string> sources;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(src)) {
    const std::string ext = entry.path().extension().string();
    if (entry.is_regular_file() && (ext == ".h" || ext == ".cpp"))
      sources[entry.path().lexically_relative(src).generic_string()] = read(entry.path());
  }
  return sources;
}

TEST(EssayCounts, EveryCountIsTheCodes) {
  const std::map<std::string, std::string> sources = sources_under_src();
  ASSERT_GT(sources.count("arithmetic/kernels/avx2.cpp"), 0u) << "no sources under src/";
  for (const std::string& problem : problems(sources, facts())) ADD_FAILURE() << problem;
}

// A count changed in a comment, in the code, or a new one, is found.
TEST(EssayCounts, FindsACountChanged) {
  const std::map<std::string, std::string> sources = sources_under_src();
  const auto changed = [&sources](const std::string& file, const std::string& from,
                                  const std::string& to) {
    std::map<std::string, std::string> planted = sources;
    std::string& text = planted.at(file);
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return problems(planted, facts()).size();
  };
  // In a comment: a count that differs from the code's, and one that no fact
  // accounts for.
  EXPECT_GT(changed("arithmetic/numbers/binary_capacity.h", "to 114 digits", "to 115 digits"), 0u);
  EXPECT_GT(changed("arithmetic/kernels/avx2.cpp", "fifteen vectors", "sixteen vectors"), 0u);
  EXPECT_GT(changed("arithmetic/kernels/avx2.cpp", "up to five vectors", "up to six vectors"), 0u);
  EXPECT_GT(
      changed("arithmetic/numbers/digit_word.h", "eight digit characters", "nine digit characters"),
      0u);
  // In the code, against the comment: a static_assert that no longer holds
  // the count.
  EXPECT_GT(changed("arithmetic/kernels/avx2.cpp", "registers == 16", "registers == 17"), 0u);
}

}  // namespace
