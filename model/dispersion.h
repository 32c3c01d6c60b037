// Alpha and beta over the frequency slider's range, for one medium; the decay with depth.
#pragma once

#include <vector>

#include "model/phasor.h"
#include "model/quantities.h"
#include "model/settings.h"
#include "model/tick_cycle.h"

namespace model {

struct DispersionPoint {
    int position;      // of the frequency slider, Slider2
    double frequency;  // f, 10^8 Hz
    double alpha;      // 1/m
    double beta;       // rad/m
};

// One point for each position 1 to 100 of the frequency slider (0 reads as
// 10), the other sliders as in `settings`. Each goes through scale and
// computeQuantities, as the readouts do, so the point at the slider's
// position carries exactly the alpha and beta the boxes show.
std::vector<DispersionPoint> dispersion(const Settings& settings);

// Where sigma = omega epsilon (x = 1) for this medium, 10^8 Hz; 0 in a
// medium without conduction.
double crossoverFrequency(const WaveInputs& inputs);

// e^(-alpha z), z in metres, with the operations of the wave view's vectors.
double envelope(double alpha, double depth);

// The depth the analysis shows: four skin depths where they are shorter
// than the three wavelengths the wave view shows, otherwise those.
struct DepthRange {
    enum class Basis { SkinDepths, Wavelengths } basis;
    double depth;  // m
};
DepthRange depthRange(const WaveQuantities& quantities);

inline constexpr int SKIN_DEPTHS_SHOWN = 4;

// Significant digits of the lengths the analysis writes: 0,553 m.
inline constexpr int LENGTH_DIGITS = 3;

// The field's components at depth z at the tick's instant, as fractions of
// the larger amplitude (0 when both are 0): the curves on which the tips of
// the wave view's vectors lie.
struct FieldAtDepth {
    double envelope;  // e^(-alpha z)
    double x;         // Ex / max(Eox, Eoy)
    double y;         // Ey / max(Eox, Eoy)
};
FieldAtDepth fieldAtDepth(const TickData& tick, double depth);

// The same field as a phasor that holds while the frequency and the medium
// stay: e^(-alpha z) e^(-j 2 pi z / lambda); at an instant Ex / Eox is
// Re(phasor e^{j omega t}) and Ey / Eoy the same with b added to omega t.
Phasor depthPhasor(const WaveQuantities& quantities, double depth);

}  // namespace model
