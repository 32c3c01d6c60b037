// How a profile shows the window's own controls: the captions lying on the
// pictures and the legend boxes of E and H. Every other control keeps the
// window's colours in every profile.
#pragma once

#include "form/language.h"
#include "form/layout.h"
#include "form/profile.h"

namespace form {

struct Look {
    model::Rgb background;
    model::Rgb text;
};

constexpr Look classicLook(const ControlSpec& control) {
    return {colourOf(control.background), control.kind == ControlKind::Label ? captionColour(control) : BLACK};
}

// A caption on a picture takes the picture's palette; the legend boxes take
// the colour of the lines they name, with text in the paper's colour.
constexpr Look shownLook(Profile profile, const ControlSpec& control) {
    const Look classic = classicLook(control);
    if (profile == Profile::Classic) return classic;
    if (!control.container.empty())
        return {shownColour(profile, classic.background), shownColour(profile, classic.text)};
    if (control.kind == ControlKind::TextBox && control.background == Background::Red)
        return {projector::DARK_RED, projector::PAPER};
    if (control.kind == ControlKind::TextBox && control.background == Background::LightBlue)
        return {projector::DARK_BLUE, projector::PAPER};
    return classic;
}

// What a screen reader says of the profile's switch, besides its name.
inline constexpr Phrase PROFILE_DESCRIPTION{
    "Immagini su fondo bianco con tratti scuri e spessi, per un proiettore",
    "Pictures on white with dark, thick strokes, for a projector"};

static_assert(!PROFILE_CONTROL.english.empty() && !PROFILE_DESCRIPTION.english.empty(),
              "the profile's switch in every language");

}  // namespace form
