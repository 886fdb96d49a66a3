// SPDX-License-Identifier: MIT
// The carry and borrow chains of the binary windows (binary_window.h) over
// numbers of k 64-bit words, the least significant first: a sum, a
// difference with its borrow out, and whether one number is below another,
// the borrow out of their difference.
//
// For two to six words on x86-64 and 64-bit ARM each chain is one asm
// statement (add, adc, sub, sbb; adds, adcs, subs, sbcs), the borrow out
// read from the carry flag (doc/performance.md has what it was measured
// against). One word, and any number elsewhere, is plain C++ over
// binary_word.h, exact on every processor.
#ifndef BIGDIV_ARITHMETIC_NUMBERS_BINARY_CHAINS_H
#define BIGDIV_ARITHMETIC_NUMBERS_BINARY_CHAINS_H

#include "arithmetic/numbers/binary_word.h"

#if (defined(__x86_64__) || defined(__aarch64__)) && (defined(__GNUC__) || defined(__clang__))
#define BIGDIV_CHAIN_ASM 1
#else
#define BIGDIV_CHAIN_ASM 0
#endif

namespace bigdiv {

// The chains in plain C++.
template <int k>
struct binary_chains {
  using word = binary_word::word;
  // Whether the chains are asm statements, which no compiler sees into.
  static constexpr bool in_asm = false;

  // r = x + y, for a sum that k words hold.
  static void add(word* r, const word* x, const word* y) {
    word carry = 0;
    for (int i = 0; i < k; ++i) r[i] = binary_word::add_carry(x[i], y[i], carry);
  }

  // r = x - y, whatever their order; returns the borrow out, whether x < y.
  static bool subtract_borrows(word* r, const word* x, const word* y) {
    word borrow = 0;
    for (int i = 0; i < k; ++i) r[i] = binary_word::sub_borrow(x[i], y[i], borrow);
    return borrow != 0;
  }

  // Whether x < y: the borrow out of x - y, whose words are let go.
  static bool borrows(const word* x, const word* y) {
    word borrow = 0;
    for (int i = 0; i < k; ++i) (void)binary_word::sub_borrow(x[i], y[i], borrow);
    return borrow != 0;
  }
};

template <>
struct binary_chains<1> {
  using word = binary_word::word;
  static constexpr bool in_asm = false;
  static void add(word* r, const word* x, const word* y) { r[0] = x[0] + y[0]; }
  static bool subtract_borrows(word* r, const word* x, const word* y) {
    r[0] = x[0] - y[0];
    return x[0] < y[0];
  }
  static bool borrows(const word* x, const word* y) { return x[0] < y[0]; }
};

#if BIGDIV_CHAIN_ASM
// One asm statement a chain, written out for each number of words. Word
// i of the first operand is a<i>, a copy that the chain overwrites with
// the result (or lets go), of the second b<i>; the borrow out is the flag
// output `borrow` (which tells the compiler that the flags change: no
// "cc" clobber beside it, which 64-bit ARM's GCC refuses).
#if defined(__x86_64__)
#define BIGDIV_ADD(i) "addq %[b" #i "], %[a" #i "]\n\t"
#define BIGDIV_ADC(i) "adcq %[b" #i "], %[a" #i "]\n\t"
#define BIGDIV_SUB(i) "subq %[b" #i "], %[a" #i "]\n\t"
#define BIGDIV_SBC(i) "sbbq %[b" #i "], %[a" #i "]\n\t"
#define BIGDIV_CMP(i) "cmpq %[b" #i "], %[a" #i "]\n\t"
#define BIGDIV_SBC_FLAGS(i) BIGDIV_SBC(i)
#define BIGDIV_BORROW "=@ccb"
#define BIGDIV_SECOND "rm"
#else
#define BIGDIV_ADD(i) "adds %[a" #i "], %[a" #i "], %[b" #i "]\n\t"
#define BIGDIV_ADC(i) "adcs %[a" #i "], %[a" #i "], %[b" #i "]\n\t"
#define BIGDIV_SUB(i) "subs %[a" #i "], %[a" #i "], %[b" #i "]\n\t"
#define BIGDIV_SBC(i) "sbcs %[a" #i "], %[a" #i "], %[b" #i "]\n\t"
#define BIGDIV_CMP(i) "cmp %[a" #i "], %[b" #i "]\n\t"
#define BIGDIV_SBC_FLAGS(i) "sbcs xzr, %[a" #i "], %[b" #i "]\n\t"
#define BIGDIV_BORROW "=@cclo"
#define BIGDIV_SECOND "r"
#endif
#define BIGDIV_A(i) [a##i] "+r"(a##i)
#define BIGDIV_B(i) [b##i] BIGDIV_SECOND(y[i])

template <>
struct binary_chains<2> {
  using word = binary_word::word;
  static constexpr bool in_asm = true;
  static void add(word* r, const word* x, const word* y) {
    word a0 = x[0], a1 = x[1];
    __asm__(BIGDIV_ADD(0) BIGDIV_ADC(1)
            : BIGDIV_A(0), BIGDIV_A(1)
            : BIGDIV_B(0), BIGDIV_B(1)
            : "cc");
    r[0] = a0;
    r[1] = a1;
  }
  static bool subtract_borrows(word* r, const word* x, const word* y) {
    word a0 = x[0], a1 = x[1];
    bool borrow;
    __asm__(BIGDIV_SUB(0) BIGDIV_SBC(1)
            : [borrow] BIGDIV_BORROW(borrow), BIGDIV_A(0), BIGDIV_A(1)
            : BIGDIV_B(0), BIGDIV_B(1));
    r[0] = a0;
    r[1] = a1;
    return borrow;
  }
  static bool borrows(const word* x, const word* y) {
    word a0 = x[0], a1 = x[1];
    bool borrow;
    __asm__(BIGDIV_CMP(0) BIGDIV_SBC_FLAGS(1)
            : [borrow] BIGDIV_BORROW(borrow), BIGDIV_A(0), BIGDIV_A(1)
            : BIGDIV_B(0), BIGDIV_B(1));
    return borrow;
  }
};

template <>
struct binary_chains<3> {
  using word = binary_word::word;
  static constexpr bool in_asm = true;
  static void add(word* r, const word* x, const word* y) {
    word a0 = x[0], a1 = x[1], a2 = x[2];
    __asm__(BIGDIV_ADD(0) BIGDIV_ADC(1) BIGDIV_ADC(2)
            : BIGDIV_A(0), BIGDIV_A(1), BIGDIV_A(2)
            : BIGDIV_B(0), BIGDIV_B(1), BIGDIV_B(2)
            : "cc");
    r[0] = a0;
    r[1] = a1;
    r[2] = a2;
  }
  static bool subtract_borrows(word* r, const word* x, const word* y) {
    word a0 = x[0], a1 = x[1], a2 = x[2];
    bool borrow;
    __asm__(BIGDIV_SUB(0) BIGDIV_SBC(1) BIGDIV_SBC(2)
            : [borrow] BIGDIV_BORROW(borrow), BIGDIV_A(0), BIGDIV_A(1), BIGDIV_A(2)
            : BIGDIV_B(0), BIGDIV_B(1), BIGDIV_B(2));
    r[0] = a0;
    r[1] = a1;
    r[2] = a2;
    return borrow;
  }
  static bool borrows(const word* x, const word* y) {
    word a0 = x[0], a1 = x[1], a2 = x[2];
    bool borrow;
    __asm__(BIGDIV_CMP(0) BIGDIV_SBC_FLAGS(1) BIGDIV_SBC_FLAGS(2)
            : [borrow] BIGDIV_BORROW(borrow), BIGDIV_A(0), BIGDIV_A(1), BIGDIV_A(2)
            : BIGDIV_B(0), BIGDIV_B(1), BIGDIV_B(2));
    return borrow;
  }
};

template <>
struct binary_chains<4> {
  using word = binary_word::word;
  static constexpr bool in_asm = true;
  static void add(word* r, const word* x, const word* y) {
    word a0 = x[0], a1 = x[1], a2 = x[2], a3 = x[3];
    __asm__(BIGDIV_ADD(0) BIGDIV_ADC(1) BIGDIV_ADC(2) BIGDIV_ADC(3)
            : BIGDIV_A(0), BIGDIV_A(1), BIGDIV_A(2), BIGDIV_A(3)
            : BIGDIV_B(0), BIGDIV_B(1), BIGDIV_B(2), BIGDIV_B(3)
            : "cc");
    r[0] = a0;
    r[1] = a1;
    r[2] = a2;
    r[3] = a3;
  }
  static bool subtract_borrows(word* r, const word* x, const word* y) {
    word a0 = x[0], a1 = x[1], a2 = x[2], a3 = x[3];
    bool borrow;
    __asm__(BIGDIV_SUB(0) BIGDIV_SBC(1) BIGDIV_SBC(2) BIGDIV_SBC(3)
            : [borrow] BIGDIV_BORROW(borrow), BIGDIV_A(0), BIGDIV_A(1), BIGDIV_A(2), BIGDIV_A(3)
            : BIGDIV_B(0), BIGDIV_B(1), BIGDIV_B(2), BIGDIV_B(3));
    r[0] = a0;
    r[1] = a1;
    r[2] = a2;
    r[3] = a3;
    return borrow;
  }
  static bool borrows(const word* x, const word* y) {
    word a0 = x[0], a1 = x[1], a2 = x[2], a3 = x[3];
    bool borrow;
    __asm__(BIGDIV_CMP(0) BIGDIV_SBC_FLAGS(1) BIGDIV_SBC_FLAGS(2) BIGDIV_SBC_FLAGS(3)
            : [borrow] BIGDIV_BORROW(borrow), BIGDIV_A(0), BIGDIV_A(1), BIGDIV_A(2), BIGDIV_A(3)
            : BIGDIV_B(0), BIGDIV_B(1), BIGDIV_B(2), BIGDIV_B(3));
    return borrow;
  }
};

template <>
struct binary_chains<5> {
  using word = binary_word::word;
  static constexpr bool in_asm = true;
  static void add(word* r, const word* x, const word* y) {
    word a0 = x[0], a1 = x[1], a2 = x[2], a3 = x[3], a4 = x[4];
    __asm__(BIGDIV_ADD(0) BIGDIV_ADC(1) BIGDIV_ADC(2) BIGDIV_ADC(3) BIGDIV_ADC(4)
            : BIGDIV_A(0), BIGDIV_A(1), BIGDIV_A(2), BIGDIV_A(3), BIGDIV_A(4)
            : BIGDIV_B(0), BIGDIV_B(1), BIGDIV_B(2), BIGDIV_B(3), BIGDIV_B(4)
            : "cc");
    r[0] = a0;
    r[1] = a1;
    r[2] = a2;
    r[3] = a3;
    r[4] = a4;
  }
  static bool subtract_borrows(word* r, const word* x, const word* y) {
    word a0 = x[0], a1 = x[1], a2 = x[2], a3 = x[3], a4 = x[4];
    bool borrow;
    __asm__(BIGDIV_SUB(0) BIGDIV_SBC(1) BIGDIV_SBC(2) BIGDIV_SBC(3) BIGDIV_SBC(4)
            : [borrow] BIGDIV_BORROW(borrow), BIGDIV_A(0), BIGDIV_A(1), BIGDIV_A(2), BIGDIV_A(3),
              BIGDIV_A(4)
            : BIGDIV_B(0), BIGDIV_B(1), BIGDIV_B(2), BIGDIV_B(3), BIGDIV_B(4));
    r[0] = a0;
    r[1] = a1;
    r[2] = a2;
    r[3] = a3;
    r[4] = a4;
    return borrow;
  }
  static bool borrows(const word* x, const word* y) {
    word a0 = x[0], a1 = x[1], a2 = x[2], a3 = x[3], a4 = x[4];
    bool borrow;
    __asm__(BIGDIV_CMP(0) BIGDIV_SBC_FLAGS(1) BIGDIV_SBC_FLAGS(2) BIGDIV_SBC_FLAGS(3)
                BIGDIV_SBC_FLAGS(4)
            : [borrow] BIGDIV_BORROW(borrow), BIGDIV_A(0), BIGDIV_A(1), BIGDIV_A(2), BIGDIV_A(3),
              BIGDIV_A(4)
            : BIGDIV_B(0), BIGDIV_B(1), BIGDIV_B(2), BIGDIV_B(3), BIGDIV_B(4));
    return borrow;
  }
};

template <>
struct binary_chains<6> {
  using word = binary_word::word;
  static constexpr bool in_asm = true;
  static void add(word* r, const word* x, const word* y) {
    word a0 = x[0], a1 = x[1], a2 = x[2], a3 = x[3], a4 = x[4], a5 = x[5];
    __asm__(BIGDIV_ADD(0) BIGDIV_ADC(1) BIGDIV_ADC(2) BIGDIV_ADC(3) BIGDIV_ADC(4) BIGDIV_ADC(5)
            : BIGDIV_A(0), BIGDIV_A(1), BIGDIV_A(2), BIGDIV_A(3), BIGDIV_A(4), BIGDIV_A(5)
            : BIGDIV_B(0), BIGDIV_B(1), BIGDIV_B(2), BIGDIV_B(3), BIGDIV_B(4), BIGDIV_B(5)
            : "cc");
    r[0] = a0;
    r[1] = a1;
    r[2] = a2;
    r[3] = a3;
    r[4] = a4;
    r[5] = a5;
  }
  static bool subtract_borrows(word* r, const word* x, const word* y) {
    word a0 = x[0], a1 = x[1], a2 = x[2], a3 = x[3], a4 = x[4], a5 = x[5];
    bool borrow;
    __asm__(BIGDIV_SUB(0) BIGDIV_SBC(1) BIGDIV_SBC(2) BIGDIV_SBC(3) BIGDIV_SBC(4) BIGDIV_SBC(5)
            : [borrow] BIGDIV_BORROW(borrow), BIGDIV_A(0), BIGDIV_A(1), BIGDIV_A(2), BIGDIV_A(3),
              BIGDIV_A(4), BIGDIV_A(5)
            : BIGDIV_B(0), BIGDIV_B(1), BIGDIV_B(2), BIGDIV_B(3), BIGDIV_B(4), BIGDIV_B(5));
    r[0] = a0;
    r[1] = a1;
    r[2] = a2;
    r[3] = a3;
    r[4] = a4;
    r[5] = a5;
    return borrow;
  }
  static bool borrows(const word* x, const word* y) {
    word a0 = x[0], a1 = x[1], a2 = x[2], a3 = x[3], a4 = x[4], a5 = x[5];
    bool borrow;
    __asm__(BIGDIV_CMP(0) BIGDIV_SBC_FLAGS(1) BIGDIV_SBC_FLAGS(2) BIGDIV_SBC_FLAGS(3)
                BIGDIV_SBC_FLAGS(4) BIGDIV_SBC_FLAGS(5)
            : [borrow] BIGDIV_BORROW(borrow), BIGDIV_A(0), BIGDIV_A(1), BIGDIV_A(2), BIGDIV_A(3),
              BIGDIV_A(4), BIGDIV_A(5)
            : BIGDIV_B(0), BIGDIV_B(1), BIGDIV_B(2), BIGDIV_B(3), BIGDIV_B(4), BIGDIV_B(5));
    return borrow;
  }
};

#undef BIGDIV_ADD
#undef BIGDIV_ADC
#undef BIGDIV_SUB
#undef BIGDIV_SBC
#undef BIGDIV_CMP
#undef BIGDIV_SBC_FLAGS
#undef BIGDIV_BORROW
#undef BIGDIV_SECOND
#undef BIGDIV_A
#undef BIGDIV_B
#endif  // BIGDIV_CHAIN_ASM

// The chains of n words (n >= 1, a whole word, which Windows' long is
// not), counted at run time, on numbers in memory: r = x + y, returning
// the carry out, and r = x - y, returning the borrow out; r may be x. On
// x86-64 and 64-bit ARM one asm loop each, the carry flag carried from
// word to word by instructions that leave it be (lea and dec;
// post-indexed loads and stores, sub and cbnz), volatile since what it
// writes is in memory, where no output operand says. BIGDIV_WORDS_LOOP
// is that loop, with the instruction that clears the carry (on ARM, a set
// carry is no borrow), the one of each word, and the flag read at the end.
#if BIGDIV_CHAIN_ASM && defined(__x86_64__)
#define BIGDIV_WORDS_LOOP(start, op, flag)                                                       \
  binary_word::word t;                                                                           \
  bool out;                                                                                      \
  __asm__ volatile(start "\n\t"                                                                  \
                         "1:\n\t"                                                                \
                         "movq (%[x]), %[t]\n\t" op " (%[y]), %[t]\n\t"                          \
                         "movq %[t], (%[r])\n\t"                                                 \
                         "leaq 8(%[x]), %[x]\n\t"                                                \
                         "leaq 8(%[y]), %[y]\n\t"                                                \
                         "leaq 8(%[r]), %[r]\n\t"                                                \
                         "decq %[n]\n\t"                                                         \
                         "jnz 1b"                                                                \
                   : flag(out), [t] "=&r"(t), [x] "+r"(x), [y] "+r"(y), [r] "+r"(r), [n] "+r"(n) \
                   :                                                                             \
                   : "memory");                                                                  \
  return out
#define BIGDIV_ADD_WORDS BIGDIV_WORDS_LOOP("clc", "adcq", "=@ccc")
#define BIGDIV_SUBTRACT_WORDS BIGDIV_WORDS_LOOP("clc", "sbbq", "=@ccc")
#elif BIGDIV_CHAIN_ASM
#define BIGDIV_WORDS_LOOP(start, op, flag)                                                        \
  binary_word::word t, u;                                                                         \
  bool out;                                                                                       \
  __asm__ volatile(                                                                               \
      start "\n\t"                                                                                \
            "1:\n\t"                                                                              \
            "ldr %[t], [%[x]], #8\n\t"                                                            \
            "ldr %[u], [%[y]], #8\n\t" op " %[t], %[t], %[u]\n\t"                                 \
            "str %[t], [%[r]], #8\n\t"                                                            \
            "sub %[n], %[n], #1\n\t"                                                              \
            "cbnz %[n], 1b"                                                                       \
      : flag(out), [t] "=&r"(t), [u] "=&r"(u), [x] "+r"(x), [y] "+r"(y), [r] "+r"(r), [n] "+r"(n) \
      :                                                                                           \
      : "memory");                                                                                \
  return out
#define BIGDIV_ADD_WORDS BIGDIV_WORDS_LOOP("cmn xzr, xzr", "adcs", "=@cccs")
#define BIGDIV_SUBTRACT_WORDS BIGDIV_WORDS_LOOP("cmp xzr, xzr", "sbcs", "=@cccc")
#endif

inline binary_word::word add_words(binary_word::word* r, const binary_word::word* x,
                                   const binary_word::word* y, binary_word::word n) {
#if BIGDIV_CHAIN_ASM
  BIGDIV_ADD_WORDS;
#else
  binary_word::word carry = 0;
  for (binary_word::word i = 0; i < n; ++i) r[i] = binary_word::add_carry(x[i], y[i], carry);
  return carry;
#endif
}

inline binary_word::word subtract_words(binary_word::word* r, const binary_word::word* x,
                                        const binary_word::word* y, binary_word::word n) {
#if BIGDIV_CHAIN_ASM
  BIGDIV_SUBTRACT_WORDS;
#else
  binary_word::word borrow = 0;
  for (binary_word::word i = 0; i < n; ++i) r[i] = binary_word::sub_borrow(x[i], y[i], borrow);
  return borrow;
#endif
}

#if BIGDIV_CHAIN_ASM
#undef BIGDIV_WORDS_LOOP
#undef BIGDIV_ADD_WORDS
#undef BIGDIV_SUBTRACT_WORDS
#endif

}  // namespace bigdiv

#endif  // BIGDIV_ARITHMETIC_NUMBERS_BINARY_CHAINS_H
