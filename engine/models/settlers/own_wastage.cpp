/*
 * Controls the sludge wastage of a settler in two halves that share one PI output: one supplies
 * the derivative of the integral, which the caller integrates, the other turns that integral and
 * the pump cycle's phase into flows in the stream records.
 */
#include "models/settlers/own_wastage.h"

#include <algorithm>
#include <cmath>

#include "common/engine_arrays.h"
#include "common/pump_cycle.h"
#include "numeric/stream_arithmetic.h"

namespace velda::engine {
namespace {

constexpr double kGain = 0.01;
constexpr double kIntegralTime = 24.0;

double* record_of(double* S, int32_t stream) { return S + int64_t{kStreamLength} * (stream - 1); }

double output(double I, double e) { return kGain * (I / kIntegralTime + e); }

}  // namespace

void WASTE1(double setPoint, int32_t mode, double& dI, double I, double R, double Fw,
            double measured) {
  if (mode == 0 || mode == 1) {
    dI = 0.0;
    return;
  }
  double e = measured - setPoint;
  const double u = output(I, e);
  const double limit = mode == 2 ? Fw : R;
  // Only an error that pushes further past the limit is dropped. With Fw = 0.5 and I = 1200, e = 1
  // gives 0.51 and stops the integral, while e = -2 still lowers it.
  if (e > 0.0 && u >= limit) e = 0.0;
  if (e < 0.0 && u <= 0.0) e = 0.0;
  dI = e;
}

void WASTE1S(double t, double* S, int32_t wasteStream, int32_t returnStream, double setPoint,
             int32_t mode, double R, double P, double Fw, double measured, double I,
             double origin) {
  if (mode < 1 || mode > 4) return;
  // Without a cycle the phase stays inside the run time: the pump runs all the time.
  const double phase = P > 0.0 ? cycle_phase({R, P, origin}, t) : R - 1.0;
  const double e = measured - setPoint;
  double* waste = record_of(S, wasteStream);
  switch (mode) {
  case 1: waste[kFlow - 1] = phase > R ? 0.0 : Fw; return;
  case 2: {
    const double u = phase > R ? 0.0 : output(I, e);
    waste[kFlow - 1] = std::max(std::min(u, Fw), 0.0);
    return;
  }
  default: break;
  }
  // Here the controller's output is a run time: I = 2400 at no error asks for 1, cut to R if that
  // is less.
  const double run = std::max(std::min(output(I, e), R), 0.0);
  double* returned = record_of(S, returnStream);
  if (phase < run) {
    if (mode == 3) {
      waste[kFlow - 1] = Fw;
    } else {
      // Must precede the clearing of the return record, whose flow it takes over.
      waste[kFlow - 1] = std::max(waste[kFlow - 1], returned[kFlow - 1]);
      ZERO1(returned);
    }
  } else {
    if (mode == 4) returned[kFlow - 1] = std::max(returned[kFlow - 1], waste[kFlow - 1]);
    ZERO1(waste);
  }
}

}  // namespace velda::engine
