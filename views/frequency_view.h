// Alpha and beta against frequency, log-log, for the current medium.
#pragma once

#include "model/tick_cycle.h"
#include "model/analysis_texts.h"
#include "views/plot.h"

namespace views {

// Alpha (red) and beta (blue) at every position of the frequency slider,
// 0.1 to 10 x 10^8 Hz on a logarithmic axis, against logarithmic decades of
// 1/m and rad/m; the current frequency marked on both curves, and a dashed
// line where sigma = omega epsilon when that falls inside the range. Alpha
// is left out where it is 0.
class FrequencyView : public model::TickView {
public:
    FrequencyView(double width, double height, const model::AnalysisTexts& texts);
    void setTexts(const model::AnalysisTexts& texts) { texts_ = texts; }

    void draw(const model::TickData& tick, model::Surface& surface) override;

    // Whether two ticks draw the same picture: only the frequency and the medium count.
    static bool drawsTheSame(const model::TickData& a, const model::TickData& b);

    plot::Area area() const { return area_; }
    // Where a frequency (10^8 Hz) stands across, and where a value stands up
    // on the decades of the last drawing.
    double xOf(double frequency) const;
    double yOf(double value) const;

private:
    double width_;
    plot::Area area_;
    model::AnalysisTexts texts_;
    int lowestDecade_ = 0, highestDecade_ = 1;
};

}  // namespace views
