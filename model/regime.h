// How the medium behaves at the wave's frequency, judged by its loss tangent.
#pragma once

namespace model {

enum class Regime { GoodDielectric, LossyMedium, GoodConductor };

// The course texts' thresholds on x = sigma / (omega epsilon): conduction
// current under a hundredth of the displacement current, or over a hundred
// times it. Both thresholds themselves belong to the lossy medium.
inline constexpr double GOOD_DIELECTRIC_BELOW = 0.01;
inline constexpr double GOOD_CONDUCTOR_ABOVE = 100;

// Significant digits of x and of n_eff wherever the analysis writes them.
inline constexpr int LOSS_TANGENT_DIGITS = 4;
inline constexpr int INDEX_DIGITS = 4;

constexpr Regime regimeOf(double lossTangent) {
    if (lossTangent < GOOD_DIELECTRIC_BELOW) return Regime::GoodDielectric;
    if (lossTangent > GOOD_CONDUCTOR_ABOVE) return Regime::GoodConductor;
    return Regime::LossyMedium;
}

static_assert(regimeOf(0) == Regime::GoodDielectric && regimeOf(0.01) == Regime::LossyMedium
              && regimeOf(100) == Regime::LossyMedium && regimeOf(100.5) == Regime::GoodConductor);

}  // namespace model
