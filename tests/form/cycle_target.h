// A command target for the form's tests: the window's settings and tick cycle.
#pragma once

#include <string_view>
#include <vector>

#include "form/commands.h"
#include "form/layout.h"
#include "model/settings.h"
#include "model/tick_cycle.h"
#include "tests/support/recording_surface.h"

// The window's sliders and tick cycle, with a picture that records the
// instants drawn and the readouts delivered.
struct CycleTarget : form::CommandTarget {
    void setSliderPosition(std::string_view slider, int position) override {
        settings.*form::findRow(model::SLIDERS, slider, &model::SliderSpec::name)->position = position;
    }
    model::TickCycle& tickCycle() override { return cycle; }
    void showInformation() override {}
    void endProgram() override {}
    model::Settings settings = model::startingSettings();
    testing_support::RecordingSurface time;
    testing_support::RecordingSurface picture;
    struct : model::TickView {
        void draw(const model::TickData& tick, model::Surface& surface) override {
            elapsed.push_back(tick.elapsed);
            surface.line(0, 0, 15, 15, {255, 0, 0});
        }
        std::vector<double> elapsed;
    } wave;
    std::vector<model::Readouts> delivered;
    model::TickCycle cycle{[this] { return settings; },
                           [this](const model::Readouts& readouts) { delivered.push_back(readouts); },
                           time,
                           {{wave, picture}},
                           "."};
};
