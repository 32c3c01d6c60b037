// One period of the wave picture, frame by frame, into the program's GIF writer.
#include "ui/animation_export.h"

#include <QSaveFile>

#include <span>

#include "form/animation.h"
#include "form/gif.h"
#include "model/tick_cycle.h"
#include "ui/form1.h"
#include "ui/picture_surface.h"
#include "views/wave_view.h"

namespace ui {

namespace {

// The window must hold a PictureSurface child named Picture1, because the result of findChild is
// dereferenced as it comes.
PictureSurface& wavePicture(Form1& form) { return *form.findChild<PictureSurface*>("Picture1"); }

// What the window's last tick drew, after a first tick if there was none.
model::TickData lastTick(Form1& form) {
    // Running one timer tick when none has happened yet is what makes the dereference on the next
    // line valid.
    if (!form.commandTarget().tickCycle().lastTick()) form.Timer1_Timer();
    return *form.commandTarget().tickCycle().lastTick();
}

void drawWave(Form1& form, const model::TickData& tick) {
    PictureSurface& picture = wavePicture(form);
    // Clearing first keeps each frame from showing lines left over from the frame drawn before it.
    picture.clear();
    views::WaveView().draw(tick, picture);
}

// Walks the image row by row, top to bottom and left to right. Masking with 0xFFFFFF drops the
// alpha byte, so the writer gets plain red, green and blue values.
std::vector<std::uint32_t> pixelsOf(const QImage& image) {
    std::vector<std::uint32_t> pixels;
    pixels.reserve(static_cast<std::size_t>(image.width()) * static_cast<std::size_t>(image.height()));
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) pixels.push_back(row[x] & 0xFFFFFFu);
    }
    return pixels;
}

std::vector<std::uint8_t> periodGif(const std::function<QImage(int frame)>& frameImage,
                                    const std::function<void(int made, int of)>& made) {
    // Frame 0 is drawn before the writer exists because its width and height set the GIF's size;
    // the loop reuses it instead of drawing it again, and every later frame is expected to have
    // that size.
    const QImage first = frameImage(0);
    form::GifWriter writer(first.width(), first.height(),
                           form::gifDelayForPeriod(form::ANIMATION_FRAMES, form::ANIMATION_PERIOD_SECONDS));
    for (int frame = 0; frame < form::ANIMATION_FRAMES; ++frame) {
        writer.addFrame(pixelsOf(frame == 0 ? first : frameImage(frame)));
        // The progress callback is optional, so an empty std::function is skipped; when set it
        // hears 1, 2 and so on up to ANIMATION_FRAMES.
        if (made) made(frame + 1, form::ANIMATION_FRAMES);
    }
    return writer.finish();
}

bool saveBytes(const std::vector<std::uint8_t>& bytes, const QString& path) {
    // QSaveFile writes to a temporary and replaces path only on commit, so a failed write leaves
    // an existing file as it was. An empty byte vector fails before the file is even opened.
    QSaveFile file(path);
    return !bytes.empty() && file.open(QIODevice::WriteOnly)
           && file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()))
                  == static_cast<qint64>(bytes.size())
           && file.commit();
}

}  // namespace

QImage animationFrame(Form1& form, int frame) {
    model::TickData tick = lastTick(form);
    // Only the elapsed time changes: settings, inputs and mode stay those of the last tick, so
    // each frame shows the same wave at a different instant of its period.
    tick.elapsed = form::animationInstant(tick.inputs.frequency, frame);
    drawWave(form, tick);
    return wavePicture(form).grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QImage windowAnimationFrame(Form1& form, int frame) {
    const model::TickData tick = lastTick(form);
    form.drawMoment(form::animationInstant(tick.inputs.frequency, frame) * 100);
    return form.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

std::vector<std::uint8_t> wavePeriodGif(Form1& form, const std::function<void(int made, int of)>& made) {
    std::vector<std::uint8_t> bytes = periodGif([&form](int frame) { return animationFrame(form, frame); }, made);
    // Redraws the last real tick so the picture stops showing the final frame of the animation.
    drawWave(form, lastTick(form));
    return bytes;
}

std::vector<std::uint8_t> windowPeriodGif(Form1& form, const std::function<void(int made, int of)>& made) {
    model::TickCycle& cycle = form.commandTarget().tickCycle();
    // Called only to make sure a tick exists, running one if needed, before the counter is read.
    lastTick(form);
    const std::int64_t counter = cycle.tickCounter();
    std::vector<std::uint8_t> bytes = periodGif([&form](int frame) { return windowAnimationFrame(form, frame); }, made);
    // Restarting at counter - 1 and then running one timer tick is how the window is brought back
    // to the tick it stood at before the frames were drawn.
    cycle.restart(counter - 1);
    form.Timer1_Timer();
    return bytes;
}

bool saveWavePeriodGif(Form1& form, const QString& path, const std::function<void(int made, int of)>& made) {
    // The whole GIF is built before saveBytes runs, so an empty result fails the save without
    // touching the file.
    return saveBytes(wavePeriodGif(form, made), path);
}

bool saveWindowPeriodGif(Form1& form, const QString& path, const std::function<void(int made, int of)>& made) {
    return saveBytes(windowPeriodGif(form, made), path);
}

}  // namespace ui
