// One period of the wave picture as an animated GIF, for slides and course pages.
#pragma once

#include <QImage>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

namespace ui {

class Form1;

// Frame `frame` of the period (0 to form::ANIMATION_FRAMES): the wave picture
// as Form1 shows it, its captions on it, in its profile and zoom, at the
// sliders' settings and form::animationInstant. The picture is left showing it.
QImage animationFrame(Form1& form, int frame);

// The period's form::ANIMATION_FRAMES frames as a GIF that loops for ever and
// lasts about form::ANIMATION_PERIOD_SECONDS; `made` hears each frame as it
// is added. Afterwards the picture shows the last tick again.
std::vector<std::uint8_t> wavePeriodGif(Form1& form, const std::function<void(int made, int of)>& made = {});

// The same, written to `path` whole or not at all; whether it was.
bool saveWavePeriodGif(Form1& form, const QString& path, const std::function<void(int made, int of)>& made = {});

// Frame `frame` of the period of the whole window: every picture and the time
// at that instant, the window left showing it.
QImage windowAnimationFrame(Form1& form, int frame);

// One period of the whole window, as wavePeriodGif does the wave picture;
// afterwards the window shows the tick it stood at again.
std::vector<std::uint8_t> windowPeriodGif(Form1& form, const std::function<void(int made, int of)>& made = {});
bool saveWindowPeriodGif(Form1& form, const QString& path, const std::function<void(int made, int of)>& made = {});

}  // namespace ui
