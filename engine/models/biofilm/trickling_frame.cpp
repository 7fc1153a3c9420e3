/*
 * The inlet temperature fixes the diffusivities, and these feed both transfer coefficients, so
 * they are filled first. The loading q then scales both coefficients and the dilution rate, which
 * all come out 0 without flow. The layout tells where each form keeps its values in P2.
 */
#include "models/biofilm/trickling_frame.h"

#include <algorithm>
#include <cmath>

#include "common/engine_arrays.h"

namespace velda::engine {

TricklingFrame trickling_frame(const double* inlet, OneBased<const double> P1,
                               OneBased<const double> P2, const FrameLayout& layout) {
  TricklingFrame f;
  f.NS = stage_count(P1);
  f.NL = layer_count(P1);
  f.T = inlet[kTemperature - 1];
  f.Q = inlet[kFlow - 1];
  f.DENS = P2(1);
  f.hL = P2(6);
  const double at = P2(2), dm = P2(4), eps = P2(5), fK = P2(7);
  double aw = P2(3);
  // A negative entry is a factor on the loading, held between at / 2 and at: with at = 200, an
  // entry of -100 gives 150 at a loading of 1.5, but 100 at 0.5.
  if (layout.wettedFromLoading && aw < 0.0) {
    aw = std::min(std::abs(aw) * f.Q / P1(1), at);
    if (aw <= 0.5 * at) aw = 0.5 * at;
  }
  f.aw = aw;
  const double fT = (f.T + 273.15) / 288.15;
  for (int i = 0; i < layout.solutes; ++i)
    f.D[i] = fT * P2(layout.diffusivity[i]) * P2(layout.diffusivity[i] + layout.multiplierShift);
  f.Cs = P2(layout.saturation) * oxygen_saturation(f.T);
  f.kd1 = P2(layout.detachment) * 1e6;
  f.kd2 = P2(layout.detachment + 1) * 1e6;
  const double q = f.Q / P1(1);
  // Onda's gas-side coefficient of the liquid film, m/h (18.36 = 0.0051 * 3600).
  const double ScO2 = 1e-6 / (f.D[layout.oxygen - 1] / 3600.0);
  f.KLO = std::pow(dm * at, 0.4) * std::pow(ScO2, -0.5) * std::pow(q / (aw * 0.0036), 0.66) *
          0.02224594055797965 * 18.360000000000003;
  // Dwivedi and Upadhyay's mass-transfer factor on the film side.
  const double Re = dm * (q / 3600.0) / 1e-6;
  // Without flow the negative powers would be infinite, and their product with q not a number.
  const double jD = Re > 0.0 ? 0.765 * std::pow(Re, -0.82) + 0.365 * std::pow(Re, -0.386) : 0.0;
  const double e = static_cast<double>(-0.667f);
  for (int i = 0; i < layout.solutes; ++i) {
    const double Sc = 1e-6 / (f.D[i] / 3600.0);
    f.KLC[i] = q * std::pow(Sc, e) * jD * fK / eps;
  }
  // A stage holds Area (Depth / NS) a_w h_L of liquid and passes the whole flow.
  f.DIL = q / (aw * (P1(2) * f.hL / f.NS));
  return f;
}

}  // namespace velda::engine
