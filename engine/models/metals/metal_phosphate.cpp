#include "models/metals/metal_phosphate.h"

#include <algorithm>
#include <cmath>

namespace velda::engine {
namespace metal_phosphate {
namespace {

// Log constants of the metal's species as c0 + c1 v, v the temperature factor.
struct Linear {
  double c0, c1;
  double at(double v) const { return c0 + c1 * v; }
};

struct Species {
  Linear free;             // log Me = 3 lH - free
  Linear hydroxo[4];       // log Me(OH)n = log Me - n lH - hydroxo[n-1]
  Linear phosphate;        // log H2PO4 = -r log Me - (3r - 1) log OH - phosphate
  double hydrogenComplex;  // log MeHPO4 = log Me + log HPO4 + this
  bool dihydrogenComplex;  // iron also forms MeH2PO4: log Me + log H2PO4 + 21.8
};

const Species& species_of(Metal m) {
  static const Species aluminium{{-9.1, 16.0},
                                 {{4.97, 12.0}, {9.3, 22.0}, {15.0, 34.9}, {23.0, 30.0}},
                                 {25.8, 0.0},
                                 12.1,
                                 false};
  static const Species iron{{0.5, 19.8},
                            {{2.2, 10.4}, {5.7, 17.0}, {12.0, 26.5}, {21.6, 34.8}},
                            {67.2, -26.4},
                            9.0,
                            true};
  return m == Metal::iron ? iron : aluminium;
}

double ten_to(double x) { return std::pow(10.0, x); }

}  // namespace

MetalConstants constants_of(Metal m) {
  return m == Metal::iron ? MetalConstants{1.6, 55.84} : MetalConstants{0.8, 26.98};
}

Precipitated equilibrium(Metal m, double pH, double P, double M, double T) {
  const Species& sp = species_of(m);
  const MetalConstants mc = constants_of(m);
  const double TK = T + 273.15;
  const double pKw = 4470.99 / TK - 6.0875 + 0.01706 * TK;
  const double v = (1.0 / TK - 0.0033540164346805303) / 0.004576061;
  const double pK1 = 2.1 + 1.9 * v, pK2 = 7.2 - 0.8 * v, pK3 = 12.2 - 3.5 * v;
  const double lH = -pH, lOH = pH - pKw;

  const double lMe = 3.0 * lH - sp.free.at(v);
  double dissolvedMetal = ten_to(lMe);
  for (int n = 1; n <= 4; ++n) dissolvedMetal += ten_to(lMe - n * lH - sp.hydroxo[n - 1].at(v));
  const double lH2PO4 = -mc.r * lMe - (3.0 * mc.r - 1.0) * lOH - sp.phosphate.at(v);
  const double lH3PO4 = lH2PO4 + lH + pK1;
  const double lHPO4 = lH2PO4 - lH - pK2;
  const double lPO4 = lHPO4 - lH - pK3;
  double complexes = ten_to(lMe + lHPO4 + sp.hydrogenComplex) +
                     (sp.dihydrogenComplex ? ten_to(lMe + lH2PO4 + 21.8) : 0.0);
  const double dissolvedP =
      ten_to(lH3PO4) + ten_to(lH2PO4) + ten_to(lHPO4) + ten_to(lPO4) + complexes;

  const double Ptot = P / 30970.0, Mtot = M / (mc.atomic * 1000.0);
  // Short of the phosphate precipitate's saturation the water holds all the phosphate
  // there is, its species in the proportions that the pH and the free metal set: the
  // complexes hold their share of that phosphate, not the saturated water's (at 15 degC
  // and pH 7 that would have bound 13.5 g/m3 of iron to 7.5 g P/m3 of complexes in water
  // of 5 g P/m3).
  if (dissolvedP > Ptot) complexes *= std::max(Ptot, 0.0) / dissolvedP;
  Precipitated out;
  out.X = std::clamp(Ptot - dissolvedP, 0.0, std::max(Ptot, 0.0));
  const double metal = std::clamp(Mtot - dissolvedMetal - complexes, 0.0, std::max(Mtot, 0.0));
  if (metal <= 0.0) {
    out.X = 0.0;
  } else if (mc.r * out.X < metal) {
    out.Y = metal - mc.r * out.X;  // the metal beyond the phosphate forms hydroxide
  } else {
    out.X = metal / mc.r;  // the metal limits the phosphate precipitated
  }
  return out;
}

InRecord in_record(double phosphatePrecipitated, double metalPrecipitated, double metalDissolved) {
  InRecord r;
  const double P = std::max(0.0, phosphatePrecipitated);
  const double precipitated = std::max(0.0, metalPrecipitated),
               dissolved = std::max(0.0, metalDissolved);
  const double held = kRecordMetalPerP * P;
  if (held <= precipitated) {
    r.phosphorus = P;
    r.hydroxide = precipitated - held;
    r.soluble = dissolved;
  } else if (held <= precipitated + dissolved) {
    r.phosphorus = P;
    r.soluble = dissolved - (held - precipitated);
  } else {
    r.phosphorus = (precipitated + dissolved) / kRecordMetalPerP;
  }
  r.metalPhosphate = kRecordPrecipitatePerP * r.phosphorus;
  return r;
}

double record_solids(Metal m, double metalPhosphate, double hydroxide) {
  const MetalConstants mc = constants_of(m);
  const double P = metalPhosphate / kRecordPrecipitatePerP / 30.97;  // mol/m3
  const double metal = hydroxide + kRecordMetalPerP / kRecordPrecipitatePerP * metalPhosphate;
  return mc.formula() * P + (mc.atomic + 33.0) * (metal / mc.atomic - mc.r * P);
}

Precipitates between_measures(double hydroxide, double metalPhosphate, Measure from, Measure to) {
  // A measure without a precipitate to weigh re-expresses nothing.
  if ((from.metalPerP == to.metalPerP && from.perP == to.perP) || !(from.perP > 0.0) ||
      !(to.perP > 0.0))
    return {hydroxide, metalPhosphate, 0.0};
  const double P = metalPhosphate / from.perP;
  const double left = hydroxide + (from.metalPerP - to.metalPerP) * P;
  if (left >= 0.0)
    return {left, metalPhosphate * (to.perP / from.perP), 0.0,
            ((to.perP - to.metalPerP) - (from.perP - from.metalPerP)) * P};
  const double metal = std::max(0.0, hydroxide + from.metalPerP * P);
  const double held = to.metalPerP > 0.0 ? std::min(P, metal / to.metalPerP) : P;
  // The hydroxide is all bound; the phosphorus not held leaves the solids dissolved.
  return {0.0, to.perP * held, P - held, to.perP * held - (hydroxide + metalPhosphate)};
}

void reweigh(double& hydroxide, double& metalPhosphate, double& phosphate, double& solids,
             Measure from, Measure to) {
  const Precipitates p = between_measures(hydroxide, metalPhosphate, from, to);
  hydroxide = p.hydroxide;
  metalPhosphate = p.metalPhosphate;
  phosphate += p.phosphate;
  solids += p.solids;
}

}  // namespace metal_phosphate

namespace {

void removal(metal_phosphate::Metal m, double pH, double P, double metal, double T, double& Pprec,
             double& MeHyd, double& M) {
  const auto mc = metal_phosphate::constants_of(m);
  const auto x = metal_phosphate::equilibrium(m, pH, P, metal, T);
  M = ((mc.atomic + 33.0) * x.Y + mc.formula() * x.X) * 1000.0;
  Pprec = x.X * 30.97 * 1000.0;
  MeHyd = x.Y * mc.atomic * 1000.0;
}

}  // namespace

void FEPREMOVAL(const double& pH, const double& P, const double& Fe, const double& T, double& Pprec,
                double& MeHyd, double& M) {
  removal(metal_phosphate::Metal::iron, std::clamp(pH, 0.0, 14.0), P, Fe, T, Pprec, MeHyd, M);
}

void ALPREMOVAL(const double& pH, const double& P, const double& Al, const double& T, double& Pprec,
                double& MeHyd, double& M) {
  removal(metal_phosphate::Metal::aluminium, pH, P, Al, T, Pprec, MeHyd, M);
}

void METPEQ(const double& pH, const double& PT, const double& MT, const double& T, int coagulant,
            double& Pprec, double& solids, double& solubleMetal) {
  const auto m = coagulant == 8 || coagulant == 10 ? metal_phosphate::Metal::aluminium
                                                   : metal_phosphate::Metal::iron;
  const auto mc = metal_phosphate::constants_of(m);
  double hydroxide = 0.0;
  removal(m, pH, PT, MT, T, Pprec, hydroxide, solids);
  // What the hydroxide and the phosphate precipitate hold is no longer dissolved.
  solubleMetal = MT - hydroxide - mc.r * mc.atomic * Pprec / 30.97;
}

}  // namespace velda::engine
