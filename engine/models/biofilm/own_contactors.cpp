#include "models/biofilm/own_contactors.h"

#include <algorithm>
#include <cmath>

#include "models/asm/switching.h"
#include "models/biofilm/contactor_core.h"
#include "models/biofilm/own_film.h"
#include "models/biofilm/own_trickling_filters.h"
#include "models/biofilm/trickling_frame.h"

namespace velda::engine {
namespace {

constexpr int NC = kOwnFilmComponents;

void contactor_rates(const ContactorVariant& v, double t, const double* S, ProcessRecord pr,
                     const double* P1v, const double* P2v, const double* Y, double* DY, double R1,
                     double R2) {
  const auto P1 = one_based(P1v), P2 = one_based(P2v);
  const double* inlet = S + kStreamLength * (pr.inlet(1) - 1);
  const ContactorFrame f =
      contactor_frame(inlet[kFlow - 1], Y[0], P1, P2, kOwnContactorLayout, v.detachmentScale);
  const bool scheduled = v.form == ContactorForm::Scheduled,
             second = v.form == ContactorForm::Second;
  const int kinetics = scheduled ? 12 : 10;
  const double* PK = P1.at(kinetics);
  const double ah = P1(kinetics), kh = P1(kinetics + 1), eh = P1(kinetics + 2);
  const bool held = scheduled && schedule_holds(t, P1(10), P1(11));
  const double rho = P2(1), KLa = v.aeration > 0 ? P2(v.aeration) : 0.0;
  const int n = f.n, m = f.m, NL = f.NL, block = own_contactor_block(NL);

  double Cin[kOwnContactorLiquid];
  own_filter_inlet(inlet, R1, R2, Cin);
  const double bodPerVS = own_feed_bod_per_vs(inlet, R1, R2);
  DY[0] = f.q * (inlet[kTemperature - 1] - Y[0]);
  for (int s = 1; s < n; ++s) DY[s] = f.q * (Y[s - 1] - Y[s]);

  // What each sector's kinetics gives before its film moves.
  struct Sector {
    FilmRates r;
    FilmGrid grid{kMinFilmLayers};
    double B[kOwnSolutes] = {}, CSTAR[kOwnSolutes] = {};
    double LF = 0.0, UDET = 0.0;
  };
  SectorScratch<Sector> sectors(m);
  SectorScratch<double> growthRate(m);
  for (int s = 0; s < n; ++s) {
    const double Ts = Y[s], Cs = f.beta * computed_oxygen_saturation(Ts);
    const double* Ystage = Y + n + s * m * block;
    double* DYstage = DY + n + s * m * block;
    auto liquid = [&](int sector) { return Ystage + sector * block + NC * NL + 1; };
    auto transfer = [&](int j) {
      // A held film exchanges nothing with the liquid, on either side, and goes on
      // reacting on what its pore water holds.
      return held ? kNoTransfer.data() : j == m - 1 ? f.KLC2.data() : f.KLC1.data();
    };
    for (int j = 0; j < m; ++j) {
      const double* Yb = Ystage + j * block;
      Sector& e = sectors[j];
      e.grid = FilmGrid(NL);
      e.LF = Yb[NC * NL] * 1e-6;
      if (second)
        ZEMKINEG(PK, Yb, Ts, R1, rho, NC, NL, e.r, transfer(j), f.D.data(), e.LF, e.B, e.CSTAR);
      else ZEMKIN(PK, Yb, Ts, R1, rho, NC, NL, e.r);
      const double growth = e.grid.integrate_growth(e.r.MU, e.LF);
      e.UDET = detachment_velocity(e.LF, growth, f.kd1, f.kd2);
      if (j == m - 1) e.UDET += f.shear * e.LF;
      growthRate[j] = e.grid.U[NL - 1] - e.UDET;
    }
    // The film turns with the disc, its thickness at the sectors' mean rate: every
    // sector's film, the pore water in it too, grows at that rate.
    const double DLF = disc_mean(&growthRate[0], m, f.disc);
    // What the emerged films of a stopped disc shed falls into the trough.
    double fallen[kOwnContactorLiquid] = {};
    for (int j = 0; j < m; ++j) {
      const bool submerged = j == m - 1;
      const double* Yb = Ystage + j * block;
      double* DYb = DYstage + j * block;
      const Sector& e = sectors[j];
      const double* KLC = transfer(j);
      DYb[NC * NL] = growthRate[j] * 1e6;
      if (second) ZEMFILMEG(Yb, DYb, NC, NL, e.LF, DLF, e.UDET, e.r, e.grid, e.B, e.CSTAR, KLC);
      else ZEMFILM(Yb, DYb, NC, NL, e.LF, DLF, e.UDET, e.r, e.grid, KLC, f.D.data());
      const double UDET = e.UDET;
      const double* B = e.B;
      const double* CSTAR = e.CSTAR;
      const FilmGrid& grid = e.grid;

      const double* C = liquid(j);
      double* dC = DYb + NC * NL + 1;
      if (submerged) {
        const double* feed = s == 0 ? Cin : Y + n + (s * m - 1) * block + NC * NL + 1;
        const double* carried = liquid(m - 2);
        for (int i = 0; i < kOwnContactorLiquid; ++i)
          dC[i] = f.q * (feed[i] - C[i]) + f.qf * (carried[i] - C[i]) + fallen[i];
      } else {
        const double* from = liquid(j == 0 ? m - 1 : j - 1);
        for (int i = 0; i < kOwnContactorLiquid; ++i) dC[i] = f.w * (from[i] - C[i]);
      }
      // Per film area into the sector's liquid: over the trough's volume or the carried
      // film's thickness, so that film and liquid exchange one amount.
      const double h = f.per_area(submerged);
      const double* outer = Yb + (NL - 1) * NC;
      for (int i = 0; i < kOwnSolutes; ++i)
        dC[i] -= h * (second ? BOUND(i + 1, Yb, B, CSTAR, KLC, grid.U[NL - 1])
                             : KLC[i] * (C[i] - outer[i]));
      dC[3] += (submerged ? f.Ktrough + KLa : f.Kair * h) * (Cs - C[3]);
      const double H = ah * C[9];
      const double hydrolysis = H > 0.0 ? kh * std::pow(H, eh) * h : 0.0;
      dC[9] -= hydrolysis;
      dC[0] += hydrolysis * bodPerVS;
      double shed[kOwnContactorLiquid] = {};
      const double sum = outer[5] + outer[6] + outer[7] + outer[8];
      for (int c = 6; c <= 9; ++c) shed[c - 1] = UDET * rho * outer[c - 1];
      shed[10] = UDET * rho * std::max(1.0 - sum, 0.0);
      const double toLiquid = submerged || f.turning ? h : 0.0;
      for (int i = 5; i <= 10; ++i) {
        dC[i] += shed[i] * toLiquid;
        if (!submerged && !f.turning) fallen[i] += shed[i] * f.disc.Asec / f.V;
      }
    }
    turn_with_disc(DYstage, m, block, NC, NL, 6, f.disc);
  }
}

}  // namespace

// The rotating contactor takes its detachment coefficients per million, the submerged
// one by the million, as their calibrations were made.
VELDA_CONTACTOR_ENTRIES(contactor_rates, RBCZEM, SBCZEM, 1e-6, 26)

}  // namespace velda::engine
