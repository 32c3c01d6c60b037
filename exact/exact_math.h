#pragma once

// Correctly rounded elementary functions. Each returns the double nearest to the
// exact value (ties to even) for every double argument, with the special values
// C gives them, and computes it with IEEE-754 +, -, *, / and integer operations
// only: the same bits on every compiler, CPU and browser. The platform's maths
// library is neither correctly rounded nor the same everywhere.

namespace exact {

double cosine(double x);       // cos x, x in rad
double exponential(double x);  // e^x
double arcTangent(double x);   // atan x, rad

// 10^k for -22 <= k <= 22: exact for k >= 0, correctly rounded for k < 0. NaN outside.
double powerOfTen(int k);

}  // namespace exact
