// Prints what the program shows for pseudo-random slider settings, field
// modes and tick counts: every readout text, every line and placed word the
// window's two views and the analysis panel's three draw, clipped to their
// surfaces, with coordinates as exact bit patterns, and what the panel's
// pictures say to a screen reader, in both languages.
// The desktop build and the WebAssembly build print the same for the same
// seed when they compute the same digits and lines.
//   trace SEED CASES
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <iterator>
#include <string_view>

#include "form/layout.h"
#include "model/number_text.h"
#include "model/quantities.h"
#include "model/settings.h"
#include "model/tick_cycle.h"
#include "views/polarization_view.h"
#include "views/wave_view.h"
#include "web/analysis_panel.h"
#include "web/draw_list.h"

namespace {

const form::ControlSpec& control(std::string_view name) {
    for (const form::ControlSpec& entry : form::FORM1_CONTROLS)
        if (entry.name == name) return entry;
    std::fprintf(stderr, "no control %.*s\n", static_cast<int>(name.size()), name.data());
    std::exit(2);
}

void printReadouts(const model::Readouts& readouts) {
    for (const form::ReadoutBox& box : form::READOUT_BOXES)
        std::printf("%.*s %s\n", static_cast<int>(box.box.size()), box.box.data(), (readouts.*box.text).c_str());
}

// The exact double (emscripten's libc++ 13 has no std::bit_cast).
std::uint64_t bits(double value) {
    std::uint64_t pattern;
    std::memcpy(&pattern, &value, sizeof pattern);
    return pattern;
}

void printSurface(std::string_view name, const web::DrawList& surface) {
    std::printf("%.*s %zu lines\n", static_cast<int>(name.size()), name.data(), surface.lineCount());
    const auto& values = surface.lines();
    for (std::size_t i = 0; i < values.size(); i += 5) {
        std::printf("%016" PRIx64 " %016" PRIx64 " %016" PRIx64 " %016" PRIx64 " %06x\n",
                    bits(values[i]), bits(values[i + 1]), bits(values[i + 2]), bits(values[i + 3]),
                    static_cast<unsigned>(values[i + 4]));
    }
    for (const web::PlacedText& words : surface.placedTexts()) {
        std::printf("%016" PRIx64 " %016" PRIx64 " %06x %d %s\n", bits(words.x), bits(words.y),
                    static_cast<unsigned>(words.colour), static_cast<int>(words.anchor), words.text.c_str());
    }
    if (!surface.text().empty()) std::printf("%.*s text %s", static_cast<int>(name.size()), name.data(), surface.text().c_str());
}

constexpr const char* ANALYSIS_PICTURES[] = {"Picture4", "Picture5", "Picture6", "Picture7"};
static_assert(std::size(ANALYSIS_PICTURES) == web::AnalysisPanel::PICTURES);

void printAnalysis(const web::AnalysisPanel& panel) {
    for (std::size_t i = 0; i < web::AnalysisPanel::PICTURES; ++i) {
        printSurface(ANALYSIS_PICTURES[i], *panel.picture(i));
        std::printf("%s says %s\n", ANALYSIS_PICTURES[i], panel.description(i).c_str());
    }
}

// Raw 64-bit draws, the same on every standard library (the distributions
// are not).
class Random {
public:
    explicit Random(std::uint64_t seed) : engine_(seed) {}
    std::uint64_t below(std::uint64_t bound) { return engine_() % bound; }

private:
    std::mt19937_64 engine_;
};

model::Settings randomSettings(Random& random) {
    model::Settings settings{};
    for (const model::SliderSpec& slider : model::SLIDERS)
        settings.*slider.position = static_cast<int>(random.below(static_cast<std::uint64_t>(slider.maximum) + 1));
    return settings;
}

void printSettings(const model::Settings& settings) {
    for (const model::SliderSpec& slider : model::SLIDERS)
        std::printf(" %.*s=%d", static_cast<int>(slider.name.size()), slider.name.data(), settings.*slider.position);
}

// One tick at any count, drawn as the tick cycle draws it.
void traceTick(const model::Settings& settings, model::FieldMode mode, std::int64_t tickCounter,
               form::Language language) {
    const model::WaveInputs inputs = model::scale(settings);
    const model::WaveQuantities quantities = model::computeQuantities(inputs);
    printReadouts(model::makeReadouts(inputs, quantities, ","));
    const double elapsed = model::elapsedTime(tickCounter);
    std::printf("Picture2 text %s\n", model::formatGeneral(elapsed, ",").c_str());

    const model::TickData data{settings, inputs, quantities, elapsed, mode};
    web::DrawList wave = web::insideOf(control("Picture1"));
    web::DrawList polarization = web::insideOf(control("Picture3"));
    views::WaveView().draw(data, wave);
    views::PolarizationView().draw(data, polarization);
    printSurface("Picture1", wave);
    printSurface("Picture3", polarization);

    web::AnalysisPanel analysis(language, ",");
    web::NoSurface none;
    analysis.show(true);
    analysis.draw(data, none);
    printAnalysis(analysis);
}

// A stretch of real ticks while a student moves sliders and presses buttons.
void traceRun(Random& random, int ticks) {
    model::Settings settings = model::startingSettings();
    web::DrawList time = web::insideOf(control("Picture2"));
    web::DrawList wave = web::insideOf(control("Picture1"));
    web::DrawList polarization = web::insideOf(control("Picture3"));
    views::WaveView waveView;
    views::PolarizationView polarizationView;
    web::AnalysisPanel analysis(form::Language::Italian, ".");
    web::NoSurface none;
    model::TickCycle cycle([&settings] { return settings; }, printReadouts, time,
                           {{waveView, wave}, {polarizationView, polarization}, {analysis, none}}, ".");
    for (int tick = 1; tick <= ticks; ++tick) {
        switch (random.below(40)) {
        case 0: settings = randomSettings(random); break;
        case 1: cycle.restart(); break;
        case 2: cycle.setFieldMode(model::FieldMode::ElectricOnly); break;
        case 3: cycle.setFieldMode(model::FieldMode::ElectricAndMagnetic); break;
        case 4: analysis.show(!analysis.shown()); break;
        case 5: analysis.setLanguage(analysis.shown() ? form::Language::English : form::Language::Italian); break;
        default: break;
        }
        std::printf("run tick %d:", tick);
        printSettings(settings);
        std::printf("\n");
        cycle.tick();
        printSurface("Picture2", time);
        printSurface("Picture1", wave);
        printSurface("Picture3", polarization);
        if (analysis.shown()) printAnalysis(analysis);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s SEED CASES\n", argv[0]);
        return 2;
    }
    Random random(std::strtoull(argv[1], nullptr, 10));
    const long cases = std::strtol(argv[2], nullptr, 10);
    for (long i = 0; i < cases; ++i) {
        const model::Settings settings = randomSettings(random);
        const auto mode = random.below(2) == 0 ? model::FieldMode::ElectricAndMagnetic
                                               : model::FieldMode::ElectricOnly;
        // Tick counts from 1 to about 10^9, evenly spread over the decades.
        std::uint64_t decade = 1;
        for (std::uint64_t d = random.below(10); d > 0; --d) decade *= 10;
        const auto tickCounter = static_cast<std::int64_t>(1 + random.below(decade));
        std::printf("case %ld:", i);
        printSettings(settings);
        std::printf(" mode=%d ticks=%" PRId64 "\n", mode == model::FieldMode::ElectricOnly ? 1 : 0, tickCounter);
        traceTick(settings, mode, tickCounter, i % 2 == 0 ? form::Language::Italian : form::Language::English);
    }
    traceRun(random, 400);
    return 0;
}
