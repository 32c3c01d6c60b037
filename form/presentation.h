// How large the desktop window is shown and its texts for choosing that:
// the zoom, its keys and menu entries, full screen, and the window's title.
#pragma once

#include <optional>
#include <string_view>

#include "form/language.h"

namespace form {

// The window's own size times the zoom; 1 is the window as drawn, and the
// default whenever nothing else was chosen.
inline constexpr double MIN_ZOOM = 1;
inline constexpr double MAX_ZOOM = 3;
inline constexpr double ZOOM_STEP = 0.25;

// A zoom as written on the command line or kept in settings ("2", "1.5"):
// a plain decimal number from MIN_ZOOM to MAX_ZOOM; nothing for any other text.
std::optional<double> zoomOfText(std::string_view text);

// The next step up or down from any zoom, within MIN_ZOOM..MAX_ZOOM.
double zoomedIn(double zoom);
double zoomedOut(double zoom);

// The largest zoom at which a window of `width` x `height` fits in `room`,
// its proportions kept. It may exceed MAX_ZOOM: a full screen is filled.
double fittingZoom(double roomWidth, double roomHeight, double width, double height);

// The largest zoom step (MIN_ZOOM, then every ZOOM_STEP up to MAX_ZOOM) at
// which a window of `width` x `height` at zoom 1 fits in `room` together
// with its frame (`frameWidth` x `frameHeight`, which does not zoom);
// MIN_ZOOM when none does, since the window is never shown smaller.
double largestFittingZoom(double roomWidth, double roomHeight, double width, double height, double frameWidth = 0,
                          double frameHeight = 0);

inline constexpr Phrase ZOOM_IN{"Ingrandisci", "Zoom in"};
inline constexpr Phrase ZOOM_OUT{"Riduci", "Zoom out"};
inline constexpr Phrase ZOOM_RESET{"Dimensione originale", "Actual size"};
inline constexpr Phrase ZOOM_CONTROL{"Ingrandimento (da 1 a 3)", "Zoom (1 to 3)"};
inline constexpr Phrase PROFILE_OPTION{"Profilo dei colori", "Colour profile"};
// What the title adds while the animation stands still.
inline constexpr Phrase PAUSED_TITLE{" \u2014 in pausa", " \u2014 paused"};
// The path follows.
inline constexpr Phrase SAVED_TO{"Salvato in", "Saved to"};
// The text given follows, made printable.
// The remembered zoom, else 1, stands.
inline constexpr Phrase BAD_ZOOM{"Ingrandimento non valido (da 1 a 3), resta quello di prima: ",
                                 "Zoom not valid (1 to 3), keeping the one before: "};
inline constexpr Phrase UNKNOWN_PROFILE{"Profilo sconosciuto (profili: classic, projector): ",
                                        "Unknown profile (profiles: classic, projector): "};

static_assert(translated(ZOOM_IN) && translated(ZOOM_OUT) && translated(ZOOM_RESET) &&
                  translated(ZOOM_CONTROL) && translated(PROFILE_OPTION) && translated(PAUSED_TITLE) &&
                  translated(SAVED_TO) && translated(BAD_ZOOM) && translated(UNKNOWN_PROFILE),
              "every text of the zoom and profile is translated");

}  // namespace form
