// One period of the wave picture as an animated GIF, read back by Qt's own GIF reader.
#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QImageReader>
#include <QSlider>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "form/animation.h"
#include "form/gif.h"
#include "model/field_samples.h"
#include "ui/animation_export.h"
#include "ui/form1.h"
#include "ui/picture_surface.h"

namespace {

std::vector<QImage> framesOf(const std::vector<std::uint8_t>& bytes, int* loops = nullptr, int* delay = nullptr) {
    QByteArray data(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    QImageReader reader(&buffer, "gif");
    std::vector<QImage> frames;
    for (QImage image; reader.read(&image);) {
        frames.push_back(image.convertToFormat(QImage::Format_RGB32));
        if (delay && frames.size() == 1) *delay = reader.nextImageDelay();
    }
    if (loops) *loops = reader.loopCount();
    return frames;
}

// Pixels that differ between two images of one size.
int differing(const QImage& a, const QImage& b) {
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) count += a.pixel(x, y) != b.pixel(x, y);
    return count;
}

struct Setting {
    const char* name;
    int frequency, vectors, eoy, delta;  // Slider2, Slider7, Slider6, Slider8
};

// At the starting settings and at the heaviest: every frame the picture at
// its instant, a loop that returns to its first frame, and the window as it was.
TEST(AnimationExport, OnePeriodOfTheWavePictureLoopingForever) {
    for (const Setting& setting : {Setting{"starting", -1, -1, -1, -1}, Setting{"f = 1 GHz, N = 120, circular", 100, 10, 10, 90}}) {
        SCOPED_TRACE(setting.name);
        ui::Form1 form;
        for (const auto& [name, value] : {std::pair{"Slider2", setting.frequency}, {"Slider7", setting.vectors},
                                          {"Slider6", setting.eoy}, {"Slider8", setting.delta}})
            if (value >= 0) form.findChild<QSlider*>(name)->setValue(value);
        form.Timer1_Timer();
        auto& picture = *form.findChild<ui::PictureSurface*>("Picture1");
        const QImage before = picture.image().copy();

        int made = 0;
        int loops = 0, delay = 0;
        const std::vector<std::uint8_t> bytes = ui::wavePeriodGif(form, [&](int done, int of) {
            EXPECT_EQ(done, made + 1);
            EXPECT_EQ(of, form::ANIMATION_FRAMES);
            made = done;
        });
        EXPECT_EQ(made, form::ANIMATION_FRAMES);
        EXPECT_LE(bytes.size(), 1'000'000u);
        EXPECT_EQ(picture.image(), before) << "the picture shows the last tick again";

        const std::vector<QImage> frames = framesOf(bytes, &loops, &delay);
        ASSERT_EQ(frames.size(), static_cast<std::size_t>(form::ANIMATION_FRAMES));
        EXPECT_EQ(loops, -1) << "Qt's word for a loop for ever";
        EXPECT_EQ(delay, 10 * form::gifDelayForPeriod(form::ANIMATION_FRAMES, form::ANIMATION_PERIOD_SECONDS));
        EXPECT_EQ(frames[0].size(), picture.size());
        for (const int k : {0, 1, form::ANIMATION_FRAMES / 2, form::ANIMATION_FRAMES - 1})
            EXPECT_EQ(differing(frames[static_cast<std::size_t>(k)], ui::animationFrame(form, k)), 0) << "frame " << k;
        // The wave moves from frame to frame, and one period on it is where it
        // began: every vector at its depth and within a twip of its length (the
        // wave's phases use 3.14159, so a period turns them by 5 x 10^-6 rad
        // short of a whole turn), a few pixels of the picture at most.
        EXPECT_GT(differing(frames[0], frames[1]), 0);
        EXPECT_LE(differing(ui::animationFrame(form, form::ANIMATION_FRAMES), frames[0]), frames[0].width() / 10);
        model::TickData tick = *form.commandTarget().tickCycle().lastTick();
        const auto samplesAt = [&](int frame, auto samplesOf) {
            tick.elapsed = form::animationInstant(tick.inputs.frequency, frame);
            return samplesOf(tick);
        };
        for (const auto samplesOf : {model::electricSamples, model::magneticSamples}) {
            const std::vector<model::FieldSample> first = samplesAt(0, samplesOf);
            const std::vector<model::FieldSample> again = samplesAt(form::ANIMATION_FRAMES, samplesOf);
            ASSERT_EQ(first.size(), again.size());
            ASSERT_FALSE(first.empty());
            for (std::size_t j = 0; j < first.size(); ++j) {
                EXPECT_NEAR(first[j].depth, again[j].depth, 1e-9 * tick.quantities.wavelength);
                EXPECT_LE(std::abs(first[j].x - again[j].x), 1);
                EXPECT_LE(std::abs(first[j].y - again[j].y), 1);
            }
        }
    }
}

// The whole window's period: each frame the window at its instant, the time
// readout and the polarization picture with it; the window stands at its
// tick again afterwards.
TEST(AnimationExport, OnePeriodOfTheWholeWindow) {
    ui::Form1 form;
    form.findChild<QSlider*>("Slider8")->setValue(45);
    form.findChild<QSlider*>("Slider6")->setValue(5);
    for (int i = 0; i < 5; ++i) form.Timer1_Timer();
    // The style may draw the sliders' marks in another tone from one grab to
    // the next; the pictures are what the frames are about.
    const auto regionOf = [&](const QImage& image, const char* name) {
        const QWidget* widget = form.findChild<QWidget*>(name);
        return image.copy(QRect(widget->mapTo(&form, QPoint(0, 0)), widget->size())).convertToFormat(QImage::Format_RGB32);
    };
    const QImage before = form.grab().toImage();
    int loops = 0;
    const std::vector<QImage> frames = framesOf(ui::windowPeriodGif(form), &loops);
    EXPECT_EQ(form.commandTarget().tickCycle().tickCounter(), 5);
    const QImage after = form.grab().toImage();
    for (const char* picture : {"Picture1", "Picture2", "Picture3"})
        EXPECT_EQ(differing(regionOf(after, picture), regionOf(before, picture)), 0) << picture;
    ASSERT_EQ(frames.size(), static_cast<std::size_t>(form::ANIMATION_FRAMES));
    EXPECT_EQ(loops, -1);
    EXPECT_EQ(frames[0].size(), before.size());
    // The window holds more than a GIF's 256 colours (the style's shades and
    // its smoothed letters), so its rarest go to their nearest: a pixel in a
    // thousand at most, and none of the two large pictures.
    for (const int k : {0, form::ANIMATION_FRAMES / 3, form::ANIMATION_FRAMES - 1}) {
        const QImage drawn = ui::windowAnimationFrame(form, k);
        const QImage& frame = frames[static_cast<std::size_t>(k)];
        for (const char* picture : {"Picture1", "Picture3"})
            EXPECT_EQ(differing(regionOf(frame, picture), regionOf(drawn, picture)), 0) << "frame " << k << " " << picture;
        EXPECT_LE(differing(frame, drawn), frame.width() * frame.height() / 1000) << "frame " << k;
    }
    for (const char* moving : {"Picture1", "Picture2"})
        EXPECT_GT(differing(regionOf(frames[0], moving), regionOf(frames[9], moving)), 0) << moving;
}

// Written whole where the folder is there, and nothing where it is not.
TEST(AnimationExport, SavedWholeOrNotAtAll) {
    ui::Form1 form;
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString good = folder.filePath("wave.gif");
    const QString bad = folder.filePath("not-there/wave.gif");
    EXPECT_TRUE(ui::saveWavePeriodGif(form, good));
    QFile written(good);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    EXPECT_TRUE(bytes.startsWith("GIF89a"));
    EXPECT_EQ(framesOf({bytes.begin(), bytes.end()}).size(), static_cast<std::size_t>(form::ANIMATION_FRAMES));
    EXPECT_FALSE(ui::saveWavePeriodGif(form, bad));
    EXPECT_FALSE(QFile::exists(bad));
}

}  // namespace
