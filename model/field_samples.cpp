// The electric and magnetic samples along the propagation axis at one tick.
#include "model/field_samples.h"

#include <cmath>
#include <limits>

#include "model/constants.h"
#include "exact/exact_math.h"

namespace model {

namespace {

// Far beyond any index a run can reach (10^12 ticks give about 10^13), and
// small enough that index + 1 cannot overflow.
constexpr double INDEX_CEILING = 4.0e18;

// floor(value) as an index; -1 when negative.
std::int64_t lastIndex(double value) {
    const double last = std::floor(value);
    if (last < 0) return -1;
    return static_cast<std::int64_t>(std::fmin(last, INDEX_CEILING));
}

// Depth of the vector with the given index: z = (f t - index / N) lambda, metres.
double depthOf(std::int64_t index, double ft, double n, double lambda) {
    return (ft - static_cast<double>(index) / n) * lambda;
}

bool withinThreeWavelengths(double z, double lambda) { return !(z < 0 || z > lambda * 3); }

// The smallest index in [0, last] whose vector is not deeper than three
// wavelengths, or last + 1. Depth never grows with the index (each step of
// the formula is monotonic in double arithmetic), so the indices that are
// too deep form a prefix and skipping it leaves exactly the same samples.
std::int64_t firstIndexWithin(double ft, double n, double lambda, std::int64_t last) {
    std::int64_t low = 0;
    std::int64_t high = last + 1;
    while (low < high) {
        const std::int64_t middle = low + (high - low) / 2;
        if (depthOf(middle, ft, n, lambda) > lambda * 3)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

}  // namespace

std::vector<FieldSample> electricSamples(const TickData& tick) {
    const WaveInputs& in = tick.inputs;
    const WaveQuantities& q = tick.quantities;
    const double n = in.vectorCount;
    const double lambda = q.wavelength;
    const double ft = in.frequency * tick.elapsed;

    const std::int64_t last = lastIndex(ft * n);
    std::vector<FieldSample> samples;
    for (std::int64_t i = firstIndexWithin(ft, n, lambda, last); i <= last; ++i) {
        const double z = depthOf(i, ft, n, lambda);
        if (!withinThreeWavelengths(z, lambda)) continue;
        const double amplitude = ELECTRIC_SCALE * exact::exponential(z * (-q.alpha));
        const double phi = (PI_APPROX * static_cast<double>(i)) / (n / 2);
        const double ex = std::floor(exact::cosine(phi) * (in.eox * amplitude));
        const double ey = std::floor(exact::cosine(in.phaseShift + phi) * (in.eoy * amplitude));
        samples.push_back({i, z, ex, ey});
    }
    return samples;
}

std::vector<FieldSample> magneticSamples(const TickData& tick) {
    if (tick.fieldMode == FieldMode::ElectricOnly) return {};
    const WaveInputs& in = tick.inputs;
    const WaveQuantities& q = tick.quantities;
    const double n = in.vectorCount;
    const double lambda = q.wavelength;
    const double gamma = q.impedanceAngle;
    const double ft = in.frequency * tick.elapsed;

    const std::int64_t last = lastIndex(n * (ft - gamma / (PI_APPROX * 2)));
    std::vector<FieldSample> samples;
    for (std::int64_t k = firstIndexWithin(ft, n, lambda, last); k <= last; ++k) {
        const double z = depthOf(k, ft, n, lambda);
        if (!withinThreeWavelengths(z, lambda)) continue;
        const double decay = exact::exponential(z * (-q.alpha));
        const double psi = (PI_APPROX * static_cast<double>(k)) / (n / 2) - gamma;
        const double hy = std::floor(exact::cosine(psi) * (decay * (in.eox * (MAGNETIC_SCALE * q.admittance))));
        const double hx = std::floor(exact::cosine(in.phaseShift + psi) * (decay * (-in.eoy * (MAGNETIC_SCALE * q.admittance))));
        samples.push_back({k, z, hx, hy});
    }
    return samples;
}

}  // namespace model
