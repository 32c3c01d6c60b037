// 256-bit fixed-point arithmetic for the slow path of the exact functions.
#include "exact/fixed_point.h"

#include <bit>

#include "exact/double_double.h"

namespace exact {

namespace {

constexpr int LIMBS = 9;
constexpr int BITS = 32 * LIMBS;
constexpr std::uint64_t MANTISSA_MASK = (std::uint64_t{1} << 52) - 1;

// Bit i (0 = least significant, weight 2^-256) of the unsigned 288-bit value.
int bitAt(const Fixed& a, int i) {
    if (i < 0 || i >= BITS) return 0;
    return static_cast<int>((a.limbs[LIMBS - 1 - i / 32] >> (i % 32)) & 1u);
}

// The 32 bits i .. i + 31, zero outside the number.
std::uint32_t bitsFrom(const Fixed& a, int i) {
    std::uint32_t out = 0;
    for (int b = 31; b >= 0; --b) out = (out << 1) | static_cast<std::uint32_t>(bitAt(a, i + b));
    return out;
}

int bitLength(const Fixed& a) {
    for (int limb = 0; limb < LIMBS; ++limb)
        if (a.limbs[limb] != 0) return 32 * (LIMBS - limb) - std::countl_zero(a.limbs[limb]);
    return 0;
}

Fixed magnitude(const Fixed& a) { return isNegative(a) ? negated(a) : a; }

}  // namespace

Fixed toFixed(double x) {
    const std::uint64_t bits = bitCast<std::uint64_t>(x);
    const int biased = static_cast<int>((bits >> 52) & 0x7ff);
    Fixed out{};
    if (biased == 0) return out;  // zero and subnormals lie far below one unit
    const std::uint64_t mantissa = (bits & MANTISSA_MASK) | (std::uint64_t{1} << 52);
    // x = mantissa * 2^(biased - 1075): bit b of the mantissa lands on bit b + shift.
    const int shift = biased - 1075 + 256;
    for (int b = 0; b < 53; ++b) {
        const int at = b + shift;
        if (at < 0 || at >= BITS || ((mantissa >> b) & 1u) == 0) continue;
        out.limbs[LIMBS - 1 - at / 32] |= std::uint32_t{1} << (at % 32);
    }
    return x < 0 ? negated(out) : out;
}

bool isNegative(const Fixed& a) { return (a.limbs[0] >> 31) != 0; }

bool isZero(const Fixed& a) {
    for (std::uint32_t limb : a.limbs)
        if (limb != 0) return false;
    return true;
}

Fixed negated(const Fixed& a) {
    Fixed out{};
    std::uint64_t carry = 1;
    for (int i = LIMBS - 1; i >= 0; --i) {
        const std::uint64_t t = static_cast<std::uint64_t>(~a.limbs[i]) + carry;
        out.limbs[i] = static_cast<std::uint32_t>(t);
        carry = t >> 32;
    }
    return out;
}

Fixed sum(const Fixed& a, const Fixed& b) {
    Fixed out{};
    std::uint64_t carry = 0;
    for (int i = LIMBS - 1; i >= 0; --i) {
        const std::uint64_t t = std::uint64_t{a.limbs[i]} + b.limbs[i] + carry;
        out.limbs[i] = static_cast<std::uint32_t>(t);
        carry = t >> 32;
    }
    return out;
}

Fixed difference(const Fixed& a, const Fixed& b) { return sum(a, negated(b)); }

Fixed product(const Fixed& a, const Fixed& b) {
    const Fixed x = magnitude(a);
    const Fixed y = magnitude(b);
    // Little-endian full product: limb t weighs 2^(32 (t - 16)).
    std::array<std::uint32_t, 2 * LIMBS> full{};
    for (int i = 0; i < LIMBS; ++i) {
        std::uint64_t carry = 0;
        const std::uint64_t xi = x.limbs[LIMBS - 1 - i];
        for (int j = 0; j < LIMBS; ++j) {
            const std::uint64_t t = full[i + j] + xi * y.limbs[LIMBS - 1 - j] + carry;
            full[i + j] = static_cast<std::uint32_t>(t);
            carry = t >> 32;
        }
        full[i + LIMBS] = static_cast<std::uint32_t>(carry);
    }
    Fixed out{};
    for (int k = 0; k < LIMBS; ++k) out.limbs[LIMBS - 1 - k] = full[k + LIMBS - 1];
    return isNegative(a) != isNegative(b) ? negated(out) : out;
}

Fixed timesSmall(const Fixed& a, std::uint32_t n) {
    Fixed out{};
    std::uint64_t carry = 0;
    for (int i = LIMBS - 1; i >= 0; --i) {
        const std::uint64_t t = std::uint64_t{a.limbs[i]} * n + carry;
        out.limbs[i] = static_cast<std::uint32_t>(t);
        carry = t >> 32;
    }
    return out;
}

Fixed dividedBySmall(const Fixed& a, std::uint32_t n) {
    const Fixed x = magnitude(a);
    Fixed out{};
    std::uint64_t remainder = 0;
    for (int i = 0; i < LIMBS; ++i) {
        const std::uint64_t current = (remainder << 32) | x.limbs[i];
        out.limbs[i] = static_cast<std::uint32_t>(current / n);
        remainder = current % n;
    }
    return isNegative(a) ? negated(out) : out;
}

Fixed shiftedRight(const Fixed& a, int bits) {
    const Fixed x = magnitude(a);
    Fixed out{};
    for (int limb = 0; limb < LIMBS; ++limb) out.limbs[LIMBS - 1 - limb] = bitsFrom(x, 32 * limb + bits);
    return isNegative(a) ? negated(out) : out;
}

Fixed reciprocal(const Fixed& d) {
    // y' = y + y (1 - d y) squares the relative error: 2^-50 from the seed,
    // then 2^-100, 2^-200, 2^-400. Each step adds under 3 units of rounding
    // (two products and their sum), and the last step's output error is those
    // 3 units plus d y e^2 with e < 2^-200: under 4 units in all.
    Fixed y = toFixed(1 / roughDouble(d));
    for (int step = 0; step < 3; ++step) {
        const Fixed residual = difference(FIXED_ONE, product(d, y));
        y = sum(y, product(y, residual));
    }
    return y;
}

double roughDouble(const Fixed& a) { return toDoubleDouble(a).hi; }

DoubleDouble toDoubleDouble(const Fixed& a) {
    // The first nonzero limb and the four after it, each exact as a double,
    // summed pairwise (2u^2 each): the limbs left out weigh under 2^-128 of
    // the value, so the pair is within 2^-102 of it.
    constexpr std::array<double, LIMBS> WEIGHT{1, 0x1p-32, 0x1p-64, 0x1p-96, 0x1p-128,
                                               0x1p-160, 0x1p-192, 0x1p-224, 0x1p-256};
    const Fixed x = magnitude(a);
    int first = 0;
    while (first < LIMBS && x.limbs[first] == 0) ++first;
    if (first == LIMBS) return {0, 0};
    DoubleDouble value{x.limbs[first] * WEIGHT[first], 0};
    for (int limb = first + 1; limb < LIMBS && limb <= first + 4; ++limb)
        value = plus(value, x.limbs[limb] * WEIGHT[limb]);
    return isNegative(a) ? negated(value) : value;
}

Rounded roundToDouble(const Fixed& a, int scale, std::uint32_t error) {
    // a * 2^scale = N * 2^(scale - 256) for the integer N held in the limbs.
    const int length = bitLength(a);
    const int leading = length - 1 + scale - 256;  // exponent of the leading bit
    // Number of bits of N below the last bit the double keeps: 53 bits for a
    // normal result, fewer on the fixed grid of 2^-1074 for a subnormal one.
    const int dropped = leading >= -1022 ? length - 53 : -1074 - (scale - 256);
    if (dropped <= 0) return {timesPowerOfTwo(roughDouble(a), scale), error == 0};

    // distance = (N mod 2^dropped) - 2^(dropped - 1): from the midpoint.
    Fixed rest{};
    for (int limb = 0; limb < LIMBS; ++limb) {
        std::uint32_t bits = 0;
        for (int b = 31; b >= 0; --b) {
            const int i = 32 * limb + b;
            bits = (bits << 1) | static_cast<std::uint32_t>(i < dropped ? bitAt(a, i) : 0);
        }
        rest.limbs[LIMBS - 1 - limb] = bits;
    }
    if (dropped - 1 >= BITS) return {0.0, true};  // N < 2^(dropped - 1): far below the midpoint
    Fixed half{};
    half.limbs[LIMBS - 1 - (dropped - 1) / 32] = std::uint32_t{1} << ((dropped - 1) % 32);
    const Fixed distance = difference(rest, half);
    const bool above = !isNegative(distance) && !isZero(distance);
    const Fixed away = magnitude(distance);
    bool certain = away.limbs[LIMBS - 1] > error;
    for (int limb = 0; limb < LIMBS - 1; ++limb) certain = certain || away.limbs[limb] != 0;

    std::uint64_t kept = 0;
    for (int i = 63; i >= 0; --i) kept = (kept << 1) | static_cast<std::uint64_t>(bitAt(a, dropped + i));
    if (above) ++kept;
    return {timesPowerOfTwo(static_cast<double>(kept), dropped + scale - 256), certain};
}

}  // namespace exact
