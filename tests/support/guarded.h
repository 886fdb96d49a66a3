// SPDX-License-Identifier: MIT
// A digit buffer of the program's capacity filled with guard bytes around
// what a test puts in it, to catch any write past where the arithmetic may
// write: no step of it ever writes a guard byte.
#ifndef BIGDIV_TESTS_GUARDED_H
#define BIGDIV_TESTS_GUARDED_H

#include <array>
#include <string>

#include "arithmetic/division.h"

namespace bigdiv_test {

class guarded_buffer {
 public:
  static constexpr char guard = '#';

  // Guard bytes everywhere, then s at the front, with a terminator after
  // it when `terminated`.
  void fill(const std::string& s, bool terminated = true) {
    bytes_.fill(guard);
    s.copy(bytes_.data(), s.size());
    if (terminated) bytes_[s.size()] = '\0';
  }

  char* data() { return bytes_.data(); }
  const char* data() const { return bytes_.data(); }
  char operator[](std::size_t i) const { return bytes_[i]; }
  bool operator==(const guarded_buffer& o) const { return bytes_ == o.bytes_; }

  // The first position from `from` on that no longer holds a guard byte,
  // or npos when there is none.
  std::size_t first_written_from(std::size_t from) const {
    for (std::size_t i = from; i < bytes_.size(); ++i)
      if (bytes_[i] != guard) return i;
    return std::string::npos;
  }

 private:
  std::array<char, bigdiv::capacity> bytes_{};
};

}  // namespace bigdiv_test

#endif  // BIGDIV_TESTS_GUARDED_H
