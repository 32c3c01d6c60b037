// Slider positions to physical inputs.
#include "model/settings.h"

#include <algorithm>

#include "model/constants.h"
#include "exact/exact_math.h"

namespace model {

// Writes each slider's start into its field through the spec's member pointer.
Settings startingSettings() {
    Settings settings{};
    for (const SliderSpec& slider : SLIDERS) settings.*slider.position = slider.start;
    return settings;
}

// Clamps every position to SLIDER_MINIMUM through that slider's maximum, so the scaling below only
// sees reachable positions.
static Settings clampedIntoRange(Settings settings) {
    for (const SliderSpec& slider : SLIDERS)
        settings.*slider.position = std::clamp(settings.*slider.position, SLIDER_MINIMUM, slider.maximum);
    return settings;
}

WaveInputs scale(const Settings& positions) {
    const Settings s = clampedIntoRange(positions);
    WaveInputs in{};

    in.frequency = s.Slider2 / 10.0;
    if (in.frequency == 0) in.frequency = 1;

    // Twelve vectors per slider step; position 0 would give none, so it reads as 12.
    in.vectorCount = s.Slider7 * 12;
    if (in.vectorCount == 0) in.vectorCount = 12;

    in.deltaDegrees = s.Slider8;
    // Negative for a positive delta: the y component lags the x component.
    in.phaseShift = (-PI_APPROX * s.Slider8) / 180;

    in.eox = s.Slider5;
    in.eoy = s.Slider6;

    // For example, Slider1 = 13 and Slider3 = 50 give 10^-3 x 5 = 5 x 10^-3.
    in.conductivityExponent = s.Slider1 - 16;
    in.conductivityMantissa = s.Slider3 / 10.0;
    in.conductivity = exact::powerOfTen(in.conductivityExponent) * in.conductivityMantissa;

    in.epsR = s.Slider9;
    if (in.epsR == 0) in.epsR = 1;

    // Position 5 gives muR = 1, and each step adds or takes 0.1, so 7 gives 1.2.
    in.muR = 1 + (s.Slider10 - 5) / 10.0;
    return in;
}

}  // namespace model
