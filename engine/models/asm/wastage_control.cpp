#include "models/asm/wastage_control.h"

#include <algorithm>
#include <cmath>

#include "common/engine_arrays.h"
#include "common/pump_cycle.h"
#include "numeric/stream_arithmetic.h"

namespace velda::engine {
namespace {

double& flow_of(double* S, int32_t stream) {
  return S[int64_t{kStreamLength} * (stream - 1) + (kFlow - 1)];
}

double controller_output(double e, double I, double KP, double TI) {
  return TI > 0.0 ? KP * (I / TI + e) : KP * e;
}

}  // namespace

void WASTE2(double setPoint, int32_t mode, double I, double& dI, double L3, double L2,
            double measured, double KP, double TI) {
  if (mode == 0 || mode == 1 || !(TI > 0.0)) {
    dI = 0.0;
    return;
  }
  dI = measured - setPoint;
  const double u = KP * (I / TI + dI);
  const double limit = mode == 2 ? L2 : L3;
  if (u > limit && dI > 0.0) dI = 0.0;
  if (u < 0.0 && dI < 0.0) dI = 0.0;
}

void WASTE2S(double t, double* S, int32_t wasteStream, int32_t secondStream, double setPoint,
             int32_t mode, double TON, double period, double QW, double measured, double I,
             double KP, double TI, double origin) {
  if (mode < 1 || mode > 4) return;
  // Time within the cycle; with no cycle (a length not above 0) the pump is due at all
  // times, under every mode.
  const double tc = cycle_phase({TON, period, origin}, t);
  const double u = controller_output(measured - setPoint, I, KP, TI);
  double& waste = flow_of(S, wasteStream);
  switch (mode) {
  case 1: waste = TON < tc ? 0.0 : QW; break;
  case 2: waste = TON < tc ? 0.0 : std::min(std::max(u, 0.0), QW); break;
  case 3: {
    const double run = std::min(std::max(u, 0.0), TON);
    waste = run >= tc ? QW : 0.0;
    break;
  }
  case 4: {
    const double run = std::min(std::max(u, 0.0), TON);
    double& second = flow_of(S, secondStream);
    if (run >= tc) {
      waste = std::max(waste, second);  // the waste stream's own flow on a tie
      second = 0.0;
    } else {
      second = std::max(second, waste);
      waste = 0.0;
    }
    break;
  }
  default: break;
  }
}

namespace {

double lane_inflow(double* S, ProcessRecord PR, int returnInlet) {
  double q = flow_of(S, PR.inlet(1));
  for (int j = 2; j <= returnInlet; ++j)
    if (PR.inlet(j) != 0) q += flow_of(S, PR.inlet(j));
  return q;
}

}  // namespace

LaneWaste begin_lane_wastage(double* S, ProcessRecord PR, int32_t method, int returnInlet,
                             double added) {
  LaneWaste w;
  w.outflow = lane_inflow(S, PR, returnInlet) + added;
  if (method <= 0) return w;
  const double* returned = S + int64_t{kStreamLength} * (PR.inlet(returnInlet) - 1);
  std::copy(returned, returned + kStreamLength, w.returned.begin());
  // Every pass decides the waste flow afresh: under diversion the waste stream would
  // otherwise keep the largest flow it ever had.
  flow_of(S, PR.outlet(2)) = 0.0;
  return w;
}

void finish_lane_wastage(double* S, ProcessRecord PR, int32_t method, LaneWaste& w, int returnInlet,
                         double added) {
  if (method <= 0) return;
  const auto inflow = [&] { return lane_inflow(S, PR, returnInlet) + added; };
  double& waste = flow_of(S, PR.outlet(2));
  if (waste_drawn_from_lane(method)) {
    waste = std::min(waste, w.outflow);
    w.flow = waste;
    w.outflow = std::max(w.outflow - waste, 0.0);
  } else {
    // The return sludge switched to the waste line passes the lane by: the lane keeps
    // what is left of its inflow, the waste line carries the return sludge.
    w.fromStage = false;
    w.flow = waste;
    w.outflow = inflow();
  }
}

LaneWaste lane_wastage_step(double t, double* S, ProcessRecord PR, int32_t method,
                            const double* P2p, double measured, double integral, int returnInlet,
                            double added) {
  LaneWaste w = begin_lane_wastage(S, PR, method, returnInlet, added);
  if (method <= 0) return w;
  const auto P2 = one_based(P2p);
  WASTE2S(t, S, PR.outlet(2), PR.inlet(returnInlet), P2(3), method, P2(5), P2(6), P2(4), measured,
          integral, P2(1), P2(2), 0.0);
  finish_lane_wastage(S, PR, method, w, returnInlet, added);
  return w;
}

void fill_diverted_waste(double* S, int32_t outlet, const LaneWaste& waste) {
  if (outlet == 0) return;
  double* out = S + int64_t{kStreamLength} * (outlet - 1);
  if (!(waste.flow > 0.0)) {
    ZERO1(out);
    return;
  }
  std::copy(waste.returned.begin(), waste.returned.end(), out);
  out[kFlow - 1] = waste.flow;
}

}  // namespace velda::engine
