// The polarization view.
#pragma once

#include "model/tick_cycle.h"

namespace views {

// The curve the tip of the electric field traces in the transverse plane over
// one period, as a 15-sided polygon on two white axes.
class PolarizationView : public model::TickView {
public:
    void draw(const model::TickData& tick, model::Surface& surface) override;
};

}  // namespace views
