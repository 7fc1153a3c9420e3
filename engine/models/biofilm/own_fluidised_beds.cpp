/*
 * Computes the state derivatives and outputs of a biofilm bed with one mixed liquid, and writes
 * its outlet stream. Three thin entry points choose the form and share one rate routine. It sets
 * the transfer coefficients, runs the film kinetics, then growth and detachment, then the film
 * derivatives, and last the liquid balance, where surface flux, bulk reaction and detached solids
 * meet. The rate and outlet routines rely on the same state order: temperature, film, thickness,
 * liquid.
 */
#include "models/biofilm/own_fluidised_beds.h"

#include <algorithm>
#include <cmath>

#include "common/one_based.h"
#include "models/biofilm/bed_hydraulics.h"
#include "models/biofilm/bulk_outlets.h"
#include "models/biofilm/film_schedule.h"
#include "models/biofilm/own_film.h"
#include "models/biofilm/own_trickling_filters.h"
#include "models/biofilm/trickling_frame.h"
#include "numeric/water_properties.h"

namespace velda::engine {
namespace {

enum class Form { First, Second, Periodic };

void bed_rates(Form form, double t, const double* S, ProcessRecord pr, const double* P1v,
               const double* P2v, const double* Y, double* DY, double* OA, double R1, double R2) {
  const auto P1 = one_based(P1v), P2 = one_based(P2v);
  const double* inlet = S + kStreamLength * (pr.inlet(1) - 1);
  const double Area = P1(1), PackedDepth = P1(2), Depth = P1(3), Diameter = P1(4);
  const int NL = static_cast<int>(P1(6)), NC = kOwnFilmComponents;
  // Periodic keeps two schedule values at 7 and 8, so its 33 kinetic values run from 9 to 41; in
  // the other forms they run from 7 to 39.
  const double* PK = P1.at(form == Form::Periodic ? 9 : 7);
  const double kH1 = PK[0], kH2 = PK[1], nH = PK[2];
  const double DENS = P2(1), a = P2(3), dp = P2(4), eps0 = P2(5), fK = P2(7);
  const double ks = P2(22), ns = P2(23), rhoP = P2(24);
  const double Q = inlet[kFlow - 1], T = Y[0];
  // The liquid volume is the bed less its solids: Depth 3, PackedDepth 2 and eps0 0.4 give 1.8
  // times Area. It is a divisor, so it must not be zero.
  const double V = Area * (Depth + eps0 * PackedDepth - PackedDepth), DIL = Q / V;
  DY[0] = Q * (inlet[kTemperature - 1] - T) / V;
  const double fT = (T + 273.15) / 288.15;
  double D[kOwnSolutes], KLC[kOwnSolutes] = {};
  for (int i = 0; i < kOwnSolutes; ++i) D[i] = fT * P2(8 + i) * P2(13 + i);
  const double kd1 = P2(19) * 1e6, kd2 = P2(20) * 1e6;
  const double u = Q / Area, Re = dp * (u / 3600.0) / 1e-6;
  // Without flow the negative powers of Re would be infinite, and their product with u = 0 not a
  // number; KLC keeps its zeros instead.
  if (Re > 0.0) {
    const double jD = 0.765 * std::pow(Re, -0.82) + 0.365 * std::pow(Re, -0.386);
    const double e = static_cast<double>(-0.667f);
    for (int i = 0; i < kOwnSolutes; ++i)
      KLC[i] = u * std::pow(1e-6 / (D[i] / 3600.0), e) * jD * fK / eps0;
  }
  const double exchange = a / eps0;  // film surface per volume of liquid
  // Outside the wetted time the film exchanges nothing with the liquid, on either side;
  // it goes on reacting on what its pore water holds.
  if (form == Form::Periodic && past_first_part(t, P1(7), P1(8)))
    std::fill_n(KLC, kOwnSolutes, 0.0);
  FilmGrid grid(NL);
  FilmRates r;
  const double* film = Y + 1;
  double* dFilm = DY + 1;
  const double LF = film[NC * NL] * 1e-6;
  double B[kOwnSolutes] = {}, CSTAR[kOwnSolutes] = {};
  // The kinetics come first: they fill r.MU for the growth integral, and in the second generation
  // also B and CSTAR, which ZEMFILMEG and BOUND read.
  if (form == Form::Second) ZEMKINEG(PK, film, T, R1, DENS, NC, NL, r, KLC, D, LF, B, CSTAR);
  else ZEMKIN(PK, film, T, R1, DENS, NC, NL, r);
  const double growth = grid.integrate_growth(r.MU, LF);
  double UDET = detachment_velocity(LF, growth, kd1, kd2);
  const double mu = WATER::Viscosity(T);
  const double tau =
      (u * (1.0 - eps0) * (1.0 - eps0) * mu * 200.0 / 3600.0) / (a * dp * dp * eps0 * eps0 * eps0);
  // Shear adds a loss proportional to thickness. It has to be in UDET before DLF is formed,
  // because the film routine and the detached solids below use the same velocity.
  if (tau > 0.0) UDET += ks * std::pow(tau, ns) * LF;
  const double DLF = grid.U[NL - 1] - UDET;
  dFilm[NC * NL] = DLF * 1e6;
  if (form == Form::Second) ZEMFILMEG(film, dFilm, NC, NL, LF, DLF, UDET, r, grid, B, CSTAR, KLC);
  else ZEMFILM(film, dFilm, NC, NL, LF, DLF, UDET, r, grid, KLC, D);

  const double* C = film + NC * NL + 1;
  double* dC = dFilm + NC * NL + 1;
  double Cin[kOwnFilterBulk];
  own_filter_inlet(inlet, R1, R2, Cin);
  const double bodPerVS = own_feed_bod_per_vs(inlet, R1, R2);
  for (int k = 0; k < kOwnFilterBulk; ++k) dC[k] = (Cin[k] - C[k]) * DIL;
  const double* outer = film + (NL - 1) * NC;
  double surfaceFlux[kOwnSolutes];
  for (int k = 0; k < kOwnSolutes; ++k)
    surfaceFlux[k] = form == Form::Second ? BOUND(k + 1, film, B, CSTAR, KLC, grid.U[NL - 1])
                                          : (C[k] - outer[k]) * KLC[k];
  double phi[4];
  for (int k = 0; k < 4; ++k) phi[k] = outer[5 + k];
  // The suspended biomass of the liquid reacts on the same kinetics.
  FilmRates bulk;
  // Unit density and a single layer let the film kinetics read the liquid's concentrations as they
  // stand; 12 components bring in RXS, the hydrolysis taken from C[9] below.
  ZEMKIN(PK, C, T, R1, 1.0, 12, 1, bulk);
  dC[0] -= bulk.BODCON[0];
  dC[1] -= bulk.AMMON[0];
  dC[2] += bulk.NITCON[0];
  dC[3] -= bulk.OXCON[0];
  dC[5] += bulk.MUVIA[0];
  dC[6] += bulk.MUNVA[0];
  dC[7] += bulk.MUVIH[0];
  dC[8] += bulk.MUNVH[0];
  dC[9] -= bulk.RXS[0];
  for (int k = 0; k < kOwnSolutes; ++k) dC[k] -= surfaceFlux[k] * exchange;
  const double X = kH1 * C[9];
  // The guard keeps pow from a negative base, which a solids state slightly below zero would give
  // it.
  const double RH = X > 0.0 ? exchange * kH2 * std::pow(X, nH) : 0.0;
  dC[9] -= RH;
  dC[0] += bodPerVS * RH;
  // The detached film enters the liquid over the film's surface per liquid volume.
  const double detached = DENS * UDET * exchange;
  double rest = 1.0;
  for (int k = 0; k < 4; ++k) {
    dC[5 + k] += phi[k] * detached;
    rest -= phi[k];
  }
  // What the four biomass fractions leave of the film counts as other volatile solids: fractions
  // adding to 0.8 send 0.2 of the detached mass here. The clamp stops a sum above 1 from taking
  // solids out.
  dC[10] += std::max(0.0, rest) * detached;
  const double v = Q / Area / 3600.0;
  OA[0] = 100.0 * bed_head_loss(v, dp, Depth, eps0, a, LF);
  const BedExpansion x = bed_expansion(v, dp, rhoP, eps0, PackedDepth, Depth, Diameter, T);
  OA[1] = x.height;
  OA[2] = x.porosity;
}

}  // namespace

void BFBZEM(const double* S, ProcessRecord pr, const double* P1, const double* P2, const double* Y,
            double* DY, double* OA, double bodVolatileSolids, double bodBiomass) {
  bed_rates(Form::First, 0.0, S, pr, P1, P2, Y, DY, OA, bodVolatileSolids, bodBiomass);
}

void BFBZEMEG1(const double* S, ProcessRecord pr, const double* P1, const double* P2,
               const double* Y, double* DY, double* OA, double bodVolatileSolids,
               double bodBiomass) {
  bed_rates(Form::Second, 0.0, S, pr, P1, P2, Y, DY, OA, bodVolatileSolids, bodBiomass);
}

void BFBZEMX(double t, const double* S, ProcessRecord pr, const double* P1, const double* P2,
             const double* Y, double* DY, double* OA, double bodVolatileSolids, double bodBiomass) {
  bed_rates(Form::Periodic, t, S, pr, P1, P2, Y, DY, OA, bodVolatileSolids, bodBiomass);
}

void BFBZEMS(double* S, ProcessRecord pr, const double* P1, const double* Y,
             double bodVolatileSolids, double bodBiomass) {
  const double* inlet = S + kStreamLength * (pr.inlet(1) - 1);
  double* out = S + kStreamLength * (pr.outlet(1) - 1);
  const int NL = static_cast<int>(P1[5]);
  // Skips the temperature, the film values and the thickness: with NL = 5 the liquid starts at
  // Y[47].
  const double* C = Y + 1 + kOwnFilmComponents * NL + 1;
  // What the bed does not model passes from the inlet; its water leaves at its temperature.
  own_bulk_outlet(inlet, out, Y[0], C, own_feed_bod_per_vs(inlet, bodVolatileSolids, bodBiomass),
                  bodBiomass);
}

}  // namespace velda::engine
