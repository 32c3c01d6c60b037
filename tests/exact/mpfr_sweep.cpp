// Compares the model's own cos, exp, atan and 10^k with MPFR, bit for bit.
//   math_sweep cosine|exponential|arcTangent [hard-case file]
//   math_sweep powerOfTen
// VARNELO_SWEEP_ARGUMENTS random arguments (default 10^7, fixed seed) over the
// ranges the program feeds each function and over all doubles, then every
// argument of the hard-case file. For each argument it also checks that the
// fast estimate lies within its stated error bound, and, for every hard case
// and every 64th random argument, that the slow path alone is certain and right.
#include <mpfr.h>

#include <bit>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "exact/exact_math.h"
#include "exact/exact_math_paths.h"

namespace {

namespace paths = exact::paths;
using MpfrFunction = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);

struct Function {
    const char* name;
    double (*ours)(double);
    MpfrFunction exact;
    bool (*inPathDomain)(double);
    paths::Estimate (*estimate)(double);
    exact::Rounded (*slow)(double);
    double (*ranged)(std::mt19937_64&);  // an argument from the range the program uses
};

double magnitude(double x) { return x < 0 ? -x : x; }

double uniform(std::mt19937_64& random, double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(random);
}

// Magnitudes spread evenly over the binades 2^low .. 2^high, either sign.
double logUniform(std::mt19937_64& random, int low, int high) {
    const int e = std::uniform_int_distribution<int>(low, high - 1)(random);
    const double m = uniform(random, 1, 2);
    const double x = m * std::bit_cast<double>(static_cast<std::uint64_t>(e + 1023) << 52);
    return random() & 1 ? -x : x;
}

// Phases: the field samples reach about 10^13 rad after 10^12 ticks, the
// polarization figure stays within a few turns.
double phase(std::mt19937_64& random) {
    return random() % 2 ? uniform(random, -8, 8) : logUniform(random, -30, 44);
}

// Decay exponents -alpha z, and the whole domain down to underflow.
double decayExponent(std::mt19937_64& random) {
    switch (random() % 3) {
        case 0: return uniform(random, -750, 712);
        case 1: return uniform(random, -1, 0);
        default: return logUniform(random, -60, 10);
    }
}

// alpha / beta: from 0 to very large in lossy media.
double lossAngleRatio(std::mt19937_64& random) {
    return random() % 2 ? uniform(random, -4, 4) : logUniform(random, -40, 70);
}

const Function FUNCTIONS[] = {
    {"cosine", exact::cosine, mpfr_cos,
     [](double x) { return magnitude(x) >= 0x1p-27 && magnitude(x) <= 0x1.fffffffffffffp+1023; },
     paths::cosineEstimate, paths::cosineSlow, phase},
    {"exponential", exact::exponential, mpfr_exp,
     [](double x) { return magnitude(x) >= 0x1p-54 && x >= -746 && x <= 710; }, paths::exponentialEstimate,
     paths::exponentialSlow, decayExponent},
    {"arcTangent", exact::arcTangent, mpfr_atan,
     [](double x) { return magnitude(x) >= 0x1p-30 && magnitude(x) < 0x1p60; }, paths::arcTangentEstimate,
     paths::arcTangentSlow, lossAngleRatio},
};

// Scratch numbers, set up once: MPFR's allocations would cost more than its sums.
struct Scratch {
    mpfr_t in53, out53, in, exact, estimate, bound;
    Scratch() {
        mpfr_inits2(53, in53, out53, static_cast<mpfr_ptr>(nullptr));
        mpfr_inits2(128, in, exact, estimate, bound, static_cast<mpfr_ptr>(nullptr));
    }
    ~Scratch() { mpfr_clears(in53, out53, in, exact, estimate, bound, static_cast<mpfr_ptr>(nullptr)); }
};
Scratch scratch;

// The correctly rounded double, subnormals rounded on their own grid.
double correctlyRounded(MpfrFunction f, double x) {
    const mpfr_exp_t emin = mpfr_get_emin();
    const mpfr_exp_t emax = mpfr_get_emax();
    mpfr_set_emin(-1073);
    mpfr_set_emax(1024);
    mpfr_set_d(scratch.in53, x, MPFR_RNDN);
    const int ternary = f(scratch.out53, scratch.in53, MPFR_RNDN);
    mpfr_subnormalize(scratch.out53, ternary, MPFR_RNDN);
    const double y = mpfr_get_d(scratch.out53, MPFR_RNDN);
    mpfr_set_emin(emin);
    mpfr_set_emax(emax);
    return y;
}

bool sameBits(double a, double b) {
    if (a != a || b != b) return a != a && b != b;
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// |(hi + lo) 2^scale - f(x)| <= error 2^scale, computed with 128 bits (the
// errors are near 2^-70 of the value); the ratio of the two goes into
// `largest` when it is larger.
bool withinBound(MpfrFunction f, double x, const paths::Estimate& e, double& largest) {
    mpfr_set_d(scratch.in, x, MPFR_RNDN);
    f(scratch.exact, scratch.in, MPFR_RNDN);
    mpfr_mul_2si(scratch.exact, scratch.exact, -e.scale, MPFR_RNDN);
    mpfr_set_d(scratch.estimate, e.value.hi, MPFR_RNDN);
    mpfr_add_d(scratch.estimate, scratch.estimate, e.value.lo, MPFR_RNDN);
    mpfr_sub(scratch.estimate, scratch.estimate, scratch.exact, MPFR_RNDN);
    mpfr_abs(scratch.estimate, scratch.estimate, MPFR_RNDN);
    mpfr_set_d(scratch.bound, e.error, MPFR_RNDN);
    const bool within = mpfr_lessequal_p(scratch.estimate, scratch.bound) != 0;
    mpfr_div(scratch.estimate, scratch.estimate, scratch.bound, MPFR_RNDN);
    const double ratio = mpfr_get_d(scratch.estimate, MPFR_RNDN);
    if (ratio > largest) largest = ratio;
    return within;
}

struct Tally {
    std::uint64_t arguments = 0, mismatches = 0, outsideBound = 0, undecided = 0, slowRuns = 0, slowFailures = 0;
    double largestErrorToBound = 0;
};

void check(const Function& function, double x, bool runSlow, Tally& tally) {
    ++tally.arguments;
    const double expected = correctlyRounded(function.exact, x);
    const double ours = function.ours(x);
    if (!sameBits(ours, expected)) {
        if (++tally.mismatches <= 20)
            std::printf("MISMATCH %s(%a): ours %a, MPFR %a\n", function.name, x, ours, expected);
    }
    if (!function.inPathDomain(x)) return;
    const paths::Estimate estimate = function.estimate(x);
    if (!withinBound(function.exact, x, estimate, tally.largestErrorToBound)) {
        if (++tally.outsideBound <= 20)
            std::printf("OUTSIDE BOUND %s(%a): estimate %a + %a, bound %a\n", function.name, x, estimate.value.hi,
                        estimate.value.lo, estimate.error);
    }
    const bool decided = paths::decided(estimate).has_value();
    if (!decided) ++tally.undecided;
    if (runSlow || !decided) {
        ++tally.slowRuns;
        const exact::Rounded slow = function.slow(x);
        if (!slow.certain || !sameBits(slow.value, expected)) {
            if (++tally.slowFailures <= 20)
                std::printf("SLOW PATH %s(%a): %a (%s), MPFR %a\n", function.name, x, slow.value,
                            slow.certain ? "certain" : "uncertain", expected);
        }
    }
}

std::uint64_t sweepSize() {
    const char* text = std::getenv("VARNELO_SWEEP_ARGUMENTS");
    return text ? std::strtoull(text, nullptr, 10) : 10'000'000;
}

// Every bit pattern equally likely: all binades, subnormals, infinities, NaNs.
double anyDouble(std::mt19937_64& random) { return std::bit_cast<double>(random()); }

int sweep(const Function& function, const char* hardCases) {
    Tally random;
    std::mt19937_64 generator(20261213);
    const std::uint64_t count = sweepSize();
    for (std::uint64_t i = 0; i < count; ++i) {
        const double x = i % 8 == 7 ? anyDouble(generator) : function.ranged(generator);
        check(function, x, i % 64 == 0, random);
    }
    std::printf("%s: %" PRIu64 " random arguments, %" PRIu64 " mismatches, %" PRIu64 " outside the bound, %" PRIu64
                " left to the slow path, %" PRIu64 " slow runs with %" PRIu64
                " failures; largest error %.3g of the bound\n",
                function.name, random.arguments, random.mismatches, random.outsideBound, random.undecided,
                random.slowRuns, random.slowFailures, random.largestErrorToBound);

    Tally hard;
    if (hardCases) {
        std::ifstream in(hardCases);
        if (!in) {
            std::printf("cannot read %s\n", hardCases);
            return 1;
        }
        for (std::string line; std::getline(in, line);)
            if (!line.empty()) check(function, std::strtod(line.c_str(), nullptr), true, hard);
        std::printf("%s: %" PRIu64 " hard cases from %s, %" PRIu64 " mismatches, %" PRIu64
                    " outside the bound, %" PRIu64 " left to the slow path, %" PRIu64
                    " slow failures; largest error %.3g of the bound\n",
                    function.name, hard.arguments, hardCases, hard.mismatches, hard.outsideBound, hard.undecided,
                    hard.slowFailures, hard.largestErrorToBound);
        if (hard.arguments == 0) return 1;
    }
    const std::uint64_t failures = random.mismatches + random.outsideBound + random.slowFailures + hard.mismatches +
                                   hard.outsideBound + hard.slowFailures;
    return failures == 0 && random.arguments > 0 ? 0 : 1;
}

int powersOfTen() {
    int mismatches = 0;
    mpfr_t p;
    mpfr_init2(p, 53);
    for (int k = -22; k <= 22; ++k) {
        mpfr_ui_pow_ui(p, 10, static_cast<unsigned long>(k < 0 ? -k : k), MPFR_RNDN);  // exact for |k| <= 22
        if (k < 0) mpfr_ui_div(p, 1, p, MPFR_RNDN);
        const double expected = mpfr_get_d(p, MPFR_RNDN);
        if (!sameBits(exact::powerOfTen(k), expected)) {
            ++mismatches;
            std::printf("MISMATCH powerOfTen(%d): ours %a, MPFR %a\n", k, exact::powerOfTen(k), expected);
        }
    }
    mpfr_clear(p);
    std::printf("powerOfTen: 45 exponents, %d mismatches\n", mismatches);
    return mismatches == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && std::strcmp(argv[1], "powerOfTen") == 0) return powersOfTen();
    for (const Function& function : FUNCTIONS)
        if (argc >= 2 && std::strcmp(argv[1], function.name) == 0) return sweep(function, argc >= 3 ? argv[2] : nullptr);
    std::printf("usage: %s cosine|exponential|arcTangent [hard-case file] | powerOfTen\n", argv[0]);
    return 2;
}
