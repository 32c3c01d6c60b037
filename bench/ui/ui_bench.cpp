#include <QApplication>
#include <QWidget>
#include <QtGlobal>

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <string_view>
#include <utility>
#include <vector>

#include "model/settings.h"
#include "model/tick_cycle.h"
#include "ui/picture_surface.h"
#include "views/polarization_view.h"
#include "views/wave_view.h"

namespace {

// Sizes of the window's three surfaces, in pixels at 15 twips a pixel.
constexpr QSize PICTURE1(385, 337);
constexpr QSize PICTURE2(41, 17);
constexpr QSize PICTURE3(137, 137);
const QColor GREY(192, 192, 192);

// Lines through the middle of the wave picture in all directions, with ends
// some 10^13 twips away, as the magnetic vectors reach at high conductivity.
void HugeLines(benchmark::State& state) {
    QWidget window;
    ui::PictureSurface surface(GREY, &window);
    surface.resize(PICTURE1);
    window.show();
    constexpr int LINES = 100000;
    std::vector<std::array<double, 4>> lines;
    lines.reserve(LINES);
    for (int i = 0; i < LINES; ++i) {
        const double angle = i * 0.001;
        const double reach = 1e13;
        lines.push_back({2857 - reach * std::cos(angle), 2497 - reach * std::sin(angle),
                         2857 + reach * std::cos(angle), 2497 + reach * std::sin(angle)});
    }
    for (auto _ : state) {
        surface.clear();
        for (const auto& l : lines) surface.line(l[0], l[1], l[2], l[3], {0, 0, 255});
        benchmark::DoNotOptimize(surface.image().constBits());
    }
    state.SetItemsProcessed(state.iterations() * LINES);
}
BENCHMARK(HugeLines)->Unit(benchmark::kMillisecond);

// One tick of the running program at f = 10, N = 120, E and H, in the
// starting lossy medium, once the vectors fill their three wavelengths.
model::Settings fastWaveSettings() {
    model::Settings settings = model::startingSettings();
    settings.Slider2 = 100;
    settings.Slider7 = 10;
    return settings;
}

// The worst case for the surfaces: a good conductor at the lowest frequency,
// where every blue vector is a line right across the wave picture.
model::Settings longBlueLinesSettings() {
    model::Settings settings = model::startingSettings();
    settings.Slider1 = 28;
    settings.Slider3 = 100;
    settings.Slider2 = 1;
    settings.Slider5 = 10;
    settings.Slider6 = 10;
    settings.Slider8 = 90;
    settings.Slider7 = 10;
    return settings;
}

struct RunningWindow {
    // Enough ticks for the slowest wave, f = 0.1, to fill its three wavelengths.
    explicit RunningWindow(model::Settings startWith) : settings(startWith) {
        for (auto [surface, size] : {std::pair{&picture1, PICTURE1}, {&picture2, PICTURE2},
                                     {&picture3, PICTURE3}})
            surface->resize(size);
        picture2.move(0, 340);
        picture3.move(390, 0);
        window.resize(600, 400);
        window.show();
        for (int i = 0; i < 3000; ++i) cycle.tick();
        QApplication::processEvents();
    }

    model::Settings settings;
    QWidget window;
    ui::PictureSurface picture1{GREY, &window};
    ui::PictureSurface picture2{GREY, &window};
    ui::PictureSurface picture3{GREY, &window};
    views::WaveView waveView;
    views::PolarizationView polarizationView;
    model::TickCycle cycle{[this] { return settings; },
                           [](const model::Readouts& readouts) { benchmark::DoNotOptimize(&readouts); },
                           picture2,
                           {{waveView, picture1}, {polarizationView, picture3}},
                           ","};
};

void FullTick(benchmark::State& state) {
    RunningWindow running(fastWaveSettings());
    for (auto _ : state) {
        running.cycle.tick();
        benchmark::DoNotOptimize(running.picture1.image().constBits());
    }
}
BENCHMARK(FullTick)->Unit(benchmark::kMicrosecond);

// The same tick followed by the repaint it asks for, as the event loop
// would run it before the next timer expiry.
void FullTickAndRepaint(benchmark::State& state) {
    RunningWindow running(fastWaveSettings());
    for (auto _ : state) {
        running.cycle.tick();
        QApplication::processEvents();
    }
}
BENCHMARK(FullTickAndRepaint)->Unit(benchmark::kMicrosecond);

void FullTickLongBlueLines(benchmark::State& state) {
    RunningWindow running(longBlueLinesSettings());
    for (auto _ : state) {
        running.cycle.tick();
        benchmark::DoNotOptimize(running.picture1.image().constBits());
    }
}
BENCHMARK(FullTickLongBlueLines)->Unit(benchmark::kMicrosecond);

// The model and the views alone, drawing on surfaces that discard
// everything: the rest of a full tick is the cost of the surfaces.
struct DiscardingSurface : model::Surface {
    void clear() override {}
    void line(double x0, double y0, double x1, double y1, model::Rgb) override {
        benchmark::DoNotOptimize(x0 + y0 + x1 + y1);
    }
    void print(std::string_view text) override { benchmark::DoNotOptimize(text.data()); }
};

void FullTickWithoutDrawing(benchmark::State& state) {
    model::Settings settings = fastWaveSettings();
    DiscardingSurface picture1, picture2, picture3;
    views::WaveView waveView;
    views::PolarizationView polarizationView;
    model::TickCycle cycle{[&] { return settings; },
                           [](const model::Readouts& readouts) { benchmark::DoNotOptimize(&readouts); },
                           picture2,
                           {{waveView, picture1}, {polarizationView, picture3}},
                           ","};
    for (int i = 0; i < 1000; ++i) cycle.tick();
    for (auto _ : state) cycle.tick();
}
BENCHMARK(FullTickWithoutDrawing)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
