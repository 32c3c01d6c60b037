/*
 * PlaybackClock maps a steady wall clock in ms to ticks scaled by the speed factor, rebasing at
 * its current position on each speed or pause change; SmoothPlayback restarts it from the cycle's
 * counter whenever that counter differs from the last frame's whole tick.
 */
#include "form/playback.h"

#include <cmath>

namespace form {

std::string_view timeMark(Speed speed) {
    static constexpr std::array<std::string_view, 4> MARKS{"\u00d7\u00bc ", "\u00d7\u00bd ", "", "\u00d72 "};
    return MARKS[static_cast<std::size_t>(speed)];
}

void PlaybackClock::setPosition(double position, double now) {
    position_ = position;
    since_ = now;
}

// A wall clock that goes back (a suspended machine, a changed clock) holds
// the position rather than running it backwards.
double PlaybackClock::position(double now) const {
    if (!running_ || !(now > since_)) return position_;
    // At Double, 150 ms after since_ the position has moved 2 × 150 / 300 = 1 tick.
    return position_ + choiceOf(speed_).factor * (now - since_) / TICK_INTERVAL_MS;
}

void PlaybackClock::setSpeed(Speed speed, double now) {
    // Rebasing first keeps the time already run at the old speed.
    setPosition(position(now), now);
    speed_ = speed;
}

void PlaybackClock::setRunning(bool running, double now) {
    setPosition(position(now), now);
    running_ = running;
}

double SmoothPlayback::framePosition(double now) {
    // lastCounter_ starts empty, so the first frame always resumes from the cycle.
    if (lastCounter_ != cycle_.tickCounter()) resume(now);
    const double position = clock_.position(now);
    lastCounter_ = static_cast<std::int64_t>(std::floor(position));
    return position;
}

void SmoothPlayback::setSpeed(Speed speed, double now) { clock_.setSpeed(speed, now); }

void SmoothPlayback::setRunning(bool running, double now) { clock_.setRunning(running, now); }

void SmoothPlayback::resume(double now) {
    clock_.setPosition(static_cast<double>(cycle_.tickCounter()), now);
    lastCounter_ = cycle_.tickCounter();
}

}  // namespace form
