// One tick: read, compute, show the readouts, step the clock, draw.
#include "model/tick_cycle.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "model/constants.h"
#include "model/number_text.h"

namespace model {

// Each readout is built from this tick's inputs and quantities alone. Integer inputs go through
// formatInteger and every other value through formatGeneral with the given separator, so the same
// tick gives different texts for "," and ".".
Readouts makeReadouts(const WaveInputs& in, const WaveQuantities& q, std::string_view separator) {
    const auto general = [separator](double value) { return formatGeneral(value, separator); };
    Readouts r;
    r.lightSpeed = general(LIGHT_SPEED);
    r.frequency = general(in.frequency);
    r.vectorCount = formatInteger(in.vectorCount);
    r.deltaDegrees = formatInteger(in.deltaDegrees);
    r.omega = general(q.omega);
    r.period = general(q.period);
    r.conductivityExponent = formatInteger(in.conductivityExponent);
    r.conductivityMantissa = general(in.conductivityMantissa);
    r.conductivity = general(in.conductivity);
    r.epsR = general(in.epsR);
    r.muR = general(in.muR);
    r.indexLossless = general(q.indexLossless);
    r.phaseVelocity = general(q.phaseVelocity);
    r.wavelength = general(q.wavelength);
    r.beta = general(q.beta);
    r.alpha = general(q.alpha);
    r.impedanceAngle = general(q.impedanceAngle);
    r.skinDepth = general(q.skinDepth);
    r.eox = formatInteger(in.eox);
    r.eoy = formatInteger(in.eoy);
    r.hox = general(q.hox);
    r.hoy = general(q.hoy);
    return r;
}

// The counter is converted to double before dividing, so tick 1 gives 0.01 and tick 250 gives 2.5.
double elapsedTime(std::int64_t tickCounter) { return static_cast<double>(tickCounter) / 100; }

// The time readout and every view and surface in the list are held by reference, so they must
// outlive the cycle.
TickCycle::TickCycle(std::function<Settings()> readSettings,
                     std::function<void(const Readouts&)> deliverReadouts,
                     Surface& timeReadout,
                     std::vector<ViewOnSurface> views,
                     std::string decimalSeparator)
    : readSettings_(std::move(readSettings)),
      deliverReadouts_(std::move(deliverReadouts)),
      timeReadout_(timeReadout),
      views_(std::move(views)),
      decimalSeparator_(std::move(decimalSeparator)) {}

void TickCycle::tick() {
    // Stepped before drawing: the first tick after a (re)start shows t = 0.01.
    ++tickCounter_;
    // The same time serves as the physics time and as the shown time. Tick n therefore looks
    // exactly like tickAt(n).
    const double elapsed = elapsedTime(tickCounter_);
    drawAt(elapsed, elapsed);
}

// The time shown to a hundredth of a tick, so that its digits do not flicker
// between frames; (100 n) / 10^4 is n / 100 to the last bit.
void TickCycle::tickAt(double position) {
    constexpr double LAST_POSITION = 9.0e15;  // counters stay exact in a double below 2^53
    // The negated comparison also catches NaN, which fails every comparison, so NaN and negative
    // positions both start from 0.
    if (!(position >= 0)) position = 0;
    position = std::min(position, LAST_POSITION);
    // The counter is floored to the tick before the position. For 12.7 the counter becomes 12, and
    // the next tick() draws tick 13.
    tickCounter_ = static_cast<std::int64_t>(std::floor(position));
    // For 12.734 the physics time is 0.12734, but the shown time is round(1273.4) / 10000 =
    // 0.1273.
    drawAt(position / 100, std::round(position * 100) / 10000);
}

void TickCycle::drawAt(double elapsed, double shownTime) {
    // The sliders are read again at every draw, so a moved slider takes effect on the very next
    // tick.
    const Settings settings = readSettings_();
    const WaveInputs inputs = scale(settings);
    const WaveQuantities quantities = computeQuantities(inputs);
    deliverReadouts_(makeReadouts(inputs, quantities, decimalSeparator_));

    // Every view surface is cleared before any view draws. Two views sharing one surface therefore
    // do not erase each other.
    for (const ViewOnSurface& entry : views_) entry.surface.clear();

    timeReadout_.clear();
    timeReadout_.print(timeMark_ + formatGeneral(shownTime, decimalSeparator_));

    // The data is stored before the views draw, and each view gets a reference to this stored
    // copy.
    lastTick_ = TickData{settings, inputs, quantities, elapsed, fieldMode_};
    for (const ViewOnSurface& entry : views_) entry.view.draw(*lastTick_, entry.surface);
}

// Only the counter changes. Nothing is drawn until the next tick() or tickAt().
void TickCycle::restart(std::int64_t counter) { tickCounter_ = counter; }

// The new mode reaches the views only through the next draw's TickData.
void TickCycle::setFieldMode(FieldMode mode) { fieldMode_ = mode; }

void TickCycle::setTimeMark(std::string mark) { timeMark_ = std::move(mark); }

}  // namespace model
