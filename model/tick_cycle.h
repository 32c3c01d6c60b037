// The tick cycle with its run state, the readout texts and the view interface.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "model/quantities.h"
#include "model/settings.h"
#include "model/surface.h"

namespace model {

enum class FieldMode { ElectricAndMagnetic, ElectricOnly };

// What one tick hands to each view.
struct TickData {
    Settings settings;
    WaveInputs inputs;
    WaveQuantities quantities;
    double elapsed;  // t after this tick's step, 10^-8 s
    FieldMode fieldMode;
};

// A picture redrawn at every tick on a surface the tick has just cleared.
class TickView {
public:
    virtual ~TickView() = default;
    virtual void draw(const TickData& tick, Surface& surface) = 0;
};

// The texts of one tick, one per readout box.
struct Readouts {
    std::string lightSpeed;            // general
    std::string frequency;             // general
    std::string vectorCount;           // integer
    std::string deltaDegrees;          // integer
    std::string omega;                 // general
    std::string period;                // general
    std::string conductivityExponent;  // integer
    std::string conductivityMantissa;  // general
    std::string conductivity;          // general
    std::string epsR;                  // general
    std::string muR;                   // general
    std::string indexLossless;         // general, the refractive index
    std::string phaseVelocity;         // general
    std::string wavelength;            // general
    std::string beta;                  // general
    std::string alpha;                 // general
    std::string impedanceAngle;        // general
    std::string skinDepth;             // general
    std::string eox;                   // integer
    std::string eoy;                   // integer
    std::string hox;                   // general
    std::string hoy;                   // general
    friend bool operator==(const Readouts&, const Readouts&) = default;
};

Readouts makeReadouts(const WaveInputs& inputs, const WaveQuantities& quantities,
                      std::string_view decimalSeparator);

// t = n / 100 in units of 10^-8 s: one tick is 10^-10 s of simulated time.
double elapsedTime(std::int64_t tickCounter);

struct ViewOnSurface {
    TickView& view;
    Surface& surface;
};

// The program's heartbeat. Each tick reads the sliders, computes every
// quantity, delivers the readouts, clears the views, steps the clock, prints
// the elapsed time and has each view draw, in list order.
class TickCycle {
public:
    TickCycle(std::function<Settings()> readSettings,
              std::function<void(const Readouts&)> deliverReadouts,
              Surface& timeReadout,
              std::vector<ViewOnSurface> views,
              std::string decimalSeparator);

    void tick();
    // Draws the moment `position` ticks after the start, between two ticks
    // for smooth motion; the counter stands at the tick before it. At a whole
    // position this is the very tick the stepping draws.
    void tickAt(double position);
    // The next tick draws with counter + 1: t = 0.01 again after a plain
    // restart, or any moment of a long run without stepping through it.
    void restart(std::int64_t counter = 0);
    void setFieldMode(FieldMode mode);
    // Printed before the time at every tick, such as the speed when it is not
    // the window's own; empty by default.
    void setTimeMark(std::string mark);

    std::int64_t tickCounter() const { return tickCounter_; }
    FieldMode fieldMode() const { return fieldMode_; }
    // What the last tick handed to its views, for views drawn elsewhere; none before the first.
    const std::optional<TickData>& lastTick() const { return lastTick_; }

private:
    void drawAt(double elapsed, double shownTime);

    std::function<Settings()> readSettings_;
    std::function<void(const Readouts&)> deliverReadouts_;
    Surface& timeReadout_;
    std::vector<ViewOnSurface> views_;
    std::string decimalSeparator_;
    std::string timeMark_;
    std::int64_t tickCounter_ = 0;
    FieldMode fieldMode_ = FieldMode::ElectricAndMagnetic;
    std::optional<TickData> lastTick_;
};

}  // namespace model
