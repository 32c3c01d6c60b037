// The nine sliders: their ranges and starting positions, and how positions scale to physical inputs.
#pragma once

#include <array>
#include <string_view>

namespace model {

// Positions of the nine sliders, each named after its slider in the window.
struct Settings {
    int Slider1;   // decimal exponent of the conductivity, offset by 16
    int Slider2;   // frequency, tenths of 10^8 Hz
    int Slider3;   // mantissa of the conductivity, tenths
    int Slider5;   // Eox, V/m
    int Slider6;   // Eoy, V/m
    int Slider7;   // field vectors per wavelength, dozens
    int Slider8;   // phase difference delta, degrees
    int Slider9;   // relative permittivity
    int Slider10;  // relative permeability, tenths about 1
};

// One slider of the window: its range starts at 0 and moves by these steps.
inline constexpr int SLIDER_MINIMUM = 0;
inline constexpr int SLIDER_SMALL_CHANGE = 1;
inline constexpr int SLIDER_LARGE_CHANGE = 5;

struct SliderSpec {
    std::string_view name;
    int Settings::*position;
    int maximum;
    int start;
    int tickSpacing;
};

// The only place the sliders' ranges, starting positions and tick spacings
// are written down; the window builds its sliders from this table.
inline constexpr std::array<SliderSpec, 9> SLIDERS{{
    {"Slider2", &Settings::Slider2, 100, 30, 10},
    {"Slider7", &Settings::Slider7, 10, 3, 1},
    {"Slider5", &Settings::Slider5, 10, 5, 1},
    {"Slider6", &Settings::Slider6, 10, 0, 1},
    {"Slider8", &Settings::Slider8, 360, 0, 26},
    {"Slider1", &Settings::Slider1, 32, 15, 3},
    {"Slider3", &Settings::Slider3, 100, 1, 10},
    {"Slider9", &Settings::Slider9, 10, 1, 1},
    {"Slider10", &Settings::Slider10, 10, 5, 1},
}};

// Every slider at its starting position.
Settings startingSettings();

// Physical inputs of the wave model, in its scaled units.
struct WaveInputs {
    double frequency;             // f, 10^8 Hz
    int vectorCount;              // N, field vectors per wavelength
    int deltaDegrees;             // delta, degrees
    double phaseShift;            // b, rad, the phase added to the y component
    int eox;                      // V/m
    int eoy;                      // V/m
    int conductivityExponent;     // -16 to +16
    double conductivityMantissa;  // 0 to 10
    double conductivity;          // sigma, S/m
    double epsR;                  // relative permittivity
    double muR;                   // relative permeability, 0.5 to 1.5
};

// Turns slider positions into physical inputs:
//   f = Slider2 / 10 (0 read as 1), N = 12 Slider7 (0 read as 12),
//   b = -PI_APPROX Slider8 / 180, sigma = 10^(Slider1 - 16) Slider3 / 10,
//   epsR = Slider9 (0 read as 1), muR = 1 + (Slider10 - 5) / 10.
// A position outside its slider's range is first clamped into it.
WaveInputs scale(const Settings& settings);

}  // namespace model
