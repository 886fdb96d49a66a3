// SPDX-License-Identifier: MIT
// Microbenchmarks of the arithmetic: whole divisions across operand shapes,
// and the comparison and the trial subtraction on their own, with each
// trial kernel that this processor runs.
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "digits.h"
#include "division.h"
#include "trial_kernel.h"

namespace {

using bigdiv::capacity;

// The kernel numbered range(i) among the built ones, or null (and the
// benchmark skipped) when this processor cannot run it.
const bigdiv::trial_kernel* kernel_arg(benchmark::State& state, std::size_t i) {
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

// Divides a dividend of range(0) digits by a divisor of range(1) digits,
// cycling through a few seeded pairs, with kernel range(2).
void BM_Division(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const int d = static_cast<int>(state.range(1));
  const bigdiv::trial_kernel* kernel = kernel_arg(state, 2);
  if (!kernel) return;
  bigdiv_test::digit_source source(42);
  std::vector<std::pair<std::string, std::string>> pairs;
  for (int i = 0; i < 16; ++i) pairs.emplace_back(source.random(n), source.random(d));
  char a[capacity], b[capacity];
  size_t i = 0;
  for (auto _ : state) {
    const auto& p = pairs[i++ % pairs.size()];
    std::memcpy(a, p.first.c_str(), p.first.size() + 1);
    std::memcpy(b, p.second.c_str(), p.second.size() + 1);
    bigdiv::high_precise_division(*kernel, a, b);
    benchmark::DoNotOptimize(a);
    benchmark::DoNotOptimize(b);
  }
  state.SetItemsProcessed(state.iterations());
}
void DivisionShapes(benchmark::internal::Benchmark* b) {
  b->ArgNames({"dividend", "divisor", "kernel"});
  const std::pair<int, int> shapes[] = {
      // Small pairs, as in a stream of everyday numbers.
      {5, 2},
      {12, 6},
      {20, 10},
      // Divisors of 1, 10, 100 and 500 digits under dividends up to capacity.
      {1023, 1},
      {100, 10},
      {1023, 10},
      {200, 100},
      {1023, 100},
      {1000, 500},
      {1023, 500},
      {1023, 1000}};
  for (const auto& [n, d] : shapes)
    for (const int64_t k : kernel_numbers()) b->Args({n, d, k});
}
BENCHMARK(BM_Division)->Apply(DivisionShapes);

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

// One trial: window of range(0) digits minus 9 times a divisor one digit
// shorter, so the divisor is padded and restored, with kernel range(1).
void BM_Sub(benchmark::State& state) {
  const int len = static_cast<int>(state.range(0));
  const bigdiv::trial_kernel* kernel = kernel_arg(state, 1);
  if (!kernel) return;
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
