/*
 * Copies the inlet's whole stream record to the outlet, then caps the outlet's dissolved oxygen at
 * air saturation.
 */
#include "models/deepshaft/degasser.h"

#include <cstdint>

#include "models/deepshaft/airlift_correlations.h"
#include "numeric/water_properties.h"

namespace velda::engine::deepshaft {

double degasser_saturation(double p, double T) {
  double pa = p * 101325.0 / 760.0 - WATER::VapourPressure(T);  // dry air, Pa
  // Where the vapour pressure exceeds the total, no dry air is left: saturation becomes 0 rather
  // than negative.
  if (pa < 0.0) pa = 0.0;
  return pa * HENRY(T) * 0.21 * 32.0;
}

void DEGAS1(double* S, ProcessRecord PR, const double* U) {
  const double* in = S + int64_t{kStreamLength} * (PR.inlet(1) - 1);
  double* out = S + int64_t{kStreamLength} * (PR.outlet(1) - 1);
  for (int e = 0; e < kStreamLength; ++e) out[e] = in[e];
  const double Cs = degasser_saturation(U[0], in[kTemperature - 1]);
  // Oxygen is only ever lowered: at a saturation of 9 g/m3, 12 leaves as 9 but 6 stays 6.
  if (Cs < out[VELDA_SR_SOL_O2 - 1]) out[VELDA_SR_SOL_O2 - 1] = Cs;
}

}  // namespace velda::engine::deepshaft
