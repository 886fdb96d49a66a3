// SPDX-License-Identifier: MIT
// A kernel: the digit loop's arithmetic built for one instruction set.
// A kernel does one of two jobs. The portable and NEON kernels bring a
// trial on buffers for the loop that keeps long windows in memory
// (arithmetic/buffer_loop.h); the x86 vector kernels hold every window of
// 16 digits or more in registers instead, each width of window with a
// loop of its own (arithmetic/generic/register_loop.h,
// arithmetic/generic/limb_loop.h), and have no trial. Windows of up to 15
// digits are in words whatever the kernel (arithmetic/digit_loop.h).
//
// A trial works on the digit loop's working form
// (arithmetic/numbers/working_form.h): digit values 0 to 9, one a byte,
// the least significant first. It writes window - multiple into
// result[0..len-1], both operands len digits long, with exactly len
// digits in the result, zeros at the top kept, and returns whether that
// result is below divisor[0..len-1] (the divisor written with len digits).
// Preconditions: len is at least the kernel's shortest_trial, digit
// values only, window >= multiple. A trial reads window, multiple and
// divisor [0..len-1], writes only result[0..len-1], and nothing else.
// result may be window: each part of the window is read before that part
// of result is written.
//
// The portable kernel (portable.cpp) works eight digits a word in plain
// C++ and is the reference the other kernels are tested against. Which
// kernels a build contains is told in targets.h; which one runs, in
// choice.h; which of its loops divides a pair, in arithmetic/digit_loop.h.
#ifndef BIGDIV_ARITHMETIC_KERNELS_KERNEL_H
#define BIGDIV_ARITHMETIC_KERNELS_KERNEL_H

#include <array>

namespace bigdiv {

// One trial, as above.
using trial_fn = bool (*)(unsigned char* result, const unsigned char* window,
                          const unsigned char* multiple, const unsigned char* divisor, int len);

// The digit loop of a whole division, whichever way it holds its window
// (generic/register_loop.h, buffer_loop.h): for a divisor v = divisor[0..d-1]
// and a dividend u = dividend[0..n-1], n >= d, u >= v, both normalised,
// writes the quotient digit characters over dividend[0..n-d], leading
// zeros and all, and the remainder's significant digits into
// divisor[0..len-1]; returns len, 0 for a zero remainder. Writes no
// terminator.
using loop_fn = int (*)(char* dividend, int n, char* divisor, int d);

// One width of window a kernel holds in registers: its digit loop, for
// divisors of at most max_divisor_digits digits (windows one digit longer
// at most).
struct register_width {
  int max_divisor_digits;
  loop_fn divide;
};

// The most widths a kernel has: AVX2's, one vector of bytes and one to
// fifteen vectors of limbs.
constexpr int max_register_widths = 16;

struct kernel {
  const char* name;
  bool (*supported)();  // whether this processor can run it
  trial_fn trial;       // null for a kernel whose windows are all in registers
  int shortest_trial;   // the fewest digits trial takes
  // Its loops with the window in registers, narrowest first; entries
  // after the last, if any, are {0, nullptr}.
  std::array<register_width, max_register_widths> register_widths;
};

// `supported` for a kernel whose instructions every processor it is built
// for has.
inline bool runs_everywhere() { return true; }

}  // namespace bigdiv

#endif  // BIGDIV_ARITHMETIC_KERNELS_KERNEL_H
