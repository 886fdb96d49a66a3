// SPDX-License-Identifier: MIT
// Which kernels a build contains, and how a kernel's file sets its
// instruction set.
//
// The x86-64 kernels (AVX2 and AVX-512) are built wherever the compiler
// has their intrinsics (GCC and Clang), NEON on little-endian 64-bit ARM,
// the portable kernel always; BIGDIV_PORTABLE leaves all but it out. The
// processor is asked which runs (choice.h).
#ifndef BIGDIV_ARITHMETIC_KERNELS_TARGETS_H
#define BIGDIV_ARITHMETIC_KERNELS_TARGETS_H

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

// Every function defined between BIGDIV_TARGET_REGION("isa") and
// BIGDIV_TARGET_REGION_END is built for the instruction set named (GCC's
// and Clang's target names), the rest of the file for the program's
// baseline. A kernel's file names its instruction set there once; what
// must run on any processor (asking whether this one supports the
// kernel) stays outside.
#define BIGDIV_PRAGMA(text) _Pragma(#text)
#if defined(__clang__)
#define BIGDIV_TARGET_REGION(isa) \
  BIGDIV_PRAGMA(clang attribute push(__attribute__((target(isa))), apply_to = function))
#define BIGDIV_TARGET_REGION_END BIGDIV_PRAGMA(clang attribute pop)
#elif defined(__GNUC__)
#define BIGDIV_TARGET_REGION(isa) BIGDIV_PRAGMA(GCC push_options) BIGDIV_PRAGMA(GCC target(isa))
#define BIGDIV_TARGET_REGION_END BIGDIV_PRAGMA(GCC pop_options)
#endif

#endif  // BIGDIV_ARITHMETIC_KERNELS_TARGETS_H
