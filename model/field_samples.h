// Where the field vectors stand along z and how long they are, at one tick.
#pragma once

#include <cstdint>
#include <vector>

#include "model/tick_cycle.h"

namespace model {

// Drawing scales, twips per field unit: 1 V/m and 5 x 10^-3 A/m draw equally long.
inline constexpr double ELECTRIC_SCALE = 200;
inline constexpr double MAGNETIC_SCALE = 40000;

// One field vector standing on the propagation axis.
struct FieldSample {
    std::int64_t index;  // i for E, k for H; vector i stands where the phase is 2 pi i / N
    double depth;        // z, metres
    double x;            // x component, whole twips
    double y;            // y component, whole twips
};

// The electric vectors of a tick whose depth lies in [0, 3 lambda], in index
// order: z = (f t - i / N) lambda, Ex = floor(cos(phi) Eox 200 exp(-alpha z)),
// Ey = floor(cos(b + phi) Eoy 200 exp(-alpha z)), phi = PI_APPROX i / (N / 2).
// The cost depends on N, not on how long the wave has been running.
std::vector<FieldSample> electricSamples(const TickData& tick);

// The magnetic vectors, none in ElectricOnly mode: H is E over the wave
// impedance, rotated (Hx from -Ey, Hy from Ex) and delayed by gamma.
std::vector<FieldSample> magneticSamples(const TickData& tick);

}  // namespace model
