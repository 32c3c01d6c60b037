// How the pictures are coloured: the window's own colours, or a profile for a projector.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "form/language.h"
#include "model/surface.h"

namespace form {

// Classic is the window as drawn and always the default. Projector puts the
// pictures on white with near-black axes and captions and dark E and H, so a
// washed-out projection still reads (every text at least 4.5:1).
enum class Profile { Classic, Projector };

inline constexpr std::array<Profile, 2> PROFILES{Profile::Classic, Profile::Projector};

// The code used in addresses (?profile=), on the command line and in settings.
constexpr std::string_view codeOf(Profile profile) {
    return profile == Profile::Projector ? "projector" : "classic";
}

constexpr std::optional<Profile> profileOfCode(std::string_view code) {
    for (Profile profile : PROFILES) {
        if (codeOf(profile) == code) return profile;
    }
    return std::nullopt;
}

inline constexpr Phrase PROFILE_CONTROL{"Proiettore", "Projector"};

namespace projector {
inline constexpr model::Rgb PAPER{255, 255, 255};
inline constexpr model::Rgb INK{17, 17, 17};
inline constexpr model::Rgb DARK_RED{170, 0, 0};
inline constexpr model::Rgb DARK_BLUE{0, 0, 170};
}  // namespace projector

// The colour in which a picture shows a line, a caption or its background
// that the window draws in `colour`. Only the pictures' palette changes: the
// grey behind them turns to paper, white strokes and captions to ink, pure
// red and blue to their dark tones; any other colour is kept.
constexpr model::Rgb shownColour(Profile profile, model::Rgb colour) {
    if (profile == Profile::Classic) return colour;
    if (colour == model::Rgb{192, 192, 192}) return projector::PAPER;
    if (colour == model::Rgb{255, 255, 255}) return projector::INK;
    if (colour == model::Rgb{255, 0, 0}) return projector::DARK_RED;
    if (colour == model::Rgb{0, 0, 255}) return projector::DARK_BLUE;
    return colour;
}

// The thinnest stroke a picture draws, in device pixels.
constexpr int thinnestStroke(Profile profile) { return profile == Profile::Projector ? 2 : 1; }

static_assert(shownColour(Profile::Classic, {255, 255, 255}) == model::Rgb{255, 255, 255});
static_assert(shownColour(Profile::Projector, {192, 192, 192}) == projector::PAPER);
static_assert(profileOfCode("projector") == Profile::Projector && !profileOfCode("Projector"));

}  // namespace form
