/*
 * Computes the derivatives and outlet of a trickling filter modelled as stages in series, each
 * with a layered ASM1 film and its own liquid. filter_rates takes the hydraulics once from the
 * frame, then for each stage runs kinetics, growth, attachment and detachment, the film balance
 * and the liquid balance. A stage is fed by the liquid of the one before it, and the first by
 * asm1_filter_inlet, which recasts the inlet record as the 13 bulk components. filter_outlet turns
 * the last stage's liquid back into a stream record.
 */
#include "models/biofilm/asm1_trickling_filters.h"

#include <algorithm>
#include <cmath>

#include "common/smooth_switch.h"
#include "models/asm/carried_particulates.h"
#include "models/biofilm/asm1_film.h"
#include "models/biofilm/bulk_outlets.h"
#include "models/biofilm/film_schedule.h"
#include "models/biofilm/trickling_frame.h"
#include "numeric/stream_arithmetic.h"

namespace velda::engine {
namespace {

// The film's solutes in their own order: SI and SS share the organic diffusivity.
constexpr FrameLayout kAsm1Frame{.solutes = kAsm1Solutes,
                                 .diffusivity = {8, 8, 11, 10, 9, 13, 12},
                                 .multiplierShift = 6,
                                 .oxygen = 3,
                                 .saturation = 20,
                                 .detachment = 21};

// Only First can take its wetted area from the loading, only Second uses the film-mean solutes
// with B and CSTAR, and only Periodic reads the time.
enum class Form { First, Second, Periodic };

constexpr int kIXB = 24;  // kinetic position of the biomass nitrogen content

// Unlike the beds there is no temperature state: f.T holds for all stages, and Y starts directly
// with the first stage block. The liquid has no reactions of its own here; it changes by flow,
// aeration and exchange with the film.
void filter_rates(Form form, double t, const double* S, ProcessRecord pr, const double* P1v,
                  const double* P2v, const double* Y, double* DY, double R1, double R2) {
  const auto P1 = one_based(P1v), P2 = one_based(P2v);
  const double* inlet = S + kStreamLength * (pr.inlet(1) - 1);
  FrameLayout layout = kAsm1Frame;
  layout.wettedFromLoading = form == Form::First;
  const TricklingFrame f = trickling_frame(inlet, P1, P2, layout);
  const int NL = f.NL, NC = kAsm1FilmComponents, block = asm1_filter_block(NL);
  // The wetting schedule fills P1(5) and P1(6) in the periodic form, so its kinetic vector starts
  // at 7 instead of 5.
  const int kinetics = form == Form::Periodic ? 7 : 5;
  const double* PK = P1.at(kinetics);
  const double kA = P2(23);
  FilmGrid grid(NL);
  Asm1FilmRates r;
  double Cin[kAsm1FilterBulk];
  asm1_filter_inlet(inlet, P1(kinetics + kIXB - 1), R2, Cin);
  // Outside the wetted time the film exchanges nothing with the liquid, on either side;
  // it goes on reacting on what its pore water holds.
  const bool dry = form == Form::Periodic && past_first_part(t, P1(5), P1(6));
  // Film and liquid balances both read this pointer, so a dry period stops the exchange on both
  // sides together. Second has no schedule and uses f.KLC directly.
  const double* KLC = dry ? kNoTransfer.data() : f.KLC.data();
  for (int j = 0; j < f.NS; ++j) {
    const double* Yb = Y + j * block;
    double* DYb = DY + j * block;
    const double LF = Yb[NC * NL] * 1e-6;
    double B[kAsm1Solutes] = {}, CSTAR[kAsm1Solutes] = {};
    if (form == Form::Second)
      IA1KINEG1(PK, Yb, f.T, R1, R2, f.DENS, NC, NL, r, false, f.KLC.data(), f.D.data(), LF, B,
                CSTAR);
    else IA1KIN(PK, Yb, f.T, R1, R2, f.DENS, NC, NL, r, false);
    // r and grid are shared by all stages, so this must follow the stage's own kinetics and come
    // before grid.U is read.
    const double growth = grid.integrate_growth(r.MU, LF);
    const double UDET = detachment_velocity(LF, growth, f.kd1, f.kd2);
    const double* C = Yb + NC * NL + 1;
    double XT = 0.0;
    for (int c : {8, 10, 11, 12, 13}) XT += std::max(0.0, CODTOSOLIDS(C[c - 1], c, R1, R2));
    const double UATT = XT * kA / f.DENS;
    // Thickness velocity in m/h: attached solids plus growth at the surface less detachment. The
    // state is in micrometres, hence the 1e6 below.
    const double DLF = UATT + (grid.U[NL - 1] - UDET);
    DYb[NC * NL] = DLF * 1e6;
    if (form == Form::Second)
      IA1FILMEG1(Yb, DYb, NC, NL, LF, DLF, UDET, UATT, r, grid, f.KLC.data(), R1, R2, B, CSTAR);
    else IA1FILM(Yb, DYb, NC, NL, LF, DLF, UDET, UATT, r, grid, KLC, f.D.data(), R1, R2);

    double* dC = DYb + NC * NL + 1;
    // With NL = 5 a block is 79 values and its liquid starts at 66, so the third stage (j = 2) is
    // fed from Y[79 + 66] = Y[145].
    const double* feed = j == 0 ? Cin : Y + (j - 1) * block + NC * NL + 1;
    for (int c = 0; c < kAsm1FilterBulk; ++c) dC[c] = (feed[c] - C[c]) * f.DIL;
    const double* outer = Yb + (NL - 1) * NC;
    // The flux is per wetted area; dividing by the liquid depth hL makes it a concentration rate.
    // Solutes leave the liquid when the flux into the film is positive.
    for (int c = 0; c < kAsm1Solutes; ++c)
      dC[c] -= form == Form::Second
                   ? asm1_surface_flux(c + 1, Yb, B, CSTAR, f.KLC.data(), grid.U[NL - 1]) / f.hL
                   : (C[c] - outer[c]) * KLC[c] / f.hL;
    // Aeration acts on SO alone and is not switched by the schedule, so the liquid still takes up
    // oxygen while film transfer is off.
    dC[2] += (f.Cs - C[2]) * f.KLO / f.hL;
    // The liquid gains what the film sheds and loses what attaches, per wetted area.
    double attached[kAsm1FilmComponents] = {};
    attached_solids(C, UATT, R1, R2, attached);
    for (int c = 8; c <= 13; ++c)
      dC[c - 1] += SOLIDSTOCOD(outer[c - 1] * UDET - attached[c - 8], c, R1, R2) * f.DENS / f.hL;
  }
}

void filter_outlet(double* S, ProcessRecord pr, const double* P1v, const double* Y, double R1,
                   double R2, int iXBPosition) {
  const auto P1 = one_based(P1v);
  const double* inlet = S + kStreamLength * (pr.inlet(1) - 1);
  double* out = S + kStreamLength * (pr.outlet(1) - 1);
  const int NS = stage_count(P1), NL = layer_count(P1);
  // Jumps to the liquid of the last stage: with NS = 3 and NL = 5 that is Y[2 * 79 + 66] = Y[224].
  const double* C = Y + (NS - 1) * asm1_filter_block(NL) + kAsm1FilmComponents * NL + 1;
  asm1_bulk_outlet(inlet, out, inlet[kTemperature - 1], C, P1(iXBPosition), P1(iXBPosition + 1), R1,
                   R2);
}

}  // namespace

void asm1_filter_inlet(const double* inlet, double iXB, double bodBiomass, double* C) {
  auto in = [&](int element) { return inlet[element - 1]; };
  // The biomass enters as COD, as the outlet divides it by BODOfBiomass again, as far as
  // the particulate BOD holds it and its nitrogen the particulate organic nitrogen and the
  // ammonia.
  const double named = bodBiomass * (in(VELDA_SR_V_AUTO) + in(VELDA_SR_V_HET));
  // One share scales both biomasses, so their ratio in the inlet is kept when the record cannot
  // hold all of it.
  const double held = asm1_carried_share(named, iXB, in(VELDA_SR_PART_BOD), in(VELDA_SR_PART_ORG_N),
                                         in(VELDA_SR_SOL_NH3));
  const double XBA = held * bodBiomass * in(VELDA_SR_V_AUTO);
  const double XBH = held * bodBiomass * in(VELDA_SR_V_HET);
  // The particulate organic nitrogen holds the biomass's at iXB; a record that gives less
  // gives the rest from its ammonia, so that no nitrogen is made.
  constexpr double kShortBand = 1e-6;  // g N/m3
  // Negative when the biomass needs more nitrogen than the particulate organic part gives.
  const double organicN = in(VELDA_SR_PART_ORG_N)-iXB * (XBA + XBH);
  C[0] = in(VELDA_SR_SOL_INERT_COD);
  C[1] = in(VELDA_SR_SOL_BOD);
  C[2] = in(VELDA_SR_SOL_O2);
  C[3] = in(VELDA_SR_SOL_NO3);
  C[5] = in(VELDA_SR_SOL_ORG_N);
  C[6] = in(VELDA_SR_SOL_PO4);
  // The biomass is part of the particulate BOD, so only the remainder enters as XS; otherwise its
  // COD would count twice.
  C[7] = std::max(0.0, in(VELDA_SR_PART_BOD) - (XBA + XBH));
  C[8] = smooth_positive(organicN, kShortBand);
  // Reads C[8], so it must follow it. With ammonia 20, organic nitrogen 1, biomass 25 and iXB
  // 0.08, organicN is -1: C[8] is about 0 and C[4] about 19, and with the biomass's 2 the total
  // stays 21.
  C[4] = smooth_positive(in(VELDA_SR_SOL_NH3) + organicN - C[8], kShortBand);
  C[9] = in(VELDA_SR_PART_INERT_COD);
  C[10] = XBA;
  C[11] = XBH;
  C[12] = in(VELDA_SR_NON_VOL_S);
}

void BFILIA1(const double* S, ProcessRecord pr, const double* P1, const double* P2, const double* Y,
             double* DY, double bodVolatileSolids, double bodBiomass) {
  filter_rates(Form::First, 0.0, S, pr, P1, P2, Y, DY, bodVolatileSolids, bodBiomass);
}

void BFILIA1EG1(const double* S, ProcessRecord pr, const double* P1, const double* P2,
                const double* Y, double* DY, double bodVolatileSolids, double bodBiomass) {
  filter_rates(Form::Second, 0.0, S, pr, P1, P2, Y, DY, bodVolatileSolids, bodBiomass);
}

void BFILIA1X(double t, const double* S, ProcessRecord pr, const double* P1, const double* P2,
              const double* Y, double* DY, double bodVolatileSolids, double bodBiomass) {
  filter_rates(Form::Periodic, t, S, pr, P1, P2, Y, DY, bodVolatileSolids, bodBiomass);
}

void BFILIA1S(double* S, ProcessRecord pr, const double* P1, const double* Y,
              double bodVolatileSolids, double bodBiomass) {
  // Place 24 of a vector starting at 5 is P1(28); the periodic outlet below needs P1(30).
  filter_outlet(S, pr, P1, Y, bodVolatileSolids, bodBiomass, 4 + kIXB);
}

void BFILIA1XS(double* S, ProcessRecord pr, const double* P1, const double* Y,
               double bodVolatileSolids, double bodBiomass) {
  filter_outlet(S, pr, P1, Y, bodVolatileSolids, bodBiomass, 6 + kIXB);
}

}  // namespace velda::engine
