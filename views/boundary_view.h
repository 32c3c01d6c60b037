// The wave meeting the medium: the standing wave in front of the boundary, the transmitted wave behind it.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "model/analysis_texts.h"
#include "model/boundary.h"
#include "model/tick_cycle.h"
#include "views/plot.h"

namespace views {

// Free space on the left half, from -1.5 lambda_0 to the boundary, the medium
// on the right half, to the depth the depth picture shows (each half on its
// own scale); a vertical line at the boundary. In front the standing wave's
// envelope |1 + Gamma e^{j 2 beta_0 z}| with its maxima and minima marked,
// behind |tau| e^{-alpha z}, both in blue above and below the axis, and the
// total x field at the tick's instant in red; all as fractions of the
// incident amplitude. Under it: Gamma, the standing-wave ratio and T.
class BoundaryView : public model::TickView {
public:
    // The inside of the picture, twips.
    BoundaryView(double width, double height, const model::AnalysisTexts& texts);
    void setTexts(const model::AnalysisTexts& texts) { texts_ = texts; }

    void draw(const model::TickData& tick, model::Surface& surface) override;
    // What stands still while the frequency and the medium stay: words,
    // axes, envelope, marks and the line under it; and the field at the
    // tick's instant.
    void drawStill(const model::TickData& tick, model::Surface& surface);
    void drawMoving(const model::TickData& tick, model::Surface& surface);
    static bool stillTheSame(const model::TickData& a, const model::TickData& b);

    // "Γ = 0,1411 ∠ 106,1°   ROS 1,329   T = 98,01 %"
    static std::string lineOf(const model::Boundary& boundary, const model::AnalysisTexts& texts);
    // The same in two, as a narrow picture shows it: "Γ = 0,1411 ∠ 106,1°", "ROS 1,329   T = 98,01 %".
    static std::array<std::string, 2> linesOf(const model::Boundary& boundary, const model::AnalysisTexts& texts);

    // How far in front the picture reaches, in free-space wavelengths.
    static constexpr double WAVELENGTHS_IN_FRONT = 1.5;

    plot::Area area() const { return area_; }
    // Where a depth stands across (negative in front), and a fraction up.
    double xOf(double depth, const model::Boundary& boundary, double shownDepth) const;
    double yOf(double fraction) const;
    double boundaryX() const;

private:
    // The complex amplitude at every column, kept while the medium and the frequency stay.
    void sample(const model::TickData& tick);

    double width_;
    plot::Area area_;
    model::AnalysisTexts texts_;
    std::optional<model::WaveInputs> sampledFor_;
    model::Boundary boundary_{};
    double shownDepth_ = 0;
    std::vector<double> depths_;
    std::vector<model::Phasor> phasors_;
    std::vector<model::Point> points_;  // the curve being drawn, kept to save allocations
};

}  // namespace views
