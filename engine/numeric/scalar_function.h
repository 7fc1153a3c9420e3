#pragma once
// What the interval solvers share: the function they are handed and the machine
// precision they measure their tolerances against.

#include <functional>

namespace velda::engine {

// A real function of one real variable. It receives its abscissa by reference, as the
// engine's routines pass everything; the solvers hand it a copy, so a function that
// writes to its argument cannot move their iterates.
using ScalarFunction = std::function<double(double&)>;

// The spacing of doubles at 1, found by halving: 2^-52.
double MachineEpsilon();

// Brent's loops end by their tolerances for every sensible input; this bound ends
// them when a tolerance cannot be reached (zero, negative or not a number) and they
// would otherwise run for ever. They then return the best value found so far.
inline constexpr long kMaxFunctionValues = 1'000'000;

}  // namespace velda::engine
