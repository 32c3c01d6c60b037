// Weeks of unattended running, compressed into seconds: the real tick cycle
// and both real views, fed by a student who never stops moving sliders and
// pressing buttons, on surfaces that keep nothing but check everything.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "form/layout.h"
#include "model/settings.h"
#include "model/tick_cycle.h"
#include "views/polarization_view.h"
#include "views/wave_view.h"

namespace {

using model::FieldMode;
using model::Readouts;
using model::Settings;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool ADDRESS_SANITIZED = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool ADDRESS_SANITIZED = true;
#else
constexpr bool ADDRESS_SANITIZED = false;
#endif
#else
constexpr bool ADDRESS_SANITIZED = false;
#endif

const std::string SEPARATOR = ",";  // as under Italian regional settings

// What went wrong, with enough context to replay it; only the first few are kept
// so that a fault in every tick cannot turn the soak into a memory hog itself.
struct Findings {
    std::int64_t count = 0;
    std::vector<std::string> first;

    void add(std::function<std::string()> describe) {
        if (count++ < 10) first.push_back(describe());
    }
    std::string report() const {
        std::string text = std::to_string(count) + " finding(s), first ones:\n";
        for (const std::string& f : first) text += "  " + f + "\n";
        return text;
    }
};

// The readouts are ASCII; the locale-aware tolower took a twentieth of the soak.
char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool containsIgnoringCase(std::string_view text, std::string_view word) {
    const auto same = [](char a, char b) { return lowerAscii(a) == lowerAscii(b); };
    return std::search(text.begin(), text.end(), word.begin(), word.end(), same) != text.end();
}

bool isNumberText(std::string_view text) {
    return !text.empty() && !containsIgnoringCase(text, "nan") && !containsIgnoringCase(text, "inf");
}

// Stores no drawing: counts lines and reports any coordinate that is not finite.
class CheckingSurface : public model::Surface {
public:
    CheckingSurface(std::string name, Findings& findings, std::function<std::string()> context)
        : name_(std::move(name)), findings_(findings), context_(std::move(context)) {}

    void clear() override { linesSinceClear = 0; }
    void line(double x0, double y0, double x1, double y1, model::Rgb) override {
        ++linesSinceClear;
        if (!(std::isfinite(x0) && std::isfinite(y0) && std::isfinite(x1) && std::isfinite(y1)))
            findings_.add([&] {
                std::ostringstream s;
                s << name_ << " got line (" << x0 << ", " << y0 << ") - (" << x1 << ", " << y1
                  << ") at " << context_();
                return s.str();
            });
    }
    void print(std::string_view text) override {
        if (!isNumberText(text))
            findings_.add([&] { return name_ + " printed \"" + std::string(text) + "\" at " + context_(); });
    }

    std::int64_t linesSinceClear = 0;

private:
    std::string name_;
    Findings& findings_;
    std::function<std::string()> context_;
};

// A readout added to the model but given no box would go unchecked.
static_assert(sizeof(Readouts) == form::READOUT_BOXES.size() * sizeof(std::string));

std::string describe(const Settings& s) {
    std::string text = "{";
    for (const model::SliderSpec& slider : model::SLIDERS)
        text += std::string(slider.name) + "=" + std::to_string(s.*slider.position) + " ";
    text.back() = '}';
    return text;
}

// The window's side of the tick cycle: nine slider positions, readout boxes
// that only check what they receive, and three checking surfaces.
struct Rig {
    Settings settings = model::startingSettings();
    FieldMode mode = FieldMode::ElectricAndMagnetic;  // mirrors what the commands set
    std::int64_t counter = 0;                         // the tick being run, for messages
    Findings findings;
    std::function<std::string()> context = [this] {
        return "tick " + std::to_string(counter) + " " + describe(settings) +
               (mode == FieldMode::ElectricOnly ? " ElectricOnly" : " ElectricAndMagnetic");
    };
    CheckingSurface time{"Picture2", findings, context};
    CheckingSurface wave{"Picture1", findings, context};
    CheckingSurface polarization{"Picture3", findings, context};
    views::WaveView waveView;
    views::PolarizationView polarizationView;
    model::TickCycle cycle{[this] { return settings; },
                           [this](const Readouts& r) { check(r); },
                           time,
                           {{waveView, wave}, {polarizationView, polarization}},
                           SEPARATOR};

    void check(const Readouts& readouts) {
        for (const form::ReadoutBox& readout : form::READOUT_BOXES)
            if (!isNumberText(readouts.*readout.text))
                findings.add([&] {
                    return std::string(readout.box) + " read \"" + readouts.*readout.text + "\" at " +
                           context();
                });
    }

    void tick() {
        counter = cycle.tickCounter() + 1;
        cycle.tick();
        // Each view draws at least its axes, so a view that silently stopped
        // drawing cannot pass for a clean one.
        if (wave.linesSinceClear < 3 || polarization.linesSinceClear < 2)
            findings.add([&] { return "a view drew almost nothing at " + context(); });
    }

    void restart(std::int64_t counter = 0) { cycle.restart(counter); }
    void setPolarization(int eox, int eoy, int deltaDegrees) {
        settings.Slider5 = eox;
        settings.Slider6 = eoy;
        settings.Slider8 = deltaDegrees;
    }
    void setFieldMode(FieldMode m) {
        mode = m;
        cycle.setFieldMode(m);
    }
};

// The buttons that change what the next tick reads, as their handlers do.
struct Command {
    const char* caption;
    double weight;  // how often the random student presses it
    void (*press)(Rig&);
};

const std::array<Command, 9> COMMANDS{{
    // Rarer than the others, so that runs of thousands of ticks fill the
    // three wavelengths even at the lowest frequency (f t = 3 after 3000 ticks).
    {"Start", 0.02, [](Rig& r) { r.restart(); }},
    {"CE", 1, [](Rig& r) { r.setFieldMode(FieldMode::ElectricOnly); }},
    {"CE-CM", 1, [](Rig& r) { r.setFieldMode(FieldMode::ElectricAndMagnetic); }},
    {"Dielettrico Perf.", 1, [](Rig& r) { r.settings.Slider3 = 0; }},
    {"Conduttore", 1, [](Rig& r) { r.settings.Slider1 = 15; r.settings.Slider3 = 1; }},
    {"POL. LIN. elev. nulla", 1, [](Rig& r) { r.setPolarization(5, 0, 0); }},
    {"POL.LIN. elev.gener.", 1, [](Rig& r) { r.setPolarization(2, 4, 0); }},
    {"POL.CIR. destrogira", 1, [](Rig& r) { r.setPolarization(5, 5, 90); }},
    {"POL. CIR. levogira", 1, [](Rig& r) { r.setPolarization(5, 5, 270); }},
}};

// Resident set size in bytes, as the kernel counts it.
long residentBytes() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

std::int64_t soakTicks() {
    constexpr std::int64_t DEFAULT_TICKS = 1'000'000;
    const char* requested = std::getenv("VARNELO_SOAK_TICKS");
    if (requested == nullptr || *requested == '\0') return DEFAULT_TICKS;
    return std::max<std::int64_t>(std::atoll(requested), 2'000);
}

// A position the student's slider can take; one move in eight is far outside
// every range, as a careless caller could pass, which the scaling clamps.
int randomPosition(std::mt19937_64& random, int maximum) {
    if (random() % 8 != 0) return std::uniform_int_distribution<int>(0, maximum)(random);
    constexpr std::array<int, 6> FAR_OUT{INT_MIN, -1'000'000, -1, 0, 1'000'000, INT_MAX};
    const std::size_t pick = random() % (FAR_OUT.size() + 1);
    return pick == FAR_OUT.size() ? maximum + 1 : FAR_OUT[pick];
}

TEST(Soak, RandomStudentForAMillionTicksNeverShowsNonFiniteValuesNorGrows) {
    const std::int64_t ticks = soakTicks();
    constexpr std::int64_t SETTLED = 1000;
    // Room for the heap's high-water mark to rise once more when a setting
    // first asks for the largest sample rows (2 x 361 samples of 32 bytes,
    // doubled by vector growth) and for code pages touched for the first
    // time; a single 32-byte block lost every 100 ticks would already exceed it.
    constexpr long TOLERANCE = 256 * 1024;

    std::mt19937_64 random(20021003);
    std::vector<double> weights;
    for (const Command& command : COMMANDS) weights.push_back(command.weight);
    std::discrete_distribution<std::size_t> pickCommand(weights.begin(), weights.end());
    std::uniform_int_distribution<int> ticksBetweenCommands(1, 8);
    std::uniform_int_distribution<std::size_t> pickSlider(0, model::SLIDERS.size() - 1);

    Rig rig;
    long settledRss = 0;
    long peakRss = 0;
    std::int64_t longestRun = 0;
    std::int64_t lines = 0;
    int untilCommand = ticksBetweenCommands(random);
    const auto started = std::chrono::steady_clock::now();

    for (std::int64_t done = 0; done < ticks; ++done) {
        for (int moves = static_cast<int>(random() % 3); moves > 0; --moves) {
            const model::SliderSpec& slider = model::SLIDERS[pickSlider(random)];
            rig.settings.*slider.position = randomPosition(random, slider.maximum);
        }
        if (--untilCommand == 0) {
            COMMANDS[pickCommand(random)].press(rig);
            untilCommand = ticksBetweenCommands(random);
        }
        rig.tick();
        lines += rig.wave.linesSinceClear + rig.polarization.linesSinceClear;
        longestRun = std::max(longestRun, rig.cycle.tickCounter());

        if (done + 1 == SETTLED) settledRss = peakRss = residentBytes();
        if (done + 1 > SETTLED && (done + 1) % 1000 == 0) peakRss = std::max(peakRss, residentBytes());
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    std::cout << ticks << " ticks in " << seconds << " s, " << lines << " lines, longest run "
              << longestRun << " ticks, RSS " << settledRss / 1024 << " KiB after " << SETTLED
              << " ticks, peak " << peakRss / 1024 << " KiB\n";
    EXPECT_EQ(rig.findings.count, 0) << rig.findings.report();
    if constexpr (ADDRESS_SANITIZED) {
        // AddressSanitizer holds freed blocks back in its quarantine (256 MB by
        // default) to catch uses after free, so the resident size grows by
        // design; its leak checker at exit watches this build instead.
        std::cout << "resident size not compared under AddressSanitizer\n";
    } else {
        EXPECT_LE(peakRss - settledRss, TOLERANCE)
            << "resident size grew from " << settledRss / 1024 << " KiB to " << peakRss / 1024 << " KiB";
    }
}

// Every slider at its minimum or maximum: 2^9 corners.
std::vector<Settings> corners() {
    std::vector<Settings> all;
    for (unsigned bits = 0; bits < (1u << model::SLIDERS.size()); ++bits) {
        Settings s{};
        for (std::size_t k = 0; k < model::SLIDERS.size(); ++k)
            s.*model::SLIDERS[k].position = (bits >> k) & 1 ? model::SLIDERS[k].maximum : model::SLIDER_MINIMUM;
        all.push_back(s);
    }
    return all;
}

constexpr std::array<FieldMode, 2> MODES{FieldMode::ElectricAndMagnetic, FieldMode::ElectricOnly};

// Every corner in both modes, one tick each: after "Start" each time, or one
// after another from wherever the cycle stands.
void sweepCorners(Rig& rig, bool restartEach) {
    for (FieldMode mode : MODES)
        for (const Settings& corner : corners()) {
            if (restartEach) rig.restart();
            rig.setFieldMode(mode);
            rig.settings = corner;
            rig.tick();
        }
}

// The cycle at every corner: first each corner's first tick after "Start",
// then the corners one after another while the front fills three wavelengths
// at every frequency (f t = 3 by tick 3000).
TEST(CornerSweep, EarlyTicksAtEveryCorner) {
    Rig rig;
    sweepCorners(rig, true);
    EXPECT_EQ(rig.cycle.tickCounter(), 1);
    rig.restart();
    sweepCorners(rig, false);
    sweepCorners(rig, false);
    EXPECT_EQ(rig.cycle.tickCounter(), 4 * 512);
    EXPECT_EQ(rig.findings.count, 0) << rig.findings.report();
}

class CornerSweepLater : public testing::TestWithParam<std::int64_t> {};

TEST_P(CornerSweepLater, EveryCornerInBothModes) {
    Rig rig;
    rig.restart(GetParam());
    sweepCorners(rig, false);
    EXPECT_EQ(rig.cycle.tickCounter(), GetParam() + 2 * 512);
    EXPECT_EQ(rig.findings.count, 0) << rig.findings.report();
}

// At 300 ms a tick, a million ticks are 3.5 days, a billion 9.5 years; a
// trillion is the far end the benchmarks measure.
INSTANTIATE_TEST_SUITE_P(Ticks, CornerSweepLater,
                         testing::Values(1'000'000, 1'000'000'000, 1'000'000'000'000),
                         [](const testing::TestParamInfo<std::int64_t>& info) {
                             return "After" + std::to_string(info.param);
                         });

}  // namespace
