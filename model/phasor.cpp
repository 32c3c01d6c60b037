// Phasors and instants.
#include "model/phasor.h"

#include <cmath>

#include "exact/exact_math.h"
#include "model/constants.h"

namespace model {

// This gives sine the same exact::cosine routine as the cosines, with the exact quarter turn.
double sine(double u) { return exact::cosine(u - PI_EXACT / 2); }

Instant instantOf(double frequency, double elapsed, double phase) {
    const double angle = phase + (PI_APPROX * 2) * (frequency * elapsed);
    return {exact::cosine(angle), sine(angle)};
}

// The cosine and sine must come from the same angle, as instantOf gives them.
double fieldAt(const Phasor& p, const Instant& t) { return p.re * t.cosine - p.im * t.sine; }

double modulus(const Phasor& p) { return std::sqrt(p.re * p.re + p.im * p.im); }

}  // namespace model
