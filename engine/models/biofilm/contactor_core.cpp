#include "models/biofilm/contactor_core.h"

#include <algorithm>
#include <cmath>

#include "models/biofilm/film_schedule.h"

namespace velda::engine {

DiscGeometry disc_geometry(double f, int Z, double Adisc, int m) {
  DiscGeometry g;
  g.Atot = (Z + Z) * Adisc;
  const double c = 1.0 - (f + f);  // the liquid surface's distance from the shaft, per radius
  const double b = 2.0 * std::max(0.5 * c, 0.0);
  g.Awet = g.Atot * (1.0 - b * b);
  g.theta = 2.0 * std::acos(c);
  g.Asub = g.Atot * (g.theta / kTwoPi - std::sin(g.theta / 2.0) * c / kTwoPi);
  g.Asec = (g.Awet - g.Asub) / (m - 1);
  g.P = 0.5 * g.Atot >= g.Asub ? 100.0 * g.Asub / g.Atot : 100.0 * (g.Atot - g.Asub) / g.Atot;
  return g;
}

ContactorFrame contactor_frame(double inletFlow, double T1, OneBased<const double> P1,
                               OneBased<const double> P2, const ContactorLayout& L,
                               double detachmentScale) {
  ContactorFrame f;
  f.n = static_cast<int>(P1(1));
  f.m = static_cast<int>(P1(8));
  f.NL = static_cast<int>(P1(9));
  f.R = 0.5 * P1(2);
  f.V = P1(5);
  const double Atrough = P1(6);
  f.disc = disc_geometry(P1(4) / 100.0, static_cast<int>(P1(7)), P1(3), f.m);

  f.N = P2(2) / 60.0;
  const double E = std::max(std::sin(f.disc.theta / 2.0) * f.N * f.R, 0.0);
  f.delta = 0.00012 * std::sqrt(E);
  // A speed of 0 or below (or not a number) is a stopped disc: nothing is lifted, and
  // nothing is divided by the carried film's thickness 0.
  f.turning = f.N > 0.0 && f.delta > 0.0;

  const double Tcorr = (T1 + 273.15) / 288.15;
  for (int j = 0; j < L.solutes; ++j) {
    const int p = L.diffusivity[j];
    f.D[j] = Tcorr * P2(p) * P2(p + L.multiplierShift);
  }
  const double DO2 = P2(11) * Tcorr;  // the air side, without the film's factor
  f.beta = P2(L.saturation);
  f.kd1 = P2(L.detachment) * detachmentScale;
  f.kd2 = P2(L.detachment + 1) * detachmentScale;
  const double ks = P2(L.shear), es = P2(L.shear + 1), kt = P2(L.shear + 2), et = P2(L.shear + 3);

  f.q = inletFlow / f.V;
  if (!f.turning) return f;
  const double Qf = 0.5 * f.delta * (f.N * kTwoPi) * f.disc.Awet * 3600.0;
  f.w = Qf / (f.delta * f.disc.Asec);
  f.qf = Qf / f.V;
  f.Kair = 3.41 * DO2 / f.delta;
  f.Ktrough = kt * std::pow(f.N, et) * f.disc.P * Atrough / f.V;
  const double Ft = P2(7);
  for (int j = 0; j < L.solutes; ++j) {
    f.KLC1[j] = 2.0 * Ft * f.D[j] / f.delta;
    // 1.55 over the root of 2 pi; 1e-6 to the power -0.1667; the diffusivity per second.
    f.KLC2[j] = Ft * 1.55 / 2.5066282746270936 * 10.0046062307284 *
                std::pow(f.D[j] / 3600.0, 0.667) * std::sqrt(f.N) * 3600.0;
  }
  const double sh = 0.001 * f.R * std::pow(kTwoPi * f.N, 1.5);
  f.shear = ks * std::pow(sh, es);
  return f;
}

void turn_with_disc(double* DY, int m, int block, int NC, int NL, int firstSolid,
                    const DiscGeometry& g) {
  auto average = [&](int o) {
    double emerged = 0.0;
    for (int j = 0; j < m - 1; ++j) emerged += DY[j * block + o];
    const double mean = (g.Asec * emerged + g.Asub * DY[(m - 1) * block + o]) / g.Awet;
    for (int j = 0; j < m; ++j) DY[j * block + o] = mean;
  };
  for (int l = 0; l < NL; ++l)
    for (int c = firstSolid - 1; c < NC; ++c) average(l * NC + c);
  average(NC * NL);
}

bool schedule_holds(double t, double Tp, double Th) { return past_first_part(t, Tp, Th); }

}  // namespace velda::engine
