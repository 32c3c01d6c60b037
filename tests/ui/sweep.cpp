// Drives the window through every slider corner.
#include "tests/ui/sweep.h"

#include <QApplication>
#include <QPushButton>
#include <QSlider>
#include <QTimer>

#include <cstdint>
#include <cstring>
#include <sstream>

#include "ui/picture_surface.h"
#include "ui/text.h"

namespace sweep {

namespace {

constexpr int SLIDER1_LAST_WITH_MAGNETIC_LINES = 28;
// f t >= 3.125 at the lowest frequency, 0.1: three wavelengths of electric
// vectors and the magnetic ones, which lag by at most an eighth of a period.
constexpr int TICKS_TO_FILL = 3200;

using ui::qstr;

bool isSlider1(const model::SliderSpec& slider) { return slider.position == &model::Settings::Slider1; }

// Each slider whose bit is set at its maximum, the others at their minimum;
// the sliders that are skipped take no bit.
model::Settings corner(unsigned bits, bool skipSlider1) {
    model::Settings settings{};
    unsigned bit = 0;
    for (const model::SliderSpec& slider : model::SLIDERS) {
        if (skipSlider1 && isSlider1(slider)) continue;
        settings.*slider.position = (bits >> bit++) & 1 ? slider.maximum : model::SLIDER_MINIMUM;
    }
    return settings;
}

}  // namespace

std::vector<Case> cases() {
    constexpr unsigned SLIDERS = model::SLIDERS.size();
    std::vector<Case> all;
    for (model::FieldMode mode : {model::FieldMode::ElectricAndMagnetic, model::FieldMode::ElectricOnly}) {
        for (unsigned bits = 0; bits < 1u << SLIDERS; ++bits) all.push_back({corner(bits, false), mode});
        for (unsigned bits = 0; bits < 1u << (SLIDERS - 1); ++bits) {
            Case c{corner(bits, true), mode};
            c.settings.Slider1 = SLIDER1_LAST_WITH_MAGNETIC_LINES;
            all.push_back(c);
        }
    }
    return all;
}

std::string describe(const Case& c) {
    std::ostringstream text;
    text << (c.mode == model::FieldMode::ElectricAndMagnetic ? "E+H" : "E");
    for (const model::SliderSpec& slider : model::SLIDERS)
        text << ' ' << slider.name << '=' << c.settings.*slider.position;
    return text.str();
}

Window::Window() {
    form.findChild<QTimer*>("Timer1")->stop();
    form.show();
    // A picture depends only on the settings and the time, so the cheapest
    // settings may run the clock.
    set({model::Settings{}, model::FieldMode::ElectricOnly});
    for (int i = 0; i < TICKS_TO_FILL; ++i) tick();
    QApplication::processEvents();
}

void Window::set(const Case& c) {
    for (const model::SliderSpec& slider : model::SLIDERS)
        form.findChild<QSlider*>(qstr(slider.name))->setValue(c.settings.*slider.position);
    const char* button = c.mode == model::FieldMode::ElectricAndMagnetic ? "Command1" : "Command4";
    form.findChild<QPushButton*>(button)->click();
}

void Window::tick() { form.Timer1_Timer(); }

const QImage& Window::picture(const char* surface) const {
    return form.findChild<ui::PictureSurface*>(surface)->image();
}

// FNV-1a over 64-bit words: a hundredth of a tick's time for the wave
// picture, where a cryptographic hash takes as long as the tick.
QString digest(const QImage& image) {
    std::uint64_t hash = 14695981039346656037u;
    auto add = [&hash](std::uint64_t word) { hash = (hash ^ word) * 1099511628211u; };
    add(static_cast<std::uint64_t>(image.width()) << 32 | static_cast<std::uint32_t>(image.height()));
    const std::size_t rowBytes = static_cast<std::size_t>(image.width()) * image.depth() / 8;
    for (int y = 0; y < image.height(); ++y) {
        const uchar* row = image.constScanLine(y);
        std::size_t i = 0;
        for (std::uint64_t word = 0; i + 8 <= rowBytes; i += 8) {
            std::memcpy(&word, row + i, 8);
            add(word);
        }
        for (; i < rowBytes; ++i) add(row[i]);
    }
    return QStringLiteral("%1").arg(hash, 16, 16, QLatin1Char('0'));
}

}  // namespace sweep
