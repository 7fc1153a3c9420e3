/*
 * Computes the time derivatives and outlet streams of a packed column whose grains carry a layered
 * biofilm. Six thin entry points pick a column variant and a film form and hand over to one rate
 * routine; two more copy a stage's liquid to the outlet stream. In each stage the order is fixed:
 * kinetics fills the rates, their integral gives the growth velocity, detachment is taken off it,
 * then the film's balances and the liquid's exchange use the result. Film and liquid are coupled
 * through the same surface flux, which is taken per film area and scaled by a / eps for the
 * liquid.
 */
#include "models/biofilm/own_aerated_filters.h"

#include <algorithm>
#include <cmath>

#include "models/biofilm/aerated_filter_frame.h"
#include "models/biofilm/bulk_outlets.h"
#include "models/biofilm/film_schedule.h"
#include "models/biofilm/own_film.h"
#include "models/biofilm/own_trickling_filters.h"

namespace velda::engine {
namespace {

constexpr FilterShape kOwnShape{.bulk = kOwnFilterBulk, .film = kOwnFilmComponents, .oxygen = 4};
// Slots of P2, counted from 1. The multiplier of a diffusivity sits multiplierShift places after
// it: slot 8 pairs with 13, slot 12 with 17.
constexpr FilterOperations kOwnOperations{.solutes = kOwnSolutes,
                                          .diffusivity = {8, 9, 10, 11, 12},
                                          .multiplierShift = 5,
                                          .saturation = 18,
                                          .detachment = 19,
                                          .shear = 22,
                                          .air = kOwnAirFlow};

// What differs between the routines' columns, one row each.
constexpr FilterVariant kUpflowFirst{.upflow = true,
                                     .airReynoldsFromMassFlow = false,
                                     .airFrictionFallback = 400.0,
                                     .shearPerSecondSquared = true,
                                     .moleFractionNeedsOxygen = false};
// A copy of the first form's row, so a change to that row reaches the second form too.
constexpr FilterVariant kUpflowSecond = kUpflowFirst;
// Serves all three downflow forms.
constexpr FilterVariant kDownflow{.upflow = false,
                                  .airReynoldsFromMassFlow = true,
                                  .airFrictionFallback = 400.0,
                                  .shearPerSecondSquared = false,
                                  .moleFractionNeedsOxygen = true};

// First and Periodic resolve the solutes layer by layer; Second keeps one value per solute, in the
// first layer's places, and a parabolic profile around it.
enum class Form { First, Second, Periodic };

// The time t matters to the periodic form alone.
void filter_rates(const FilterVariant& v, Form form, double t, const double* S, ProcessRecord pr,
                  const double* P1v, const double* P2v, const double* Y, double* DY,
                  double* outputs, double R1, double R2) {
  const auto P1 = one_based(P1v), P2 = one_based(P2v);
  const double* inlet = S + kStreamLength * (pr.inlet(1) - 1);
  const ColumnFrame f = column_frame(v, kOwnShape, kOwnOperations, inlet, P1, P2, Y, DY, outputs);
  const int NL = f.n.NL, NC = kOwnFilmComponents;
  // The periodic form has its period and on-time in P1(9) and P1(10), which moves the kinetic
  // values two places up.
  const int kinetics = form == Form::Periodic ? 11 : 9;
  const double* PK = P1.at(kinetics);
  const double kx = P1(kinetics), kc = P1(kinetics + 1), nc = P1(kinetics + 2);
  const double exchange = f.a / f.eps;  // film area per liquid volume
  double Cin[kOwnFilterBulk];
  own_filter_inlet(inlet, R1, R2, Cin);
  const double bodPerVS = own_feed_bod_per_vs(inlet, R1, R2);
  // Outside the wetted time the film exchanges nothing with the liquid, on either side;
  // it goes on reacting on what its pore water holds.
  const bool dry = form == Form::Periodic && past_first_part(t, P1(9), P1(10));
  // Zero coefficients cancel the flux in ZEMFILM and the liquid's loss below together, so neither
  // side gains what the other keeps. With a period of 6 h and an on-time of 4 h, t = 11 gives 5 >
  // 4, dry; t = 10 gives 4, still wetted.
  const double* KLC = dry ? kNoTransfer.data() : f.KLC.data();
  FilmGrid grid(NL);
  FilmRates r;
  // The callback adjusts the liquid's derivatives but never sets them, so they must hold their
  // starting values when it runs. Grid and rates are reused from stage to stage, each stage
  // overwriting what it reads.
  run_column(v, kOwnShape, f, P2, kOwnOperations, Y, DY, Cin, [&](const PackedStage& st) {
    const double* Yb = st.Y;
    double* DYb = st.DY;
    const double LF = film_thickness(Yb[NC * NL]);
    // Filled by ZEMKINEG and read again by ZEMFILMEG and BOUND, so the kinetics must come first.
    double B[kOwnSolutes] = {}, CSTAR[kOwnSolutes] = {};
    if (form == Form::Second)
      ZEMKINEG(PK, Yb, f.T, R1, f.rho, NC, NL, r, f.KLC.data(), f.D.data(), LF, B, CSTAR);
    else ZEMKIN(PK, Yb, f.T, R1, f.rho, NC, NL, r);
    // Also sets grid.U, which DLF, the film's transport and BOUND need. With two layers, MU of
    // 0.02 and 0.04 1/h and LF = 1e-4 m, growth is 0.03 and the surface velocity 3e-6 m/h.
    const double growth = grid.integrate_growth(r.MU, LF);
    const double UDET = filter_detachment(f, LF, growth);
    const double DLF = grid.U[NL - 1] - UDET;
    // The thickness is a state in micrometres while DLF is in m/h: 2e-7 m/h becomes 0.2.
    DYb[NC * NL] = DLF * 1e6;
    if (form == Form::Second)
      ZEMFILMEG(Yb, DYb, NC, NL, LF, DLF, UDET, r, grid, B, CSTAR, f.KLC.data());
    else ZEMFILM(Yb, DYb, NC, NL, LF, DLF, UDET, r, grid, KLC, f.D.data());
    // The liquid follows the 9 NL film values and the thickness: for NL = 5 the thickness is at
    // index 45 and the liquid starts at 46.
    const double* C = Yb + NC * NL + 1;
    double* dC = DYb + NC * NL + 1;
    const double* outer = Yb + (NL - 1) * NC;
    // The liquid loses what enters the film across its surface (for the second form, at
    // the surface of the film's parabolic profile), per film area.
    for (int i = 0; i < kOwnSolutes; ++i)
      dC[i] -= exchange * (form == Form::Second
                               ? BOUND(i + 1, Yb, B, CSTAR, f.KLC.data(), grid.U[NL - 1])
                               : KLC[i] * (C[i] - outer[i]));
    // The guard keeps pow from a negative base, which gives NaN for a fractional exponent. For kx
    // = 0.5, C[9] = 4, kc = 0.1, nc = 1 and exchange = 200, rc is 0.1 * 2 * 200 = 40: the solids
    // lose 40 and BOD gains 40 bodPerVS.
    const double x = kx * C[9];
    const double rc = x > 0.0 ? kc * std::pow(x, nc) * exchange : 0.0;
    dC[9] -= rc;
    dC[0] += bodPerVS * rc;
    // What the film sheds per area reaches the liquid per volume: times a / eps.
    const double shed = UDET * f.rho * exchange;
    // Biomass fractions have the same index in a layer and in the liquid. What they leave of the
    // shed mass counts as inert solids: fractions summing to 0.8 send 0.2 of it to C[10], and a
    // sum above 1 sends none.
    double rest = 1.0;
    for (int j = 5; j < 9; ++j) {
      dC[j] += outer[j] * shed;
      rest -= outer[j];
    }
    dC[10] += std::max(rest, 0.0) * shed;
  });
}

void filter_outlet(bool top, double* S, ProcessRecord pr, const double* P1, const double* Y,
                   double R1, double R2) {
  const ColumnCounts n = column_counts(one_based(P1));
  // Stages count from 0 at the bottom, so the top one is their total less 1.
  const double* C = Y + liquid_offset(kOwnShape, n, top ? n.nb + n.np + n.na - 1 : 0);
  const double* inlet = S + kStreamLength * (pr.inlet(1) - 1);
  own_bulk_outlet(inlet, S + kStreamLength * (pr.outlet(1) - 1), Y[0], C,
                  own_feed_bod_per_vs(inlet, R1, R2), R2);
}

}  // namespace

void UBAFZEM(const double* S, ProcessRecord pr, const double* P1, const double* P2, const double* Y,
             double* DY, double* outputs, double R1, double R2) {
  filter_rates(kUpflowFirst, Form::First, 0.0, S, pr, P1, P2, Y, DY, outputs, R1, R2);
}
void UBAFZEMX(double t, const double* S, ProcessRecord pr, const double* P1, const double* P2,
              const double* Y, double* DY, double* outputs, double R1, double R2) {
  filter_rates(kUpflowFirst, Form::Periodic, t, S, pr, P1, P2, Y, DY, outputs, R1, R2);
}
void UBAFZEMEG1(const double* S, ProcessRecord pr, const double* P1, const double* P2,
                const double* Y, double* DY, double* outputs, double R1, double R2) {
  filter_rates(kUpflowSecond, Form::Second, 0.0, S, pr, P1, P2, Y, DY, outputs, R1, R2);
}
void DBAFZEM(const double* S, ProcessRecord pr, const double* P1, const double* P2, const double* Y,
             double* DY, double* outputs, double R1, double R2) {
  filter_rates(kDownflow, Form::First, 0.0, S, pr, P1, P2, Y, DY, outputs, R1, R2);
}
void DBAFZEMX(double t, const double* S, ProcessRecord pr, const double* P1, const double* P2,
              const double* Y, double* DY, double* outputs, double R1, double R2) {
  filter_rates(kDownflow, Form::Periodic, t, S, pr, P1, P2, Y, DY, outputs, R1, R2);
}
void DBAFZEMEG1(const double* S, ProcessRecord pr, const double* P1, const double* P2,
                const double* Y, double* DY, double* outputs, double R1, double R2) {
  filter_rates(kDownflow, Form::Second, 0.0, S, pr, P1, P2, Y, DY, outputs, R1, R2);
}

void UBAFZEMS(double* S, ProcessRecord pr, const double* P1, const double* Y, double R1,
              double R2) {
  filter_outlet(true, S, pr, P1, Y, R1, R2);
}
void DBAFZEMS(double* S, ProcessRecord pr, const double* P1, const double* Y, double R1,
              double R2) {
  filter_outlet(false, S, pr, P1, Y, R1, R2);
}

}  // namespace velda::engine
