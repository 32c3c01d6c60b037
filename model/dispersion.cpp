// Alpha and beta against frequency, and the field against depth.
#include "model/dispersion.h"

#include <algorithm>

#include "model/constants.h"
#include "exact/exact_math.h"

namespace model {

// Looks up the frequency slider's spec in SLIDERS to take its maximum, which sets both how many
// points there are and the last position computed.
std::vector<DispersionPoint> dispersion(const Settings& settings) {
    const SliderSpec& frequencySlider = *std::find_if(SLIDERS.begin(), SLIDERS.end(),
                                                      [](const SliderSpec& s) { return s.position == &Settings::Slider2; });
    std::vector<DispersionPoint> points;
    points.reserve(static_cast<std::size_t>(frequencySlider.maximum));
    // Only Slider2 changes from point to point; the copy keeps the other positions as given, and
    // scale clamps them on every pass.
    Settings at = settings;
    // Starting at 1 leaves out position 0: scale turns its frequency of 0 into 1, which would
    // repeat position 10.
    for (int position = 1; position <= frequencySlider.maximum; ++position) {
        at.Slider2 = position;
        const WaveInputs inputs = scale(at);
        const WaveQuantities q = computeQuantities(inputs);
        points.push_back({position, inputs.frequency, q.alpha, q.beta});
    }
    return points;
}

// Uses the same 8.85 x 10^-4 and PI_APPROX as computeQuantities, so x there is 1 at this
// frequency. For example, sigma = 10^-3 and epsR = 1 give omega = 1.1299 and f = 0.1798 (10^8 Hz).
double crossoverFrequency(const WaveInputs& in) {
    // x = sigma / (10^-4 (8.85 (omega epsR))) = 1, solved for omega.
    const double omega = in.conductivity / (exact::powerOfTen(-4) * (8.85 * in.epsR));
    return omega / (PI_APPROX * 2);
}

double envelope(double alpha, double depth) { return exact::exponential(depth * (-alpha)); }

// For example, lambda = 0.5 m gives 1.5 m, and a skin depth of 0.2 m gives 0.8 m, so SkinDepths
// wins. With alpha = 0 the range is always three wavelengths.
DepthRange depthRange(const WaveQuantities& q) {
    const double wavelengths = q.wavelength * 3;
    if (q.alpha > 0) {
        const double skinDepths = q.skinDepth * SKIN_DEPTHS_SHOWN;
        if (skinDepths < wavelengths) return {DepthRange::Basis::SkinDepths, skinDepths};
    }
    return {DepthRange::Basis::Wavelengths, wavelengths};
}

FieldAtDepth fieldAtDepth(const TickData& tick, double depth) {
    const WaveInputs& in = tick.inputs;
    const WaveQuantities& q = tick.quantities;
    const double decay = envelope(q.alpha, depth);
    const double largest = std::max(in.eox, in.eoy);
    // With both amplitudes at zero there is nothing to divide by, so only the envelope is
    // returned.
    if (largest == 0) return {decay, 0, 0};
    // The phase the wave view gives the vector standing at this depth:
    // i / N = f t - z / lambda.
    const double phi = (PI_APPROX * 2) * (in.frequency * tick.elapsed - depth / q.wavelength);
    // Dividing by the larger amplitude makes that component swing between -decay and +decay.
    const double ex = exact::cosine(phi) * (in.eox * decay) / largest;
    const double ey = exact::cosine(in.phaseShift + phi) * (in.eoy * decay) / largest;
    return {decay, ex, ey};
}

Phasor depthPhasor(const WaveQuantities& q, double depth) {
    const double decay = envelope(q.alpha, depth);
    const double phase = (PI_APPROX * 2) * (depth / q.wavelength);
    return {decay * exact::cosine(phase), -decay * sine(phase)};
}

}  // namespace model
