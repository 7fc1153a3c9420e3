/*
 * Computes the time derivatives, operating figures and outlet of a fluidised bed whose grains
 * carry an ASM1 biofilm. Thin entry points pick a form and a parameter offset, while bed_rates and
 * bed_outlet do the work. bed_rates goes from the inlet flow to transfer coefficients, then to
 * film kinetics, growth, attachment and detachment, and last to the balances of film and liquid.
 * The kinetics have to run before the growth velocities and surface fluxes, which are built on
 * their results.
 */
#include "models/biofilm/asm1_fluidised_beds.h"

#include <algorithm>
#include <cmath>

#include "common/one_based.h"
#include "models/biofilm/asm1_film.h"
#include "models/biofilm/asm1_trickling_filters.h"
#include "models/biofilm/bed_hydraulics.h"
#include "models/biofilm/bulk_outlets.h"
#include "models/biofilm/film_schedule.h"
#include "models/biofilm/trickling_frame.h"
#include "numeric/water_properties.h"

namespace velda::engine {
namespace {

// Periodic is First with the transfer coefficients set to zero outside the active time and the
// kinetic vector two places later. Second keeps solutes as film means and so needs B and CSTAR.
enum class Form { First, Second, Periodic };

constexpr int kIXB = 24;
// The film's solutes and where their reference diffusivities lie (multipliers 6 further).
constexpr int kDiffusivity[kAsm1Solutes] = {8, 8, 11, 10, 9, 13, 12};

// Fills DY in the order of Y: temperature, film layers, thickness, liquid. One stage is computed
// and P1(5) is not read; t matters to Periodic alone.
void bed_rates(Form form, double t, const double* S, ProcessRecord pr, const double* P1v,
               const double* P2v, const double* Y, double* DY, double* OA, double R1, double R2) {
  const auto P1 = one_based(P1v), P2 = one_based(P2v);
  const double* inlet = S + kStreamLength * (pr.inlet(1) - 1);
  const double Area = P1(1), PackedDepth = P1(2), Depth = P1(3), Diameter = P1(4);
  const int NL = static_cast<int>(P1(6)), NC = kAsm1FilmComponents;
  // The schedule takes P1(7) and P1(8) in the periodic form, which moves the start of the kinetic
  // vector from 7 to 9.
  const int kinetics = form == Form::Periodic ? 9 : 7;
  const double* PK = P1.at(kinetics);
  const double iXB = P1(kinetics + kIXB - 1);
  const double DENS = P2(1), a = P2(3), dp = P2(4), eps0 = P2(5), fK = P2(7);
  const double kd1 = P2(21) * 1e6, kd2 = P2(22) * 1e6, katt = P2(23), ks = P2(24), ns = P2(25);
  const double rhoP = P2(26);
  const double Q = inlet[kFlow - 1], T = Y[0];
  // The liquid volume is the expanded bed less its grains: Area 10, Depth 3, PackedDepth 2 and
  // eps0 0.4 give 10 (3 + 0.8 - 2) = 18.
  const double V = Area * (Depth + eps0 * PackedDepth - PackedDepth), DIL = Q / V;
  DY[0] = Q * (inlet[kTemperature - 1] - T) / V;
  const double fT = (T + 273.15) / 288.15;
  double D[kAsm1Solutes], KLC[kAsm1Solutes];
  for (int c = 0; c < kAsm1Solutes; ++c) D[c] = fT * P2(kDiffusivity[c]) * P2(kDiffusivity[c] + 6);
  const double u = Q / Area, Re = dp * (u / 3600.0) / 1e-6;
  // Both exponents are negative and would give infinity at Re = 0, so zero flow takes jD = 0 here
  // and the still-liquid branch for KLC below.
  const double jD = Re > 0.0 ? 0.765 * std::pow(Re, -0.82) + 0.365 * std::pow(Re, -0.386) : 0.0;
  for (int c = 0; c < kAsm1Solutes; ++c)
    KLC[c] = Re > 0.0 ? u * std::pow(1e-6 / (D[c] / 3600.0), static_cast<double>(-0.667f)) * jD *
                            fK / eps0
                      : 2.0 * fK * D[c] / dp;  // a sphere in still liquid
  const double exchange = a / eps0;
  // Outside the wetted time the film exchanges nothing with the liquid, on either side;
  // it goes on reacting on what its pore water holds.
  if (form == Form::Periodic && past_first_part(t, P1(7), P1(8)))
    std::fill_n(KLC, kAsm1Solutes, 0.0);
  FilmGrid grid(NL);
  Asm1FilmRates r;
  const double* film = Y + 1;
  double* dFilm = DY + 1;
  const double LF = film[NC * NL] * 1e-6;
  // These stay zero in the first generation. In the second the kinetics fill them, and the film
  // balance and the surface flux must both read the same values.
  double B[kAsm1Solutes] = {}, CSTAR[kAsm1Solutes] = {};
  if (form == Form::Second)
    IA1KINEG1(PK, film, T, R1, R2, DENS, NC, NL, r, false, KLC, D, LF, B, CSTAR);
  else IA1KIN(PK, film, T, R1, R2, DENS, NC, NL, r, false);
  // Needs r.MU from the kinetics just run. grid.U is read only after this call, its last entry
  // serving as the velocity of the film's surface.
  const double growth = grid.integrate_growth(r.MU, LF);
  const double LFp = std::max(0.0, LF);
  double UDET = detachment_velocity(LFp, growth, kd1, kd2);
  const double mu = WATER::Viscosity(T);
  const double tau =
      (u * (1.0 - eps0) * (1.0 - eps0) * mu * 200.0 / 3600.0) / (a * dp * dp * eps0 * eps0 * eps0);
  // Shear adds to detachment only while liquid flows; at u = 0 tau is 0 and the power is not
  // taken.
  if (tau > 0.0) UDET += ks * std::pow(tau, ns) * LF;
  const double* C = film + NC * NL + 1;
  double XT = 0.0;
  // Component 9 is the nitrogen of organic solids, not a mass of its own, so it is left out.
  // Negative states count as nothing.
  for (int c : {8, 10, 11, 12, 13}) XT += std::max(0.0, CODTOSOLIDS(C[c - 1], c, R1, R2));
  // Turns a solids flux into a thickness velocity: XT 50, katt 0.2 and DENS 50000 give 10 / 50000
  // = 0.0002 m/h.
  const double UATT = XT * katt / DENS;
  const double DLF = UATT + grid.U[NL - 1] - UDET;
  dFilm[NC * NL] = DLF * 1e6;
  if (form == Form::Second)
    IA1FILMEG1(film, dFilm, NC, NL, LF, DLF, UDET, UATT, r, grid, KLC, R1, R2, B, CSTAR);
  else IA1FILM(film, dFilm, NC, NL, LF, DLF, UDET, UATT, r, grid, KLC, D, R1, R2);
  const double* outer = film + (NL - 1) * NC;
  double surfaceFlux[kAsm1Solutes];
  for (int c = 0; c < kAsm1Solutes; ++c)
    surfaceFlux[c] = form == Form::Second
                         ? asm1_surface_flux(c + 1, film, B, CSTAR, KLC, grid.U[NL - 1])
                         : (C[c] - outer[c]) * KLC[c];
  double shed[kAsm1FilmComponents] = {};
  double attached[kAsm1FilmComponents] = {};
  attached_solids(C, UATT, R1, R2, attached);
  // Net solids passed to the liquid per film surface, in the liquid's COD units; negative where
  // attachment outruns detachment. Component c sits in slot c - 8.
  for (int c = 8; c <= NC; ++c)
    shed[c - 8] = SOLIDSTOCOD(outer[c - 1] * UDET - attached[c - 8], c, R1, R2) * DENS;

  double* dC = dFilm + NC * NL + 1;
  double Cin[kAsm1FilterBulk];
  asm1_filter_inlet(inlet, iXB, R2, Cin);
  for (int c = 0; c < kAsm1FilterBulk; ++c) dC[c] = (Cin[c] - C[c]) * DIL;
  // The suspended solids of the liquid react on the same kinetics, in COD units.
  Asm1FilmRates bulk;
  // The bulk call needs somewhere to write, and must not overwrite the film's B and CSTAR.
  double scratchB[kAsm1Solutes], scratchC[kAsm1Solutes];
  if (form == Form::Second)
    IA1KINEG1(PK, C, T, R1, R2, 1.0, NC, 1, bulk, true, KLC, D, LF, scratchB, scratchC);
  else IA1KIN(PK, C, T, R1, R2, 1.0, NC, 1, bulk, true);
  for (int c = 0; c < kAsm1FilterBulk; ++c) dC[c] += bulk.REACT[0][c];
  // Film and liquid exchange one amount: per film surface, over the liquid per surface.
  for (int c = 0; c < kAsm1Solutes; ++c) dC[c] -= surfaceFlux[c] * exchange;
  for (int c = 8; c <= NC; ++c) dC[c - 1] += shed[c - 8] * exchange;
  const double v = Q / Area / 3600.0;
  OA[0] = 100.0 * bed_head_loss(v, dp, Depth, eps0, a, LF);
  const BedExpansion x = bed_expansion(v, dp, rhoP, eps0, PackedDepth, Depth, Diameter, T);
  OA[1] = x.height;
  OA[2] = x.porosity;
}

void bed_outlet(double* S, ProcessRecord pr, const double* P1v, const double* Y, double R1,
                double R2, int iXBPosition) {
  const auto P1 = one_based(P1v);
  const double* inlet = S + kStreamLength * (pr.inlet(1) - 1);
  double* out = S + kStreamLength * (pr.outlet(1) - 1);
  const int NL = static_cast<int>(P1(6));
  // Skips the temperature, the film values and the thickness: with NL = 5 the liquid starts at Y[1
  // + 65 + 1] = Y[67].
  const double* C = Y + 1 + kAsm1FilmComponents * NL + 1;
  // What the bed does not model passes from the inlet; its water leaves at its temperature.
  asm1_bulk_outlet(inlet, out, Y[0], C, P1(iXBPosition), P1(iXBPosition + 1), R1, R2);
}

}  // namespace

void BFBIA1(const double* S, ProcessRecord pr, const double* P1, const double* P2, const double* Y,
            double* DY, double* OA, double bodVolatileSolids, double bodBiomass) {
  bed_rates(Form::First, 0.0, S, pr, P1, P2, Y, DY, OA, bodVolatileSolids, bodBiomass);
}

void BFBIA1EG1(const double* S, ProcessRecord pr, const double* P1, const double* P2,
               const double* Y, double* DY, double* OA, double bodVolatileSolids,
               double bodBiomass) {
  bed_rates(Form::Second, 0.0, S, pr, P1, P2, Y, DY, OA, bodVolatileSolids, bodBiomass);
}

void BFBIA1X(double t, const double* S, ProcessRecord pr, const double* P1, const double* P2,
             const double* Y, double* DY, double* OA, double bodVolatileSolids, double bodBiomass) {
  bed_rates(Form::Periodic, t, S, pr, P1, P2, Y, DY, OA, bodVolatileSolids, bodBiomass);
}

void BFBIA1S(double* S, ProcessRecord pr, const double* P1, const double* Y,
             double bodVolatileSolids, double bodBiomass) {
  // The kinetic vector starts at 7, so its place 24 is P1(30), with iXP next at P1(31).
  bed_outlet(S, pr, P1, Y, bodVolatileSolids, bodBiomass, 6 + kIXB);
}

void BFBIA1XS(double* S, ProcessRecord pr, const double* P1, const double* Y,
              double bodVolatileSolids, double bodBiomass) {
  // Two schedule values come first here, so iXB is P1(32).
  bed_outlet(S, pr, P1, Y, bodVolatileSolids, bodBiomass, 8 + kIXB);
}

}  // namespace velda::engine
