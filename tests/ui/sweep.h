// The slider corners the drawing sweep visits.
#pragma once

#include <QImage>
#include <QString>

#include <string>
#include <vector>

#include "model/settings.h"
#include "model/tick_cycle.h"
#include "ui/form1.h"

// The settings that draw the most and the least: every slider at its
// minimum or maximum, and again with Slider1 at 28, the last position that
// still draws the magnetic vectors as lines (then across the whole wave
// picture). Shared by the drawing tests and the drawing benchmark.
namespace sweep {

struct Case {
    model::Settings settings;
    model::FieldMode mode;
};

// 2 x (512 + 256) cases, in a fixed order: field mode, then the corner's
// bits in the order of model::SLIDERS.
std::vector<Case> cases();

// The case as a person would set it, for messages.
std::string describe(const Case& c);

// The program's window with its timer stopped, so that only its user decides
// when a tick runs. After construction the wave fills its three wavelengths
// at every frequency, so every later tick of any case draws a full picture.
class Window {
public:
    Window();
    // Moves the sliders and presses the field mode's button, as a user would.
    void set(const Case& c);
    void tick();
    // The drawing of the named surface, at device pixels.
    const QImage& picture(const char* surface) const;

    ui::Form1 form;
};

// A digest of the pixels, independent of row padding.
QString digest(const QImage& image);

}  // namespace sweep
