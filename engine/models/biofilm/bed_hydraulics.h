#pragma once
// The operating figures of a fluidised bed: the head loss across the bed and the height
// and porosity of the expanded bed. Lengths in m, velocities in m/s unless stated.

namespace velda::engine {

// A film that fills the pores leaves this much porosity: a large, finite head loss.
inline constexpr double kLeastBedPorosity = 1e-4;

// The exponent of the head-loss law at particle Reynolds number Re.
double head_loss_exponent(double Re);

// Head loss (m) of a bed of Depth (m) of particles dp (m) with settled porosity eps0 and
// a film LF (m) thick over a (m2/m3), at superficial velocity v (m/s).
double bed_head_loss(double v, double dp, double Depth, double eps0, double a, double LF);

struct BedExpansion {
  double height, porosity;
};
// Expansion of a bed packed PackedDepth deep in a column Depth deep of Diameter, carrier
// density rhoP (kg/m3), at T degrees Celsius.
BedExpansion bed_expansion(double v, double dp, double rhoP, double eps0, double PackedDepth,
                           double Depth, double Diameter, double T);

}  // namespace velda::engine
