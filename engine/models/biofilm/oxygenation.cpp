/*
 * Raises the oxygen of a stream towards the gas saturation in a mixed tank, either at steady state
 * or through derivatives over time. Both ways share the saturation routine, and both outlet
 * routines copy the inlet record before overwriting what the tank changes.
 */
#include "models/biofilm/oxygenation.h"

#include "common/one_based.h"
#include "models/biofilm/trickling_frame.h"
#include "numeric/stream_arithmetic.h"

namespace velda::engine {
namespace {

constexpr int kOxygenState = VELDA_SR_SOL_O2 - 2;  // state p holds element p + 2

double* record(double* S, int32_t s) { return S + kStreamLength * (s - 1); }
const double* record(const double* S, int32_t s) { return S + kStreamLength * (s - 1); }

}  // namespace

double effective_saturation(const double* OP, double T) {
  const auto op = one_based(OP);
  return op(4) * op(3) * oxygen_saturation(T);
}

void OXYGEN1S(double* S, ProcessRecord pr, const double* OP) {
  const double* in = record(S, pr.inlet(1));
  double* out = record(S, pr.outlet(1));
  for (int e = 0; e < kStreamLength; ++e) out[e] = in[e];
  const auto op = one_based(OP);
  const double Q = in[kFlow - 1], V = op(1), Kt = op(2);
  const double transfer = V * Kt, Cin = in[VELDA_SR_SOL_O2 - 1];
  // No flow and no transfer: nothing changes the water, so the inlet oxygen passes.
  if (transfer + Q == 0.0) return;
  const double Cs = effective_saturation(OP, in[kTemperature - 1]);
  // Solves V Kt (Cs - C) + Q (Cin - C) = 0 for C: transfer 200, Q 50, Cs 9 and Cin 1 give 7.4.
  out[VELDA_SR_SOL_O2 - 1] = (transfer * Cs + Q * Cin) / (transfer + Q);
}

void OXYGEN2(const double* S, ProcessRecord pr, const double* OP, const double* y, double* dY) {
  const double* in = record(S, pr.inlet(1));
  const auto op = one_based(OP);
  const double Q = in[kFlow - 1], T = in[kTemperature - 1], V = op(1), Kt = op(2);
  dY[0] = Q * (T - y[0]) / V;
  MULTIPLY1A(dY + 1, in + kFirstComponent - 1, Q);
  MULTIPLY2A(dY + 1, y + 1, -Q);
  // Added while the determinands' rates are still mass per hour; the last line divides them by V.
  // dY[0] is divided already, so that scaling starts at dY + 1.
  dY[kOxygenState - 1] += Kt * V * (effective_saturation(OP, T) - y[kOxygenState - 1]);
  MULTIPLY1A(dY + 1, dY + 1, 1.0 / V);
}

void OXYGEN2S(double* S, ProcessRecord pr, const double* y) {
  const double* in = record(S, pr.inlet(1));
  double* out = record(S, pr.outlet(1));
  for (int e = 0; e < kStreamLength; ++e) out[e] = in[e];
  // The determinand states replace the copied inlet values, so the copy has to come first.
  MULTIPLY1A(out + kFirstComponent - 1, y + 1, 1.0);
}

}  // namespace velda::engine
