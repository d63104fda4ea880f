// BigInt arithmetic and the three number formats at the sizes the game meets: early game (10 digits),
// late game (40) and far beyond (400). The battle formats several of these every frame.
#include <benchmark/benchmark.h>

#include <string>

#include "core/BigInt.h"

namespace {

// A positive number of exactly `digits` decimal digits.
BigInt WithDigits(int digits, char first) {
    std::string text(digits, '0');
    for (int i = 0; i < digits; ++i)
        text[i] = static_cast<char>('0' + (first - '0' + i * 7) % 10);
    if (text[0] == '0')
        text[0] = '9';
    BigInt value;
    BigInt::TryParse(text, value);
    return value;
}

void BM_Add(benchmark::State& state) {
    BigInt a = WithDigits(state.range(0), '1'), b = WithDigits(state.range(0), '5');
    for (auto _ : state) {
        BigInt sum = a + b;
        benchmark::DoNotOptimize(sum);
    }
}

void BM_Multiply(benchmark::State& state) {
    BigInt a = WithDigits(state.range(0), '1'), b = WithDigits(state.range(0), '5');
    for (auto _ : state) {
        BigInt product = a * b;
        benchmark::DoNotOptimize(product);
    }
}

void BM_Format(benchmark::State& state, const char* format) {
    BigInt a = WithDigits(state.range(0), '1');
    for (auto _ : state) {
        std::string text = a.ToString(format);
        benchmark::DoNotOptimize(text);
    }
}

BENCHMARK(BM_Add)->Arg(10)->Arg(40)->Arg(400);
BENCHMARK(BM_Multiply)->Arg(10)->Arg(40)->Arg(400);
BENCHMARK_CAPTURE(BM_Format, Plain, "")->Arg(10)->Arg(40)->Arg(400);
BENCHMARK_CAPTURE(BM_Format, F2, "F2")->Arg(10)->Arg(40)->Arg(400);
BENCHMARK_CAPTURE(BM_Format, Scientific, "0.00e0")->Arg(10)->Arg(40)->Arg(400);

}  // namespace
