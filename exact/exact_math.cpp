// cos, exp and atan by Ziv's strategy: a double-double estimate with a proved bound, a 256-bit fixed-point slow path.
#include "exact/exact_math.h"

#include <bit>
#include <cstdint>
#include <limits>
#include <utility>

#include "exact/exact_math_paths.h"
#include "exact/exact_math_tables.h"

// Ziv's strategy: a double-double estimate with a proved error bound; when the
// bound leaves the nearest double in doubt, a 256-bit fixed-point evaluation,
// whose error is below 2^-180 relative. The published worst cases for correct
// rounding of cos, exp and atan in double precision need at most about 2^-120
// (Lefevre and Muller); the sweep against MPFR checks every one of them and
// confirms that the slow path was certain each time.
//
// Below, u = 2^-53 and "unit" = 2^-256. Double-double operations err by at
// most 7u^2 relative (15u^2 for the division), see exact/double_double.h.

namespace exact {

namespace paths {

namespace {

using tables::ATAN_SIXTEENTHS;
using tables::ATAN_SIXTEENTHS_FIXED;
using tables::INVERSE;
using tables::INVERSE_FACTORIAL;
using tables::LN2_FIXED;
using tables::PI_OVER_TWO;
using tables::PI_OVER_TWO_FIXED;

constexpr std::uint64_t SIGN_BIT = std::uint64_t{1} << 63;
constexpr std::uint64_t MANTISSA_MASK = (std::uint64_t{1} << 52) - 1;
constexpr double PI_OVER_FOUR = 0x1.921fb54442d18p-1;  // the double nearest pi/4

double absolute(double x) { return bitCast<double>(bitCast<std::uint64_t>(x) & ~SIGN_BIT); }

// The integer nearest to v, for |v| < 2^51.
double nearestInteger(double v) {
    constexpr double SHIFTER = 0x1.8p52;
    return (v + SHIFTER) - SHIFTER;
}

Fixed magnitude(const Fixed& a) { return isNegative(a) ? negated(a) : a; }

// r^2 for |r.lo| <= u |r.hi|; relative error below 2u^2 (r.lo^2 dropped, one rounding of the cross term).
DoubleDouble square(DoubleDouble r) {
    const DoubleDouble p = twoProduct(r.hi, r.hi);
    return fastTwoSum(p.hi, p.lo + 2 * (r.hi * r.lo));
}

// ---------------------------------------------------------------- cosine

// Payne and Hanek's reduction, for every positive normal ax: with ax = m 2^e,
// m < 2^53 an integer, the bits j of 2/pi (weight 2^-j) with j <= e - 2 add
// multiples of 4 to ax 2/pi, so only a window of 32 WINDOW bits from bit
// j0 = max(1, e - 1) on matters: m times the window, whose lowest bit weighs
// 2^(e - j0 - 32 WINDOW + 1); the units bit is bit `point` = j0 + 32 WINDOW - 1 - e
// >= 32 WINDOW - 2. The bits after the window add less than 2^(53 - point).
template <int WINDOW>
struct TimesTwoOverPi {
    std::array<std::uint32_t, WINDOW + 3> limbs{};  // least significant first, one limb of padding
    int point = 0;

    explicit TimesTwoOverPi(double ax) {
        const std::uint64_t bits = bitCast<std::uint64_t>(ax);
        const int e = static_cast<int>(bits >> 52) - 1075;
        const std::uint64_t m = (bits & MANTISSA_MASK) | (std::uint64_t{1} << 52);
        const int first = e >= 2 ? e - 1 : 1;
        std::array<std::uint32_t, WINDOW> window{};  // least significant first
        const int offset = first - 1;
        for (int i = 0; i < WINDOW; ++i) {
            const int limb = offset / 32 + i;
            const int shift = offset % 32;
            const std::uint32_t high = tables::TWO_OVER_PI_BITS[limb] << shift;
            const std::uint32_t low = shift == 0 ? 0 : tables::TWO_OVER_PI_BITS[limb + 1] >> (32 - shift);
            window[WINDOW - 1 - i] = high | low;
        }
        const std::uint32_t mLimbs[2] = {static_cast<std::uint32_t>(m), static_cast<std::uint32_t>(m >> 32)};
        for (int a = 0; a < 2; ++a) {
            std::uint64_t carry = 0;
            for (int b = 0; b < WINDOW; ++b) {
                const std::uint64_t t = limbs[a + b] + std::uint64_t{mLimbs[a]} * window[b] + carry;
                limbs[a + b] = static_cast<std::uint32_t>(t);
                carry = t >> 32;
            }
            limbs[a + WINDOW] = static_cast<std::uint32_t>(carry);
        }
        point = first + 32 * WINDOW - 1 - e;
    }

    // Bits i .. i + 31 of the product (point - 192 >= 30 keeps i >= 0).
    std::uint32_t bitsFrom(int i) const {
        const auto limb = static_cast<std::size_t>(i / 32);
        const int shift = i % 32;
        if (i < 0 || limb + 1 >= limbs.size()) return 0;
        const std::uint32_t low = limbs[limb] >> shift;
        return shift == 0 ? low : low | (limbs[limb + 1] << (32 - shift));
    }
    std::uint64_t bits64From(int i) const { return bitsFrom(i) | (std::uint64_t{bitsFrom(i + 32)} << 32); }
    unsigned quadrant() const { return bitsFrom(point) & 3u; }
};

// ax = (4n + quadrant + fraction) pi/2 for some integer n, -1/2 <= fraction < 1/2.
struct Reduction {
    unsigned quadrant;
    Fixed fraction;  // below the exact fraction by less than 2 units
};

// 320 bits of 2/pi: the window's end adds less than 2^-265, cutting the
// product 256 bits below the point less than a unit: below 1 + 2^-9 units.
Reduction reducedByHalfPi(double ax) {
    const TimesTwoOverPi<10> product(ax);
    Reduction out{product.quadrant(), Fixed{}};
    for (int k = 1; k < 9; ++k) out.fraction.limbs[k] = product.bitsFrom(product.point - 32 * k);
    if ((out.fraction.limbs[1] >> 31) != 0) {  // fraction >= 1/2: take the next quadrant
        out.fraction.limbs[0] = 0xffffffffu;
        out.quadrant = (out.quadrant + 1) & 3u;
    }
    return out;
}

// The same with 224 bits of 2/pi (the window's end adds below 2^-169), the
// fraction as a pair: its leading 106 bits, within 2^-105 of it. Empty when
// |fraction| < 2^-64, which no double below 2^1024 comes near.
std::optional<std::pair<unsigned, DoubleDouble>> reducedQuickly(double ax) {
    const TimesTwoOverPi<7> product(ax);
    unsigned quadrant = product.quadrant();
    std::uint64_t w0 = product.bits64From(product.point - 64);
    std::uint64_t w1 = product.bits64From(product.point - 128);
    std::uint64_t w2 = product.bits64From(product.point - 192);
    const bool negative = (w0 >> 63) != 0;
    if (negative) {  // fraction >= 1/2: its distance below 1, in the next quadrant
        quadrant = (quadrant + 1) & 3u;
        w2 = ~w2 + 1;
        w1 = ~w1 + (w2 == 0 ? 1 : 0);
        w0 = ~w0 + (w1 == 0 && w2 == 0 ? 1 : 0);
    }
    if (w0 == 0) return std::nullopt;
    const int lz = std::countl_zero(w0);
    const std::uint64_t a = lz == 0 ? w0 : (w0 << lz) | (w1 >> (64 - lz));
    const std::uint64_t b = lz == 0 ? w1 : (w1 << lz) | (w2 >> (64 - lz));
    const double hi = static_cast<double>(a >> 11) * powerOfTwo(-53 - lz);
    const double lo = static_cast<double>(((a & 0x7ff) << 42) | (b >> 22)) * powerOfTwo(-106 - lz);
    const DoubleDouble fraction = fastTwoSum(hi, lo);
    return std::pair{quadrant, negative ? negated(fraction) : fraction};
}

// cos r, or sin r when `sine`, for |r| <= 0.786, with a bound on its error.
// r = +-(a + t) with a = j/64 from the table and |t| <= 1/128 + 2^-40:
//   cos(a + t) = cos a + cos a c - sin a t - sin a s,
//   sin(a + t) = sin a + sin a c + cos a t + cos a s,
// where c = cos t - 1 = -(t^2/2)(1 - delta) and s = sin t - t, both cut after
// t^8 (the rest is below 2^-91 and 2^-81 |t|). delta (<= 2^-17.6) and s (<=
// 2^-23.6) are summed in double: delta's error, times t^2/2, stays below 2^-85;
// s errs by at most 6.5u |s| (t.hi and t2.hi for t and t^2, two roundings
// in t^3, the bracket and its coefficient, the last product): below
// 2^-52 |t|^3 with room. t itself is exact (ar.hi - a by Sterbenz). Every
// other step is a product (7u^2), a sum (3u^2 of its terms' magnitudes) or a
// table entry (2^-106), on numbers below 1: for j >= 1 below 2^-84 in all,
// which is below 2^-76 of the result (at least sin(1/128) > 2^-7.0001); for
// j = 0 the value is t + s or 1 + c and those steps err by 2^-97 of it at most.
DoubleDouble cosineOrSineNear(DoubleDouble r, bool sine, double& error) {
    const double sign = r.hi < 0 ? -1.0 : 1.0;
    const DoubleDouble ar{r.hi * sign, r.lo * sign};
    const int j = static_cast<int>(ar.hi * 64 + 0.5);
    const DoubleDouble t = twoSum(ar.hi - j * 0.015625, ar.lo);
    const DoubleDouble t2 = square(t);
    const DoubleDouble halfT2{t2.hi * 0.5, t2.lo * 0.5};
    const double delta =
        t2.hi * (INVERSE[12].hi - t2.hi * (2 * INVERSE_FACTORIAL[6].hi - t2.hi * (2 * INVERSE_FACTORIAL[8].hi)));
    const DoubleDouble c = plus(negated(halfT2), halfT2.hi * delta);
    const double s = -(t.hi * t2.hi) * (INVERSE_FACTORIAL[3].hi - t2.hi * (INVERSE_FACTORIAL[5].hi - t2.hi * INVERSE_FACTORIAL[7].hi));
    // first + first c + second t + second s, with (first, second) = (sin a,
    // cos a) for the sine and (cos a, -sin a) for the cosine. For j = 0 the
    // entries are 0 and 1 and every step but t + s (or 1 + c) is exact.
    const DoubleDouble& sa = tables::SIN_SIXTY_FOURTHS[j];
    const DoubleDouble& ca = tables::COS_SIXTY_FOURTHS[j];
    const DoubleDouble first = sine ? sa : ca;
    const DoubleDouble second = sine ? ca : negated(sa);
    DoubleDouble value = plusLoosely(first, plusLoosely(times(second, t), plus(times(first, c), second.hi * s)));
    if (sine) value = {value.hi * sign, value.lo * sign};
    const double at = absolute(t.hi);
    error = ((at * at) * at) * 0x1p-52 + absolute(value.hi) * 0x1p-76;
    return value;
}

Fixed cosineSeries(const Fixed& r) {
    const Fixed s = product(r, r);
    Fixed term = FIXED_ONE;
    Fixed total = FIXED_ONE;
    for (std::uint32_t k = 1;; ++k) {
        term = dividedBySmall(product(term, s), (2 * k - 1) * (2 * k));
        if (isZero(term)) return total;
        total = k % 2 ? difference(total, term) : sum(total, term);
    }
}

Fixed sineSeries(const Fixed& r) {
    const Fixed s = product(r, r);
    Fixed term = r;
    Fixed total = r;
    for (std::uint32_t k = 1;; ++k) {
        term = dividedBySmall(product(term, s), (2 * k) * (2 * k + 1));
        if (isZero(term)) return total;
        total = k % 2 ? difference(total, term) : sum(total, term);
    }
}

// ---------------------------------------------------------------- arc tangent

// atan u for |u| <= 1/32 + 2^-54, relative error below 2^-71.5:
// atan u = u (1 - w/3 + w^2 Q(w)), w = u^2 <= 2^-9.99, Q cut after w^5 / 15
// (the rest is below w^6/17 < 2^-84). Q is summed in double on w.hi: 2u|Q|; the
// product w.hi w.hi Q adds two roundings and w.hi errs by 3u relative (rounding
// and u.lo), so w.hi^2 by 6u: 12u |w^2 Q| <= 12u 2^-22.3 = 2^-71.7 on a
// bracket >= 0.9996. The double-double steps add below 2^-99.
DoubleDouble arcTangentPolynomial(DoubleDouble u) {
    const DoubleDouble w = square(u);
    double q = -INVERSE[15].hi;
    q = q * w.hi + INVERSE[13].hi;
    q = q * w.hi - INVERSE[11].hi;
    q = q * w.hi + INVERSE[9].hi;
    q = q * w.hi - INVERSE[7].hi;
    q = q * w.hi + INVERSE[5].hi;
    const double high = (w.hi * w.hi) * q;
    const DoubleDouble bracket = plus(plus(negated(times(w, INVERSE[3])), high), 1.0);
    return times(u, bracket);
}

Fixed arcTangentSeries(const Fixed& u) {
    const Fixed w = product(u, u);
    Fixed power = u;
    Fixed total = u;
    for (std::uint32_t k = 1;; ++k) {
        power = product(power, w);
        const Fixed term = dividedBySmall(power, 2 * k + 1);
        if (isZero(term)) return total;
        total = k % 2 ? difference(total, term) : sum(total, term);
    }
}

// 1 / ax for ax > 1, error < 5 units: 1 / m for the mantissa m in [1, 2), shifted.
Fixed reciprocalOf(double ax) {
    const std::uint64_t bits = bitCast<std::uint64_t>(ax);
    const int e = static_cast<int>(bits >> 52) - 1023;
    const double m = bitCast<double>((bits & MANTISSA_MASK) | (std::uint64_t{1023} << 52));
    return shiftedRight(reciprocal(toFixed(m)), e);
}

// ---------------------------------------------------------------- rounding

// Nearest double to v when every number within `error` of v rounds to it.
// r + d = v exactly, |d| <= ulp(r)/2; the result is r unless [v - error,
// v + error] reaches a midpoint next to r: half an ulp of r away from r, or a
// quarter on the side of zero when |r| is a power of two. The two margins are
// rounded, but rounding is monotonic: a margin that rounds above `error` (a
// double) was above it.
std::optional<double> nearestIfSafe(DoubleDouble v, double error) {
    const DoubleDouble r = fastTwoSum(v.hi, v.lo);
    const std::uint64_t bits = bitCast<std::uint64_t>(r.hi) & ~SIGN_BIT;
    const double halfUlp = bitCast<double>(((bits >> 52) - 53) << 52);  // for |r| in [2^E, 2^(E+1)): 2^(E-53)
    const double towardZeroGap = (bits & MANTISSA_MASK) == 0 ? halfUlp * 0.5 : halfUlp;
    const double away = r.hi < 0 ? -r.lo : r.lo;  // d, positive away from zero
    if (halfUlp - away > error && towardZeroGap + away > error) return r.hi;
    return std::nullopt;
}

// The same for v 2^scale < 2^-1022, on the grid of subnormals (multiples of
// 2^-1074): v 2^(scale + 1074) = n + d with n an integer and 0 <= d < 1 (the
// scaling is exact, so is hi - n; d + lo is rounded, monotonic as above, and
// the 2^-60 absorbs it); safe when d is farther than the error from 1/2.
std::optional<double> nearestSubnormalIfSafe(DoubleDouble v, double error, int scale) {
    const int shift = scale + 1074;
    const double hi = timesPowerOfTwo(v.hi, shift);
    const double lo = timesPowerOfTwo(v.lo, shift);
    const double scaledError = timesPowerOfTwo(error, shift) + 0x1p-60;
    double n = static_cast<double>(static_cast<std::int64_t>(hi));
    double d = (hi - n) + lo;
    if (d < 0) {
        n -= 1;
        d += 1;
    } else if (d >= 1) {
        n += 1;
        d -= 1;
    }
    const double fromMidpoint = d - 0.5;
    if (absolute(fromMidpoint) <= scaledError) return std::nullopt;
    return timesPowerOfTwo(fromMidpoint > 0 ? n + 1 : n, -1074);
}

Estimate cosineEstimateInline(double x) {
    const double ax = absolute(x);
    DoubleDouble r{ax, 0};
    unsigned quadrant = 0;
    double reductionError = 0;
    if (ax > PI_OVER_FOUR && ax < 0x1p20) {
        // Cody and Waite: k < 2^20 and the parts have 33 bits, so k * part is
        // exact; ax - k part1 is exact (Sterbenz: k part1 / 2 <= ax <= 2 k part1),
        // and so is the twoSum with k part2. k part3 <= 2^-48 is exact, k part4
        // (<= 2^-83) rounds by 2^-136, their sum by 2^-101, its difference with
        // head.lo (<= 2^-53) by 2^-100; pi/2 - (part1 + .. + part4) < 2^-156,
        // times k: in all below 2^-98.9.
        const double k = nearestInteger(ax * tables::TWO_OVER_PI);
        quadrant = static_cast<unsigned>(static_cast<std::int64_t>(k)) & 3u;
        const double t = ax - k * tables::PI_OVER_TWO_PART1;
        const DoubleDouble head = twoSum(t, -(k * tables::PI_OVER_TWO_PART2));
        r = twoSum(head.hi, head.lo - (k * tables::PI_OVER_TWO_PART3 + k * tables::PI_OVER_TWO_PART4));
        reductionError = 0x1p-98;
    } else if (ax >= 0x1p20) {
        // The fraction errs by 2^-169 and 2^-105 of itself; times pi/2 (7u^2,
        // and 2^-107 for the pair): below 2^-168 + 2^-102 |r|. The rare fraction
        // below 2^-64 takes the 256-bit reduction: 2^-254 + 2^-100 |r|.
        if (const auto quick = reducedQuickly(ax)) {
            quadrant = quick->first;
            r = times(quick->second, PI_OVER_TWO);
            reductionError = 0x1p-168;
        } else {
            const Reduction reduction = reducedByHalfPi(ax);
            quadrant = reduction.quadrant;
            r = times(toDoubleDouble(reduction.fraction), PI_OVER_TWO);
            reductionError = 0x1p-254;
        }
    }
    // An error e in r moves cos r and sin r by at most |e|; its relative part
    // (2^-100 |r|) is below 2^-99.8 of |cos r| and |sin r| for |r| <= 0.786,
    // inside the 2^-76 |value| of the bound.
    double error = 0;
    const DoubleDouble near = cosineOrSineNear(r, quadrant % 2 == 1, error);
    const double sign = quadrant == 1 || quadrant == 2 ? -1.0 : 1.0;
    const DoubleDouble value{near.hi * sign, near.lo * sign};
    return {value, error + reductionError};
}

Estimate exponentialEstimateInline(double x) {
    // e^x = 2^scale 2^(j/256) e^r with k = 256 scale + j nearest to 256 x / ln 2
    // and r = x - k ln2/256, |r| <= 2^-9.5. |k| < 2^19 and the parts of ln2/256
    // have 34 bits: k part1 and k part2 are exact, x - k part1 too (Sterbenz);
    // k part3 (<= 2^-58) rounds by at most 2^-111, the parts miss ln2/256 by
    // 2^-130 (times k: 2^-111), and its sum into r.lo adds 2^-112.
    const double k = nearestInteger(x * tables::TWO_HUNDRED_FIFTY_SIX_OVER_LN2);
    const double t = x - k * tables::LN2_OVER_256_PART1;
    const DoubleDouble r0 = twoSum(t, -(k * tables::LN2_OVER_256_PART2));
    const DoubleDouble r{r0.hi, r0.lo - k * tables::LN2_OVER_256_PART3};
    const auto n = static_cast<std::int64_t>(k);
    const auto j = static_cast<int>(n & 255);
    const auto scale = static_cast<int>((n - j) / 256);

    // e^r = 1 + r + r.hi r.lo + p, p = r.hi^2 (1/2 + r.hi/6 + .. + r.hi^5/720)
    // <= 2^-20.06, cut before r^8/8! (< 2^-91); r.lo^2 / 2 < 2^-119 is left out.
    // p in double: r.hi^2, the bracket (with its coefficients) and the product
    // round by 3.5u of p, 2^-71.3. The sum 1 + r.hi is exact; r.hi r.lo
    // (<= 2^-69.2) and the two sums of small terms round by u of 2^-20 each:
    // 2^-72. The last product adds 7u^2, the table entry 2^-106. Below 2^-70.6
    // relative in all; the bound says 2^-69.
    const double p = (r.hi * r.hi) *
                     (0.5 + r.hi * (INVERSE_FACTORIAL[3].hi +
                                    r.hi * (INVERSE_FACTORIAL[4].hi +
                                            r.hi * (INVERSE_FACTORIAL[5].hi + r.hi * INVERSE_FACTORIAL[6].hi))));
    const DoubleDouble one = fastTwoSum(1.0, r.hi);
    const DoubleDouble er = fastTwoSum(one.hi, one.lo + (r.lo + (r.hi * r.lo + p)));
    const DoubleDouble value = times(tables::EXP2_256THS[j], er);
    return {value, value.hi * 0x1p-69, scale};
}

Estimate arcTangentEstimateInline(double x) {
    // atan x = atan c + atan u with c = j/16 nearest to t = min(|x|, 1/|x|) and
    // u = (t - c) / (1 + t c), |u| <= 1/32 + 2^-54; for |x| > 1, pi/2 minus that.
    // 1/|x| as a pair: 1 - th |x| is exact, so t errs by below 2^-104 t, which
    // moves atan t by less and the result by less than 2^-104.
    const double ax = absolute(x);
    DoubleDouble t{ax, 0};
    if (ax > 1) {
        const double th = 1 / ax;
        const DoubleDouble p = twoProduct(th, ax);
        t = fastTwoSum(th, ((1 - p.hi) - p.lo) / ax);
    }
    const int j = static_cast<int>(t.hi * 16 + 0.5);
    DoubleDouble u = t;
    if (j != 0) {
        const double c = j * 0.0625;
        u = divided(plus(t, -c), plus(times(t, c), 1.0));
    }
    // The polynomial's 2^-71.5 and u's 2^-100 relative fall on |atan u|, which
    // is at most 1.01 times the result (for j >= 1 the result is at least
    // atan(1/32)); the table (2^-106), pi/2 and the last sums (3.01u^2 each) add
    // below 2^-101. Below 2^-71.4 relative; the bound says 2^-70.
    DoubleDouble value = arcTangentPolynomial(u);
    if (j != 0) value = plus(ATAN_SIXTEENTHS[j], value);
    if (ax > 1) value = plus(PI_OVER_TWO, negated(value));
    if (x < 0) value = negated(value);
    return {value, absolute(value.hi) * 0x1p-70};
}

// The public functions and the tests share these: inlined, the estimate
// stays in registers.
std::optional<double> decidedInline(const Estimate& estimate) {
    const double hi = estimate.value.hi;
    if (estimate.scale >= -1021 || (estimate.scale == -1022 && absolute(hi) >= 1)) {
        const std::optional<double> nearest = nearestIfSafe(estimate.value, estimate.error);
        if (!nearest) return std::nullopt;
        return timesPowerOfTwo(*nearest, estimate.scale);
    }
    return nearestSubnormalIfSafe(estimate.value, estimate.error, estimate.scale);
}

}  // namespace

std::optional<double> decided(const Estimate& estimate) { return decidedInline(estimate); }
Estimate arcTangentEstimate(double x) { return arcTangentEstimateInline(x); }
Estimate exponentialEstimate(double x) { return exponentialEstimateInline(x); }
Estimate cosineEstimate(double x) { return cosineEstimateInline(x); }

// The slow paths: the same reductions in 256-bit fixed point.
//
// cos: r = fraction * pi/2 errs by 2 units times pi/2 plus 1 for pi/2 and 1 for
// the product: below 6 units. Each series term errs by under 3 units (product,
// division, the previous term's error shrunk by s / 2k(2k+1)), about 30 terms:
// below 100 units; r's error moves the value by at most 6. The bound: 256 units,
// below 2^-247 absolute against values of at least 2^-62 for any double.
Rounded cosineSlow(double x) {
    const double ax = absolute(x);
    Fixed r{};
    unsigned quadrant = 0;
    if (ax <= PI_OVER_FOUR) {
        r = toFixed(ax);
    } else {
        const Reduction reduction = reducedByHalfPi(ax);
        quadrant = reduction.quadrant;
        r = product(reduction.fraction, PI_OVER_TWO_FIXED);
    }
    const Fixed value = quadrant % 2 ? sineSeries(r) : cosineSeries(r);
    const bool negative = (quadrant == 1 || quadrant == 2) != isNegative(value);
    Rounded out = roundToDouble(magnitude(value), 0, 256);
    if (negative) out.value = -out.value;
    return out;
}

// exp: k ln2 errs by |k| <= 1077 units, which moves e^r (<= 1.42) by 1530;
// about 60 terms of under 3 units each: below 2048 units; the bound says 4096,
// below 2^-244 relative to e^r >= 0.7.
Rounded exponentialSlow(double x) {
    const auto k = static_cast<std::int64_t>(nearestInteger(x * tables::TWO_HUNDRED_FIFTY_SIX_OVER_LN2 * 0x1p-8));
    const Fixed kLn2 = timesSmall(LN2_FIXED, static_cast<std::uint32_t>(k < 0 ? -k : k));
    const Fixed r = k < 0 ? sum(toFixed(x), kLn2) : difference(toFixed(x), kLn2);
    Fixed term = FIXED_ONE;
    Fixed total = FIXED_ONE;
    for (std::uint32_t i = 1;; ++i) {
        term = dividedBySmall(product(term, r), i);
        if (isZero(term)) break;
        total = sum(total, term);
    }
    return roundToDouble(total, static_cast<int>(k), 4096);
}

// atan: u errs by at most 5 units (reciprocal and products; t c and 1 - c x
// are exact), atan u by as much; about 26 terms of under 2 units; the table
// and pi/2 one unit each: below 64 units, the bound says 128. Results are at
// least 2^-31: below 2^-218 relative.
Rounded arcTangentSlow(double x) {
    const double ax = absolute(x);
    const Fixed t = ax <= 32 ? toFixed(ax) : Fixed{};
    int j = 0;
    Fixed u{};
    if (ax <= 1) {
        j = static_cast<int>(ax * 16 + 0.5);
        const Fixed c = toFixed(j * 0.0625);
        const Fixed ct = shiftedRight(timesSmall(t, static_cast<std::uint32_t>(j)), 4);
        u = j == 0 ? t : product(difference(t, c), reciprocal(sum(FIXED_ONE, ct)));
    } else {
        j = static_cast<int>(16 / ax + 0.5);
        if (j == 0) {
            u = reciprocalOf(ax);
        } else {
            const Fixed c = toFixed(j * 0.0625);
            const Fixed cx = shiftedRight(timesSmall(t, static_cast<std::uint32_t>(j)), 4);
            u = product(difference(FIXED_ONE, cx), reciprocal(sum(t, c)));
        }
    }
    Fixed value = sum(ATAN_SIXTEENTHS_FIXED[j], arcTangentSeries(u));
    if (ax > 1) value = difference(PI_OVER_TWO_FIXED, value);
    Rounded out = roundToDouble(value, 0, 128);
    if (x < 0) out.value = -out.value;
    return out;
}

}  // namespace paths

namespace {

constexpr double INFINITE = std::numeric_limits<double>::infinity();

}  // namespace

using namespace paths;

double cosine(double x) {
    const double ax = bitCast<double>(bitCast<std::uint64_t>(x) & ~(std::uint64_t{1} << 63));
    if (!(ax < INFINITE)) return x - x;  // NaN stays NaN, cos(+-inf) is NaN
    // 1 - x^2/2 > 1 - 2^-55, nearer to 1 than the midpoint 1 - 2^-54 below it.
    if (ax < 0x1p-27) return 1;
    const Estimate estimate = cosineEstimateInline(ax);
    if (const std::optional<double> value = decidedInline(estimate)) return *value;
    return cosineSlow(ax).value;
}

double exponential(double x) {
    if (x != x) return x + x;
    if (x > 710) return INFINITE;  // e^710 > 2^1024
    if (x < -746) return 0;        // e^-746 < 2^-1076, below half the smallest subnormal
    // e^x lies strictly between the midpoints 1 - 2^-54 and 1 + 2^-53 around 1.
    if (x > -0x1p-54 && x < 0x1p-54) return 1;
    const Estimate estimate = exponentialEstimateInline(x);
    if (const std::optional<double> value = decidedInline(estimate)) return *value;
    return exponentialSlow(x).value;
}

double arcTangent(double x) {
    if (x != x) return x + x;
    const double ax = bitCast<double>(bitCast<std::uint64_t>(x) & ~(std::uint64_t{1} << 63));
    // x - x^3/3 lies within x^2/3 |x| < ulp(x)/4 of x (also for subnormals and +-0).
    if (ax < 0x1p-30) return x;
    // pi/2 - 1/x with 1/x <= 2^-60 is within 0.28 ulp of the double nearest pi/2.
    if (ax >= 0x1p60) return x < 0 ? -tables::PI_OVER_TWO.hi : tables::PI_OVER_TWO.hi;
    const Estimate estimate = arcTangentEstimateInline(x);
    if (const std::optional<double> value = decidedInline(estimate)) return *value;
    return arcTangentSlow(x).value;
}

double powerOfTen(int k) {
    if (k < -22 || k > 22) return std::numeric_limits<double>::quiet_NaN();
    // 10^i = 2^i 5^i with 5^22 < 2^53: every product is exact.
    double p = 1;
    for (int i = 0; i < (k < 0 ? -k : k); ++i) p *= 10;
    return k < 0 ? 1 / p : p;  // one correctly rounded division
}

}  // namespace exact
