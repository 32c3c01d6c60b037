// The wave view.
#pragma once

#include "model/tick_cycle.h"

namespace views {

// The oblique picture of the wave: white axes, then the red electric and the
// blue magnetic vectors standing on the propagation axis.
class WaveView : public model::TickView {
public:
    void draw(const model::TickData& tick, model::Surface& surface) override;
};

}  // namespace views
