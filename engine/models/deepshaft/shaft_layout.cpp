#include "models/deepshaft/shaft_layout.h"

#include <cmath>

#include "numeric/water_properties.h"

namespace velda::engine::deepshaft {

ShaftLayout ShaftLayout::of(const double* P1p, int C) {
  const auto P1 = one_based(P1p);
  ShaftLayout L;
  L.M = static_cast<int>(std::trunc(P1(1)));
  L.c.c1 = static_cast<int>(std::trunc(P1(2)));
  L.c.c5 = static_cast<int>(std::trunc(P1(3)));
  L.c.c2 = static_cast<int>(std::trunc(P1(4)));
  L.c.c3 = static_cast<int>(std::trunc(P1(5)));
  L.c.c4 = static_cast<int>(std::trunc(P1(6)));
  L.h = P1(13);
  L.N = stage_count(L.c, L.h);
  L.ND = downcomer_stages(L.c, L.h);
  L.C = C;
  return L;
}

int shaft_stage_count(const double* P1p) {
  const auto P1 = one_based(P1p);
  for (int k = 2; k <= 6; ++k)
    if (!(P1(k) >= 0.0 && P1(k) < kMaxStages + 1.0)) return 0;
  if (!std::isfinite(P1(13))) return 0;
  return ShaftLayout::of(P1p, 0).N;
}

ShaftConditions ShaftConditions::of(const double* P1p, const double* Up, double T, int M) {
  const auto P1 = one_based(P1p);
  const auto U = one_based(Up);
  ShaftConditions s;
  AirliftGeometry& g = s.geometry;
  g.degasserCSA1 = P1(7);
  g.degasserCSA2 = P1(8);
  g.csaDowncomer = P1(9);
  g.csaBase = P1(10);
  g.csaRiser = P1(11);
  g.shaftDepth = P1(12);
  g.degasserDepth = P1(13);
  g.degasserDiameter1 = P1(14);
  g.degasserDiameter2 = P1(15);
  g.downcomerDiameter = P1(16);
  g.baseDiameter = P1(17);
  g.riserDiameter = P1(18);
  g.downcomerDepth = U(1);
  g.riserDepth = U(2);

  AirliftSupply& a = s.supply;
  const double x = U(6);
  a.bubbleDiameter = U(3);
  // Nm3/h into mol/s: 22.414 m3 per kmol, 3.6 from kmol/h; only the gas that is not oxygen.
  a.downcomerInertGas = (1.0 - x) * U(4) / 22.414 / 3.6;
  a.riserInertGas = (1.0 - x) * U(5) / 22.414 / 3.6;
  a.gasO2Ratio = x >= 1.0 ? 1e99 : x / (1.0 - x);
  a.topPressure = U(7) * 101325.0;
  a.wallRoughness = U(8) * 0.001;
  a.temperature = T;
  a.o2Diffusivity = DIFF_O2(T) / 3600.0;
  a.intervals = M;

  const double H = g.shaftDepth, h = g.degasserDepth;
  s.Vdc = g.csaDowncomer * (H - h);
  s.Vr = g.csaRiser * (H - h);
  s.Vd1 = has_degasser(h) ? g.degasserCSA1 * h : 0.0;
  s.Vd2 = has_degasser(h) ? g.degasserCSA2 * h : 0.0;
  s.shaftVolume = s.Vdc + s.Vr + s.Vd1 + s.Vd2;
  return s;
}

}  // namespace velda::engine::deepshaft
