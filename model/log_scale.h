// The decimal logarithm for logarithmic axes, with the same digits everywhere.
#pragma once

namespace model {

// log10 x from IEEE-754 +, -, *, / and an exact frexp, within a few units in
// the last place: fine for placing a point, and the same on every platform.
// NaN for x <= 0 or NaN, infinity for infinity.
double decimalLogarithm(double x);

}  // namespace model
