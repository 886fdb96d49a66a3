// SPDX-License-Identifier: MIT
// Microbenchmarks of the arithmetic, with each trial kernel that this
// processor runs: whole divisions across operand shapes (with the time per
// trial they imply), what a division spends its time in (one trial on the
// loop's working form at its window lengths, and the ordering of a trial's
// result against the divisor), and the public entry points `compare` and
// `sub` as a caller pays for them.
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "arithmetic/division.h"
#include "arithmetic/division_with_kernel.h"
#include "arithmetic/kernels/choice.h"
#include "arithmetic/numbers/digit_word.h"
#include "arithmetic/numbers/working_form.h"
#include "support/digits.h"
#include "support/schoolbook.h"

namespace {

using bigdiv::capacity;

// The kernel numbered range(i) among the built ones, or null (and the
// benchmark skipped) when this processor cannot run it.
const bigdiv::kernel* kernel_arg(benchmark::State& state, std::size_t i) {
  const auto k = static_cast<size_t>(state.range(i));
  if (k >= bigdiv::built_kernels.size() || !bigdiv::built_kernels[k]->supported()) {
    state.SkipWithError("kernel not built or not supported here");
    return nullptr;
  }
  state.SetLabel(bigdiv::built_kernels[k]->name);
  return bigdiv::built_kernels[k];
}

// Every built kernel's number.
std::vector<int64_t> kernel_numbers() {
  std::vector<int64_t> ks;
  for (size_t k = 0; k < bigdiv::built_kernels.size(); ++k) ks.push_back(static_cast<int64_t>(k));
  return ks;
}

// The trials a division made, read from its quotient: a step with
// quotient digit q tried m = 1 to q, the last being the first whose
// difference falls below the divisor; a step with q = 0 tried nothing.
int64_t trials_of(const char* quotient) {
  int64_t trials = 0;
  for (const char* p = quotient; *p; ++p) trials += *p - '0';
  return trials;
}

// Divides a dividend of range(0) digits by a divisor of range(1) digits,
// cycling through 4096 seeded pairs, with kernel range(2). The "trial"
// counter is the time per trial subtraction, the whole division's time
// shared out over its trials. (With a few pairs, a processor's branch
// predictor learns their quotient digits and the figures come out a
// third lower than on input it has not seen.)
void BM_Division(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const int d = static_cast<int>(state.range(1));
  const bigdiv::kernel* kernel = kernel_arg(state, 2);
  if (!kernel) return;
  bigdiv_test::digit_source source(42);
  std::vector<std::pair<std::string, std::string>> pairs;
  char a[capacity], b[capacity];
  // Each pair's trials, counted from a division made before timing.
  std::vector<int64_t> pair_trials;
  constexpr int distinct_pairs = 4096;
  for (int i = 0; i < distinct_pairs; ++i) {
    pairs.emplace_back(source.random(n), source.random(d));
    std::memcpy(a, pairs.back().first.c_str(), pairs.back().first.size() + 1);
    std::memcpy(b, pairs.back().second.c_str(), pairs.back().second.size() + 1);
    bigdiv::high_precise_division(*kernel, a, b);
    pair_trials.push_back(trials_of(a));
  }
  // Timed as the program divides: one divider for the run, the lengths
  // known.
  const bigdiv::divider divide(*kernel);
  size_t i = 0;
  int64_t trials = 0;
  for (auto _ : state) {
    const size_t at = i++ % pairs.size();
    const auto& p = pairs[at];
    std::memcpy(a, p.first.data(), p.first.size());
    std::memcpy(b, p.second.data(), p.second.size());
    benchmark::DoNotOptimize(
        divide(a, static_cast<int>(p.first.size()), b, static_cast<int>(p.second.size())));
    benchmark::DoNotOptimize(a);
    benchmark::DoNotOptimize(b);
    trials += pair_trials[at];
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["trial"] = benchmark::Counter(
      static_cast<double>(trials), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
void DivisionShapes(benchmark::internal::Benchmark* b) {
  b->ArgNames({"dividend", "divisor", "kernel"});
  const std::pair<int, int> shapes[] = {
      // Small pairs, as in a stream of everyday numbers.
      {5, 2},
      {10, 5},
      {12, 6},
      {20, 10},
      // Twice the divisor's length, across the binary words' lengths.
      {16, 8},
      {32, 16},
      {40, 20},
      {64, 32},
      {144, 72},
      {152, 76},
      {154, 77},
      {180, 90},
      {228, 114},
      // The widest divisor of each way of holding the window in
      // registers: one word, two words, one 256-bit vector, two of them or
      // one 512-bit vector; then the first divisor on buffers.
      {14, 7},
      {30, 15},
      {62, 31},
      {100, 50},
      {126, 63},
      {128, 64},
      // Divisors of 1 to 500 digits under dividends up to capacity.
      {1023, 1},
      {100, 10},
      {1023, 10},
      {1023, 16},
      {1023, 32},
      {1023, 63},
      {1023, 76},
      {1023, 90},
      {1023, 114},
      {200, 100},
      {300, 150},
      {1023, 100},
      {1000, 500},
      {1023, 500},
      {1023, 1000},
      {1023, 1010},
      {1023, 1016},
      {1023, 1020},
      // The long divisors of the whole program's comparisons.
      {1023, 300},
      {1023, 512},
      {1023, 700},
      {1023, 900},
      {1023, 1023}};
  for (const auto& [n, d] : shapes)
    for (const int64_t k : kernel_numbers()) b->Args({n, d, k});
}
BENCHMARK(BM_Division)->Apply(DivisionShapes);

// The window lengths of trials on buffers: from the first divisor too
// long for registers up to capacity, at and beside the vector widths.
const std::vector<int64_t> buffer_window_lengths = {65, 96, 97, 101, 151, 501, 1023};

// One trial as the loop on buffers makes it: window - 9 * v on the
// working form, and the result ordered against v, window range(0) digits
// long, v one digit shorter, with kernel range(1).
void BM_Trial(benchmark::State& state) {
  const int len = static_cast<int>(state.range(0));
  const bigdiv::kernel* kernel = kernel_arg(state, 1);
  if (!kernel) return;
  if (kernel->trial == nullptr) {
    state.SkipWithError("this kernel holds every window in registers: no trial on buffers");
    return;
  }
  bigdiv_test::digit_source source(9);
  const std::string divisor = source.random(len - 1);
  const std::string window = "9" + source.random(len - 1);  // >= 9 * divisor
  unsigned char w[capacity], result[capacity], nine_v[capacity], v[capacity];
  bigdiv::working_form::from_chars(w, window.c_str(), len);
  bigdiv::working_form::from_chars(nine_v, bigdiv_test::times(divisor, 9).c_str(), len);
  bigdiv::working_form::from_chars(v, ("0" + divisor).c_str(), len);
  for (auto _ : state) {
    benchmark::DoNotOptimize(kernel->trial(result, w, nine_v, v, len));
    benchmark::DoNotOptimize(result);
  }
  state.SetBytesProcessed(state.iterations() * len);
}
BENCHMARK(BM_Trial)
    ->ArgNames({"window", "kernel"})
    ->ArgsProduct({buffer_window_lengths, kernel_numbers()});

// What orders a window against v before a step's trials, and a trial's
// result when its top equals v's: the order read from the top, here of
// two numbers that agree in all but the last digit, the slowest case.
void BM_WindowOrder(benchmark::State& state) {
  const int len = static_cast<int>(state.range(0));
  bigdiv_test::digit_source source(11);
  const std::string v = source.random(len);
  std::string r = v;
  r.back() = v.back() == '9' ? '8' : '9';
  unsigned char rv[capacity], vv[capacity];
  bigdiv::working_form::from_chars(rv, r.c_str(), len);
  bigdiv::working_form::from_chars(vv, v.c_str(), len);
  for (auto _ : state) {
    benchmark::DoNotOptimize(rv);
    benchmark::DoNotOptimize(bigdiv::digit_word::precedes(rv, vv, len));
  }
}
BENCHMARK(BM_WindowOrder)->ArgName("window")->ArgsProduct({buffer_window_lengths});

// Orders two numbers of range(0) digits that differ only in the last one,
// the slowest case.
void BM_Compare(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  bigdiv_test::digit_source source(7);
  std::string a = source.random(n);
  std::string b = a;
  b.back() = a.back() == '9' ? '8' : '9';
  for (auto _ : state) {
    benchmark::DoNotOptimize(bigdiv::compare(a.data(), 0, n - 1, b.data(), 0, n - 1));
  }
}
BENCHMARK(BM_Compare)->Arg(10)->Arg(100)->Arg(500)->Arg(1023);

// The public trial step `sub`, as a caller pays for it: window of
// range(0) digits minus 9 times a divisor one digit shorter, so every call
// pads the divisor, turns both into the working form, makes 9 * v, and
// turns the result back and restores the divisor; with kernel range(1).
// The digit loop pays none of that per trial.
void BM_Sub(benchmark::State& state) {
  const int len = static_cast<int>(state.range(0));
  const bigdiv::kernel* kernel = kernel_arg(state, 1);
  if (!kernel) return;
  state.SetLabel(std::string(kernel->name) + ", interface cost");
  bigdiv_test::digit_source source(9);
  const std::string divisor = source.random(len - 1);
  const std::string window = "9" + source.random(len - 1);  // >= 9 * divisor
  char v[capacity], trial[capacity];
  std::memcpy(v, divisor.c_str(), divisor.size() + 1);
  for (auto _ : state) {
    std::memcpy(trial, window.data(), window.size());
    bigdiv::sub(*kernel, trial, len, v, 9, len - 1);
    benchmark::DoNotOptimize(trial);
  }
  state.SetBytesProcessed(state.iterations() * len);
}
BENCHMARK(BM_Sub)
    ->ArgNames({"window", "kernel"})
    ->ArgsProduct({{2, 11, 33, 65, 101, 501, 1023}, kernel_numbers()});

}  // namespace
