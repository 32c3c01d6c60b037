// log10 x = (e ln 2 + ln m) / ln 10, with ln m = 2 atanh((m - 1) / (m + 1)) as its series.
#include "model/log_scale.h"

#include <cmath>
#include <limits>

namespace model {

double decimalLogarithm(double x) {
    if (!(x > 0)) return std::numeric_limits<double>::quiet_NaN();
    if (x == std::numeric_limits<double>::infinity()) return x;
    constexpr double SQRT_HALF = 0.70710678118654752;
    constexpr double LN_2 = 0.69314718055994531;
    constexpr double LN_10 = 2.30258509299404568;
    int exponent = 0;
    double mantissa = std::frexp(x, &exponent);  // in [0.5, 1)
    if (mantissa < SQRT_HALF) {
        mantissa *= 2;
        --exponent;
    }
    // |s| < 0.172: fourteen odd terms reach below 10^-20.
    const double s = (mantissa - 1) / (mantissa + 1);
    const double s2 = s * s;
    double term = s;
    double sum = 0;
    for (int k = 1; k <= 27; k += 2) {
        sum += term / k;
        term *= s2;
    }
    return (exponent * LN_2 + 2 * sum) / LN_10;
}

}  // namespace model
