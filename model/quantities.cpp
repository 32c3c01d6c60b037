// The medium and wave quantities from the scaled inputs.
#include "model/quantities.h"

#include <cmath>

#include "model/constants.h"
#include "exact/exact_math.h"

namespace model {

WaveQuantities computeQuantities(const WaveInputs& in) {
    const double f = in.frequency;
    const double sigma = in.conductivity;
    const double c = LIGHT_SPEED;
    WaveQuantities q{};

    q.omega = f * (PI_APPROX * 2);
    q.period = 1 / f;

    // sigma / (omega epsilon0 epsR), with epsilon0 = 8.85e-12 F/m and omega in 10^8 rad/s.
    q.lossTangent = sigma / (exact::powerOfTen(-4) * (8.85 * (q.omega * in.epsR)));
    const double x = q.lossTangent;
    // Kept as written: for tiny ratios 1 + x^2 rounds to 1 and alpha becomes exactly 0.
    q.lossRoot = std::sqrt(1 + x * x);
    const double R = q.lossRoot;

    q.indexLossless = std::sqrt(in.epsR * in.muR);
    const double n0 = q.indexLossless;
    q.indexEffective = std::sqrt((R + 1) / 2) * n0;
    const double nEff = q.indexEffective;

    q.phaseVelocity = c / nEff;
    q.wavelength = c / (f * nEff);
    q.beta = (nEff * q.omega) / c;
    q.alpha = std::sqrt((R - 1) / 2) * ((n0 / c) * q.omega);
    q.impedanceAngle = exact::arcTangent(q.alpha / q.beta);
    q.skinDepth = q.alpha == 0 ? exact::powerOfTen(16) : 1 / q.alpha;
    q.admittance = std::sqrt(R) * (n0 / (in.muR * 377));

    // H is fed crosswise: Hx by Ey, Hy by Ex.
    q.hox = q.admittance * in.eoy;
    q.hoy = q.admittance * in.eox;
    return q;
}

}  // namespace model
