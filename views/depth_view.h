// The field against depth: its decay, its components at this instant, the skin depths.
#pragma once

#include <optional>
#include <vector>

#include "model/phasor.h"
#include "model/tick_cycle.h"
#include "model/analysis_texts.h"
#include "views/plot.h"

namespace views {

// |E| / |E(0)| = e^(-alpha z) above and below the z axis, the x (red) and y
// (purple) components of E at the tick's instant as fractions of the larger
// amplitude, the 1/e level and dashed marks at delta, 2 delta and 3 delta,
// over the depth model::depthRange gives, which the picture names. Without
// attenuation, the words for it instead of the marks.
class DepthView : public model::TickView {
public:
    // The inside of the picture, twips.
    DepthView(double width, double height, const model::AnalysisTexts& texts);
    void setTexts(const model::AnalysisTexts& texts) { texts_ = texts; }

    void draw(const model::TickData& tick, model::Surface& surface) override;
    // What stands still while the frequency and the medium stay: words, axes,
    // marks and the envelope; and the components at the tick's instant.
    void drawStill(const model::TickData& tick, model::Surface& surface);
    void drawMoving(const model::TickData& tick, model::Surface& surface);
    static bool stillTheSame(const model::TickData& a, const model::TickData& b);

    // Where the curves go, and where a depth and a fraction of |E(0)| stand.
    plot::Area area() const { return area_; }
    double xOf(double depth, double shownDepth) const;
    double yOf(double fraction) const;

private:
    double width_;
    // The field's phasor at every column, kept while the frequency and the medium stay.
    std::vector<model::Phasor> phasors_;
    std::vector<model::Point> points_;  // the curve being drawn, kept to save allocations
    std::optional<model::WaveInputs> phasorsFor_;
    plot::Area area_;
    model::AnalysisTexts texts_;
};

}  // namespace views
