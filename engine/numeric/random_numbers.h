#pragma once
// The engine's random numbers: a uniform generator seeded once from the clock, a
// standard normal generator on it, and the normal and log-normal transforms used to
// add measurement noise.

#include <cstdint>

namespace velda::engine {

// Uniform on [0, 1) with single-precision resolution: every value is exactly a float.
// The first call seeds the generator from the clock; the sequence then continues
// across runs for the life of the thread.
double RAN1();

// Standard normal deviate by the polar Box-Muller method. Deviates come in pairs:
// the first call of a pair draws from RAN1, the second returns the spare it kept.
double GASDEV();

// mean + sd * GASDEV(); a deviate is drawn even when sd is 0.
double NORMAL(const double& mean, const double& sd);

// exp(NORMAL(mean, sd)) with the exponent held within [-30, 30].
double LOGNORMAL(const double& mean, const double& sd);

// Restarts both generators from a fixed seed and drops a waiting spare deviate, so
// that a sequence can be repeated. The engine never calls it: in a run the first
// RAN1 call seeds from the clock.
void ReseedRandomNumbers(std::uint32_t seed);

}  // namespace velda::engine
