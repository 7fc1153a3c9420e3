#include "models/biofilm/asm1_contactors.h"

#include <algorithm>
#include <cmath>

#include "models/asm/switching.h"
#include "models/biofilm/asm1_film.h"
#include "models/biofilm/asm1_trickling_filters.h"
#include "models/biofilm/contactor_core.h"
#include "models/biofilm/trickling_frame.h"

namespace velda::engine {
namespace {

constexpr int NC = kAsm1FilmComponents;
constexpr int kIXB = 24;  // kinetic position of the biomass nitrogen content

void contactor_rates(const ContactorVariant& v, double t, const double* S, ProcessRecord pr,
                     const double* P1v, const double* P2v, const double* Y, double* DY, double R1,
                     double R2) {
  const auto P1 = one_based(P1v), P2 = one_based(P2v);
  const double* inlet = S + kStreamLength * (pr.inlet(1) - 1);
  const ContactorFrame f =
      contactor_frame(inlet[kFlow - 1], Y[0], P1, P2, kAsm1ContactorLayout, v.detachmentScale);
  const bool scheduled = v.form == ContactorForm::Scheduled,
             second = v.form == ContactorForm::Second;
  const int kinetics = scheduled ? 12 : 10;
  const double* PK = P1.at(kinetics);
  const bool held = scheduled && schedule_holds(t, P1(10), P1(11));
  const double rho = P2(1), kAtt = P2(23), KLa = v.aeration > 0 ? P2(v.aeration) : 0.0;
  const int n = f.n, m = f.m, NL = f.NL, block = asm1_contactor_block(NL);

  double Cin[kAsm1ContactorLiquid];
  asm1_filter_inlet(inlet, P1(kinetics + kIXB - 1), R2, Cin);
  DY[0] = f.q * (inlet[kTemperature - 1] - Y[0]);
  for (int s = 1; s < n; ++s) DY[s] = f.q * (Y[s - 1] - Y[s]);

  // What each sector's kinetics gives before its film moves.
  struct Sector {
    Asm1FilmRates r;
    FilmGrid grid{kMinFilmLayers};
    double B[kAsm1Solutes] = {}, CSTAR[kAsm1Solutes] = {};
    double LF = 0.0, UDET = 0.0, UATT = 0.0;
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
      const bool submerged = j == m - 1;
      const double* Yb = Ystage + j * block;
      Sector& e = sectors[j];
      e.grid = FilmGrid(NL);
      e.LF = Yb[NC * NL] * 1e-6;
      if (second)
        IA1KINEG1(PK, Yb, Ts, R1, R2, rho, NC, NL, e.r, false, transfer(j), f.D.data(), e.LF, e.B,
                  e.CSTAR);
      else IA1KIN(PK, Yb, Ts, R1, R2, rho, NC, NL, e.r, false);
      const double growth = e.grid.integrate_growth(e.r.MU, e.LF);
      e.UDET = detachment_velocity(e.LF, growth, f.kd1, f.kd2);
      if (submerged) e.UDET += f.shear * e.LF;
      // The emerged films of a stopped disc hold no liquid to take solids from.
      e.UATT = 0.0;
      if (submerged || f.turning) {
        const double* C = liquid(j);
        double XT = 0.0;
        for (int c : {8, 10, 11, 12, 13}) XT += std::max(0.0, CODTOSOLIDS(C[c - 1], c, R1, R2));
        e.UATT = kAtt * XT / rho;
      }
      growthRate[j] = e.UATT + (e.grid.U[NL - 1] - e.UDET);
    }
    // The film turns with the disc, its thickness at the sectors' mean rate: every
    // sector's film, the pore water in it too, grows at that rate, so that what its
    // solutes hold changes by their reactions and what crosses the surface alone.
    const double DLF = disc_mean(&growthRate[0], m, f.disc);
    // What the emerged films of a stopped disc shed falls into the trough.
    double fallen[kAsm1ContactorLiquid] = {};
    for (int j = 0; j < m; ++j) {
      const bool submerged = j == m - 1;
      const double* Yb = Ystage + j * block;
      double* DYb = DYstage + j * block;
      const Sector& e = sectors[j];
      const double* KLC = transfer(j);
      const double* C = liquid(j);
      DYb[NC * NL] = growthRate[j] * 1e6;
      if (second)
        IA1FILMEG1(Yb, DYb, NC, NL, e.LF, DLF, e.UDET, e.UATT, e.r, e.grid, KLC, R1, R2, e.B,
                   e.CSTAR);
      else
        IA1FILM(Yb, DYb, NC, NL, e.LF, DLF, e.UDET, e.UATT, e.r, e.grid, KLC, f.D.data(), R1, R2);

      double* dC = DYb + NC * NL + 1;
      if (submerged) {
        const double* feed = s == 0 ? Cin : Y + n + (s * m - 1) * block + NC * NL + 1;
        const double* carried = liquid(m - 2);
        for (int c = 0; c < kAsm1ContactorLiquid; ++c)
          dC[c] = f.q * (feed[c] - C[c]) + f.qf * (carried[c] - C[c]) + fallen[c];
      } else {
        const double* from = liquid(j == 0 ? m - 1 : j - 1);
        for (int c = 0; c < kAsm1ContactorLiquid; ++c) dC[c] = f.w * (from[c] - C[c]);
      }
      // Per film area into the sector's liquid: over the trough's volume or the carried
      // film's thickness, so that film and liquid exchange one amount.
      const double h = f.per_area(submerged);
      const double* outer = Yb + (NL - 1) * NC;
      for (int c = 0; c < kAsm1Solutes; ++c)
        dC[c] -= h * (second ? asm1_surface_flux(c + 1, Yb, e.B, e.CSTAR, KLC, e.grid.U[NL - 1])
                             : KLC[c] * (C[c] - outer[c]));
      dC[2] += (submerged ? f.Ktrough + KLa : f.Kair * h) * (Cs - C[2]);
      // The liquid gains what the film sheds and loses what attaches to it.
      double attached[kAsm1FilmComponents] = {};
      attached_solids(C, e.UATT, R1, R2, attached);
      for (int c = 8; c <= 13; ++c) {
        const double flux = SOLIDSTOCOD(outer[c - 1] * e.UDET - attached[c - 8], c, R1, R2) * rho;
        if (submerged || f.turning) dC[c - 1] += flux * h;
        else fallen[c - 1] += flux * f.disc.Asec / f.V;
      }
    }
    turn_with_disc(DYstage, m, block, NC, NL, 8, f.disc);
  }
}

}  // namespace

VELDA_CONTACTOR_ENTRIES(contactor_rates, RBCIA1, SBCIA1, 1e6, 28)

}  // namespace velda::engine
