// One period of the wave as an animation, for slides and course pages.
#pragma once

namespace form {

// Frames a period, and how long the period lasts when played.
inline constexpr int ANIMATION_FRAMES = 36;
inline constexpr double ANIMATION_PERIOD_SECONDS = 3;
// Whole periods the wave has run when the first frame is taken: its front
// then lies beyond the three wavelengths the picture shows, so every frame
// holds the steady wave and the last runs on into the first.
inline constexpr int ANIMATION_PERIODS_BEFORE = 4;

// The elapsed time frame k shows, 10^-8 s, for a frequency in 10^8 Hz:
// t = (ANIMATION_PERIODS_BEFORE + k / ANIMATION_FRAMES) / f. Frame
// ANIMATION_FRAMES is one period after frame 0, the frame the loop returns to.
constexpr double animationInstant(double frequency, int frame) {
    return (ANIMATION_PERIODS_BEFORE + static_cast<double>(frame) / ANIMATION_FRAMES) / frequency;
}

}  // namespace form
