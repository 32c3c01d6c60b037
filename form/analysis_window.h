// The analysis window's controller, the same on the desktop and on the page.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "form/exercise.h"
#include "form/language.h"
#include "model/surface.h"
#include "model/tick_cycle.h"
#include "views/boundary_view.h"
#include "views/depth_view.h"
#include "views/frequency_view.h"
#include "views/regime_view.h"

namespace form {

// The surface a front end gives each picture of FORM2_CONTROLS, by name.
using PictureSurfaces = std::function<model::Surface&(std::string_view picture)>;

// Draws the main window's ticks on the analysis window's pictures, in its
// language and decimal separator, and says what each picture shows.
class AnalysisWindow {
public:
    AnalysisWindow(Language language, std::string decimalSeparator);

    // The words from now on; the next draw should draw everything.
    void setLanguage(Language language);
    Language language() const { return language_; }

    // The figures the exercise hides are neither drawn nor said; the next
    // draw should draw everything.
    void setExercise(const Exercise& exercise);

    // The inside of a picture, twips.
    struct Inside {
        double width, height;
    };
    // The pictures at the window's own sizes (0), or `width` wide inside
    // (clamped to views::plot::NARROWEST and the window's width), as a narrow
    // column shows them so that their words read at its text size: each as
    // much taller as the rows its stacked words take, the regime picture as
    // tall as its longer list of lines. The next draw should draw everything.
    void setWidth(double width);
    Inside inside(std::string_view picture) const;

    // Clears and draws each picture. The frequency picture and the regime
    // line change with the frequency and the medium only: they are drawn
    // again when those changed, or when `everything` is asked (a new
    // language, zoom or colours, a window shown again). Of the depth and
    // boundary pictures only what moves is drawn at a tick, over the still
    // part kept by their surfaces while the same holds.
    void draw(const model::TickData& tick, const PictureSurfaces& surfaceOf, bool everything);

    // What the named picture shows at the tick, with its figures. Like the
    // still parts, it changes with the frequency and the medium only.
    const std::string& description(std::string_view picture, const model::TickData& tick) const;

private:
    Language language_;
    std::string separator_;
    model::WithheldFigures withheld_;
    double width_ = 0;  // the pictures' inside width, 0 for the window's own
    views::DepthView depthView_;
    views::FrequencyView frequencyView_;
    views::RegimeView regimeView_;
    views::BoundaryView boundaryView_;
    std::optional<model::TickData> drawnFrequency_, drawnRegime_;
    // The tick whose still part each moving picture's surface keeps as its background.
    std::optional<model::TickData> keptDepth_, keptBoundary_;
    // Each picture's description, by its place in the Tab order, and the inputs it was written for.
    struct Described {
        std::optional<model::WaveInputs> inputs;
        std::string text;
    };
    mutable std::array<Described, 4> described_;
};

}  // namespace form
