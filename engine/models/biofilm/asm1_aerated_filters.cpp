/*
 * Computes the state derivatives and the outlet stream of aerated filters whose liquid and film
 * react by ASM1. The public functions only choose a flow direction and a form; filter_rates does
 * the work for the rates and filter_outlet for the outlet. Within a packed stage the order is
 * fixed: kinetics, growth, detachment and attachment, the film's transport, then the liquid's
 * share of the same exchange. Film and liquid must use the same fluxes, or mass would appear or
 * vanish between them.
 */
#include "models/biofilm/asm1_aerated_filters.h"

#include <algorithm>
#include <cmath>

#include "models/biofilm/aerated_filter_frame.h"
#include "models/biofilm/asm1_film.h"
#include "models/biofilm/asm1_trickling_filters.h"
#include "models/biofilm/bulk_outlets.h"
#include "models/biofilm/film_schedule.h"

namespace velda::engine {
namespace {

// The oxygen position is one-based, as components are numbered here: oxygen is C[2] in a stage's
// liquid.
constexpr FilterShape kAsm1Shape{.bulk = kAsm1FilterBulk, .film = kAsm1FilmComponents, .oxygen = 3};
// SI and SS share the organic diffusivity; oxygen, nitrate, ammonia, organic nitrogen
// and phosphate follow in the film's order.
constexpr FilterOperations kAsm1Operations{.solutes = kAsm1Solutes,
                                           .diffusivity = {8, 8, 11, 10, 9, 13, 12},
                                           .multiplierShift = 6,
                                           .saturation = 20,
                                           .detachment = 21,
                                           .shear = 24,
                                           .air = kAsm1AirFlow};
constexpr int kAttachment = 23;
constexpr int kIXB = 24;  // kinetic position of the biomass nitrogen content

constexpr FilterVariant kUpflow{.upflow = true,
                                .airReynoldsFromMassFlow = true,
                                .airFrictionFallback = 1e6,
                                .shearPerSecondSquared = true,
                                .moleFractionNeedsOxygen = true};
constexpr FilterVariant kDownflow{.upflow = false,
                                  .airReynoldsFromMassFlow = true,
                                  .airFrictionFallback = 400.0,
                                  .shearPerSecondSquared = false,
                                  .moleFractionNeedsOxygen = true};

// First and Periodic share the layered kinetics and film transport, while Second describes the
// solutes by a profile over the film's depth. Periodic also shifts the kinetic parameters and can
// stop the transfer.
enum class Form { First, Second, Periodic };

void filter_rates(const FilterVariant& v, Form form, double t, const double* S, ProcessRecord pr,
                  const double* P1v, const double* P2v, const double* Y, double* DY,
                  double* outputs, double R1, double R2) {
  const auto P1 = one_based(P1v), P2 = one_based(P2v);
  const double* inlet = S + kStreamLength * (pr.inlet(1) - 1);
  const ColumnFrame f = column_frame(v, kAsm1Shape, kAsm1Operations, inlet, P1, P2, Y, DY, outputs);
  const int NL = f.n.NL, NC = kAsm1FilmComponents;
  // The column's parameters fill P1(1) to P1(8). The periodic form puts its period and on-time at
  // 9 and 10, so its kinetics start at 11.
  const int kinetics = form == Form::Periodic ? 11 : 9;
  const double* PK = P1.at(kinetics);
  // The film area per volume of liquid: a flux per film area times this is a change of the
  // liquid's concentration.
  const double katt = P2(kAttachment), exchange = f.a / f.eps;
  // The inlet's biomass enters as COD, in either direction of flow.
  double Cin[kAsm1FilterBulk];
  // The position is one-based within the kinetics, hence the -1: 9 + 24 - 1 = 32, or 34 for the
  // periodic form.
  asm1_filter_inlet(inlet, P1(kinetics + kIXB - 1), R2, Cin);
  // Outside the wetted time the film exchanges nothing with the liquid, on either side;
  // it goes on reacting on what its pore water holds.
  const bool dry = form == Form::Periodic && past_first_part(t, P1(9), P1(10));
  const double* KLC = dry ? kNoTransfer.data() : f.KLC.data();
  // The grid and the rates are reused from stage to stage, so the kinetics and integrate_growth
  // must refill them before anything in a stage reads them.
  FilmGrid grid(NL);
  Asm1FilmRates r;
  run_column(v, kAsm1Shape, f, P2, kAsm1Operations, Y, DY, Cin, [&](const PackedStage& st) {
    const double* Yb = st.Y;
    double* DYb = st.DY;
    const double LF = film_thickness(Yb[NC * NL]);
    // CSTAR: the clipped liquid values that the second form's kinetics writes.
    double B[kAsm1Solutes] = {}, CSTAR[kAsm1Solutes] = {};
    if (form == Form::Second)
      IA1KINEG1(PK, Yb, f.T, R1, R2, f.rho, NC, NL, r, false, f.KLC.data(), f.D.data(), LF, B,
                CSTAR);
    else IA1KIN(PK, Yb, f.T, R1, R2, f.rho, NC, NL, r, false);
    // Also fills grid.U, the layers' growth velocities, which the thickness balance and the film
    // transport read below.
    const double growth = grid.integrate_growth(r.MU, LF);
    const double UDET = filter_detachment(f, LF, growth);
    const double* C = Yb + NC * NL + 1;
    double XT = 0.0;
    // Component 9, the nitrogen held in the solids, is left out because it is no mass of its own;
    // attached_solids leaves it out of its total too. Negative trial values count as 0, so UATT
    // cannot turn negative through them.
    for (int c : {8, 10, 11, 12, 13}) XT += std::max(0.0, CODTOSOLIDS(C[c - 1], c, R1, R2));
    // Solids flux to the surface over the film density gives a velocity: XT = 50, katt = 2 and rho
    // = 50000 give 0.002.
    const double UATT = XT * katt / f.rho;
    const double DLF = UATT + grid.U[NL - 1] - UDET;
    // The state holds the thickness in micrometres, while DLF is in metres: 2e-5 becomes 20.
    DYb[NC * NL] = DLF * 1e6;
    if (form == Form::Second)
      IA1FILMEG1(Yb, DYb, NC, NL, LF, DLF, UDET, UATT, r, grid, f.KLC.data(), R1, R2, B, CSTAR);
    else IA1FILM(Yb, DYb, NC, NL, LF, DLF, UDET, UATT, r, grid, KLC, f.D.data(), R1, R2);
    // The exchange is added to these derivatives, not assigned, so they must already be set when
    // this step runs.
    double* dC = DYb + NC * NL + 1;
    // Layers count outwards, so the last one touches the liquid. With KLC = 2, C = 5 and outer = 3
    // the flux is 4 per film area; an exchange of 100 takes 400 from the liquid.
    const double* outer = Yb + (NL - 1) * NC;
    // The liquid loses what enters the film across its surface (for the second form, at
    // the surface of the film's profile), per film area.
    for (int c = 0; c < kAsm1Solutes; ++c)
      dC[c] -= exchange * (form == Form::Second ? asm1_surface_flux(c + 1, Yb, B, CSTAR,
                                                                    f.KLC.data(), grid.U[NL - 1])
                                                : KLC[c] * (C[c] - outer[c]));
    // The liquid gains what the film sheds and loses what attaches to it, per film area
    // over the liquid per area: film and liquid exchange one amount.
    double attached[kAsm1FilmComponents] = {};
    // Splits UATT by each component's share of the solids. Solids of 60 and 40 with a UATT of
    // 0.002 give 0.0012 and 0.0008; without solids every share is 0.
    attached_solids(C, UATT, R1, R2, attached);
    // The film sheds at its outermost layer's composition. Film solids are volume fractions, so
    // rho makes them concentrations and SOLIDSTOCOD brings them to the liquid's units. Component 8
    // is attached[0] but dC[7].
    for (int c = 8; c <= NC; ++c)
      dC[c - 1] += SOLIDSTOCOD(outer[c - 1] * UDET - attached[c - 8], c, R1, R2) * f.rho * exchange;
  });
}

// Stage 0 is the lowest, so the top one is the total count less one: nb = 1, np = 4, na = 1 gives
// stage 5. The value behind iXB, the kinetics' iXP, is passed along, so both must move together if
// the layout changes.
void filter_outlet(bool top, int iXBPosition, double* S, ProcessRecord pr, const double* P1v,
                   const double* Y, double R1, double R2) {
  const auto P1 = one_based(P1v);
  const ColumnCounts n = column_counts(P1);
  const double* C = Y + liquid_offset(kAsm1Shape, n, top ? n.nb + n.np + n.na - 1 : 0);
  asm1_bulk_outlet(S + kStreamLength * (pr.inlet(1) - 1), S + kStreamLength * (pr.outlet(1) - 1),
                   Y[0], C, P1(iXBPosition), P1(iXBPosition + 1), R1, R2);
}

}  // namespace

// The time passed is a plain 0: only the periodic form looks at it.
void UBAFIA1(const double* S, ProcessRecord pr, const double* P1, const double* P2, const double* Y,
             double* DY, double* outputs, double R1, double R2) {
  filter_rates(kUpflow, Form::First, 0.0, S, pr, P1, P2, Y, DY, outputs, R1, R2);
}
void UBAFIA1X(double t, const double* S, ProcessRecord pr, const double* P1, const double* P2,
              const double* Y, double* DY, double* outputs, double R1, double R2) {
  filter_rates(kUpflow, Form::Periodic, t, S, pr, P1, P2, Y, DY, outputs, R1, R2);
}
void UBAFIA1EG1(const double* S, ProcessRecord pr, const double* P1, const double* P2,
                const double* Y, double* DY, double* outputs, double R1, double R2) {
  filter_rates(kUpflow, Form::Second, 0.0, S, pr, P1, P2, Y, DY, outputs, R1, R2);
}
void DBAFIA1(const double* S, ProcessRecord pr, const double* P1, const double* P2, const double* Y,
             double* DY, double* outputs, double R1, double R2) {
  filter_rates(kDownflow, Form::First, 0.0, S, pr, P1, P2, Y, DY, outputs, R1, R2);
}
void DBAFIA1X(double t, const double* S, ProcessRecord pr, const double* P1, const double* P2,
              const double* Y, double* DY, double* outputs, double R1, double R2) {
  filter_rates(kDownflow, Form::Periodic, t, S, pr, P1, P2, Y, DY, outputs, R1, R2);
}
void DBAFIA1EG1(const double* S, ProcessRecord pr, const double* P1, const double* P2,
                const double* Y, double* DY, double* outputs, double R1, double R2) {
  filter_rates(kDownflow, Form::Second, 0.0, S, pr, P1, P2, Y, DY, outputs, R1, R2);
}

void UBAFIA1S(double* S, ProcessRecord pr, const double* P1, const double* Y, double R1,
              double R2) {
  filter_outlet(true, 8 + kIXB, S, pr, P1, Y, R1, R2);
}
void DBAFIA1S(double* S, ProcessRecord pr, const double* P1, const double* Y, double R1,
              double R2) {
  filter_outlet(false, 8 + kIXB, S, pr, P1, Y, R1, R2);
}
// Needs its own position because the schedule pushes the kinetics back by two: 10 + 24 = 34.
void DBAFIA1XS(double* S, ProcessRecord pr, const double* P1, const double* Y, double R1,
               double R2) {
  filter_outlet(false, 10 + kIXB, S, pr, P1, Y, R1, R2);
}

}  // namespace velda::engine
