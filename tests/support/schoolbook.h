// SPDX-License-Identifier: MIT
// Schoolbook arithmetic on decimal strings, kept as plain as possible: it
// is the check, not the thing checked. Needs no library, so the Windows
// checks use it where GMP is not at hand.
#ifndef BIGDIV_TESTS_SCHOOLBOOK_H
#define BIGDIV_TESTS_SCHOOLBOOK_H

#include <algorithm>
#include <string>
#include <vector>

namespace bigdiv_test {

// s with '0' in front up to width characters.
inline std::string zeros_before(const std::string& s, std::size_t width) {
  return std::string(width > s.size() ? width - s.size() : 0, '0') + s;
}

// s without leading zeros, then widened with zeros to width; "" if s has
// more significant digits than width.
inline std::string fit(const std::string& s, std::size_t width) {
  const std::size_t lead = s.find_first_not_of('0');
  const std::string digits = lead == std::string::npos ? "" : s.substr(lead);
  if (digits.size() > width) return "";
  return zeros_before(digits, width);
}

// a * m for a decimal string a and 0 <= m <= 9, one digit longer than a.
inline std::string times(const std::string& a, int m) {
  std::string r(a.size() + 1, '0');
  int carry = 0;
  for (std::size_t i = a.size(); i-- > 0;) {
    const int t = (a[i] - '0') * m + carry;
    r[i + 1] = static_cast<char>('0' + t % 10);
    carry = t / 10;
  }
  r[0] = static_cast<char>('0' + carry);
  return r;
}

// a + b for decimal strings, the result as long as the longer plus one.
inline std::string plus(std::string a, std::string b) {
  const std::size_t n = std::max(a.size(), b.size()) + 1;
  a.insert(0, n - a.size(), '0');
  b.insert(0, n - b.size(), '0');
  int carry = 0;
  for (std::size_t i = n; i-- > 0;) {
    const int t = (a[i] - '0') + (b[i] - '0') + carry;
    a[i] = static_cast<char>('0' + t % 10);
    carry = t / 10;
  }
  return a;
}

// a - b for decimal strings, a >= b, as long as a.
inline std::string minus(std::string a, const std::string& b) {
  int borrow = 0;
  for (std::size_t i = a.size(), j = b.size(); i-- > 0;) {
    const int t = (a[i] - '0') - (j > 0 ? b[--j] - '0' : 0) - borrow;
    borrow = t < 0;
    a[i] = static_cast<char>('0' + (t + 10) % 10);
  }
  return a;
}

// q * v + r without leading zeros (zero is "0").
inline std::string multiply_add(const std::string& q, const std::string& v, const std::string& r) {
  std::vector<int> acc(q.size() + v.size() + 1, 0);  // least significant first
  for (std::size_t i = 0; i < q.size(); ++i)
    for (std::size_t j = 0; j < v.size(); ++j)
      acc[i + j] += (q[q.size() - 1 - i] - '0') * (v[v.size() - 1 - j] - '0');
  for (std::size_t i = 0; i < r.size(); ++i) acc[i] += r[r.size() - 1 - i] - '0';
  for (std::size_t i = 0; i + 1 < acc.size(); ++i) {
    acc[i + 1] += acc[i] / 10;
    acc[i] %= 10;
  }
  std::string out;
  for (auto it = acc.rbegin(); it != acc.rend(); ++it) out += static_cast<char>('0' + *it);
  out.erase(0, std::min(out.find_first_not_of('0'), out.size() - 1));
  return out;
}

// a < b for decimal strings without leading zeros.
inline bool less_than(const std::string& a, const std::string& b) {
  return a.size() != b.size() ? a.size() < b.size() : a < b;
}

}  // namespace bigdiv_test

#endif  // BIGDIV_TESTS_SCHOOLBOOK_H
