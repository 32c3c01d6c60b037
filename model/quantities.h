// Angular frequency, wavelength, beta, alpha, gamma and the magnetic amplitudes of the wave in its medium.
#pragma once

#include "model/settings.h"

namespace model {

// Propagation quantities of a uniform plane wave in a homogeneous medium.
struct WaveQuantities {
    double omega;           // angular frequency, 10^8 rad/s
    double period;          // 10^-8 s
    double lossTangent;     // x = sigma / (omega epsilon), a pure number
    double lossRoot;        // R = sqrt(1 + x^2)
    double indexLossless;   // n_0 = sqrt(epsR muR), shown as the refractive index
    double indexEffective;  // n_eff = sqrt((R + 1) / 2) n_0
    double phaseVelocity;   // c / n_eff, 10^8 m/s
    double wavelength;      // lambda = c / (f n_eff), m
    double beta;            // phase constant n_eff omega / c, rad/m
    double alpha;           // attenuation constant sqrt((R - 1) / 2) n_0 omega / c, 1/m
    double impedanceAngle;  // gamma = atan(alpha / beta), rad, by which H lags E
    double skinDepth;       // penetration depth 1 / alpha, m (10^16 when alpha is 0)
    double admittance;      // Y = 1 / |eta| = sqrt(R) n_0 / (377 muR), S
    double hox;             // Y Eoy, A/m
    double hoy;             // Y Eox, A/m
};

// Every quantity in the order and with the operations of its formula, so the
// digits do not depend on the compiler. The vacuum permittivity enters as
// 8.85 x 10^-4 (8.85 x 10^-12 F/m times the 10^8 of the scaled omega).
WaveQuantities computeQuantities(const WaveInputs& inputs);

}  // namespace model
