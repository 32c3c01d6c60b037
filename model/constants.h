// The constants every formula of the model shares.
#pragma once

namespace model {

// Five-decimal pi: every angle of the simulation and of both drawings uses
// this value, so the readouts and pictures match the classroom tables.
inline constexpr double PI_APPROX = 3.14159;

// pi to the double's last digit, for the angles the boundary states in
// degrees and for quarter turns; the wave's own phases keep PI_APPROX.
inline constexpr double PI_EXACT = 3.141592653589793;

// Speed of light in the model's scaled unit of 10^8 m/s.
inline constexpr double LIGHT_SPEED = 3;

}  // namespace model
