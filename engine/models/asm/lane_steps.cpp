/*
 * Ties a staged lane's packed slices to the aeration and wastage controllers and to the time loop.
 * The derivative side advances the controllers' integrals, the output side turns the wastage
 * integral into a flow, and the switch and pump functions describe the timed equipment. Both sides
 * must take the same LaneLayout and stride, or they would address different states.
 */
#include "models/asm/lane_steps.h"

#include "common/slices.h"
#include "models/asm/aeration_control.h"

namespace velda::engine {

void lane_aeration(double t, const LaneLayout& L, const double* P1p, const double* P2p,
                   const double* Y, double* DY, double* X, int stride, int oxygen, int nitrate) {
  const auto P1 = one_based(P1p);
  const auto P2 = one_based(P2p);
  DOCONT(t, X, P2.at(L.KLAMAX), P2.at(L.KLAMIN), P2.at(L.K), P2.at(L.TAU_I), P2.at(L.SP1),
         P2.at(L.SP2), P2.at(L.SP3), Y + 1, DY + 1, P2.at(L.SP1), P2.at(L.SP2), P2.at(L.K),
         P2.at(L.TAU_I), P1.at(L.TANK), P2.at(L.METH), L.N, stride, oxygen, nitrate, stride);
}

double lane_aeration_switch(double T, const FlowsheetBlock& fb, const double*, ProcessRecord pr) {
  // The P2 element numbers depend on N alone, so leaving out the two-feed flag does not shift SP1,
  // SP2 or METH.
  const LaneLayout L = LaneLayout::of(parameter_slice(fb, pr), true);
  const auto P2 = one_based(static_cast<const double*>(operation_slice(fb, pr)));
  return timed_aeration_switch(T, P2.at(L.SP1), P2.at(L.SP2), P2.at(L.METH), L.N);
}

TimedPump lane_wastage_pump(const FlowsheetBlock& fb, ProcessRecord pr) {
  const LaneLayout L = LaneLayout::of(parameter_slice(fb, pr), true);
  const auto P2 = one_based(static_cast<const double*>(operation_slice(fb, pr)));
  return {L.wasteMethod, {P2(5), P2(6), 0.0}};
}

void lane_wastage_integral(const LaneLayout& L, const double* P2p, const double* Yp, double* DYp,
                           int stride, double measured) {
  const auto P2 = one_based(P2p);
  const auto Y = one_based(Yp);
  const auto DY = one_based(DYp);
  // With stride 23 and N = 3 this is element 71: the temperature, 69 stage values, then the
  // integral.
  const int64_t k = L.wastage_integral(stride);
  // The run time P2(5) caps the controller's output in modes 3 and 4, the pump flow P2(4) in mode
  // 2.
  WASTE2(P2(3), L.wasteMethod, Y(k), DY(k), P2(5), P2(4), measured, P2(1), P2(2));
}

LaneWaste lane_waste(double t, double* S, ProcessRecord PR, const LaneLayout& L, const double* P2,
                     const double* Yp, int stride, double measured, int returnInlet) {
  return lane_wastage_step(t, S, PR, L.wasteMethod, P2, measured,
                           one_based(Yp)(L.wastage_integral(stride)), returnInlet);
}

double lane_inlet_ph(const double* S, ProcessRecord PR, int inlets) {
  const auto record = [S](int32_t s) { return S + int64_t{kStreamLength} * (s - 1); };
  double flow = 0.0, weighted = 0.0;
  for (int j = 1; j <= inlets; ++j) {
    if (PR.inlet(j) == 0) continue;
    const double* r = record(PR.inlet(j));
    // The negated test also skips a flow that is not a number, which would otherwise spoil both
    // sums.
    if (!(r[kFlow - 1] > 0.0)) continue;
    flow += r[kFlow - 1];
    weighted += r[kFlow - 1] * r[kPH - 1];
  }
  // Flows of 100 at pH 7 and 300 at pH 8 give 3100 / 400 = 7.75.
  return flow > 0.0 ? weighted / flow : record(PR.inlet(1))[kPH - 1];
}

}  // namespace velda::engine
