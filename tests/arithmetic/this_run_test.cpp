// SPDX-License-Identifier: MIT
// The choices of a run (arithmetic/this_run.h) are made once, whatever the
// entry point and however many calls: the processor is asked for its
// kernel once, and each built kernel's loop table is made once. This
// executable is linked with the two functions that ask and make wrapped
// (tests/CMakeLists.txt), so that every call the library makes to them
// passes through the counters here first.
#include <gtest/gtest.h>

#include <cstring>

#include "arithmetic/digit_loop.h"
#include "arithmetic/division.h"
#include "arithmetic/division_with_kernel.h"
#include "arithmetic/kernels/choice.h"

namespace {

int processor_queries = 0;
int tables_made = 0;

}  // namespace

// The wrapped names are the functions' mangled ones, as the linker sees
// them: bigdiv::fastest_kernel() and bigdiv::make_loop_table(int).
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wreturn-type-c-linkage"
#endif
// NOLINTBEGIN(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp,readability-identifier-naming)
extern "C" {
const bigdiv::kernel& __real__ZN6bigdiv14fastest_kernelEv();
const bigdiv::kernel& __wrap__ZN6bigdiv14fastest_kernelEv() {
  ++processor_queries;
  return __real__ZN6bigdiv14fastest_kernelEv();
}
bigdiv::loop_table __real__ZN6bigdiv15make_loop_tableEi(int built);
bigdiv::loop_table __wrap__ZN6bigdiv15make_loop_tableEi(int built) {
  ++tables_made;
  return __real__ZN6bigdiv15make_loop_tableEi(built);
}
}
// NOLINTEND(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp,readability-identifier-naming)
#if defined(__clang__)
#pragma clang diagnostic pop
#endif

namespace {

// Every entry point, many times: the divisions on terminated strings and
// sub, with the run's kernel and with each built kernel named, and
// dividers.
void call_every_entry_point(int calls) {
  for (int i = 0; i < calls; ++i) {
    char dividend[bigdiv::capacity] = "123456789012345678901234567890";
    char divisor[bigdiv::capacity] = "987654321";
    bigdiv::high_precise_division(dividend, divisor);
    EXPECT_STREQ(dividend, "124999998873437499901");
    EXPECT_STREQ(divisor, "574845669");

    char trial[bigdiv::capacity] = "1234";
    char v[bigdiv::capacity] = "123";
    bigdiv::sub(trial, 4, v, 9, 3);
    EXPECT_STREQ(trial, "0127");

    for (const bigdiv::kernel* k : bigdiv::built_kernels) {
      std::strcpy(dividend, "1000000000000000000000000000000000000000");
      std::strcpy(divisor, "7");
      bigdiv::high_precise_division(*k, dividend, divisor);
      EXPECT_STREQ(divisor, "6");
      std::strcpy(trial, "999");
      bigdiv::sub(*k, trial, 3, v, 8, 3);
      EXPECT_STREQ(trial, "015");
    }

    const bigdiv::divider divide;
    std::strcpy(dividend, "99");
    std::strcpy(divisor, "10");
    const bigdiv::division_lengths got = divide(dividend, 2, divisor, 2);
    EXPECT_EQ(got.quotient, 1);
    EXPECT_EQ(got.remainder, 1);
  }
}

// The first calls make the choices unless the tests before them in this
// process did; no call after them makes any. (Tests that ask the
// processor themselves are counted too, so for the questions only the
// differences tell; tables are made by the library alone, one a kernel.)
TEST(ThisRun, ChoosesOnceForEveryEntryPoint) {
  const int queries_before = processor_queries;
  const int tables_before = tables_made;
  call_every_entry_point(100);
  EXPECT_LE(processor_queries - queries_before, 1);
  EXPECT_GE(processor_queries, 1);
  const int built = static_cast<int>(bigdiv::built_kernels.size());
  EXPECT_LE(tables_made - tables_before, built);
  EXPECT_EQ(tables_made, built);

  const int queries_then = processor_queries;
  call_every_entry_point(100);
  EXPECT_EQ(processor_queries, queries_then);
  EXPECT_EQ(tables_made, built);
}

}  // namespace
