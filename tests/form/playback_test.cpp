// The wave's motion: the simulated clock against the wall clock, smooth frames
// against the window's own steps, and speed changes.
#include "form/playback.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "model/settings.h"
#include "tests/support/recording_surface.h"
#include "views/polarization_view.h"
#include "views/wave_view.h"

namespace {

using form::PlaybackClock;
using form::Speed;
using testing_support::RecordingSurface;

// The window's tick cycle with its real pictures, recorded.
struct Window {
    model::Settings settings = model::startingSettings();
    RecordingSurface time, wavePicture, polarizationPicture;
    views::WaveView wave;
    views::PolarizationView polarization;
    model::TickCycle cycle{[this] { return settings; }, [](const model::Readouts&) {}, time,
                           {{wave, wavePicture}, {polarization, polarizationPicture}}, ","};

    // Everything the last tick drew, the time readout's text first.
    std::vector<RecordingSurface::Call> drawn() const {
        std::vector<RecordingSurface::Call> calls = time.calls;
        calls.insert(calls.end(), wavePicture.calls.begin(), wavePicture.calls.end());
        calls.insert(calls.end(), polarizationPicture.calls.begin(), polarizationPicture.calls.end());
        return calls;
    }
    void forget() {
        time.calls.clear();
        wavePicture.calls.clear();
        polarizationPicture.calls.clear();
    }
};

bool same(const std::vector<RecordingSurface::Call>& a, const std::vector<RecordingSurface::Call>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto& x = a[i];
        const auto& y = b[i];
        if (x.kind != y.kind || x.text != y.text || x.line.x0 != y.line.x0 || x.line.y0 != y.line.y0 ||
            x.line.x1 != y.line.x1 || x.line.y1 != y.line.y1 || !(x.line.colour == y.line.colour))
            return false;
    }
    return true;
}

TEST(PlaybackClock, RunsAtItsSpeedAndStandsAtAWholeTickAtEveryStepInstant) {
    for (const form::SpeedChoice& choice : form::SPEEDS) {
        SCOPED_TRACE(std::string(choice.code));
        PlaybackClock clock;
        clock.setSpeed(choice.speed, 0);
        clock.setPosition(40, 1000);
        const double step = form::stepIntervalMs(choice.speed);
        for (int k = 0; k <= 2000; ++k) EXPECT_EQ(clock.position(1000 + k * step), 40 + k) << k;
        EXPECT_EQ(clock.position(1000 + 150), 40 + choice.factor / 2);
    }
    EXPECT_EQ(form::stepIntervalMs(Speed::Quarter), 1200);
    EXPECT_EQ(form::stepIntervalMs(Speed::Double), 150);
}

// Neither a change of speed nor a pause moves the wave: the position just
// after is the position just before.
TEST(PlaybackClock, ASpeedChangeOrAPauseKeepsThePosition) {
    PlaybackClock clock;
    clock.setPosition(10, 0);
    const Speed speeds[] = {Speed::Double, Speed::Quarter, Speed::Half, Speed::One, Speed::Quarter};
    double now = 0;
    double expected = 10;
    for (Speed speed : speeds) {
        now += 700;
        expected += form::choiceOf(clock.speed()).factor * 700 / 300;
        clock.setSpeed(speed, now);
        EXPECT_DOUBLE_EQ(clock.position(now), expected);
    }
    clock.setRunning(false, now + 300);
    const double held = clock.position(now + 300);
    EXPECT_EQ(clock.position(now + 100000), held) << "paused";
    clock.setRunning(true, now + 100000);
    EXPECT_EQ(clock.position(now + 100000), held);
    EXPECT_DOUBLE_EQ(clock.position(now + 100000 + 1200), held + 1) << "at a quarter";
    // A wall clock that goes back holds the wave where it is.
    EXPECT_EQ(clock.position(now), held);
}

// The smooth frames that fall on the window's 300 ms instants draw exactly
// what its steps draw, time readout included; between them the wave and the
// time move on.
TEST(SmoothPlayback, AgreesWithTheStepsAtEveryStepInstant) {
    for (const Speed speed : {Speed::One, Speed::Half, Speed::Double}) {
        SCOPED_TRACE(std::string(form::codeOf(speed)));
        Window stepped, smooth;
        for (Window* window : {&stepped, &smooth}) {
            window->settings.Slider8 = 45;  // circular: both fields turn
            window->cycle.setTimeMark(std::string(form::timeMark(speed)));
        }
        form::SmoothPlayback playback(smooth.cycle);
        playback.setSpeed(speed, 0);
        const double step = form::stepIntervalMs(speed);
        playback.framePosition(0);
        for (int k = 1; k <= 40; ++k) {
            stepped.forget();
            stepped.cycle.tick();
            // Frames at a display's pace up to the instant of step k.
            std::vector<RecordingSurface::Call> between;
            for (double now = (k - 1) * step + 16.7; now < k * step; now += 16.7) {
                smooth.forget();
                smooth.cycle.tickAt(playback.framePosition(now));
                EXPECT_FALSE(same(smooth.drawn(), stepped.drawn())) << k << " at " << now;
            }
            smooth.forget();
            smooth.cycle.tickAt(playback.framePosition(k * step));
            EXPECT_EQ(smooth.cycle.tickCounter(), k);
            EXPECT_TRUE(same(smooth.drawn(), stepped.drawn())) << k;
        }
        EXPECT_EQ(stepped.time.calls.back().text, std::string(form::timeMark(speed)) + "0,4");
    }
}

// Between steps the time readout moves in hundredths of a tick, and says the
// speed before the time when it is not the window's own.
TEST(SmoothPlayback, TheTimeReadoutShowsTheContinuousTimeAndTheSpeed) {
    struct Case {
        double position;
        Speed speed;
        const char* shown;
    };
    const Case cases[] = {
        {12, Speed::One, "0,12"},          {12.5, Speed::One, "0,125"},
        {12.3333333, Speed::Half, "\u00d7\u00bd 0,1233"}, {0.004, Speed::Quarter, "\u00d7\u00bc 0"},
        {7.996, Speed::Double, "\u00d72 0,08"}, {-3, Speed::One, "0"},
    };
    for (const Case& c : cases) {
        Window window;
        window.cycle.setTimeMark(std::string(form::timeMark(c.speed)));
        window.cycle.tickAt(c.position);
        EXPECT_EQ(window.time.calls.back().text, c.shown) << c.position;
    }
}

// The window's buttons restart the wave, a step moves it on and a setup
// winds it to a counter: the next frame goes on from there, not from the
// clock's own position.
TEST(SmoothPlayback, GoesOnFromWhereSomethingElseMovedTheCycle) {
    Window window;
    form::SmoothPlayback playback(window.cycle);
    const auto frame = [&](double now) {
        const double position = playback.framePosition(now);
        window.cycle.tickAt(position);
        return position;
    };
    for (int k = 0; k <= 100; ++k) frame(k * 30.0);
    EXPECT_EQ(window.cycle.tickCounter(), 10);

    window.cycle.restart();  // a button that restarts
    EXPECT_EQ(frame(3030), 0);
    EXPECT_EQ(frame(3330), 1);

    playback.setRunning(false, 3330);  // paused, then two steps
    EXPECT_EQ(frame(5000), 1);
    window.cycle.tick();
    window.cycle.tick();
    playback.setRunning(true, 9000);
    EXPECT_EQ(frame(9000), 3);
    EXPECT_EQ(frame(9150), 3.5);

    window.cycle.restart(499);  // a paused setup at counter 500, drawn by a tick
    window.cycle.tick();
    EXPECT_EQ(frame(9200), 500);
    EXPECT_EQ(frame(9500), 501);
}

// A position no clock gives, from a host or a broken wall clock, draws a
// moment in range.
TEST(SmoothPlayback, APositionOutOfRangeDrawsAMomentInRange) {
    for (const double position : {-1.0, std::nan(""), 1e300, HUGE_VAL, -HUGE_VAL}) {
        Window window;
        window.cycle.tickAt(position);
        EXPECT_GE(window.cycle.tickCounter(), 0) << position;
        EXPECT_TRUE(std::isfinite(window.cycle.lastTick()->elapsed)) << position;
    }
}

}  // namespace
