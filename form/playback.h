// How the wave moves: the window's own steps, three a second, or smoothly at
// the display's refresh; and how fast its simulated time runs. The window's
// stepping at its own pace is the default and stays as it is.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "form/language.h"
#include "model/tick_cycle.h"

namespace form {

enum class Motion { Stepped, Smooth };

inline constexpr std::array<Motion, 2> MOTIONS{Motion::Stepped, Motion::Smooth};

// The code used in addresses (?motion=), on the command line and in settings.
constexpr std::string_view codeOf(Motion motion) { return motion == Motion::Smooth ? "smooth" : "stepped"; }

constexpr std::optional<Motion> motionOfCode(std::string_view code) {
    for (Motion motion : MOTIONS) {
        if (codeOf(motion) == code) return motion;
    }
    return std::nullopt;
}

enum class Speed { Quarter, Half, One, Double };

struct SpeedChoice {
    Speed speed;
    std::string_view code;   // as kept, and as the setup's speed= writes it
    double factor;           // simulated time against the window's own pace
    std::string_view shown;  // in the bar, the menu and before the time
};

// Slowest first.
inline constexpr std::array<SpeedChoice, 4> SPEEDS{{
    {Speed::Quarter, "0.25", 0.25, "\u00d7\u00bc"},
    {Speed::Half, "0.5", 0.5, "\u00d7\u00bd"},
    {Speed::One, "1", 1, "\u00d71"},
    {Speed::Double, "2", 2, "\u00d72"},
}};

constexpr const SpeedChoice& choiceOf(Speed speed) { return SPEEDS[static_cast<std::size_t>(speed)]; }
constexpr std::string_view codeOf(Speed speed) { return choiceOf(speed).code; }

constexpr std::optional<Speed> speedOfCode(std::string_view code) {
    for (const SpeedChoice& choice : SPEEDS) {
        if (choice.code == code) return choice.speed;
    }
    return std::nullopt;
}

// One step slower or faster, staying at the slowest and the fastest.
constexpr Speed slower(Speed speed) { return speed == Speed::Quarter ? speed : static_cast<Speed>(static_cast<int>(speed) - 1); }
constexpr Speed faster(Speed speed) { return speed == Speed::Double ? speed : static_cast<Speed>(static_cast<int>(speed) + 1); }

static_assert([] {
    for (std::size_t i = 0; i < SPEEDS.size(); ++i) {
        if (static_cast<std::size_t>(SPEEDS[i].speed) != i || (i > 0 && SPEEDS[i - 1].factor >= SPEEDS[i].factor)) return false;
    }
    return choiceOf(Speed::One).factor == 1;
}(), "SPEEDS is indexed by Speed, slowest first");

// The window's timer: one tick, 10^-10 s of simulated time, every 300 ms.
inline constexpr double TICK_INTERVAL_MS = 300;

// Stepped, each step is still one tick, sooner or later.
constexpr double stepIntervalMs(Speed speed) { return TICK_INTERVAL_MS / choiceOf(speed).factor; }

// What the time readout shows before the time: the speed, unless it is the window's own.
std::string_view timeMark(Speed speed);

inline constexpr Phrase SMOOTH_CONTROL{"Fluido", "Smooth"};
inline constexpr Phrase SPEED_CONTROL{"Velocit\u00e0", "Speed"};
inline constexpr Phrase SPEED_DESCRIPTION{"Velocit\u00e0 del tempo simulato rispetto a quella della finestra",
                                          "Speed of the simulated time against the window's own"};
// The page's bar button for the GIF, short where the bar's room is scarce;
// its name is the menu entry's whole text, which begins with it.
inline constexpr Phrase GIF_BUTTON{"Esporta GIF", "Export GIF"};
// And the whole window's, named by its own words, described by its menu entry's.
inline constexpr Phrase WINDOW_GIF_BUTTON{"GIF della finestra", "Window GIF"};
static_assert(translated(SMOOTH_CONTROL) && translated(SPEED_CONTROL) && translated(SPEED_DESCRIPTION) &&
              translated(GIF_BUTTON) && translated(WINDOW_GIF_BUTTON));

// The simulated clock in ticks against a steady wall clock in ms. Its
// position changes only with the wall clock, so a frame drawn late still
// shows the right moment, and at every 300 ms instant of the window's own
// pace it stands at a whole tick.
class PlaybackClock {
public:
    void setPosition(double position, double now);
    double position(double now) const;
    // The position is kept across a change of speed and a pause.
    void setSpeed(Speed speed, double now);
    void setRunning(bool running, double now);

    Speed speed() const { return speed_; }
    bool running() const { return running_; }

private:
    double position_ = 0;
    double since_ = 0;
    Speed speed_ = Speed::One;
    bool running_ = true;
};

// Smooth motion over a tick cycle that the window's buttons, a step or a
// setup may also move: a frame draws the clock's moment, unless the cycle
// was moved since the last frame, in which case the clock starts again from
// where the cycle stands.
class SmoothPlayback {
public:
    explicit SmoothPlayback(model::TickCycle& cycle) : cycle_(cycle) {}

    // The position the frame at `now` draws with TickCycle::tickAt.
    double framePosition(double now);
    void setSpeed(Speed speed, double now);
    void setRunning(bool running, double now);
    // From here on the clock starts where the cycle stands (at a change of
    // motion, or after a jump).
    void resume(double now);

private:
    model::TickCycle& cycle_;
    PlaybackClock clock_;
    std::optional<std::int64_t> lastCounter_;
};

}  // namespace form
