#include "models/biofilm/own_trickling_filters.h"

#include <algorithm>
#include <cmath>

#include "common/smooth_switch.h"
#include "models/asm/carried_particulates.h"
#include "models/biofilm/bulk_outlets.h"
#include "models/biofilm/film_schedule.h"
#include "models/biofilm/own_film.h"
#include "models/biofilm/trickling_frame.h"
#include "numeric/stream_arithmetic.h"

namespace velda::engine {
namespace {

constexpr FrameLayout kOwnFrame{.solutes = kOwnSolutes,
                                .diffusivity = {8, 9, 10, 11, 12},
                                .multiplierShift = 5,
                                .oxygen = 4,
                                .saturation = 18,
                                .detachment = 19};

enum class Form { First, Second, Periodic };

double stream_value(const double* record, int element) { return record[element - 1]; }

double inlet_biomass(const double* inlet) {
  auto in = [&](int element) { return stream_value(inlet, element); };
  return in(VELDA_SR_V_AUTO) + in(VELDA_SR_NV_AUTO) + in(VELDA_SR_V_HET) + in(VELDA_SR_NV_HET);
}

// The most BOD that a volatile solid of a feed's degradable particulates carries: twice
// the run's BOD of volatile solids and the feed's own particulate BOD per volatile solid
// together. A feed whose particulate BOD beside its biomass rode on almost no volatile
// solids (its named biomass taking nearly all of them) gave those solids a BOD that grew
// without bound as they went to none, and the liquid's hydrolysis with it.
constexpr double kMostBodPerVolatileSolids = 2.0;

// The inlet's particulates as the filter reads them: the share of its named biomass that
// its particulate BOD and volatile solids hold (carried_share, on the BOD first, then on
// the solids), its degradable and other volatile solids beside that biomass, the BOD per
// volatile solid of the degradable ones, and the particulate BOD that no solid carries,
// which the liquid takes as soluble.
struct OwnFeed {
  double biomassShare = 1.0, degradable = 0.0, other = 0.0, bodPerVS = 0.0, soluble = 0.0;
};

OwnFeed own_feed(const double* inlet, double bodVolatileSolids, double bodBiomass) {
  const double Bin = inlet_biomass(inlet);
  const double partBOD = stream_value(inlet, VELDA_SR_PART_BOD);
  const double volatileSolids = stream_value(inlet, VELDA_SR_VOL_S);
  OwnFeed f;
  f.biomassShare = own_carried_share(Bin, bodBiomass, partBOD, volatileSolids);
  const double B = f.biomassShare * Bin;
  const double bod = std::max(0.0, partBOD - bodBiomass * B);
  const double solids = std::max(0.0, volatileSolids - B);
  // The degradable solids at the run's measure, as far as the volatile solids beside the
  // biomass hold them; where they fall short, those solids carry the BOD at more than the
  // measure (a feed counted in COD on a run that counts BOD, say), up to the most.
  f.degradable = smooth_cap(bod / bodVolatileSolids, solids, 0.01 * solids);
  f.other = solids - f.degradable;
  const double ownRatio = volatileSolids > 0.0 ? partBOD / volatileSolids : 0.0;
  const double most = kMostBodPerVolatileSolids * (bodVolatileSolids + ownRatio) * f.degradable;
  const double carried = smooth_cap(bod, most, 0.01 * most);
  f.bodPerVS = f.degradable > 0.0 ? carried / f.degradable : bodVolatileSolids;
  f.soluble = bod - carried;
  return f;
}

void filter_rates(Form form, double t, const double* S, ProcessRecord pr, const double* P1v,
                  const double* P2v, const double* Y, double* DY, double bodVolatileSolids,
                  double bodBiomass) {
  const auto P1 = one_based(P1v), P2 = one_based(P2v);
  const double* inlet = S + kStreamLength * (pr.inlet(1) - 1);
  const TricklingFrame f = trickling_frame(inlet, P1, P2, kOwnFrame);
  const int NL = f.NL, NC = kOwnFilmComponents, block = own_filter_block(NL);
  const double* PK = P1.at(form == Form::Periodic ? 10 : 5);
  const double kH1 = P1(5), kH2 = P1(6), nH = P1(7);
  FilmGrid grid(NL);
  FilmRates r;
  double Cin[kOwnFilterBulk];
  own_filter_inlet(inlet, bodVolatileSolids, bodBiomass, Cin);
  const double bodPerVS = own_feed_bod_per_vs(inlet, bodVolatileSolids, bodBiomass);
  // Outside the wetted time the film exchanges nothing with the liquid, on either side;
  // it goes on reacting on what its pore water holds.
  const bool dry = form == Form::Periodic && past_first_part(t, P1(8), P1(9));
  const double* KLC = dry ? kNoTransfer.data() : f.KLC.data();
  for (int j = 0; j < f.NS; ++j) {
    const double* Yb = Y + j * block;
    double* DYb = DY + j * block;
    const double LF = Yb[NC * NL] * 1e-6;
    double B[kOwnSolutes] = {}, CSTAR[kOwnSolutes] = {};
    if (form == Form::Second)
      ZEMKINEG(PK, Yb, f.T, bodVolatileSolids, f.DENS, NC, NL, r, f.KLC.data(), f.D.data(), LF, B,
               CSTAR);
    else ZEMKIN(PK, Yb, f.T, bodVolatileSolids, f.DENS, NC, NL, r);
    const double growth = grid.integrate_growth(r.MU, LF);
    const double UDET = detachment_velocity(LF, growth, f.kd1, f.kd2);
    const double DLF = grid.U[NL - 1] - UDET;
    DYb[NC * NL] = DLF * 1e6;
    if (form == Form::Second)
      ZEMFILMEG(Yb, DYb, NC, NL, LF, DLF, UDET, r, grid, B, CSTAR, f.KLC.data());
    else ZEMFILM(Yb, DYb, NC, NL, LF, DLF, UDET, r, grid, KLC, f.D.data());

    const double* C = Yb + NC * NL + 1;
    double* dC = DYb + NC * NL + 1;
    const double* feed = j == 0 ? Cin : Y + (j - 1) * block + NC * NL + 1;
    for (int k = 0; k < kOwnFilterBulk; ++k) dC[k] = (feed[k] - C[k]) * f.DIL;
    const double* outer = Yb + (NL - 1) * NC;
    for (int k = 0; k < kOwnSolutes; ++k) {
      // The second generation's liquid loses what the film's surface flux takes in.
      dC[k] -= form == Form::Second
                   ? BOUND(k + 1, Yb, B, CSTAR, f.KLC.data(), grid.U[NL - 1]) / f.hL
                   : (C[k] - outer[k]) * KLC[k] / f.hL;
    }
    dC[3] += (f.Cs - C[3]) * f.KLO / f.hL;
    const double X = kH1 * C[9];
    const double RH = X > 0.0 ? kH2 * std::pow(X, nH) / f.hL : 0.0;
    dC[9] -= RH;
    dC[0] += bodPerVS * RH;
    // The detached film enters the stage's liquid, h_L deep on the wetted area: what the
    // film loses per area the liquid gains per area.
    const double detached = f.DENS * UDET / f.hL;
    double rest = 1.0;
    for (int k = 5; k < 9; ++k) {
      dC[k] += outer[k] * detached;
      rest -= outer[k];
    }
    dC[10] += std::max(0.0, rest) * detached;
  }
}

}  // namespace

double own_feed_bod_per_vs(const double* inlet, double bodVolatileSolids, double bodBiomass) {
  return own_feed(inlet, bodVolatileSolids, bodBiomass).bodPerVS;
}

void own_filter_inlet(const double* inlet, double bodVolatileSolids, double bodBiomass, double* C) {
  auto in = [&](int element) { return stream_value(inlet, element); };
  const OwnFeed f = own_feed(inlet, bodVolatileSolids, bodBiomass);
  C[0] = in(VELDA_SR_SOL_BOD) + f.soluble;
  C[1] = in(VELDA_SR_SOL_NH3);
  C[2] = in(VELDA_SR_SOL_NO3);
  C[3] = in(VELDA_SR_SOL_O2);
  C[4] = in(VELDA_SR_SOL_PO4);
  C[5] = f.biomassShare * in(VELDA_SR_V_AUTO);
  C[6] = f.biomassShare * in(VELDA_SR_NV_AUTO);
  C[7] = f.biomassShare * in(VELDA_SR_V_HET);
  C[8] = f.biomassShare * in(VELDA_SR_NV_HET);
  C[9] = f.degradable;
  C[10] = f.other;
  C[11] = in(VELDA_SR_NON_VOL_S);
}

void BFILZEM(const double* S, ProcessRecord pr, const double* P1, const double* P2, const double* Y,
             double* DY, double bodVolatileSolids, double bodBiomass) {
  filter_rates(Form::First, 0.0, S, pr, P1, P2, Y, DY, bodVolatileSolids, bodBiomass);
}

void BFILZEMEG1(const double* S, ProcessRecord pr, const double* P1, const double* P2,
                const double* Y, double* DY, double bodVolatileSolids, double bodBiomass) {
  filter_rates(Form::Second, 0.0, S, pr, P1, P2, Y, DY, bodVolatileSolids, bodBiomass);
}

void BFILZEMX(double t, const double* S, ProcessRecord pr, const double* P1, const double* P2,
              const double* Y, double* DY, double bodVolatileSolids, double bodBiomass) {
  filter_rates(Form::Periodic, t, S, pr, P1, P2, Y, DY, bodVolatileSolids, bodBiomass);
}

void BFILZEMS(double* S, ProcessRecord pr, const double* P1v, const double* Y,
              double bodVolatileSolids, double bodBiomass) {
  const auto P1 = one_based(P1v);
  const double* inlet = S + kStreamLength * (pr.inlet(1) - 1);
  double* out = S + kStreamLength * (pr.outlet(1) - 1);
  // The last stage of whatever stage and layer counts the start check accepted.
  const int NS = stage_count(P1), NL = layer_count(P1);
  const double* C = Y + (NS - 1) * own_filter_block(NL) + kOwnFilmComponents * NL + 1;
  // What the filter does not model passes from the inlet, so that it is neither lost
  // nor left at an earlier value; the filter keeps no temperature of its own.
  own_bulk_outlet(inlet, out, inlet[kTemperature - 1], C,
                  own_feed_bod_per_vs(inlet, bodVolatileSolids, bodBiomass), bodBiomass);
}

}  // namespace velda::engine
