// Every figure of the boundary against a reference computed with 256-bit MPFR
// from the same x, epsR and muR, over every conductivity of the sliders.
#include <gtest/gtest.h>
#include <mpfr.h>

#include <cmath>

#include "model/boundary.h"
#include "model/quantities.h"
#include "model/settings.h"

namespace {

// The precision every Big is given, far beyond a double's 53 bits.
constexpr mpfr_prec_t BITS = 256;

// A value of MPFR's with its own storage.
class Big {
public:
    // Each Big sets up its own mpfr_t at BITS and clears it on destruction; copying goes through
    // mpfr_set, so two Bigs never share storage.
    Big() { mpfr_init2(v, BITS); }
    explicit Big(double value) : Big() { mpfr_set_d(v, value, MPFR_RNDN); }
    Big(const Big& other) : Big() { mpfr_set(v, other.v, MPFR_RNDN); }
    Big& operator=(const Big& other) {
        mpfr_set(v, other.v, MPFR_RNDN);
        return *this;
    }
    ~Big() { mpfr_clear(v); }
    // Rounds to the nearest double.
    double rounded() const { return mpfr_get_d(v, MPFR_RNDN); }
    mpfr_t v;
};

// Each operator writes into a fresh Big, rounded to nearest at 256 bits.
Big operator+(const Big& a, const Big& b) { Big r; mpfr_add(r.v, a.v, b.v, MPFR_RNDN); return r; }
Big operator-(const Big& a, const Big& b) { Big r; mpfr_sub(r.v, a.v, b.v, MPFR_RNDN); return r; }
Big operator*(const Big& a, const Big& b) { Big r; mpfr_mul(r.v, a.v, b.v, MPFR_RNDN); return r; }
Big operator/(const Big& a, const Big& b) { Big r; mpfr_div(r.v, a.v, b.v, MPFR_RNDN); return r; }
Big root(const Big& a) { Big r; mpfr_sqrt(r.v, a.v, MPFR_RNDN); return r; }
Big angle(const Big& y, const Big& x) { Big r; mpfr_atan2(r.v, y.v, x.v, MPFR_RNDN); return r; }
// Radians to degrees with MPFR's own pi at full precision.
Big degreesOf(const Big& radians) {
    Big pi;
    mpfr_const_pi(pi.v, MPFR_RNDN);
    return radians * Big(180) / pi;
}

struct Complex {
    Big re, im;
};
// Division by multiplying with b's conjugate and dividing by |b|^2.
Complex operator/(const Complex& a, const Complex& b) {
    const Big d = b.re * b.re + b.im * b.im;
    return {(a.re * b.re + a.im * b.im) / d, (a.im * b.re - a.re * b.im) / d};
}
Big modulus(const Complex& a) { return root(a.re * a.re + a.im * a.im); }

struct Reference {
    double gamma, gammaDegrees, tau, tauDegrees, ratio, reflected, transmitted;
};

// The textbook's way, where 256 bits leave nothing to cancellation:
// zeta = sqrt(muR / epsR) / sqrt(1 - jx), Gamma = (zeta - 1) / (zeta + 1),
// tau = 1 + Gamma, R = |Gamma|^2, T = 1 - R, SWR = (1 + |Gamma|) / (1 - |Gamma|).
Reference referenceOf(double x, double epsR, double muR) {
    // r = sqrt(1 + x^2), a = sqrt((r + 1) / 2) and b = x / (2a) give a^2 - b^2 = 1 and 2ab = x, so
    // a - jb is sqrt(1 - jx).
    const Big one(1), two(2);
    const Big big(x);
    const Big r = root(one + big * big);
    const Big a = root((r + one) / two);
    const Big b = big / (two * a);
    const Big s = root(Big(muR) / Big(epsR));
    // 1 / (a - jb) = (a + jb) / (a^2 + b^2)
    const Big norm = a * a + b * b;
    // zeta = s (a + jb) / (a^2 + b^2), i.e. s / (a - jb).
    const Complex zeta{s * a / norm, s * b / norm};
    const Complex gamma = Complex{zeta.re - one, zeta.im} / Complex{zeta.re + one, zeta.im};
    const Complex tau{one + gamma.re, gamma.im};
    const Big g = modulus(gamma);
    const Big reflected = g * g;
    // The fields are returned in the order Reference declares them.
    return {g.rounded(),
            degreesOf(angle(gamma.im, gamma.re)).rounded(),
            modulus(tau).rounded(),
            degreesOf(angle(tau.im, tau.re)).rounded(),
            ((one + g) / (one - g)).rounded(),
            reflected.rounded(),
            (one - reflected).rounded()};
}

// Agreement to one part in 10^12 of the reference; a zero reference has no relative scale, so it
// demands exactly zero.
void expectWithin(double actual, double reference, const char* what) {
    if (reference == 0) {
        EXPECT_EQ(actual, 0) << what;
        return;
    }
    EXPECT_LE(std::fabs(actual - reference), std::fabs(reference) * 1e-12)
        << what << ": " << actual << " against " << reference;
}

TEST(BoundaryReference, EveryFigureWithinOnePartInATrillion) {
    int cases = 0;
    // Every conductivity exponent 0 to 32 against five mantissas, four permittivities, five
    // permeabilities and three frequencies.
    for (int exponent = 0; exponent <= 32; ++exponent)
        for (int mantissa : {0, 1, 3, 37, 100})
            for (int eps : {1, 2, 4, 10})
                for (int mu : {0, 4, 5, 6, 10})
                    for (int frequency : {1, 30, 100}) {
                        model::Settings s = model::startingSettings();
                        s.Slider1 = exponent, s.Slider3 = mantissa, s.Slider9 = eps, s.Slider10 = mu,
                        s.Slider2 = frequency;
                        const model::WaveInputs in = model::scale(s);
                        const model::WaveQuantities q = model::computeQuantities(in);
                        const model::Boundary b = model::boundaryOf(in, q);
                        // The reference is fed the model's own x, so it checks the boundary's
                        // figures given x, not the loss tangent itself.
                        const Reference ref = referenceOf(q.lossTangent, in.epsR, in.muR);
                        SCOPED_TRACE(testing::Message() << "sigma " << in.conductivity << " epsR " << in.epsR
                                                        << " muR " << in.muR << " f " << in.frequency);
                        expectWithin(b.reflectionMagnitude, ref.gamma, "|Gamma|");
                        // Where Gamma is zero its angle carries no meaning and is not compared.
                        if (ref.gamma != 0) expectWithin(model::degrees(b.reflectionAngle), ref.gammaDegrees, "arg Gamma");
                        expectWithin(b.transmissionMagnitude, ref.tau, "|tau|");
                        expectWithin(model::degrees(b.transmissionAngle), ref.tauDegrees, "arg tau");
                        expectWithin(b.standingWaveRatio, ref.ratio, "SWR");
                        expectWithin(b.reflectedPower, ref.reflected, "R");
                        expectWithin(b.transmittedPower, ref.transmitted, "T");
                        ++cases;
                    }
    // 33 x 5 x 4 x 5 x 3 = 9900, confirming no combination was skipped.
    EXPECT_EQ(cases, 33 * 5 * 4 * 5 * 3);
}

// The two settings the window starts from and ends at, spelled out.
TEST(BoundaryReference, StartingSettingAndLargestConductivity) {
    // The unary + turns each captureless lambda into a function pointer, so both share one type in
    // the braced list.
    for (const auto change : {+[](model::Settings&) {}, +[](model::Settings& s) { s.Slider1 = 32, s.Slider3 = 100; }}) {
        model::Settings s = model::startingSettings();
        change(s);
        const model::WaveInputs in = model::scale(s);
        const model::WaveQuantities q = model::computeQuantities(in);
        const model::Boundary b = model::boundaryOf(in, q);
        const Reference ref = referenceOf(q.lossTangent, in.epsR, in.muR);
        expectWithin(b.transmittedPower, ref.transmitted, "T");
        expectWithin(b.standingWaveRatio, ref.ratio, "SWR");
        expectWithin(model::degrees(b.reflectionAngle), ref.gammaDegrees, "arg Gamma");
    }
}

}  // namespace
