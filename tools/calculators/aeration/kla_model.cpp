/*
 * Computes KLa from an air flow by iterating gas holdup, bubble diameter and rise velocity until
 * they agree, and inverts that calculation by a numerical search. FindAirFlow() calls ComputeKLa()
 * for each trial flow and takes KLa to rise with the flow. AlphaFactor() works on the state either
 * of them returns. No state is kept between calls.
 */
#include "aeration/kla_model.h"

#include <cmath>

namespace velda::calculators {
namespace {

constexpr float kSurfaceTension = 0.071f;  // N/m
constexpr float kDensity = 998.0f;         // kg/m3
constexpr float kViscosity = 0.001f;       // Pa s
constexpr float kDiffusivity = 2.56e-9f;   // m2/s
constexpr float kGravity = 9.81f;          // m/s2
constexpr float kAtmosphere = 101300.0f;   // Pa
constexpr float kPi = 3.1415926535f;
// Each holdup loop settles within a few tens of passes; these only stop a loop
// that input far outside any real tank would keep going.
constexpr int kMaxHoldupPasses = 1000;
// Bracket moves and bisections of the air-flow search together: each bisection
// halves the bracket, so 0.1 % is met within about 12 of them once it is found.
constexpr int kMaxSearchSteps = 400;

}  // namespace

KlaState ComputeKLa(float airFlow, float volume, float depth)
{
    KlaState s;
    // The negated test also sends NaN to the all-zero state.
    if (!(airFlow > 0))
        return s;
    // Air flow over the tank's floor area, volume / depth: 0.0298 m3/s in 100 m3 at 3 m depth
    // gives about 0.0009 m/s.
    const float u = depth * airFlow / volume;
    s.superficialVelocity = u;
    // Isothermal expansion from the pressure at the tank floor, counting 10 m of water as one
    // atmosphere: a depth of 3 m gives a pressure ratio of 1.3.
    s.expansionPower = (1 + depth / 10) * airFlow * kAtmosphere * std::log(1 + depth / 10);
    const float powerPerVolume = s.expansionPower / volume;
    // For a positive u this first guess lies between 0 and 0.5, which keeps 1 - eps away from 0 in
    // the first pass.
    float eps = u / (2 * u + 0.3f);
    float d = 0;
    float v = 0;
    for (int outer = 0; outer < kMaxHoldupPasses; ++outer) {
        const float eps0 = eps;
        d = 4.15f * std::pow(kSurfaceTension, 0.6f) * std::sqrt(eps) * std::pow(powerPerVolume, -0.4f) *
                std::pow(kDensity, -0.2f) +
            0.0009f;
        v = std::sqrt(0.142f / (kDensity * d) + 4.905f * d);
        const float k = 2 * (1 - 0.628f * std::sqrt(kViscosity / (kDensity * d * v))) + 1;
        // Solves for the holdup with d and v held fixed; the outer loop then recomputes both from
        // the new holdup.
        for (int inner = 0; inner < kMaxHoldupPasses; ++inner) {
            const float eps1 = eps;
            eps = k * u * (1 - std::pow(eps, 5.0f / 3.0f)) / (3 * v * (1 - eps));
            // Stops at a relative change of 0.1 %, and also on NaN, for which the comparison is
            // false.
            if (!(std::fabs(eps1 - eps) > 0.001f * eps))
                break;
        }
        if (!(std::fabs(eps0 - eps) > 0.001f * eps))
            break;
    }
    s.holdup = eps;
    s.bubbleDiameter = d;
    s.riseVelocity = v;
    s.kla = (6 * eps / d) * std::sqrt(kDiffusivity / kPi * std::sqrt(u * kGravity * kDensity / kViscosity)) * 7200;
    return s;
}

AirFlowSearch FindAirFlow(float targetKla, float volume, float depth)
{
    AirFlowSearch result;
    float low = volume / 60;
    float high = 2 * volume / 60;
    for (int step = 0; step < kMaxSearchSteps; ++step) {
        const KlaState atLow = ComputeKLa(low, volume, depth);
        const KlaState atHigh = ComputeKLa(high, volume, depth);
        result.airFlow = high;
        result.state = atHigh;
        if (!std::isfinite(atLow.kla) || !std::isfinite(atHigh.kla))
            return AirFlowSearch{};
        // Outside the bracket, the next one shares an end with the old: from 2 to 4 it moves to 1
        // to 2 or to 4 to 8.
        if (targetKla < atLow.kla) {
            high = low;
            low = low / 2;
        } else if (targetKla > atHigh.kla) {
            low = high;
            high = 2 * high;
        } else {
            const float mid = (low + high) / 2;
            const KlaState atMid = ComputeKLa(mid, volume, depth);
            result.airFlow = mid;
            result.state = atMid;
            if (atMid.kla > targetKla)
                high = mid;
            else
                low = mid;
        }
        if (!std::isfinite(low) || !std::isfinite(high) || !(high > 0))
            return AirFlowSearch{};
        // Half the bracket's width against its midpoint: 2.000 to 2.003 passes, as 0.003 is below
        // 0.001 * 4.003.
        if (std::fabs(low - high) <= 0.001f * (low + high)) {
            result.found = true;
            return result;
        }
    }
    return AirFlowSearch{};
}

float AlphaFactor(const KlaState& state, float surfactant, float depth)
{
    if (!(state.bubbleDiameter > 0) || !(state.holdup > 0) || !(state.superficialVelocity > 0))
        return 0;
    const float area = 6 * state.holdup / state.bubbleDiameter;
    const float x = surfactant / area * state.holdup * depth / state.superficialVelocity;
    // The coefficients add up to 1, so no surfactant gives an alpha of 1; x = 1 gives about 0.60,
    // and a large x tends to 0.111.
    return 0.362f * std::exp(-6.54f * x) + 0.111f + 0.527f * std::exp(-0.0726f * x);
}

}  // namespace velda::calculators
