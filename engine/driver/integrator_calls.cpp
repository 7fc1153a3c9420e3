#include "driver/integrator_calls.h"

#include "integrators/rk23.h"

namespace velda::engine {
namespace {

constexpr int kStatusElement = 2;

// Control copies of the run (RealControl elements 1 to 6).
struct Controls {
  double& rtol;
  double& atol;
  double& h;
  double& hmin;
  double& hmax;
  double& hused;
};
Controls controls(DriverState& d) {
  return {d.controls[0], d.controls[1], d.controls[2], d.controls[3], d.controls[4], d.controls[5]};
}

double* segment(DriverState& d, int i) { return d.realWork.data() + (d.layout.segmentStart[i] - 1); }
double* at(DriverState& d, int64_t start) { return d.realWork.data() + (start - 1); }

Rk23Vectors rk23_vectors(DriverState& d) {
  return {segment(d, 0), segment(d, 1), segment(d, 2), segment(d, 3), at(d, d.layout.outputCopy)};
}

// The flowsheet block of an integrator call: the method's previous-flow area.
FlowsheetBlock block(EngineCall& call, DriverState& d) {
  FlowsheetBlock fb = call.fb;
  fb.previousFlows = at(d, d.layout.previousFlows);
  return fb;
}

} // namespace

bool integrator_available(int32_t method) { return method == 0; }

void prepare_start(double T, EngineCall& call, DriverState& driver) {
  switch (driver.layout.method) {
  case 0:
    rk23_prepare_start(T, block(call, driver), call.stateVector, driver.startDerivatives.data(),
                       rk23_vectors(driver));
    break;
  default:
    break;
  }
}

void integrate_segment(double& T, double tStop, EngineCall& call, DriverState& driver) {
  int32_t& status = call.integerControl[kStatusElement - 1];
  Controls c = controls(driver);
  switch (driver.layout.method) {
  case 0:
    RK23(T, tStop, block(call, driver), call.stateVector, status, c.rtol, c.atol, c.h, c.hmin,
         c.hmax, c.hused, rk23_vectors(driver));
    break;
  default:
    break;  // no integrator: the states stay as they are
  }
  // The last step is the one control the caller reads back from the integrators.
  call.realControl[5] = c.hused;
}

void skip_segment(EngineCall& call, DriverState& driver) {
  int32_t& status = call.integerControl[kStatusElement - 1];
  if (status != 1 && status != -1) return;
  switch (driver.layout.method) {
  case 0:
    status = 2 * status;  // sign kept
    break;
  default:
    break;
  }
}

} // namespace velda::engine
