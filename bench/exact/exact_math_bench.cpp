// The exact cos, exp and atan against the platform's, on the arguments the model feeds them.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "exact/exact_math.h"

namespace {

// 4096 arguments drawn once, the same for the model's function and the platform's.
template <typename Draw>
std::vector<double> arguments(Draw draw) {
    std::mt19937_64 random(12);
    std::vector<double> out(4096);
    for (double& x : out) x = draw(random);
    return out;
}

double uniform(std::mt19937_64& random, double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(random);
}

// Phases of the polarization figure and of the first ticks.
const std::vector<double> SMALL_PHASES = arguments([](auto& r) { return uniform(r, -8, 8); });
// Phases of the field samples after about 10^12 ticks.
const std::vector<double> LATE_PHASES = arguments([](auto& r) { return uniform(r, 1e12, 1e13); });
// Decay exponents -alpha z over three wavelengths.
const std::vector<double> DECAYS = arguments([](auto& r) { return uniform(r, -30, 0); });
// alpha / beta, from nearly lossless to very lossy media.
const std::vector<double> RATIOS = arguments([](auto& r) { return std::ldexp(uniform(r, 1, 2), static_cast<int>(r() % 60) - 40); });

template <double (*F)(double)>
void run(benchmark::State& state, const std::vector<double>& xs) {
    for (auto _ : state)
        for (double x : xs) benchmark::DoNotOptimize(F(x));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(xs.size()));
}

double platformCos(double x) { return std::cos(x); }
double platformExp(double x) { return std::exp(x); }
double platformAtan(double x) { return std::atan(x); }

// Each of the model's functions against the platform's on the same arguments:
// the target is at most 5 x the platform's time.
void CosineSmall(benchmark::State& s) { run<exact::cosine>(s, SMALL_PHASES); }
void PlatformCosSmall(benchmark::State& s) { run<platformCos>(s, SMALL_PHASES); }
void CosineLate(benchmark::State& s) { run<exact::cosine>(s, LATE_PHASES); }
void PlatformCosLate(benchmark::State& s) { run<platformCos>(s, LATE_PHASES); }
void Exponential(benchmark::State& s) { run<exact::exponential>(s, DECAYS); }
void PlatformExp(benchmark::State& s) { run<platformExp>(s, DECAYS); }
void ArcTangent(benchmark::State& s) { run<exact::arcTangent>(s, RATIOS); }
void PlatformAtan(benchmark::State& s) { run<platformAtan>(s, RATIOS); }
BENCHMARK(CosineSmall);
BENCHMARK(PlatformCosSmall);
BENCHMARK(CosineLate);
BENCHMARK(PlatformCosLate);
BENCHMARK(Exponential);
BENCHMARK(PlatformExp);
BENCHMARK(ArcTangent);
BENCHMARK(PlatformAtan);

}  // namespace
