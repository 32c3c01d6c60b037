// What the model costs a tick: reading, computing and formatting, and the field samples.
#include <benchmark/benchmark.h>

#include <cstdint>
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

model::TickData tickOf(const model::Settings& settings, std::int64_t tickCounter) {
    const model::WaveInputs inputs = model::scale(settings);
    return {settings, inputs, model::computeQuantities(inputs), model::elapsedTime(tickCounter),
            model::FieldMode::ElectricAndMagnetic};
}

// Samples of both fields of a wave running from state.range(0) ticks on, a
// tick an iteration: the cost must not grow with the run. Most phases'
// cosines are the previous tick's.
void SamplesAfterTicks(benchmark::State& state) {
    const model::Settings settings = heaviest();
    std::int64_t counter = state.range(0);
    std::size_t samples = 0;
    for (auto _ : state) {
        const model::TickData tick = tickOf(settings, counter++);
        auto electric = model::electricSamples(tick);
        auto magnetic = model::magneticSamples(tick);
        samples = electric.size() + magnetic.size();
        benchmark::DoNotOptimize(electric.data());
        benchmark::DoNotOptimize(magnetic.data());
    }
    state.counters["samples"] = static_cast<double>(samples);
}
BENCHMARK(SamplesAfterTicks)->Arg(10'000)->Arg(1'000'000)->Arg(1'000'000'000'000);

// The same, with the phase difference changed at every tick, as while its
// slider is dragged: every cosine computed afresh.
void SamplesAfterTicksWhileDragging(benchmark::State& state) {
    model::Settings settings = heaviest();
    std::int64_t counter = state.range(0);
    for (auto _ : state) {
        settings.Slider8 = settings.Slider8 == 0 ? 1 : 0;
        const model::TickData tick = tickOf(settings, counter++);
        auto electric = model::electricSamples(tick);
        auto magnetic = model::magneticSamples(tick);
        benchmark::DoNotOptimize(electric.data());
        benchmark::DoNotOptimize(magnetic.data());
    }
}
BENCHMARK(SamplesAfterTicksWhileDragging)->Arg(10'000)->Arg(1'000'000)->Arg(1'000'000'000'000);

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
