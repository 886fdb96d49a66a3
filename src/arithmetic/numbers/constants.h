// SPDX-License-Identifier: MIT
// The numbers every part of bigdiv is built around: the base its numbers
// are written in and the capacity of every digit buffer.
#ifndef BIGDIV_ARITHMETIC_NUMBERS_CONSTANTS_H
#define BIGDIV_ARITHMETIC_NUMBERS_CONSTANTS_H

namespace bigdiv {

// The base numbers are written in: one digit character per power of ten.
constexpr int radix = 10;
// Capacity of every digit buffer in characters, terminator included.
constexpr int capacity = 1024;
// The longest digit string a buffer can hold.
constexpr int max_digits = capacity - 1;

}  // namespace bigdiv

#endif  // BIGDIV_ARITHMETIC_NUMBERS_CONSTANTS_H
