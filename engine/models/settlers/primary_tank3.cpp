/*
 * Gives the derivatives and the outlet records of a cascade of settling stages, either plain, with
 * industrial elements or with phosphate precipitation. The public functions choose a stage shape
 * and, for precipitation, a measure, and hand both to one shared routine for derivatives and one
 * for outlets. The outlet routine sums what settles over the stages, finds the sludge flow and
 * writes the overflow. The derivative routine reads its flow from the outlet 1 record, so that
 * flow has to be there before the rates are taken.
 */
#include "models/settlers/primary_tank3.h"

#include <cmath>

#include "models/asm/whole_number.h"
#include "models/metals/metal_phosphate.h"
#include "models/settlers/particulate_flags.h"
#include "models/settlers/phosphate_precipitation.h"
#include "models/settlers/primary_settling.h"
#include "numeric/stream_arithmetic.h"

namespace velda::engine {
namespace {

constexpr int kTemperatureState = 73;
constexpr int kVolSState = 6, kNonVolSState = 7, kSolPO4State = 12, kMeOHState = 24, kMePState = 25;

// The stage of the tank with metals: after the 72 values of the standard determinands,
// Ind1 .. Ind20 (a particulate one holding its settleable part) at 72 + n, the
// non-settleable parts of the particulate ones at 92 + n, the temperature at 113.
constexpr int kFirstIndustrialState = 73, kFirstIndustrialRest = 93, kIndustrial = 20;
constexpr int kFirstIndustrialElement = 48;
// Elements 1, 4, 7 and so on to 19 are dissolved. The last group is cut short at 20, which leaves
// 7 dissolved and 13 particulate.
constexpr bool industrial_particulate(int n) { return (n - 1) % 3 != 0; }

struct PrimaryShape {
  bool metals;
  constexpr int values() const { return metals ? kMetalPrimaryStageStates : kPrimaryStageStates; }
  // The temperature is the last value of a stage in both shapes, so its index equals the number of
  // values.
  constexpr int temperature() const { return values(); }
};

// Streams count from 1. The offset is widened to 64 bits before the product, so a large stream
// number does not overflow an int.
OneBased<double> record_of(double* S, int32_t stream) {
  return OneBased<double>(S + int64_t{kStreamLength} * (stream - 1));
}
OneBased<const double> record_of(const double* S, int32_t stream) {
  return OneBased<const double>(S + int64_t{kStreamLength} * (stream - 1));
}

OneBased<const double> stage(PrimaryShape sh, const double* Y, int64_t i) {
  return one_based(Y + int64_t{sh.values()} * (i - 1));
}

// The measure of the precipitates of a tank that precipitates phosphate by its own K5
// and K6 (operations 7 and 8).
metal_phosphate::Measure precipitation_measure(OneBased<const double> U) { return {U(7), U(8)}; }

// `own`: the measure in which the stages hold their precipitates, where it is not the
// stream's.
void primary_rates(PrimaryShape sh, const double* S, ProcessRecord PR, const double* Pp,
                   const double* Y, double* DY, const metal_phosphate::Measure* own = nullptr) {
  const auto P = one_based(Pp);
  const PrimaryGeometry g = primary_geometry(P);
  const PrimaryLayout L = primary_layout(P);
  const auto in = record_of(S, PR.inlet(1));
  // Only the overflow passes through the stages. The sludge's share of the feed leaves at the
  // feed's concentration and is added in primary_outputs, so using the inlet flow here would count
  // it twice.
  const double Q = record_of(S, PR.outlet(1))(kFlow);

  // A copy, because the re-weighing below changes its arguments while the inlet record is const.
  double fed[kStandardDeterminands + 1];
  for (int j = 1; j <= kStandardDeterminands; ++j) fed[j] = in(component_element(j));
  if (own) {
    // The feed's precipitates read into the stages' measure before they split into
    // settleable and non-settleable parts: the same phosphorus and metal, and the
    // solids weighed with them.
    metal_phosphate::reweigh(fed[kMeOHState], fed[kMePState], fed[kSolPO4State], fed[kNonVolSState],
                             metal_phosphate::kRecordMeasure, *own);
  }

  // Sized for the larger shape; the plain one uses the first 73 values.
  double feed[kMetalPrimaryStageStates] = {};
  const auto F = one_based(feed);
  for (int j = 1; j <= kStandardDeterminands; ++j) {
    const double value = fed[j];
    if (ISSOL(j)) {
      F(j) = L.share[j] * value;
      F(L.nonSettleable[j]) = (1.0 - L.share[j]) * value;
    } else {
      F(j) = value;
    }
  }
  if (sh.metals) {
    // The particulate industrial elements settle in the share of the volatile solids.
    for (int n = 1; n <= kIndustrial; ++n) {
      const double value = in(kFirstIndustrialElement + n - 1);
      const bool part = industrial_particulate(n);
      F(kFirstIndustrialState + n - 1) = part ? P(8) * value : value;
      // A dissolved element feeds 0 to its rest state, so the sum of both states in the overflow
      // does not count it twice.
      F(kFirstIndustrialRest + n - 1) = part ? (1.0 - P(8)) * value : 0.0;
    }
  }
  F(sh.temperature()) = in(kTemperature);

  for (int64_t i = 1; i <= g.N; ++i) {
    const auto C = stage(sh, Y, i);
    const auto U = i == 1 ? OneBased<const double>(feed) : stage(sh, Y, i - 1);
    const auto D = one_based(DY + int64_t{sh.values()} * (i - 1));
    const double r = stage_settling_rate(C, P, g.A);
    for (int j = 1; j <= sh.values(); ++j) {
      // Balance over one stage with inflow U and settling flow r. With Q = 100, U = 200, C = 150,
      // r = 20 and V = 500, a settling state gets (100 * 50 - 20 * 150) / 500 = 4 g/m3 per hour.
      double d = Q * (U(j) - C(j));
      if (j <= kStandardDeterminands && ISSOL(j)) d -= r * C(j);
      // n runs from 1 to 20 only over the first industrial block. The non-settleable rests give 21
      // to 40 and the temperature 41, so these move with the flow alone.
      const int n = j - kFirstIndustrialState + 1;
      if (sh.metals && n >= 1 && n <= kIndustrial && industrial_particulate(n)) d -= r * C(j);
      D(j) = d / g.V;
    }
  }
}

void primary_outputs(PrimaryShape sh, double* S, ProcessRecord PR, const double* Pp,
                     const double* Up, const double* Y,
                     const metal_phosphate::Measure* own = nullptr);

}  // namespace

void PSED3(const double* S, ProcessRecord PR, const double* P, const double* Y, double* DY) {
  primary_rates({false}, S, PR, P, Y, DY);
}
void metal_primary_transport(const double* S, ProcessRecord PR, const double* P, const double* Y,
                             double* DY) {
  primary_rates({true}, S, PR, P, Y, DY);
}
void PSED3S(double* S, ProcessRecord PR, const double* P, const double* U, const double* Y) {
  primary_outputs({false}, S, PR, P, U, Y);
}
void MET_PSED3S(double* S, ProcessRecord PR, const double* P, const double* U, const double* Y) {
  primary_outputs({true}, S, PR, P, U, Y);
}
void PSED4S(double* S, ProcessRecord PR, const double* P, const double* U, const double* Y) {
  const metal_phosphate::Measure own = precipitation_measure(one_based(U));
  primary_outputs({false}, S, PR, P, U, Y, &own);
}

void PSED4(const double* S, ProcessRecord PR, const double* Pp, const double* Up, const double* Y,
           double* DY) {
  const auto U = one_based(Up);
  const metal_phosphate::Measure own = precipitation_measure(U);
  // This has to come first: it assigns every derivative, whereas ASM2PREM adds to what it finds.
  // In the other order the chemistry would be overwritten.
  primary_rates({false}, S, PR, Pp, Y, DY, &own);
  const PrimaryGeometry g = primary_geometry(one_based(Pp));
  const double Q = record_of(S, PR.outlet(1))(kFlow);
  // The stage's settleable NonVolS, SolPO4, MeOH, MeP, Alkalinity and temperature.
  static constexpr int kChemistry[6] = {7, 12, 24, 25, 26, kTemperatureState};
  for (int64_t i = 1; i <= g.N; ++i) {
    const double* y = Y + int64_t{kPrimaryStageStates} * (i - 1);
    double* d = DY + int64_t{kPrimaryStageStates} * (i - 1);
    double X[6], DX[6];
    for (int k = 0; k < 6; ++k) {
      X[k] = y[kChemistry[k] - 1];
      DX[k] = d[kChemistry[k] - 1];
    }
    // The negative argument selects dosing by flow: operation 2 at 30 with Q = 100 and V = 500
    // adds 30 * 100 / 500 = 6 g/m3 per hour to stage 1. A negative operation 2 doses nothing,
    // since the concentration passed is 0. Later stages get no dose but still precipitate and
    // redissolve.
    ASM2PREM(Q, 0.0, i == 1 ? -U(2) : 0.0, g.V, U.at(3), X, DX);
    // DX started from the transport derivatives, so copying it back keeps them. The temperature's
    // entry returns unchanged, as ASM2PREM only reads the temperature.
    for (int k = 0; k < 6; ++k) d[kChemistry[k] - 1] = DX[k];
  }
}

namespace {

void primary_outputs(PrimaryShape sh, double* S, ProcessRecord PR, const double* Pp,
                     const double* Up, const double* Y, const metal_phosphate::Measure* own) {
  const auto P = one_based(Pp);
  const auto U = one_based(Up);
  auto in = record_of(S, PR.inlet(1));
  auto overflow = record_of(S, PR.outlet(1));
  auto sludge = record_of(S, PR.outlet(2));
  const double Qin = in(kFlow);
  // Written so that a NaN flow is caught along with zero and negative ones.
  if (!(Qin > 0.0)) {
    ZERO1(overflow.data());
    ZERO1(sludge.data());
    return;
  }
  const PrimaryGeometry g = primary_geometry(P);
  const PrimaryLayout L = primary_layout(P);

  // Mass settled per hour, summed over the stages by state number. Entries of dissolved states
  // stay 0.
  double settled[kMetalPrimaryStageStates] = {};
  const auto M = one_based(settled);
  for (int64_t i = 1; i <= g.N; ++i) {
    const auto C = stage(sh, Y, i);
    // The same rate function and parameters as in primary_rates, so the mass added to the sludge
    // is the mass the stages lose.
    const double r = stage_settling_rate(C, P, g.A);
    for (int j = 1; j <= kStandardDeterminands; ++j) {
      if (ISSOL(j)) M(j) += r * C(j);
    }
    if (sh.metals)
      for (int n = 1; n <= kIndustrial; ++n)
        if (industrial_particulate(n))
          M(kFirstIndustrialState + n - 1) += r * C(kFirstIndustrialState + n - 1);
  }

  // The sludge carries the feed's own solids and the settled solids at the sludge
  // solids concentration.
  const double sludgeSolids = U(1) * P(11) * 1000000.0;
  // With a dry fraction of 0.05 and a specific gravity of 1.02 the sludge holds 51000 g/m3. Over a
  // feed of 1000, settled solids of 100000 g/h then need 100000 / 50000 = 2 m3/h.
  const double Qs = primary_sludge_flow(M(kVolSState) + M(kNonVolSState), sludgeSolids,
                                        in(VELDA_SR_VOL_S) + in(VELDA_SR_NON_VOL_S), Qin);
  const double Qo = Qin - Qs;

  // The strict test keeps Qs out of the divisions below when nothing is drawn.
  if (Qs > 0.0) {
    sludge(kFlow) = Qs;
    sludge(kTemperature) = in(kTemperature);
    sludge(kPH) = in(kPH);
    for (int j = 1; j <= kStandardDeterminands; ++j) {
      sludge(component_element(j)) =
          ISSOL(j) ? in(component_element(j)) + M(j) / Qs : in(component_element(j));
    }
    if (own) {
      // The feed's share came in the stream's measure; what settled is re-weighed into it.
      double hydroxide = M(kMeOHState) / Qs, metalPhosphate = M(kMePState) / Qs;
      // Phosphate and NonVolS are passed as the sludge's own entries, so the loop above must have
      // filled them already. The two precipitates go through locals, which keeps the feed's part
      // out of the conversion.
      metal_phosphate::reweigh(hydroxide, metalPhosphate, sludge(component_element(kSolPO4State)),
                               sludge(component_element(kNonVolSState)), *own,
                               metal_phosphate::kRecordMeasure);
      sludge(component_element(kMeOHState)) = in(component_element(kMeOHState)) + hydroxide;
      sludge(component_element(kMePState)) = in(component_element(kMePState)) + metalPhosphate;
    }
    if (sh.metals)
      for (int n = 1; n <= kIndustrial; ++n)
        sludge(kFirstIndustrialElement + n - 1) =
            in(kFirstIndustrialElement + n - 1) + M(kFirstIndustrialState + n - 1) / Qs;
  } else {
    ZERO1(sludge.data());
  }

  // When the sludge takes the whole feed, Qo is 0 and the overflow record is cleared. Rates taken
  // from that record then have no through-flow, only settling.
  if (Qo > 0.0) {
    const auto last = stage(sh, Y, g.N);
    overflow(kFlow) = Qo;
    overflow(kTemperature) = last(sh.temperature());
    overflow(kPH) = in(kPH);
    const double one = 1.0;
    // With a factor of 1 the states go over as they are, so a particulate entry holds just its
    // settleable part until the loop below adds the rest.
    MULTIPLY1A(overflow.at(kFirstComponent), last.data(), one);
    for (int j = 1; j <= kStandardDeterminands; ++j) {
      if (ISSOL(j)) overflow(component_element(j)) += last(L.nonSettleable[j]);
    }
    if (own) {
      // The last stage's precipitates, both parts, in the stream's measure.
      metal_phosphate::reweigh(
          overflow(component_element(kMeOHState)), overflow(component_element(kMePState)),
          overflow(component_element(kSolPO4State)), overflow(component_element(kNonVolSState)),
          *own, metal_phosphate::kRecordMeasure);
    }
    if (sh.metals)
      for (int n = 1; n <= kIndustrial; ++n)
        overflow(kFirstIndustrialElement + n - 1) =
            last(kFirstIndustrialState + n - 1) + last(kFirstIndustrialRest + n - 1);
  } else {
    ZERO1(overflow.data());
  }
}

}  // namespace

}  // namespace velda::engine
