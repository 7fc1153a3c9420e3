#include "models/metals/metals_lane.h"

#include "common/slices.h"
#include "models/asm/slice_checks.h"
#include "models/asm2/asm2_checks.h"
#include "models/asm2/asm2_lanes.h"
#include "models/asm2/asm2_layout.h"

namespace velda::engine {

void MET_ASIAWQ2W(double t, const double* S, ProcessRecord PR, const double* P, const double* OP,
                  const double* Y, double* DY, double* X, double bodBiomass) {
  asm2_unit_rates(Asm2Model::Metals, t, S, PR, P, OP, Y, DY, X, bodBiomass, true);
}

void MET_ASIAWQ2DS(double t, double* S, ProcessRecord PR, const double* P, const double* OP,
                   const double* Y, double bodBiomass, bool lane) {
  asm2_unit_outputs(Asm2Model::Metals, t, S, PR, P, OP, Y, bodBiomass, lane);
}

bool metals_lane_fits(const FlowsheetBlock& fb, ProcessRecord pr) {
  if (!staged_unit_fits(fb, pr,
                        {asm2_stride(Asm2Model::Metals), asm2_kinetic_parameters(Asm2Model::Metals),
                         kAsm2LeadingOperations, true}))
    return false;
  const double N = one_based(parameter_slice(fb, pr))(1);
  const double doseStage = one_based(operation_slice(fb, pr))(9);
  return checks::whole_in(doseStage, 0, static_cast<int64_t>(N));
}

}  // namespace velda::engine
