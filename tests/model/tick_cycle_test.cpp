// The tick cycle: order of its steps, the clock, restarts and field modes.
#include "model/tick_cycle.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/recording_surface.h"

namespace {

using model::FieldMode;
using model::Readouts;
using model::Settings;
using model::TickData;
using testing_support::RecordingSurface;

// Everything the tick does, in the order it does it.
using Log = std::vector<std::string>;

// Logs each call under its own name; the coordinates and colour of line are dropped, so only order
// and kind are checked.
class LoggingSurface : public model::Surface {
public:
    LoggingSurface(std::string name, Log& log) : name_(std::move(name)), log_(log) {}
    void clear() override { log_.push_back("clear " + name_); }
    void line(double, double, double, double, model::Rgb) override { log_.push_back("line " + name_); }
    void print(std::string_view text) override { log_.push_back("print " + name_ + " " + std::string(text)); }

private:
    std::string name_;
    Log& log_;
};

// Logs each draw and keeps a copy of every TickData it receives.
class LoggingView : public model::TickView {
public:
    LoggingView(std::string name, Log& log) : name_(std::move(name)), log_(log) {}
    void draw(const TickData& tick, model::Surface&) override {
        log_.push_back("draw " + name_);
        received.push_back(tick);
    }
    std::vector<TickData> received;

private:
    std::string name_;
    Log& log_;
};

// Members are built in declaration order, so log and settings exist before the surfaces, views and
// cycle that refer to them.
struct Rig {
    Log log;
    Settings settings = model::startingSettings();
    int settingsReads = 0;
    Readouts lastReadouts;
    LoggingSurface time{"time", log};
    LoggingSurface waveSurface{"wave", log};
    LoggingSurface polarizationSurface{"polarization", log};
    LoggingView wave{"wave", log};
    LoggingView polarization{"polarization", log};
    // The settings reader counts its reads, the readouts sink keeps the last set, and the comma
    // separator applies to every readout and the time print.
    model::TickCycle cycle{[this] { ++settingsReads; log.push_back("read"); return settings; },
                           [this](const Readouts& r) { lastReadouts = r; log.push_back("readouts"); },
                           time,
                           {{wave, waveSurface}, {polarization, polarizationSurface}},
                           ","};
};

TEST(TickCycle, FirstTickProducesTheReadoutsOfTheStartingSettings) {
    Rig rig;
    rig.cycle.tick();
    const Readouts& r = rig.lastReadouts;
    EXPECT_EQ(r.frequency, "3");
    EXPECT_EQ(r.lightSpeed, "3");
    EXPECT_EQ(r.vectorCount, "36");
    EXPECT_EQ(r.deltaDegrees, "0");
    EXPECT_EQ(r.omega, "18,84954");
    EXPECT_EQ(r.period, "0,333333333333333");
    EXPECT_EQ(r.phaseVelocity, "2,88281043718847");
    EXPECT_EQ(r.conductivityExponent, "-1");
    EXPECT_EQ(r.conductivityMantissa, "0,1");
    EXPECT_EQ(r.conductivity, "0,01");
    EXPECT_EQ(r.epsR, "1");
    EXPECT_EQ(r.muR, "1");
    EXPECT_EQ(r.indexLossless, "1");
    EXPECT_EQ(r.wavelength, "0,960936812396158");
    EXPECT_EQ(r.beta, "6,53859849986648");
    EXPECT_EQ(r.alpha, "1,80967384632045");
    EXPECT_EQ(r.impedanceAngle, "0,270009022629353");
    EXPECT_EQ(r.skinDepth, "0,552585761259283");
    EXPECT_EQ(r.eox, "5");
    EXPECT_EQ(r.eoy, "0");
    EXPECT_EQ(r.hox, "0");
    EXPECT_EQ(r.hoy, "0,0143205962350182");
    // Two draws follow the time print, so it is third from the end.
    EXPECT_EQ(rig.log[rig.log.size() - 3], "print time 0,01");
}

TEST(TickCycle, StepsRunInOrder) {
    Rig rig;
    rig.cycle.tick();
    // Settings are read once, readouts go out before any drawing, view surfaces are cleared in
    // view order before the time surface, and views draw last.
    const Log expected{"read", "readouts", "clear wave", "clear polarization", "clear time",
                       "print time 0,01", "draw wave", "draw polarization"};
    EXPECT_EQ(rig.log, expected);
    EXPECT_EQ(rig.settingsReads, 1);
}

TEST(TickCycle, ViewsReceiveTheTickData) {
    Rig rig;
    // Slider2 = 50 gives a frequency of 5.
    rig.settings.Slider2 = 50;
    rig.cycle.tick();
    rig.cycle.tick();
    ASSERT_EQ(rig.wave.received.size(), 2u);
    const TickData& second = rig.polarization.received[1];
    EXPECT_EQ(second.settings.Slider2, 50);
    EXPECT_EQ(second.inputs.frequency, 5);
    EXPECT_EQ(second.quantities.omega, model::computeQuantities(model::scale(rig.settings)).omega);
    // The second tick is tick 2, that is 2 / 100 s.
    EXPECT_EQ(second.elapsed, 0.02);
    EXPECT_EQ(second.fieldMode, FieldMode::ElectricAndMagnetic);
}

TEST(TickCycle, RestartShowsTheFirstStepAgain) {
    Rig rig;
    for (int k = 0; k < 5; ++k) rig.cycle.tick();
    EXPECT_EQ(rig.cycle.tickCounter(), 5);
    rig.cycle.restart();
    rig.cycle.restart();  // twice between two ticks is the same as once
    EXPECT_EQ(rig.cycle.tickCounter(), 0);
    rig.log.clear();
    rig.cycle.tick();
    // Entry 5 is the time print, per the order above; after a restart the next tick is tick 1
    // again.
    EXPECT_EQ(rig.log[5], "print time 0,01");
    EXPECT_EQ(rig.wave.received.back().elapsed, 0.01);
}

struct StartCase {
    std::int64_t counter;
    const char* printed;
    double elapsed;  // 10^-8 s
};

// restart with a counter sets it, and the next tick is counter + 1: 999 gives tick 1000, 10 s;
// 10^12 - 1 gives tick 10^12, printed as 10000000000.
TEST(TickCycle, RestartFromACounterGoesOnFromTheTickAfterIt) {
    const StartCase cases[] = {
        {999, "10", 10},
        {1'000'000'000'000 - 1, "10000000000", 1e10},
    };
    Rig rig;
    rig.cycle.tick();
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.counter);
        rig.cycle.restart(c.counter);
        EXPECT_EQ(rig.cycle.tickCounter(), c.counter);
        rig.log.clear();
        rig.cycle.tick();
        EXPECT_EQ(rig.cycle.tickCounter(), c.counter + 1);
        EXPECT_EQ(rig.log[5], std::string("print time ") + c.printed);
        EXPECT_EQ(rig.wave.received.back().elapsed, c.elapsed);
        rig.cycle.tick();
        // Ticks keep counting from the restarted counter.
        EXPECT_EQ(rig.polarization.received.back().elapsed, model::elapsedTime(c.counter + 2));
    }
}

// setFieldMode is read at the next tick, and of several calls between ticks the last one wins.
TEST(TickCycle, FieldModeReachesTheNextTick) {
    Rig rig;
    EXPECT_EQ(rig.cycle.fieldMode(), FieldMode::ElectricAndMagnetic);
    rig.cycle.setFieldMode(FieldMode::ElectricOnly);
    rig.cycle.tick();
    EXPECT_EQ(rig.wave.received.back().fieldMode, FieldMode::ElectricOnly);
    rig.cycle.setFieldMode(FieldMode::ElectricOnly);
    rig.cycle.setFieldMode(FieldMode::ElectricAndMagnetic);
    rig.cycle.tick();
    EXPECT_EQ(rig.wave.received.back().fieldMode, FieldMode::ElectricAndMagnetic);
}

// Without views each tick only clears and prints the time, two calls per tick; the fourth call is
// the second print.
TEST(TickCycle, WithNoViewsOnlyTheTimeIsDrawn) {
    RecordingSurface time;
    Readouts delivered;
    model::TickCycle cycle([] { return model::startingSettings(); },
                           [&](const Readouts& r) { delivered = r; }, time, {}, ".");
    cycle.tick();
    cycle.tick();
    ASSERT_EQ(time.calls.size(), 4u);
    EXPECT_EQ(time.calls[2].kind, RecordingSurface::Call::Kind::Clear);
    EXPECT_EQ(time.calls[3].text, "0.02");
    EXPECT_EQ(delivered.period, "0.333333333333333");
}

// Elapsed time is the tick count divided by 100, so 10^12 ticks give 10^10.
TEST(TickCycle, ElapsedTimeIsTicksOverAHundred) {
    EXPECT_EQ(model::elapsedTime(1), 0.01);
    EXPECT_EQ(model::elapsedTime(100), 1);
    EXPECT_EQ(model::elapsedTime(1'000'000'000'000), 1e10);
}

// A settings change, the readout member it affects and its expected text.
struct ReadoutCase {
    const char* what;
    void (*change)(Settings&);
    std::string Readouts::*readout;
    const char* text;
};

void PrintTo(const ReadoutCase& c, std::ostream* out) { *out << c.what; }

class ReadoutText : public testing::TestWithParam<ReadoutCase> {};

TEST_P(ReadoutText, IsWrittenInItsForm) {
    const ReadoutCase& c = GetParam();
    Settings s = model::startingSettings();
    c.change(s);
    const model::WaveInputs in = model::scale(s);
    EXPECT_EQ(model::makeReadouts(in, model::computeQuantities(in), ",").*c.readout, c.text) << c.what;
}

using R = Readouts;
// A conductivity of 1e-10 is small enough that the readouts equal a perfect dielectric's: alpha
// and gamma 0, depth 1E+16. Slider10 = 2 gives muR 0.5 + 0.2 = 0.7.
INSTANTIATE_TEST_SUITE_P(Corners, ReadoutText, testing::Values(
    ReadoutCase{"frequency 0 is read as 1", [](Settings& s) { s.Slider2 = 0; }, &R::frequency, "1"},
    ReadoutCase{"and so is its period", [](Settings& s) { s.Slider2 = 0; }, &R::period, "1"},
    ReadoutCase{"lowest exponent", [](Settings& s) { s.Slider1 = 0; }, &R::conductivityExponent, "-16"},
    ReadoutCase{"highest exponent", [](Settings& s) { s.Slider1 = 32; }, &R::conductivityExponent, "16"},
    ReadoutCase{"perfect dielectric", [](Settings& s) { s.Slider3 = 0; }, &R::skinDepth, "1E+16"},
    ReadoutCase{"smallest conductivity", [](Settings& s) { s.Slider1 = 0; s.Slider3 = 1; }, &R::conductivity, "1E-17"},
    ReadoutCase{"sigma 1e-10", [](Settings& s) { s.Slider1 = 7; }, &R::conductivity, "1E-10"},
    ReadoutCase{"sigma 1e-10 has no attenuation", [](Settings& s) { s.Slider1 = 7; }, &R::alpha, "0"},
    ReadoutCase{"nor phase shift", [](Settings& s) { s.Slider1 = 7; }, &R::impedanceAngle, "0"},
    ReadoutCase{"and the dielectric's depth", [](Settings& s) { s.Slider1 = 7; }, &R::skinDepth, "1E+16"},
    ReadoutCase{"delta", [](Settings& s) { s.Slider8 = 270; }, &R::deltaDegrees, "270"},
    ReadoutCase{"muR", [](Settings& s) { s.Slider10 = 2; }, &R::muR, "0,7"},
    ReadoutCase{"Eoy", [](Settings& s) { s.Slider6 = 10; }, &R::eoy, "10"}));

}  // namespace
