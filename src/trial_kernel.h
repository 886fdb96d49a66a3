// SPDX-License-Identifier: MIT
// The trial subtraction's arithmetic, one kernel per instruction set.
//
// Kernels work on the digit loop's working form (working_form.h): digit
// values 0 to 9, one a byte, the least significant first. A kernel makes
// one trial: it writes window - multiple into result[0..len-1], both
// operands len digits long, with exactly len digits in the result, zeros
// at the top kept, and returns whether that result is below
// divisor[0..len-1] (the divisor written with len digits). The top of the
// result, still in registers, nearly always settles that order; only when
// it equals the divisor's does the kernel read further down. Preconditions:
// len >= 1, digit values only, window >= multiple. A kernel reads window,
// multiple and divisor [0..len-1], writes only result[0..len-1], and
// nothing else. result may be window: each part of the window is read
// before that part of result is written.
//
// The portable kernel works eight digits a word in plain C++ and is the
// reference every other kernel is tested against. The x86-64 kernels use
// 256-bit (AVX2) and 512-bit (AVX-512BW) vectors, the 64-bit ARM kernel
// 128-bit AdvSIMD (NEON) ones; each is built only where the compiler has
// the intrinsics and can be left out with the CMake option
// BIGDIV_PORTABLE. Which one runs is decided by asking the
// processor, every time the fastest is asked for.
#ifndef BIGDIV_TRIAL_KERNEL_H
#define BIGDIV_TRIAL_KERNEL_H

#include <array>

#if !defined(BIGDIV_PORTABLE) && defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define BIGDIV_X86_KERNELS 1
#else
#define BIGDIV_X86_KERNELS 0
#endif

#if !defined(BIGDIV_PORTABLE) && defined(__aarch64__) && defined(__ARM_NEON) && \
    defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
#define BIGDIV_NEON_KERNEL 1
#else
#define BIGDIV_NEON_KERNEL 0
#endif

namespace bigdiv {

struct trial_kernel {
  const char* name;
  bool (*trial)(unsigned char* result, const unsigned char* window, const unsigned char* multiple,
                const unsigned char* divisor, int len);
  bool (*supported)();  // whether this processor can run it
  // The digit loop with the window in vector registers, built for this
  // kernel's instruction set (register_loop.h): quotient digits over
  // dividend[0..n-d], the remainder's digits in divisor, its length
  // returned. It takes divisors of at most register_divisor_digits digits
  // (0, and null, where the kernel has none).
  int register_divisor_digits;
  int (*divide_in_registers)(char* dividend, int n, char* divisor, int d);
};

extern const trial_kernel portable_kernel;
#if BIGDIV_X86_KERNELS
extern const trial_kernel avx2_kernel;
extern const trial_kernel avx512_kernel;
#endif
#if BIGDIV_NEON_KERNEL
extern const trial_kernel neon_kernel;
#endif

// Every kernel built into the program, the portable one first, then by
// increasing vector width.
#if BIGDIV_X86_KERNELS
inline constexpr std::array<const trial_kernel*, 3> built_kernels = {&portable_kernel, &avx2_kernel,
                                                                     &avx512_kernel};
#elif BIGDIV_NEON_KERNEL
inline constexpr std::array<const trial_kernel*, 2> built_kernels = {&portable_kernel,
                                                                     &neon_kernel};
#else
inline constexpr std::array<const trial_kernel*, 1> built_kernels = {&portable_kernel};
#endif

// The widest built kernel that this processor supports.
const trial_kernel& fastest_kernel();

}  // namespace bigdiv

#endif  // BIGDIV_TRIAL_KERNEL_H
