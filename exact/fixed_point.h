#pragma once

// Fixed-point numbers of 288 bits for the rare arguments whose double-double
// estimate is too close to a rounding boundary: 32 integer bits and 256
// fraction bits in two's complement, nine 32-bit limbs, most significant first.
// One "unit" below is 2^-256. Integer operations only, so the results are the
// same on every machine, WebAssembly included.

#include <array>
#include <cstdint>

#include "exact/double_double.h"

namespace exact {

struct Fixed {
    std::array<std::uint32_t, 9> limbs;  // limbs[0]: integer part, limbs[1..8]: fraction
};

inline constexpr Fixed FIXED_ONE{{1, 0, 0, 0, 0, 0, 0, 0, 0}};

// x truncated towards zero to a multiple of 2^-256; exact when every bit of x
// weighs at least 2^-256. Needs |x| < 2^31.
Fixed toFixed(double x);

bool isNegative(const Fixed& a);
bool isZero(const Fixed& a);
Fixed negated(const Fixed& a);
Fixed sum(const Fixed& a, const Fixed& b);         // exact
Fixed difference(const Fixed& a, const Fixed& b);  // exact
Fixed product(const Fixed& a, const Fixed& b);     // error < 1 unit
Fixed timesSmall(const Fixed& a, std::uint32_t n); // exact (no overflow)
Fixed dividedBySmall(const Fixed& a, std::uint32_t n);  // error < 1 unit
Fixed shiftedRight(const Fixed& a, int bits);      // error < 1 unit

// 1 / d for 1 <= d < 2^31, error < 4 units (Newton's iteration from a double seed).
Fixed reciprocal(const Fixed& d);

// a to within a few units in the last place of a double, for seeds.
double roughDouble(const Fixed& a);

// a as hi + lo with a relative error below 2^-102.
DoubleDouble toDoubleDouble(const Fixed& a);

struct Rounded {
    double value;
    bool certain;  // every number within the error bound rounds to value
};

// The double nearest to a * 2^scale, ties to even (subnormal results rounded
// on their own grid, overflow to inf), for a > 0 known to within `error` units.
Rounded roundToDouble(const Fixed& a, int scale, std::uint32_t error);


}  // namespace exact
