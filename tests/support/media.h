// The settings the analysis tests go through.
#pragma once

#include <cstdint>

#include "model/settings.h"
#include "model/tick_cycle.h"

namespace testing_support {

struct Medium {
    const char* name;
    void (*change)(model::Settings&);
};

// The start, the "Dielettrico Perf." button's setting, sigma = 10 S/m, the
// largest sigma, a denser medium, and two frequency slider ends.
inline const Medium MEDIA[] = {
    {"starting", [](model::Settings&) {}},
    {"perfect dielectric", [](model::Settings& s) { s.Slider3 = 0; }},
    {"sigma 10 S/m", [](model::Settings& s) { s.Slider1 = 17, s.Slider3 = 10; }},
    {"largest sigma", [](model::Settings& s) { s.Slider1 = 32, s.Slider3 = 100; }},
    {"epsR 10, muR 1.5", [](model::Settings& s) { s.Slider9 = 10, s.Slider10 = 10; }},
    {"10 S/m at the lowest frequency", [](model::Settings& s) { s.Slider1 = 17, s.Slider3 = 10, s.Slider2 = 1; }},
    {"frequency slider at 0", [](model::Settings& s) { s.Slider2 = 0, s.Slider6 = 4, s.Slider8 = 90; }},
};

inline model::Settings settingsOf(const Medium& medium) {
    model::Settings s = model::startingSettings();
    medium.change(s);
    return s;
}

inline model::TickData tickOf(const Medium& medium, std::int64_t counter = 37) {
    const model::Settings s = settingsOf(medium);
    const model::WaveInputs inputs = model::scale(s);
    return {s, inputs, model::computeQuantities(inputs), model::elapsedTime(counter), model::FieldMode::ElectricAndMagnetic};
}

}  // namespace testing_support
