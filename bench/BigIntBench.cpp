// BigInt arithmetic and the three number formats at the sizes the game meets: early game (10 digits),
// late game (40) and far beyond (400). The battle formats several of these every frame. The operands
// are all nines and all sevens, the same numbers bench/compare-break-infinity.sh times on the
// approximate library that incremental games use, so the two can be read side by side.
#include <benchmark/benchmark.h>

#include <string>

#include "core/BigInt.h"

namespace {

// `digits` copies of the decimal digit `digit`.
BigInt Repeated(int64_t digits, char digit) {
    BigInt value;
    BigInt::TryParse(std::string(digits, digit), value);
    return value;
}

void BM_Add(benchmark::State& state) {
    BigInt a = Repeated(state.range(0), '9'), b = Repeated(state.range(0), '7');
    for (auto _ : state) {
        BigInt sum = a + b;
        benchmark::DoNotOptimize(sum);
    }
}

void BM_Multiply(benchmark::State& state) {
    BigInt a = Repeated(state.range(0), '9'), b = Repeated(state.range(0), '7');
    for (auto _ : state) {
        BigInt product = a * b;
        benchmark::DoNotOptimize(product);
    }
}

void BM_Format(benchmark::State& state, const char* format) {
    BigInt a = Repeated(state.range(0), '9');
    for (auto _ : state) {
        std::string text = a.ToString(format);
        benchmark::DoNotOptimize(text);
    }
}

// The item detail text, which turns to scientific from 10000 up.
void BM_FormatLargeNumberF2(benchmark::State& state) {
    BigInt a = Repeated(state.range(0), '9');
    for (auto _ : state) {
        std::string text = FormatLargeNumberF2(a);
        benchmark::DoNotOptimize(text);
    }
}

BENCHMARK(BM_Add)->Arg(10)->Arg(40)->Arg(400);
BENCHMARK(BM_Multiply)->Arg(10)->Arg(40)->Arg(400);
BENCHMARK_CAPTURE(BM_Format, Plain, "")->Arg(10)->Arg(40)->Arg(400);
BENCHMARK_CAPTURE(BM_Format, F2, "F2")->Arg(10)->Arg(40)->Arg(400);
BENCHMARK_CAPTURE(BM_Format, Scientific, "0.00e0")->Arg(10)->Arg(40)->Arg(400);
BENCHMARK(BM_FormatLargeNumberF2)->Arg(4)->Arg(10)->Arg(400);

}  // namespace
