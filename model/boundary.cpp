// Reflection and transmission at the boundary between free space and the medium.
#include "model/boundary.h"

#include <cmath>

#include "exact/exact_math.h"
#include "model/constants.h"

namespace model {

namespace {

// The angle of x + jy for y >= 0, rad, 0 to pi.
double upperAngle(double y, double x) {
    if (x > 0) return exact::arcTangent(y / x);
    if (x < 0) return PI_EXACT - exact::arcTangent(y / -x);
    return y > 0 ? PI_EXACT / 2 : 0;
}

}  // namespace

Boundary boundaryOf(const WaveInputs& in, const WaveQuantities& q) {
    const double x = q.lossTangent;
    const double R = q.lossRoot;
    const double s = std::sqrt(in.muR / in.epsR);
    const double a = std::sqrt((R + 1) / 2);
    const double b = x / (2 * a);
    const double sMinusA = ((in.muR - in.epsR) / in.epsR - (x * x) / (2 * (R + 1))) / (s + a);
    const double sPlusA = s + a;

    const double numerator = sMinusA * sMinusA + b * b;  // |N|^2
    const double denominator = sPlusA * sPlusA + b * b;  // |D|^2

    Boundary boundary{};
    boundary.reflectedPower = numerator / denominator;
    boundary.reflectionMagnitude = std::sqrt(numerator) / std::sqrt(denominator);
    boundary.transmissionAngle = exact::arcTangent(b / sPlusA);
    boundary.reflectionAngle = upperAngle(b, sMinusA) + boundary.transmissionAngle;
    boundary.transmissionMagnitude = (2 * s) / std::sqrt(denominator);
    boundary.transmittedPower = (4 * (s * a)) / denominator;
    const double onePlus = 1 + boundary.reflectionMagnitude;
    boundary.standingWaveRatio = (onePlus * onePlus) / boundary.transmittedPower;

    boundary.freeSpaceBeta = q.omega / LIGHT_SPEED;
    boundary.freeSpaceWavelength = LIGHT_SPEED / in.frequency;
    // In front, at z = -d, Gamma e^{j 2 beta_0 z} has the angle theta - 2 beta_0 d:
    // the envelope is largest where that is a whole turn, smallest half a turn on.
    const double theta = boundary.reflectionAngle;
    const double twoBeta = 2 * boundary.freeSpaceBeta;
    boundary.firstMaximum = theta / twoBeta;
    boundary.firstMinimum = (theta >= PI_EXACT ? theta - PI_EXACT : theta + PI_EXACT) / twoBeta;
    return boundary;
}

double degrees(double radians) { return radians * (180 / PI_EXACT); }

Phasor fieldPhasor(const Boundary& boundary, const WaveQuantities& q, double depth) {
    if (depth < 0) {
        const double incident = boundary.freeSpaceBeta * depth;
        const double reflected = boundary.reflectionAngle + incident;
        const double gamma = boundary.reflectionMagnitude;
        return {exact::cosine(incident) + gamma * exact::cosine(reflected),
                -sine(incident) + gamma * sine(reflected)};
    }
    const double amplitude = boundary.transmissionMagnitude * exact::exponential(depth * (-q.alpha));
    const double phase = boundary.transmissionAngle - q.beta * depth;
    return {amplitude * exact::cosine(phase), amplitude * sine(phase)};
}

}  // namespace model
