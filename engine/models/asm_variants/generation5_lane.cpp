/*
 * Computes the derivatives of a generation-5 lane, leaves its outlets to the routine shared by the
 * lanes on the own kinetics, and checks that the slices fit what the lane indexes. ASAL5A goes
 * through aeration control, wastage integral, transport and growth, all on one layout read from
 * the parameters. X carries the aeration from the first step to the last.
 */
#include "models/asm_variants/generation5_lane.h"

#include "models/asm/aeration_control.h"
#include "models/asm/slice_checks.h"
#include "models/asm/wastage_control.h"
#include "models/asm_variants/generation5_hydraulics.h"
#include "models/asm_variants/generation5_layout.h"
#include "models/own_lanes/own_lanes.h"
#include "models/settlers/own_kinetics.h"
#include "models/settlers/own_wastage.h"
#include "numeric/stream_arithmetic.h"

namespace velda::engine {
namespace {

using namespace generation5;

// Anoxic growth in every stage, aerated or not.
constexpr int32_t kAnoxicEverywhere = 1;

}  // namespace

void ASAL5A(double* S, ProcessRecord PR, const double* P1p, const double* P2p, const double* Yp,
            double* DYp, double* X, double T, double bodBiomass) {
  const Generation5Layout L = Generation5Layout::of(P1p);
  const auto P1 = one_based(P1p);
  const auto P2 = one_based(P2p);
  const auto Y = one_based(Yp);
  const auto DY = one_based(DYp);
  const int32_t stride = kGeneration5Stride;

  DOCONTROL(L.N, Yp, DYp, X, P2.at(L.KLAMAX), P2.at(L.KLAMIN), P2.at(L.SP), P1.at(L.TANK), stride);

  const int64_t k = L.wastage_integral();
  if (L.wasteMethod < 1) {
    // The slot is still assigned, so the integral stands still rather than following whatever DY
    // held before.
    DY(k) = 0.0;
  } else {
    // Method 1 passes 0 and reads no stage; the higher methods take the MLSS of the control stage.
    const double measured =
        L.wasteMethod == 1 ? 0.0 : Y(Generation5Layout::value(L.controlStage, MLSS));
    WASTE1(P2(1), L.wasteMethod, DY(k), Y(k), P2(3), P2(2), measured);
  }

  // Has to precede GROWTH5: it assigns the derivatives of the fed values of each block, so
  // reaction terms placed there earlier would be lost.
  ASHYD5(S, PR.inlet(1), PR.inlet(2), PR.outlet(2), stride, L.N, Yp, DYp, L.m, P1.at(L.FROM),
         P1.at(L.TO), P2.at(L.RFLOW), L.V, P1.at(L.FV), P1.at(L.FF), P1.at(L.FR), L.wasteStage,
         bodBiomass, L.wasteMethod);

  // The saturation is the kinetics' own copy: a computed one never reaches P1.
  GROWTH5(Yp, DYp, X, T, L.nitrificationClass, L.saturation, kAnoxicEverywhere, L.V, P1.at(L.FV),
          L.N, P1(L.uptake));
}

void ASAL5S(double t, double* S, ProcessRecord PR, const double* P1p, const double* P2p,
            const double* Yp, double T, double bodBiomass) {
  // The generation-5 outlets of every lane on the own kinetics.
  own_lane_outlets(*own_lane_kind(508), t, S, PR, P1p, P2p, Yp, T, 0.0, bodBiomass);
}

bool generation5_lane_fits(const FlowsheetBlock& fb, ProcessRecord pr) {
  using namespace checks;
  constexpr int64_t kIntMin = -2147483647 - 1;
  constexpr int64_t kIntMax = 2147483647;
  if (!stream_present(fb, pr.inlet(1)) || !stream_present(fb, pr.inlet(2)) ||
      !stream_present(fb, pr.outlet(1)))
    return false;
  constexpr int kLeading = 8;
  // The first eight parameters must exist before the counts and stage numbers among them can be
  // read.
  if (!parameters_fit(fb, pr, kLeading)) return false;
  const auto P1 = one_based(parameter_slice(fb, pr));
  if (!waste_outlet_fits(fb, pr, P1(3))) return false;
  const int64_t N = whole_count(P1(1), kCountLimit), m = whole_count(P1(8), kCountLimit);
  if (N < 1 || m < 0) return false;
  // The wastage method and the stage numbers are whole numbers of the 32-bit range.
  for (int k : {3, 4, 5, 6})
    if (!whole_in(P1(k), kIntMin, kIntMax)) return false;
  // N and m set the offsets and sizes of the layout, so they are checked first; the full slice
  // lengths can only be taken from it.
  const Generation5Layout L = Generation5Layout::of(P1.data());
  if (!parameters_fit(fb, pr, L.parameter_count()) ||
      !operations_fit(fb, pr, L.operation_count()) || !states_fit(fb, pr, L.state_count()) ||
      !outputs_fit(fb, pr, L.output_count()))
    return false;
  // The negated test also turns away NaN.
  if (!(L.V > 0.0)) return false;
  for (int64_t i = 1; i <= N; ++i) {
    if (!(P1(L.FV + i - 1) > 0.0)) return false;  // a stage volume to divide by
    if (!whole_in(P1(L.TANK + i - 1), 1, N)) return false;
  }
  // Both ends of a recirculation index stages: with N = 4 an entry of 5 is refused, and m = 0
  // skips the loop.
  for (int64_t j = 1; j <= m; ++j) {
    if (!whole_in(P1(L.FROM + j - 1), 1, N) || !whole_in(P1(L.TO + j - 1), 1, N)) return false;
  }
  // Under wastage the wastage stage and the measured stage are read.
  if (L.wasteMethod > 0 && (!whole_in(P1(4), 1, N) || !whole_in(P1(5), 1, N))) return false;
  return true;
}

}  // namespace velda::engine
