// Ticks of the real window offscreen, with and without the repaint they cause.
#include <QApplication>
#include <QSlider>
#include <QTimer>
#include <QWidget>
#include <QtGlobal>

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <string_view>
#include <vector>

#include "model/settings.h"
#include "model/tick_cycle.h"
#include "ui/form1.h"
#include "ui/picture_surface.h"
#include "views/polarization_view.h"
#include "views/wave_view.h"

namespace {

// Size of the wave picture, in pixels at 15 twips a pixel.
constexpr QSize PICTURE1(385, 337);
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

// The window as the program runs it, its timer stopped so that the benchmark
// decides when a tick runs. The sliders are set as a user would, then the
// clock runs until the wave fills the window: three wavelengths of electric
// vectors and the magnetic ones, which lag by at most an eighth of a period,
// that is f t >= 3.125.
struct RunningForm {
    explicit RunningForm(const model::Settings& settings) {
        form.findChild<QTimer*>("Timer1")->stop();
        form.show();
        for (const model::SliderSpec& slider : model::SLIDERS)
            form.findChild<QSlider*>(QString::fromUtf8(slider.name.data(), static_cast<qsizetype>(slider.name.size())))
                ->setValue(settings.*slider.position);
        const int tenthsOfFrequency = settings.Slider2 == 0 ? 10 : settings.Slider2;
        for (int i = 0; i < 3200 / tenthsOfFrequency; ++i) form.Timer1_Timer();
        QApplication::processEvents();
    }
    const QImage& picture1() const { return form.findChild<ui::PictureSurface*>("Picture1")->image(); }

    ui::Form1 form;
};

model::Settings startingSettings() { return model::startingSettings(); }

// f = 10, N = 120, E and H, in the starting lossy medium.
model::Settings heaviestSettings() {
    model::Settings settings = model::startingSettings();
    settings.Slider2 = 100;
    settings.Slider7 = 10;
    return settings;
}

// The longest magnetic vectors: a good conductor at the lowest frequency,
// where every blue vector is a line right across the wave picture. Above
// Slider1 = 28 only their zero-crossing marks are drawn.
template <int SLIDER1>
model::Settings largestMagneticSettings() {
    model::Settings settings = model::startingSettings();
    settings.Slider1 = SLIDER1;
    settings.Slider3 = 100;
    settings.Slider2 = 1;
    settings.Slider5 = 10;
    settings.Slider6 = 0;
    return settings;
}

// The same with all 120 vectors a wavelength.
template <int SLIDER1>
model::Settings largestMagneticManySettings() {
    model::Settings settings = largestMagneticSettings<SLIDER1>();
    settings.Slider7 = 10;
    return settings;
}

// Circular polarization: the long blue lines point in every direction
// instead of lying on one row of pixels.
model::Settings largestMagneticCircularSettings() {
    model::Settings settings = largestMagneticManySettings<28>();
    settings.Slider6 = 10;
    settings.Slider8 = 90;
    return settings;
}

// One tick of the window: sliders read, readouts written, all three
// surfaces cleared and drawn into their backing images.
void WindowTick(benchmark::State& state, model::Settings (*settings)()) {
    RunningForm running(settings());
    for (auto _ : state) {
        running.form.Timer1_Timer();
        benchmark::DoNotOptimize(running.picture1().constBits());
    }
}
BENCHMARK_CAPTURE(WindowTick, Starting, startingSettings)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(WindowTick, Heaviest, heaviestSettings)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(WindowTick, LargestMagnetic28, largestMagneticSettings<28>)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(WindowTick, LargestMagnetic32, largestMagneticSettings<32>)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(WindowTick, LargestMagnetic28N120, largestMagneticManySettings<28>)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(WindowTick, LargestMagnetic32N120, largestMagneticManySettings<32>)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(WindowTick, LargestMagnetic28Circular, largestMagneticCircularSettings)
    ->Unit(benchmark::kMicrosecond);

// The same tick followed by the repaint it asks for, as the event loop runs
// it before the next timer expiry.
void WindowTickAndRepaint(benchmark::State& state, model::Settings (*settings)()) {
    RunningForm running(settings());
    for (auto _ : state) {
        running.form.Timer1_Timer();
        QApplication::processEvents();
    }
}
BENCHMARK_CAPTURE(WindowTickAndRepaint, Starting, startingSettings)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(WindowTickAndRepaint, Heaviest, heaviestSettings)->Unit(benchmark::kMicrosecond);

// The model and the views alone, drawing on surfaces that discard
// everything: the rest of a full tick is the cost of the surfaces.
struct DiscardingSurface : model::Surface {
    void clear() override {}
    void line(double x0, double y0, double x1, double y1, model::Rgb) override {
        benchmark::DoNotOptimize(x0 + y0 + x1 + y1);
    }
    void print(std::string_view text) override { benchmark::DoNotOptimize(text.data()); }
};

void FullTickWithoutDrawing(benchmark::State& state, model::Settings (*settingsOf)()) {
    model::Settings settings = settingsOf();
    DiscardingSurface picture1, picture2, picture3;
    views::WaveView waveView;
    views::PolarizationView polarizationView;
    model::TickCycle cycle{[&] { return settings; },
                           [](const model::Readouts& readouts) { benchmark::DoNotOptimize(&readouts); },
                           picture2,
                           {{waveView, picture1}, {polarizationView, picture3}},
                           ","};
    for (int i = 0; i < 3200; ++i) cycle.tick();
    for (auto _ : state) cycle.tick();
}
BENCHMARK_CAPTURE(FullTickWithoutDrawing, Heaviest, heaviestSettings)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(FullTickWithoutDrawing, LargestMagnetic28Circular, largestMagneticCircularSettings)
    ->Unit(benchmark::kMicrosecond);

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
