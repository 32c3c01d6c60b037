// A field's complex amplitude at one place, and the instant that turns it into the field.
#pragma once

namespace model {

// The field at one place is Re(phasor e^{j omega t}).
struct Phasor {
    double re, im;
};

// cos(omega t) and sin(omega t) at one instant.
struct Instant {
    double cosine, sine;
};

// The instant omega t = 2 pi f t with the wave view's five-decimal pi (f in
// 10^8 Hz, t in 10^-8 s), shifted by `phase` radians.
Instant instantOf(double frequency, double elapsed, double phase = 0);

// Re(phasor e^{j omega t}) = re cos(omega t) - im sin(omega t).
double fieldAt(const Phasor& phasor, const Instant& instant);

double modulus(const Phasor& phasor);

// sin u, as the cosine a quarter turn earlier.
double sine(double u);

}  // namespace model
