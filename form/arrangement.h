// Where the windows go on a screen: the whole window scaled to the room, or
// the compact column where its text would be too small to read; the analysis
// window beside it where the room holds it, else in a row below it. Pure
// functions of the room, so the page's fitter only applies what they decide
// and their tables are tested here.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace form {

// Pixels of the room and of the window as drawn at scale 1 (15 twips a pixel).
struct Size {
    double width, height;
};

// A place in twips from the analysis panel's top-left corner.
struct Place {
    int left, top;
};

inline constexpr int ANALYSIS_PICTURES = 4;

// The analysis panel in one of its two shapes: its size in twips with the
// title bar, and where each group (a caption over its picture) stands.
struct PanelShape {
    int width, height;  // twips
    std::array<Place, ANALYSIS_PICTURES> groups;
};

// The panel's title bar above its groups, and the gap between the groups when
// they stand in a row, twips.
inline constexpr int PANEL_TITLE = 300;
inline constexpr int PANEL_GAP = 120;

// A group: the box around a caption and the picture it names, twips, in the
// analysis window's own coordinates.
struct Group {
    int left, top, width, height;
};
std::array<Group, ANALYSIS_PICTURES> analysisGroups();

// As the analysis window lays its groups out, in a column under the title.
PanelShape panelColumn();
// Side by side, for the room below the main window.
PanelShape panelRow();

enum class Arrangement { Window, Compact };
enum class ArrangementChoice { Automatic, Window, Compact };
enum class PanelSide { Beside, Below };

// The smallest window text, pixels, at which the whole window is still
// chosen over the compact column.
inline constexpr double READABLE_TEXT = 12;

struct Fit {
    Arrangement arrangement;
    double windowScale;       // the window's pixels per pixel at scale 1
    PanelSide side;           // where the panel stands; Beside when it is closed
    double panelScale;        // the panel's, in the window arrangement with the panel open (the
                              // window's: its text as large); else 1
};

// The fit of the room (pixels below the page's bar) for a window whose text
// is textPixels high at scale 1, as the reader chose and with the analysis
// panel open or not. A room with no size fits the window at one pixel wide.
Fit fitToRoom(Size room, double textPixels, ArrangementChoice choice, bool analysisOpen);

// The codes the page and the command line use for the choices: "auto",
// "window", "compact"; nullopt for any other text.
std::optional<ArrangementChoice> arrangementChoiceOf(std::string_view code);
std::string_view codeOf(Arrangement arrangement);
std::string_view codeOf(PanelSide side);

}  // namespace form
