#include "models/asm/wastage_control.h"

#include <algorithm>
#include <cmath>

#include "common/engine_arrays.h"

namespace velda::engine {
namespace {

double& flow_of(double* S, int32_t stream) {
  return S[int64_t{kStreamLength} * (stream - 1) + (kFlow - 1)];
}

double controller_output(double e, double I, double KP, double TI) {
  return TI > 0.0 ? KP * (I / TI + e) : KP * e;
}

} // namespace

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
  double tc = -1.0;
  if (period > 0.0) {
    const double since = t - origin;
    tc = since - period * std::trunc(since / period);
  }
  const double u = controller_output(measured - setPoint, I, KP, TI);
  double& waste = flow_of(S, wasteStream);
  switch (mode) {
  case 1:
    waste = TON < tc ? 0.0 : QW;
    break;
  case 2:
    waste = TON < tc ? 0.0 : std::min(std::max(u, 0.0), QW);
    break;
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
  default:
    break;
  }
}

} // namespace velda::engine
