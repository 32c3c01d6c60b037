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

// cos(u_i) and cos(b + u_i) for the indices of one tick's vectors, where
// u_i = PI_APPROX i / (N / 2) - offset depends on the index, N and the offset
// only: from one tick to the next a running wave asks for nearly the same
// indices, so each pair is computed once and kept while its index is asked
// for. The values are those computed afresh, to the last digit.
class PhaseCosines {
public:
    struct Pair {
        double cosine, shiftedCosine;
    };

    // Keeps what the tick asking for the indices from `first` upwards can use.
    void start(double n, double shift, double offset, std::int64_t first) {
        const bool sameWave = n == n_ && shift == shift_ && offset == offset_;
        if (!sameWave || first < base_ || first > base_ + static_cast<std::int64_t>(pairs_.size())) {
            pairs_.clear();
            base_ = first;
            n_ = n;
            shift_ = shift;
            offset_ = offset;
            return;
        }
        pairs_.erase(pairs_.begin(), pairs_.begin() + (first - base_));
        base_ = first;
    }

    // Asked in increasing order of the index, from `first`.
    const Pair& at(std::int64_t index) {
        while (base_ + static_cast<std::int64_t>(pairs_.size()) <= index) {
            const auto next = base_ + static_cast<std::int64_t>(pairs_.size());
            const double u = (PI_APPROX * static_cast<double>(next)) / (n_ / 2) - offset_;
            pairs_.push_back({exact::cosine(u), exact::cosine(shift_ + u)});
        }
        return pairs_[static_cast<std::size_t>(index - base_)];
    }

private:
    double n_ = std::numeric_limits<double>::quiet_NaN();
    double shift_ = 0, offset_ = 0;
    std::int64_t base_ = 0;
    std::vector<Pair> pairs_;
};

}  // namespace

std::vector<FieldSample> electricSamples(const TickData& tick) {
    const WaveInputs& in = tick.inputs;
    const WaveQuantities& q = tick.quantities;
    const double n = in.vectorCount;
    const double lambda = q.wavelength;
    const double ft = in.frequency * tick.elapsed;

    const std::int64_t last = lastIndex(ft * n);
    const std::int64_t first = firstIndexWithin(ft, n, lambda, last);
    thread_local PhaseCosines phases;
    phases.start(n, in.phaseShift, 0, first);
    std::vector<FieldSample> samples;
    for (std::int64_t i = first; i <= last; ++i) {
        const double z = depthOf(i, ft, n, lambda);
        if (!withinThreeWavelengths(z, lambda)) continue;
        const double amplitude = ELECTRIC_SCALE * exact::exponential(z * (-q.alpha));
        // phi = PI_APPROX i / (N / 2)
        const PhaseCosines::Pair& phi = phases.at(i);
        const double ex = std::floor(phi.cosine * (in.eox * amplitude));
        const double ey = std::floor(phi.shiftedCosine * (in.eoy * amplitude));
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
    const std::int64_t first = firstIndexWithin(ft, n, lambda, last);
    thread_local PhaseCosines phases;
    phases.start(n, in.phaseShift, gamma, first);
    std::vector<FieldSample> samples;
    for (std::int64_t k = first; k <= last; ++k) {
        const double z = depthOf(k, ft, n, lambda);
        if (!withinThreeWavelengths(z, lambda)) continue;
        const double decay = exact::exponential(z * (-q.alpha));
        // psi = PI_APPROX k / (N / 2) - gamma
        const PhaseCosines::Pair& psi = phases.at(k);
        const double hy = std::floor(psi.cosine * (decay * (in.eox * (MAGNETIC_SCALE * q.admittance))));
        const double hx = std::floor(psi.shiftedCosine * (decay * (-in.eoy * (MAGNETIC_SCALE * q.admittance))));
        samples.push_back({k, z, hx, hy});
    }
    return samples;
}

}  // namespace model
