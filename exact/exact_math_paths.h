#pragma once

// The two paths behind exact/exact_math.h, open to the tests that prove them.
// A fast double-double estimate comes with a bound on its error; when the
// bound cannot tell which double is nearest, a 256-bit fixed-point evaluation
// decides.

#include <optional>

#include "exact/double_double.h"
#include "exact/fixed_point.h"

namespace exact::paths {

// The function's value is (value.hi + value.lo + d) * 2^scale with |d| <= error.
struct Estimate {
    DoubleDouble value;
    double error;
    int scale = 0;
};

// Domains: cosine 2^-27 <= |x| finite; exponential 2^-54 <= |x|, -746 <= x <= 710;
// arc tangent 2^-30 <= |x| < 2^60. Outside them the public functions answer directly.
Estimate cosineEstimate(double x);
Estimate exponentialEstimate(double x);
Estimate arcTangentEstimate(double x);

// The double nearest to the estimate when its error bound leaves no doubt.
std::optional<double> decided(const Estimate& estimate);

Rounded cosineSlow(double x);
Rounded exponentialSlow(double x);
Rounded arcTangentSlow(double x);

}  // namespace exact::paths
