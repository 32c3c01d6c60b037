#pragma once

// Double-double arithmetic: a value hi + lo held in two doubles, |lo| <= ulp(hi) / 2,
// about 106 bits. Every operation uses only IEEE-754 double +, -, * and / in
// round-to-nearest, never a fused multiply-add, so it gives the same bits on
// every IEEE-754 machine. The error bounds quoted (u = 2^-53) are those proved
// by Joldes, Muller and Popescu, "Tight and rigorous error bounds for basic
// building blocks of double-word arithmetic", ACM TOMS 44(2), 2017.

#include <bit>
#include <cfloat>
#include <cstdint>

// Only arithmetic done in double itself (no x87 extended registers) rounds as assumed.
static_assert(FLT_EVAL_METHOD == 0, "double arithmetic must round to double");

namespace exact {

// std::bit_cast, which the WebAssembly build's standard library (libc++ 13)
// lacks; both compilers have the builtin behind it.
template <typename To, typename From>
constexpr To bitCast(const From& from) {
    static_assert(sizeof(To) == sizeof(From));
    return __builtin_bit_cast(To, from);
}

struct DoubleDouble {
    double hi;
    double lo;
};

// s + e == a + b exactly (Knuth).
constexpr DoubleDouble twoSum(double a, double b) {
    const double s = a + b;
    const double bb = s - a;
    const double e = (a - (s - bb)) + (b - bb);
    return {s, e};
}

// s + e == a + b exactly when |a| >= |b| or a == 0 (Dekker).
constexpr DoubleDouble fastTwoSum(double a, double b) {
    const double s = a + b;
    const double e = b - (s - a);
    return {s, e};
}

// p + e == a * b exactly, for |a|, |b| < 2^995 and no underflow (Dekker, Veltkamp's split).
constexpr DoubleDouble twoProduct(double a, double b) {
    constexpr double SPLITTER = 134217729.0;  // 2^27 + 1
    const double ca = SPLITTER * a;
    const double ah = ca - (ca - a);
    const double al = a - ah;
    const double cb = SPLITTER * b;
    const double bh = cb - (cb - b);
    const double bl = b - bh;
    const double p = a * b;
    const double e = ((ah * bh - p) + ah * bl + al * bh) + al * bl;
    return {p, e};
}

// x + y, relative error <= 2u^2 (DWPlusFP).
constexpr DoubleDouble plus(DoubleDouble x, double y) {
    const DoubleDouble s = twoSum(x.hi, y);
    return fastTwoSum(s.hi, x.lo + s.lo);
}

// x + y, relative error <= 3u^2 / (1 - 4u) < 3.01u^2 (AccurateDWPlusDW).
constexpr DoubleDouble plus(DoubleDouble x, DoubleDouble y) {
    const DoubleDouble s = twoSum(x.hi, y.hi);
    const DoubleDouble t = twoSum(x.lo, y.lo);
    const DoubleDouble v = fastTwoSum(s.hi, s.lo + t.hi);
    return fastTwoSum(v.hi, t.lo + v.lo);
}

// x + y with an absolute error below 3u^2 (|x| + |y|): the high parts are
// summed exactly, the low parts with two roundings. Cheaper than plus, and as
// good when the terms do not cancel.
constexpr DoubleDouble plusLoosely(DoubleDouble x, DoubleDouble y) {
    const DoubleDouble s = twoSum(x.hi, y.hi);
    return fastTwoSum(s.hi, s.lo + (x.lo + y.lo));
}

constexpr DoubleDouble negated(DoubleDouble x) { return {-x.hi, -x.lo}; }

// x * y, relative error <= 2u^2 (DWTimesFP1).
constexpr DoubleDouble times(DoubleDouble x, double y) {
    const DoubleDouble c = twoProduct(x.hi, y);
    const double cl2 = x.lo * y;
    const DoubleDouble t = fastTwoSum(c.hi, cl2);
    return fastTwoSum(t.hi, t.lo + c.lo);
}

// x * y, relative error <= 7u^2 (DWTimesDW1).
constexpr DoubleDouble times(DoubleDouble x, DoubleDouble y) {
    const DoubleDouble c = twoProduct(x.hi, y.hi);
    const double cross = x.hi * y.lo + x.lo * y.hi;
    return fastTwoSum(c.hi, c.lo + cross);
}

// x / y, relative error <= 15u^2 + 56u^3 (DWDivDW2).
constexpr DoubleDouble divided(DoubleDouble x, DoubleDouble y) {
    const double th = x.hi / y.hi;
    const DoubleDouble r = times(y, th);
    const double pih = x.hi - r.hi;
    const double dl = x.lo - r.lo;
    const double d = pih + dl;
    const double tl = d / y.hi;
    return fastTwoSum(th, tl);
}

// 2^e for -1022 <= e <= 1023.
constexpr double powerOfTwo(int e) { return bitCast<double>(static_cast<std::uint64_t>(e + 1023) << 52); }

// v * 2^e, exact whenever the result is a normal or subnormal double that holds
// every bit of v; inf when it overflows.
constexpr double timesPowerOfTwo(double v, int e) {
    if (e > 1023) {
        v *= powerOfTwo(e - 1023);
        e = 1023;
    }
    if (e < -1022) {
        v *= powerOfTwo(-1022);
        e += 1022;
        if (e < -1022) return v * 0.0;  // far below the smallest subnormal
    }
    return v * powerOfTwo(e);
}

}  // namespace exact
