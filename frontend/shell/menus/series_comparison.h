#pragma once
// Whether a modelled series differs significantly from a measured one: a
// two-sample t-test on the two means, its probability taken from the F
// distribution with 1 and 2n - 2 degrees of freedom.

#include <cstdint>
#include <span>
#include <string>

namespace velda::frontend {

// The cumulative probability of the F distribution with nu1 and nu2 degrees of
// freedom at x, in 0 to 1; -1 when a degree of freedom is not positive. nu1 is
// capped at 300 and nu2 at 5000; an x of 0 or below gives 0.
double FProbability(std::int32_t nu1, std::int32_t nu2, double x);

// "  t = " with t rounded to 3 decimals, then "  Significantly different" or
// "  Measured & modelled are similar". Empty for two values or fewer, and for
// series of different lengths (values are paired by time). Series without any
// spread are similar when their means agree and significantly different
// otherwise; t is then left out.
std::string CompareSeries(std::span<const float> measured, std::span<const float> modelled);

// The text of t as the verdict shows it: rounded to 3 decimals, without
// trailing zeros, with a point whatever the locale.
std::string FormatRoundedT(double t);

}  // namespace velda::frontend
