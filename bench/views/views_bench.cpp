// The views at the heaviest settings, on a null surface: the window's two
// and the analysis window's depth, frequency and boundary pictures.
#include <string_view>

#include <benchmark/benchmark.h>

#include "form/analysis_layout.h"
#include "form/windows.h"
#include "model/settings.h"
#include "model/tick_cycle.h"
#include "views/boundary_view.h"
#include "views/depth_view.h"
#include "views/frequency_view.h"
#include "views/polarization_view.h"
#include "views/wave_view.h"

namespace {

// Takes every call and draws nothing, so the figures are the views' own cost.
class NullSurface : public model::Surface {
public:
    void clear() override {}
    void line(double x0, double y0, double x1, double y1, model::Rgb colour) override {
        benchmark::DoNotOptimize(x0);
        benchmark::DoNotOptimize(y0);
        benchmark::DoNotOptimize(x1);
        benchmark::DoNotOptimize(y1);
        benchmark::DoNotOptimize(colour);
        ++lines;
    }
    void print(std::string_view text) override { benchmark::DoNotOptimize(text.data()); }

    long long lines = 0;
};

// The heaviest picture: f = 10, N = 120, E and H, the starting lossy medium,
// and the three wavelengths long since full.
model::TickData busiestTick() {
    model::Settings settings = model::startingSettings();
    settings.Slider2 = 100;
    settings.Slider7 = 10;
    const model::WaveInputs inputs = model::scale(settings);
    return {settings, inputs, model::computeQuantities(inputs), model::elapsedTime(1000000),
            model::FieldMode::ElectricAndMagnetic};
}

void drawView(benchmark::State& state, model::TickView& view) {
    const model::TickData tick = busiestTick();
    NullSurface surface;
    for (auto _ : state) {
        view.draw(tick, surface);
        benchmark::ClobberMemory();
    }
    state.counters["lines"] = benchmark::Counter(static_cast<double>(surface.lines),
                                                 benchmark::Counter::kAvgIterations);
}

void BM_WaveView(benchmark::State& state) {
    views::WaveView view;
    drawView(state, view);
}
void BM_PolarizationView(benchmark::State& state) {
    views::PolarizationView view;
    drawView(state, view);
}

void BM_BothViews(benchmark::State& state) {
    const model::TickData tick = busiestTick();
    views::WaveView wave;
    views::PolarizationView polarization;
    NullSurface waveSurface, polarizationSurface;
    for (auto _ : state) {
        wave.draw(tick, waveSurface);
        polarization.draw(tick, polarizationSurface);
        benchmark::ClobberMemory();
    }
}

// An analysis picture at its size in the analysis window's table.
template <class View>
void drawAnalysisView(benchmark::State& state, std::string_view picture) {
    const form::ControlSpec& control = *form::controlOf(form::FORM2, picture);
    View view(control.width, control.height, form::analysisTexts(form::Language::Italian, "."));
    drawView(state, view);
}

void BM_DepthView(benchmark::State& state) { drawAnalysisView<views::DepthView>(state, "Picture4"); }
void BM_FrequencyView(benchmark::State& state) { drawAnalysisView<views::FrequencyView>(state, "Picture5"); }
// At every tick after the first: the medium and the frequency stay.
void BM_BoundaryView(benchmark::State& state) { drawAnalysisView<views::BoundaryView>(state, "Picture7"); }

}  // namespace

BENCHMARK(BM_DepthView);
BENCHMARK(BM_FrequencyView);
BENCHMARK(BM_BoundaryView);
BENCHMARK(BM_WaveView);
BENCHMARK(BM_PolarizationView);
BENCHMARK(BM_BothViews);
