// A plane wave at normal incidence from free space onto the medium: reflection, transmission, the standing wave.
#pragma once

#include "model/constants.h"
#include "model/phasor.h"
#include "model/quantities.h"
#include "model/settings.h"

namespace model {

// The boundary stands at z = 0, free space in front of it (z < 0), the medium
// behind it. With s = sqrt(muR / epsR) and sqrt(1 - jx) = a - jb, where
// a = sqrt((R + 1) / 2) = n_eff / n_0 and b = x / (2a), the medium's
// normalized impedance is zeta = eta / eta_0 = s / (a - jb) (eta_0 = 377
// ohm cancels), and
//   Gamma = (zeta - 1) / (zeta + 1) = N / D,  N = (s - a) + jb,  D = (s + a) - jb,
//   tau = 1 + Gamma = 2s / D,
//   R = |N|^2 / |D|^2,  T = 4 Re zeta / |1 + zeta|^2 = 4sa / |D|^2,
//   SWR = (1 + |Gamma|)^2 / T,
// where s - a is taken as (s^2 - a^2) / (s + a) with
// s^2 - a^2 = (muR - epsR) / epsR - x^2 / (2 (R + 1)): every sum adds terms of
// one sign, so no digit is lost to cancellation from the perfect dielectric
// to the largest conductivity.
struct Boundary {
    double reflectionMagnitude;    // |Gamma|
    double reflectionAngle;        // arg Gamma, rad, 0 to pi
    double transmissionMagnitude;  // |tau|
    double transmissionAngle;      // arg tau, rad, 0 to pi/4
    double reflectedPower;         // R = |Gamma|^2, the fraction of the incident power reflected
    double transmittedPower;       // T, the fraction of the incident power that enters the medium
    double standingWaveRatio;      // SWR = |E|max / |E|min in front of the boundary
    double freeSpaceBeta;          // beta_0 = omega / c, rad/m
    double freeSpaceWavelength;    // lambda_0 = c / f, m
    double firstMinimum;           // distance of the standing wave's first minimum in front of the boundary, m
    double firstMaximum;           // and of its first maximum, m
};

Boundary boundaryOf(const WaveInputs& inputs, const WaveQuantities& quantities);

// An angle in degrees.
double degrees(double radians);

// The x field's complex amplitude at depth z (metres, negative in front),
// as a fraction of the incident amplitude: e^{-j beta_0 z} + Gamma e^{j beta_0 z}
// in front, tau e^{-alpha z} e^{-j beta z} behind. Its modulus in front is the
// standing wave's envelope |1 + Gamma e^{j 2 beta_0 z}|.
Phasor fieldPhasor(const Boundary& boundary, const WaveQuantities& quantities, double depth);

}  // namespace model
