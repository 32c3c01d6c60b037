// Where the windows go on a screen.
#include "form/arrangement.h"

#include <algorithm>

#include "form/windows.h"

namespace form {

namespace {

constexpr double pixels(int twips) { return static_cast<double>(twips) / TWIPS_PER_PIXEL; }

Size windowSize() { return {pixels(FORM1.width), pixels(FORM1.height)}; }

}  // namespace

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

PanelShape panelColumn() {
    PanelShape shape{FORM2.width, PANEL_TITLE + FORM2.height, {}};
    const auto groups = analysisGroups();
    for (std::size_t i = 0; i < groups.size(); ++i) shape.groups[i] = {groups[i].left, PANEL_TITLE + groups[i].top};
    return shape;
}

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

    // The window keeps its scale where the room beside it holds the panel;
    // else the panel stands below and the window shrinks as little as the
    // panel's row needs.
    const PanelShape column = panelColumn();
    const PanelShape row = panelRow();
    if (!(room.width - window.width * scale >= pixels(column.width) * SMALLEST_PANEL_SCALE)) {
        fit.side = PanelSide::Below;
        const double rowScale = std::min(SMALLEST_PANEL_SCALE, room.width / pixels(row.width));
        const double shrunk = (room.height - pixels(row.height) * rowScale) / window.height;
        if (shrunk > 0) fit.windowScale = std::min(scale, shrunk);
    }
    const PanelShape& shape = fit.side == PanelSide::Beside ? column : row;
    const Size available = fit.side == PanelSide::Beside
                               ? Size{room.width - window.width * fit.windowScale, room.height}
                               : Size{room.width, room.height - window.height * fit.windowScale};
    fit.panelScale = std::min(available.width / pixels(shape.width), available.height / pixels(shape.height));
    if (!(fit.panelScale > 0)) fit.panelScale = 1 / pixels(shape.width);
    return fit;
}

std::optional<ArrangementChoice> arrangementChoiceOf(std::string_view code) {
    if (code == "auto") return ArrangementChoice::Automatic;
    if (code == "window") return ArrangementChoice::Window;
    if (code == "compact") return ArrangementChoice::Compact;
    return std::nullopt;
}

std::string_view codeOf(Arrangement arrangement) { return arrangement == Arrangement::Window ? "window" : "compact"; }

std::string_view codeOf(PanelSide side) { return side == PanelSide::Beside ? "beside" : "below"; }

}  // namespace form
