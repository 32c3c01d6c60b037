// What the model costs a tick: reading, computing and formatting, and the field samples.
#include <benchmark/benchmark.h>

#include <string_view>

#include "model/field_samples.h"
#include "model/tick_cycle.h"

namespace {

// The heaviest drawing load: f = 10, N = 120, both amplitudes, lossy medium.
model::Settings heaviest() {
    model::Settings s = model::startingSettings();
    s.Slider2 = 100;
    s.Slider7 = 10;
    s.Slider6 = 5;
    return s;
}

// Samples of both fields after state.range(0) ticks: the cost must not grow with the run.
void SamplesAfterTicks(benchmark::State& state) {
    const model::Settings settings = heaviest();
    const model::WaveInputs inputs = model::scale(settings);
    const model::TickData tick{settings, inputs, model::computeQuantities(inputs),
                               model::elapsedTime(state.range(0)), model::FieldMode::ElectricAndMagnetic};
    for (auto _ : state) {
        auto electric = model::electricSamples(tick);
        auto magnetic = model::magneticSamples(tick);
        benchmark::DoNotOptimize(electric.data());
        benchmark::DoNotOptimize(magnetic.data());
    }
    state.counters["samples"] = static_cast<double>(model::electricSamples(tick).size() +
                                                    model::magneticSamples(tick).size());
}
BENCHMARK(SamplesAfterTicks)->Arg(10'000)->Arg(1'000'000)->Arg(1'000'000'000'000);

class NullSurface : public model::Surface {
public:
    void clear() override {}
    void line(double, double, double, double, model::Rgb) override {}
    void print(std::string_view text) override { benchmark::DoNotOptimize(text.data()); }
};

// Reading the sliders, computing, formatting every readout and the time.
void TickWithoutViews(benchmark::State& state) {
    NullSurface time;
    model::Readouts delivered;
    model::TickCycle cycle([] { return heaviest(); }, [&](const model::Readouts& r) { delivered = r; },
                           time, {}, ",");
    for (auto _ : state) {
        cycle.tick();
        benchmark::DoNotOptimize(delivered.hoy.data());
    }
}
BENCHMARK(TickWithoutViews);

}  // namespace
