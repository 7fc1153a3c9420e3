#pragma once
// What every deep-shaft kinetics shares: the per-stage transfer coefficient and pressure
// averaged from the airlift's node profiles over each stage's nodes, and the march of the
// injected gas through the aerated stages, which gives each stage its oxygen transfer
// and passes on the gas that leaves it.
//
// The gas entering the first aerated stage is the supplied gas at every call. At the
// riser-air stage m the riser gas mixes with the gas that stage m - 1 passed on. While no
// inert gas flows a stage gets no transfer and the gas is not updated. So the oxygen the
// gas gives up is the oxygen the liquid takes: the gas balance closes.

#include "models/deepshaft/shaft_layout.h"

namespace velda::engine::deepshaft {

// The unit's per-stage and profile blocks in its output slice X.
struct ShaftOutputs {
  OneBased<double> KLAS, respiration, FV, FL, YG, PRS, IMAP, KLAD, KLAR, PD, PR;
  static ShaftOutputs of(double* X, const ShaftLayout& L);
};

// The cross-section of stage i (m2).
double stage_area(int i, const ShaftLayout& L, const AirliftGeometry& g);

// KLAS (1/h, 0 above the downcomer injection) and PRS (Pa) of every stage.
void stage_profiles(const ShaftLayout& L, const ShaftOutputs& o);

class GasMarch {
public:
  // Inert flows in mol/s, the supplied O2:inert ratio, the riser-air stage (0: none), H
  // the oxygen solubility (mol/m3/Pa) and Pw the vapour pressure (Pa) at the temperature.
  GasMarch(const ShaftLayout& L, const ShaftOutputs& o, double downcomerInert, double riserInert,
           double ratio, int riserStage, double H, double Pw);

  // Aerated stage i (in order) with dissolved oxygen SO (g/m3) and cross-section A: the
  // oxygen transferred into the liquid, KLAS (Cs - SO) in g/m3/h, and the gas passed on.
  double stage(int i, double SO, double A);

  double inert_flow() const { return G_; }  // mol/h in force
  double off_gas() const { return offGas_; }

private:
  const ShaftLayout& L_;
  const ShaftOutputs& o_;
  double D_, R_, ratio_, H_, Pw_;
  int m_;
  double G_;
  double offGas_ = 0.0;
};

}  // namespace velda::engine::deepshaft
