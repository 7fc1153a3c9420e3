#include "models/biofilm/bulk_outlets.h"

#include "common/engine_arrays.h"
#include "numeric/stream_arithmetic.h"

namespace velda::engine {
namespace {

// False (outlet cleared) when the inlet brings no positive flow.
bool pass_inlet(const double* inlet, double* out, double T) {
  if (!(inlet[kFlow - 1] > 0.0)) {
    ZERO1(out);
    return false;
  }
  for (int e = 0; e < kStreamLength; ++e) out[e] = inlet[e];
  out[kTemperature - 1] = T;
  return true;
}

}  // namespace

void own_bulk_values(double* out, const double* C, double R1, double R2) {
  auto set = [&](int element, double v) { out[element - 1] = v; };
  set(VELDA_SR_SOL_BOD, C[0]);
  set(VELDA_SR_SOL_NH3, C[1]);
  set(VELDA_SR_SOL_NO3, C[2]);
  set(VELDA_SR_SOL_O2, C[3]);
  set(VELDA_SR_SOL_PO4, C[4]);
  set(VELDA_SR_V_AUTO, C[5]);
  set(VELDA_SR_NV_AUTO, C[6]);
  set(VELDA_SR_V_HET, C[7]);
  set(VELDA_SR_NV_HET, C[8]);
  set(VELDA_SR_VOL_S, C[5] + C[6] + C[7] + C[8] + C[9] + C[10]);
  set(VELDA_SR_NON_VOL_S, C[11]);
  set(VELDA_SR_PART_BOD, R2 * (C[5] + C[6]) + R2 * (C[7] + C[8]) + R1 * C[9]);
}

void asm1_bulk_values(double* out, const double* C, double iXB, double iXP, double R1, double R2) {
  auto set = [&](int element, double v) { out[element - 1] = v; };
  set(VELDA_SR_SOL_INERT_COD, C[0]);
  set(VELDA_SR_SOL_BOD, C[1]);
  set(VELDA_SR_SOL_O2, C[2]);
  set(VELDA_SR_SOL_NO3, C[3]);
  set(VELDA_SR_SOL_NH3, C[4]);
  set(VELDA_SR_SOL_ORG_N, C[5]);
  set(VELDA_SR_SOL_PO4, C[6]);
  set(VELDA_SR_PART_BOD, C[7] + C[10] + C[11]);
  set(VELDA_SR_PART_ORG_N, iXB * (C[10] + C[11]) + C[8]);
  set(VELDA_SR_PART_INERT_COD, C[9]);
  // The nitrogen that decay binds in its inert products stays with them.
  set(VELDA_SR_XNDON, iXP * C[9]);
  set(VELDA_SR_V_AUTO, C[10] / R2);
  set(VELDA_SR_V_HET, C[11] / R2);
  set(VELDA_SR_VOL_S, (C[7] + C[9]) / R1 + (C[10] + C[11]) / R2);
  set(VELDA_SR_NON_VOL_S, C[12]);
}

void own_bulk_outlet(const double* inlet, double* out, double T, const double* C, double R1,
                     double R2) {
  if (pass_inlet(inlet, out, T)) own_bulk_values(out, C, R1, R2);
}

void asm1_bulk_outlet(const double* inlet, double* out, double T, const double* C, double iXB,
                      double iXP, double R1, double R2) {
  if (pass_inlet(inlet, out, T)) asm1_bulk_values(out, C, iXB, iXP, R1, R2);
}

}  // namespace velda::engine
