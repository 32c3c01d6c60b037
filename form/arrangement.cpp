// Where the windows go on a screen.
#include "form/arrangement.h"

#include <algorithm>

#include "form/windows.h"

namespace form {

namespace {

// At 15 twips a pixel, 4800 twips are 320 pixels.
constexpr double pixels(int twips) { return static_cast<double>(twips) / TWIPS_PER_PIXEL; }

Size windowSize() { return {pixels(FORM1.width), pixels(FORM1.height)}; }

}  // namespace

// Each group is the box around a picture and its caption. For example, Picture4 (120, 420,
// 4800×2400) with Label53 (120, 120, 4800×255) gives {120, 120, 4800, 2700}. A picture with no
// caption found is its own box.
std::array<Group, ANALYSIS_PICTURES> analysisGroups() {
    std::array<Group, ANALYSIS_PICTURES> groups{};
    for (std::size_t i = 0; i < FORM2.tabOrder.size() && i < groups.size(); ++i) {
        const ControlSpec& picture = *controlOf(FORM2, FORM2.tabOrder[i]);
        int left = picture.left, top = picture.top;
        int right = picture.left + picture.width, bottom = picture.top + picture.height;
        if (const ControlSpec* caption = controlOf(FORM2, captionOf(FORM2, picture.name))) {
            left = std::min(left, caption->left);
            top = std::min(top, caption->top);
            right = std::max(right, caption->left + caption->width);
            bottom = std::max(bottom, caption->top + caption->height);
        }
        groups[i] = {left, top, right - left, bottom - top};
    }
    return groups;
}

// The groups keep their places in the analysis window, pushed down by the title. The height is 300
// + 9930 = 10230 twips.
PanelShape panelColumn() {
    PanelShape shape{FORM2.width, PANEL_TITLE + FORM2.height, {}};
    const auto groups = analysisGroups();
    for (std::size_t i = 0; i < groups.size(); ++i) shape.groups[i] = {groups[i].left, PANEL_TITLE + groups[i].top};
    return shape;
}

// A gap comes before each group and after the last. Four 4800-wide groups give 120 + 4 × 4920 =
// 19800 twips. The tallest group is the boundary's, 6810 to 9810 = 3000, so the height is 300 +
// 240 + 3000 = 3540.
PanelShape panelRow() {
    PanelShape shape{PANEL_GAP, 0, {}};
    int tallest = 0;
    const auto groups = analysisGroups();
    for (std::size_t i = 0; i < groups.size(); ++i) {
        shape.groups[i] = {shape.width, PANEL_TITLE + PANEL_GAP};
        shape.width += groups[i].width + PANEL_GAP;
        tallest = std::max(tallest, groups[i].height);
    }
    shape.height = PANEL_TITLE + 2 * PANEL_GAP + tallest;
    return shape;
}

// A scale that is zero or NaN (a room with no size) falls back to one pixel wide. Automatic turns
// compact when the scaled text is under READABLE_TEXT or not a number. A tie between beside and
// below keeps Beside. The panel measures 336×682 pixels in a column and 1320×236 in a row at scale
// 1.
Fit fitToRoom(Size room, double textPixels, ArrangementChoice choice, bool analysisOpen) {
    const Size window = windowSize();
    double scale = std::min(room.width / window.width, room.height / window.height);
    if (!(scale > 0)) scale = 1 / window.width;
    Fit fit{Arrangement::Window, scale, PanelSide::Beside, 1};
    if (choice == ArrangementChoice::Compact
        || (choice == ArrangementChoice::Automatic && !(textPixels * scale >= READABLE_TEXT))) {
        fit.arrangement = Arrangement::Compact;
        return fit;
    }
    if (!analysisOpen) return fit;

    // Window and panel at one scale, so that the panel's text reads as the
    // window's: the largest at which both fit side by side, or the panel's
    // row below the window where that holds them larger.
    const Size column{pixels(panelColumn().width), pixels(panelColumn().height)};
    const Size row{pixels(panelRow().width), pixels(panelRow().height)};
    const double beside = std::min(room.width / (window.width + column.width),
                                   room.height / std::max(window.height, column.height));
    const double below = std::min(room.width / std::max(window.width, row.width),
                                  room.height / (window.height + row.height));
    fit.side = below > beside ? PanelSide::Below : PanelSide::Beside;
    const double shared = std::max(beside, below);
    fit.windowScale = shared > 0 ? shared : 1 / window.width;
    fit.panelScale = fit.windowScale;
    return fit;
}

std::optional<ArrangementChoice> arrangementChoiceOf(std::string_view code) {
    if (code == "auto") return ArrangementChoice::Automatic;
    if (code == "window") return ArrangementChoice::Window;
    if (code == "compact") return ArrangementChoice::Compact;
    return std::nullopt;
}

// Compact, the only other arrangement, gives "compact".
std::string_view codeOf(Arrangement arrangement) { return arrangement == Arrangement::Window ? "window" : "compact"; }

std::string_view codeOf(PanelSide side) { return side == PanelSide::Beside ? "beside" : "below"; }

}  // namespace form
