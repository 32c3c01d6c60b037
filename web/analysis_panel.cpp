// The page's analysis panel, drawn from the last tick while shown.
#include "web/analysis_panel.h"

#include <algorithm>
#include <utility>

#include "form/windows.h"

namespace web {

namespace {

// Ties PICTURES to the analysis form: NAMES has one slot per surface control, and a mismatch stops
// the build.
static_assert(std::count_if(form::FORM2.controls.begin(), form::FORM2.controls.end(),
                            [](const form::ControlSpec& control) { return control.kind == form::ControlKind::Surface; })
                  == AnalysisPanel::PICTURES,
              "a draw list for every picture of the analysis window");

// Holds the picture names in the form's order, so a position in NAMES is the same position in
// pictures_.
constexpr std::array<std::string_view, AnalysisPanel::PICTURES> NAMES = [] {
    std::array<std::string_view, AnalysisPanel::PICTURES> names{};
    std::size_t at = 0;
    for (const form::ControlSpec& control : form::FORM2.controls)
        if (control.kind == form::ControlKind::Surface) names[at++] = control.name;
    return names;
}();

// The control is looked up by a name taken from the form itself, and the draw list gets that
// control's inside size.
DrawList insideOfPicture(std::string_view name) {
    const form::ControlSpec& picture = *form::controlOf(form::FORM2, name);
    return DrawList(form::insideOf(picture.width), form::insideOf(picture.height));
}

// An unknown name gives an index one past the last name.
std::size_t indexOf(std::string_view name) {
    return static_cast<std::size_t>(std::find(NAMES.begin(), NAMES.end(), name) - NAMES.begin());
}

}  // namespace

AnalysisPanel::AnalysisPanel(form::Language language, std::string decimalSeparator)
    : window_(language, std::move(decimalSeparator)),
      pictures_{insideOfPicture(NAMES[0]), insideOfPicture(NAMES[1]), insideOfPicture(NAMES[2]),
                insideOfPicture(NAMES[3])} {}

// The surface argument is unused, because the panel draws into its own lists. The tick is always
// kept, so that showing the panel later can draw it.
void AnalysisPanel::draw(const model::TickData& tick, model::Surface&) {
    last_ = tick;
    ticked_ = true;
    if (shown_) drawLast(false);
}

// Returns whether anything was drawn: false while hidden or before the first tick.
bool AnalysisPanel::show(bool shown) {
    shown_ = shown;
    return shown_ && drawLast(true);
}

void AnalysisPanel::setLanguage(form::Language language) {
    window_.setLanguage(language);
    if (shown_) drawLast(true);
}

void AnalysisPanel::setExercise(const form::Exercise& exercise) {
    window_.setExercise(exercise);
    if (shown_) drawLast(true);
}

// A new width changes each picture's inside, so every draw list is replaced at the new size before
// everything is redrawn.
void AnalysisPanel::setWidth(double width) {
    window_.setWidth(width);
    for (std::size_t i = 0; i < PICTURES; ++i) {
        const form::AnalysisWindow::Inside inside = window_.inside(NAMES[i]);
        pictures_[i] = DrawList(inside.width, inside.height);
    }
    if (shown_) drawLast(true);
}

// Nothing can be drawn before the first tick. The window asks for each picture's surface by name,
// which this lambda maps to its draw list.
bool AnalysisPanel::drawLast(bool everything) {
    if (!ticked_) return false;
    window_.draw(last_, [this](std::string_view name) -> model::Surface& { return pictures_.at(indexOf(name)); },
                 everything);
    return true;
}

// Returns null for an index beyond the last picture.
const DrawList* AnalysisPanel::picture(std::size_t index) const {
    return index < PICTURES ? &pictures_[index] : nullptr;
}

// Empty before the first tick and for an index out of range.
std::string AnalysisPanel::description(std::size_t index) const {
    if (!ticked_ || index >= PICTURES) return {};
    return window_.description(NAMES[index], last_);
}

}  // namespace web
