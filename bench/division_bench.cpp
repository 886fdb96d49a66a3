// Microbenchmarks of the arithmetic: whole divisions across operand shapes,
// and the comparison and the trial subtraction on their own.
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "division.h"

namespace {

using bigdiv::capacity;

std::string random_digits(std::mt19937_64& rng, int n) {
  std::string s(static_cast<size_t>(n), '0');
  for (char& c : s) c = static_cast<char>('0' + rng() % 10);
  s[0] = static_cast<char>('1' + rng() % 9);
  return s;
}

// Divides a dividend of range(0) digits by a divisor of range(1) digits,
// cycling through a few seeded pairs.
void BM_Division(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const int d = static_cast<int>(state.range(1));
  std::mt19937_64 rng(42);
  std::vector<std::pair<std::string, std::string>> pairs;
  for (int i = 0; i < 16; ++i) pairs.emplace_back(random_digits(rng, n), random_digits(rng, d));
  char a[capacity], b[capacity];
  size_t i = 0;
  for (auto _ : state) {
    const auto& p = pairs[i++ % pairs.size()];
    std::memcpy(a, p.first.c_str(), p.first.size() + 1);
    std::memcpy(b, p.second.c_str(), p.second.size() + 1);
    bigdiv::high_precise_division(a, b);
    benchmark::DoNotOptimize(a);
    benchmark::DoNotOptimize(b);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Division)
    ->ArgNames({"dividend", "divisor"})
    // Small pairs, as in a stream of everyday numbers.
    ->Args({5, 2})
    ->Args({12, 6})
    ->Args({20, 10})
    // Divisors of 1, 10, 100 and 500 digits under dividends up to capacity.
    ->Args({1023, 1})
    ->Args({100, 10})
    ->Args({1023, 10})
    ->Args({200, 100})
    ->Args({1023, 100})
    ->Args({1000, 500})
    ->Args({1023, 500})
    ->Args({1023, 1000});

// Orders two numbers of range(0) digits that differ only in the last one,
// the slowest case.
void BM_Compare(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::mt19937_64 rng(7);
  std::string a = random_digits(rng, n);
  std::string b = a;
  b.back() = a.back() == '9' ? '8' : '9';
  for (auto _ : state) {
    benchmark::DoNotOptimize(bigdiv::compare(a.data(), 0, n - 1, b.data(), 0, n - 1));
  }
}
BENCHMARK(BM_Compare)->Arg(10)->Arg(100)->Arg(500)->Arg(1023);

// One trial: window of range(0) digits minus 9 times a divisor one digit
// shorter, so the divisor is padded and restored.
void BM_Sub(benchmark::State& state) {
  const int len = static_cast<int>(state.range(0));
  std::mt19937_64 rng(9);
  const std::string divisor = random_digits(rng, len - 1);
  const std::string window = "9" + random_digits(rng, len - 1);  // >= 9 * divisor
  char v[capacity], trial[capacity];
  std::memcpy(v, divisor.c_str(), divisor.size() + 1);
  for (auto _ : state) {
    std::memcpy(trial, window.data(), window.size());
    bigdiv::sub(trial, len, v, 9, len - 1);
    benchmark::DoNotOptimize(trial);
  }
  state.SetBytesProcessed(state.iterations() * len);
}
BENCHMARK(BM_Sub)->Arg(2)->Arg(11)->Arg(101)->Arg(501)->Arg(1023);

}  // namespace
