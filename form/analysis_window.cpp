// The analysis window's pictures, drawn from the main window's ticks.
#include "form/analysis_window.h"

#include <algorithm>
#include <utility>

#include "form/windows.h"
#include "views/plot.h"

namespace form {

namespace {

// Looks the picture up by name in FORM2 and takes it as found; insideOf turns the control's outer
// twips into the size a view may draw in.
double insideWidth(std::string_view picture) { return insideOf(controlOf(FORM2, picture)->width); }
double insideHeight(std::string_view picture) { return insideOf(controlOf(FORM2, picture)->height); }

// The rows a narrow picture's words take beyond a wide one's, at most.
constexpr int NARROW_ROWS_ADDED = 2;

}  // namespace

// Every view starts at the window's own sizes, since width_ is still 0 here. The views read
// language_, separator_ and withheld_ (empty until setExercise), which the class declares before
// them; if the members were reordered, these would be read before they are set.
AnalysisWindow::AnalysisWindow(Language language, std::string decimalSeparator)
    : language_(language),
      separator_(std::move(decimalSeparator)),
      depthView_(insideWidth("Picture4"), insideHeight("Picture4"), analysisTexts(language_, separator_, withheld_)),
      frequencyView_(insideWidth("Picture5"), insideHeight("Picture5"), analysisTexts(language_, separator_, withheld_)),
      regimeView_(insideWidth("Picture6"), analysisTexts(language_, separator_, withheld_)),
      boundaryView_(insideWidth("Picture7"), insideHeight("Picture7"), analysisTexts(language_, separator_, withheld_)) {}

// At width_ 0 a picture keeps its own inside. Otherwise it takes width_ and grows: the regime line
// by as many lines as it prints at that width, each other picture by NARROW_ROWS_ADDED lines for
// its stacked words.
AnalysisWindow::Inside AnalysisWindow::inside(std::string_view picture) const {
    const Inside own{insideWidth(picture), insideHeight(picture)};
    if (width_ == 0) return own;
    if (picture == "Picture6") {
        // As many lines as it prints, with the window's margin under them.
        const double margin = own.height - 2 * views::plot::LINE_HEIGHT;
        return {width_, views::RegimeView::mostLines(width_) * views::plot::LINE_HEIGHT + margin};
    }
    return {width_, own.height + NARROW_ROWS_ADDED * views::plot::LINE_HEIGHT};
}

// Widths beyond [NARROWEST, Picture4's inside width] are clamped. All four pictures are 4800 twips
// wide, so one widest serves them all. Reaching it means the window's own layout, so width_ goes
// back to 0. That way inside() adds no rows.
void AnalysisWindow::setWidth(double width) {
    const double widest = insideWidth("Picture4");
    width_ = width == 0 ? 0 : std::clamp(width, views::plot::NARROWEST, widest);
    if (width_ == widest) width_ = 0;
    // New sizes need new views. Clearing the four remembered ticks makes the next draw redraw
    // every picture.
    const model::AnalysisTexts texts = analysisTexts(language_, separator_, withheld_);
    depthView_ = views::DepthView(inside("Picture4").width, inside("Picture4").height, texts);
    frequencyView_ = views::FrequencyView(inside("Picture5").width, inside("Picture5").height, texts);
    regimeView_ = views::RegimeView(inside("Picture6").width, texts);
    boundaryView_ = views::BoundaryView(inside("Picture7").width, inside("Picture7").height, texts);
    drawnFrequency_.reset();
    drawnRegime_.reset();
    keptDepth_.reset();
    keptBoundary_.reset();
}

// Calling setLanguage with the same language rebuilds the texts with the new withheld figures and
// empties the cached descriptions.
void AnalysisWindow::setExercise(const Exercise& exercise) {
    withheld_ = withheldFigures(exercise);
    setLanguage(language_);
    drawnFrequency_.reset();
    drawnRegime_.reset();
    keptDepth_.reset();
    keptBoundary_.reset();
}

void AnalysisWindow::setLanguage(Language language) {
    language_ = language;
    const model::AnalysisTexts texts = analysisTexts(language_, separator_, withheld_);
    depthView_.setTexts(texts);
    frequencyView_.setTexts(texts);
    regimeView_.setTexts(texts);
    boundaryView_.setTexts(texts);
    // Only the descriptions are dropped here; the pictures pick up the new words when the caller
    // passes everything to draw.
    described_ = {};
}

namespace {

// A picture whose still part its surface keeps between ticks.
template <class View>
void drawMoving(std::string_view picture, View& view, std::optional<model::TickData>& kept,
                const model::TickData& tick, const PictureSurfaces& surfaceOf, bool everything) {
    // The still part is drawn again when everything is asked, nothing is kept, or
    // View::stillTheSame says the tick changed it. kept is set only when the surface agrees to
    // keep that background; otherwise it stays empty and every tick redraws the still part.
    model::Surface& surface = surfaceOf(picture);
    if (everything || !kept || !View::stillTheSame(*kept, tick)) {
        surface.forgetBackground();
        surface.clear();
        view.drawStill(tick, surface);
        kept.reset();
        if (surface.keepBackground()) kept = tick;
    } else {
        surface.clear();
    }
    view.drawMoving(tick, surface);
}

}  // namespace

// The depth and boundary pictures always draw their moving part. The frequency and regime pictures
// are drawn only when their drawsTheSame test fails, and they remember the tick they drew.
void AnalysisWindow::draw(const model::TickData& tick, const PictureSurfaces& surfaceOf, bool everything) {
    const auto drawOn = [&](std::string_view picture, model::TickView& view) {
        model::Surface& surface = surfaceOf(picture);
        surface.clear();
        view.draw(tick, surface);
    };
    drawMoving("Picture4", depthView_, keptDepth_, tick, surfaceOf, everything);
    if (everything || !drawnFrequency_ || !views::FrequencyView::drawsTheSame(*drawnFrequency_, tick)) {
        drawOn("Picture5", frequencyView_);
        drawnFrequency_ = tick;
    }
    if (everything || !drawnRegime_ || !views::RegimeView::drawsTheSame(*drawnRegime_, tick)) {
        drawOn("Picture6", regimeView_);
        drawnRegime_ = tick;
    }
    drawMoving("Picture7", boundaryView_, keptBoundary_, tick, surfaceOf, everything);
}

// A name's place in the Tab order picks its cache slot. A name outside the order gets a shared
// empty string. The text is rewritten only when sameFrequencyAndMedium fails against the inputs it
// was written for. The reference stays valid until that slot is rewritten or setLanguage clears
// the cache.
const std::string& AnalysisWindow::description(std::string_view picture, const model::TickData& tick) const {
    static const std::string none;
    const auto at = std::find(FORM2.tabOrder.begin(), FORM2.tabOrder.end(), picture);
    if (at == FORM2.tabOrder.end()) return none;
    Described& described = described_.at(static_cast<std::size_t>(at - FORM2.tabOrder.begin()));
    if (!described.inputs || !views::plot::sameFrequencyAndMedium(*described.inputs, tick.inputs)) {
        described.text = analysisDescription(picture, tick, language_, separator_, withheld_);
        described.inputs = tick.inputs;
    }
    return described.text;
}

}  // namespace form
