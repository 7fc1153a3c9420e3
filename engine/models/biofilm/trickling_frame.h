#pragma once
// What every film-layer trickling filter computes once per call before its stage loop:
// the inlet's temperature and flow, the diffusivities of its solutes, the oxygen
// saturation, the liquid film's transfer coefficients (gas side and film side), the
// detachment coefficients, a stage's dilution rate and the film grid.
//
// Parameters P1: 1 Area, 2 Depth, 3 stages, 4 layers. Operation slice P2: 1 film density,
// 2 total and 3 wetted specific area, 4 media size, 5 voidage, 6 liquid-film thickness,
// 7 transfer factor, then the diffusivities and their multipliers, the saturation factor
// and the two detachment coefficients at the positions of the form's FrameLayout.

#include <array>

#include "common/one_based.h"
#include "models/asm/switching.h"
#include "models/biofilm/film_work.h"

namespace velda::engine {

inline constexpr int kMaxSolutes = 9;

struct FrameLayout {
  int solutes;                               // how many diffusivities
  std::array<int, kMaxSolutes> diffusivity;  // P2 position of each solute's reference value
  int multiplierShift;                       // its multiplier lies this far beyond it
  int oxygen;                                // which solute is oxygen (1-based)
  int saturation;                            // P2 position of the saturation factor
  int detachment;                            // P2 position of k_d1; k_d2 follows
  // A negative wetted area asks for one that follows the hydraulic loading.
  bool wettedFromLoading = false;
};

struct TricklingFrame {
  int NS = 0, NL = 0;
  double T = 0.0, Q = 0.0;
  double DENS = 0.0, hL = 0.0;
  std::array<double, kMaxSolutes> D{}, KLC{};
  double aw = 0.0, Cs = 0.0, KLO = 0.0, kd1 = 0.0, kd2 = 0.0, DIL = 0.0;
};

// Stage and layer counts of a slice that the start check has accepted.
inline int stage_count(OneBased<const double> P1) { return static_cast<int>(P1(3)); }
inline int layer_count(OneBased<const double> P1) { return static_cast<int>(P1(4)); }

TricklingFrame trickling_frame(const double* inlet, OneBased<const double> P1,
                               OneBased<const double> P2, const FrameLayout& layout);

// Oxygen saturation, g/m3, at T degrees Celsius.
inline double oxygen_saturation(double T) { return computed_oxygen_saturation(T); }

// Detachment velocity (m/h) of a film LF (m) thick whose expansion integrates to growth.
inline double detachment_velocity(double LF, double growth, double kd1, double kd2) {
  const double g = LF * LF * growth;
  return (LF * LF * kd2 + kd1 * (g > 0.0 ? g : 0.0)) * 0.5;
}

}  // namespace velda::engine
