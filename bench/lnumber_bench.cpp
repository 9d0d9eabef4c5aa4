// Fixed-point multiply and divide beside the bare integer expressions they round with, on the
// same pairs of raw values from the fast range (both factors 32-bit; dividends below 2^48).
#include "foundation/LNumber.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

namespace {

using nolt::LNumber;

// All four benchmarks work through this many pairs per iteration, so their item rates compare
// directly.
constexpr std::size_t kPairs = 4096;

struct Pairs {
    std::vector<std::int64_t> a;
    std::vector<std::int64_t> b;
};

// a stays strictly within ±aLimit and b runs from -bLimit to bLimit - 1. Zero is redrawn for b
// because it serves as the divisor.
Pairs makePairs(std::int64_t aLimit, std::int64_t bLimit) {
    std::mt19937_64 random(11);
    std::uniform_int_distribution<std::int64_t> aDist(-aLimit + 1, aLimit - 1);
    std::uniform_int_distribution<std::int64_t> bDist(-bLimit, bLimit - 1);
    Pairs pairs;
    for (std::size_t i = 0; i < kPairs; ++i) {
        pairs.a.push_back(aDist(random));
        std::int64_t b = 0;
        while (b == 0) {
            b = bDist(random);
        }
        pairs.b.push_back(b);
    }
    return pairs;
}

const Pairs& multiplyPairs() {
    static const Pairs pairs = makePairs(std::int64_t{1} << 31, std::int64_t{1} << 31);
    return pairs;
}

const Pairs& dividePairs() {
    static const Pairs pairs = makePairs(std::int64_t{1} << 48, std::int64_t{1} << 31);
    return pairs;
}

// Summing the results and passing the sum on keeps the compiler from dropping the operation under
// test.
template <class Op> void run(benchmark::State& state, const Pairs& pairs, Op op) {
    for (auto _ : state) {
        std::int64_t sum = 0;
        for (std::size_t i = 0; i < kPairs; ++i) {
            sum += op(pairs.a[i], pairs.b[i]);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kPairs));
}

void BM_LNumberMultiply(benchmark::State& state) {
    run(state, multiplyPairs(),
        [](std::int64_t a, std::int64_t b) { return (LNumber::Create_Row(a) * LNumber::Create_Row(b)).raw; });
}

void BM_BareMultiply(benchmark::State& state) {
    // 8192 is half of 2^14, so the shift rounds to nearest, with halves going up: 3 * 8192 gives 2
    // (from 1.5) and -3 * 8192 gives -1. Products stay within 2^62, so 64 bits are enough.
    run(state, multiplyPairs(), [](std::int64_t a, std::int64_t b) { return (a * b + 8192) >> 14; });
}

void BM_LNumberDivide(benchmark::State& state) {
    run(state, dividePairs(),
        [](std::int64_t a, std::int64_t b) { return (LNumber::Create_Row(a) / LNumber::Create_Row(b)).raw; });
}

void BM_BareDivide(benchmark::State& state) {
    // Scaling by 2^15 yields one extra bit, which the +1 and shift round away: 1 / 3 gives 10922,
    // then 5461. Dividends below 2^48 keep the scaled value below 2^63.
    run(state, dividePairs(), [](std::int64_t a, std::int64_t b) { return (a * 32768 / b + 1) >> 1; });
}

} // namespace

BENCHMARK(BM_LNumberMultiply);
BENCHMARK(BM_BareMultiply);
BENCHMARK(BM_LNumberDivide);
BENCHMARK(BM_BareDivide);

BENCHMARK_MAIN();
