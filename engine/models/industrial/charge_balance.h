#pragma once
// The pH of a stream after hydrogen or hydroxide ions have been added to it: the ions
// already in the water and the added ones react to the ion product of water.

namespace velda::engine::industrial {

inline constexpr double kWaterIonProduct = 1e-14;

// The pH of water holding h mol/l of hydrogen and w mol/l of hydroxide ions before
// they react.
double charge_balance_pH(double h, double w);

// Hydrogen and hydroxide ions (mol/l) of water at pH p.
double hydrogen_ions(double p);
double hydroxide_ions(double p);

}  // namespace velda::engine::industrial
