/*
 * Walks the processes by 1-based index, passing the electricity units' operation slices into one
 * shared ElectricityDemand before integration and its unmet demand back out afterwards.
 */
#include "driver/site_services.h"

#include "common/slices.h"
#include "models/site_energy/electricity_demand.h"

namespace velda::engine {

void set_up_site_demand(double tStart, const FlowsheetBlock& fb, ElectricityDemand& e) {
  // A call starting at 5.0 rebuilds only the line and keeps the tables loaded earlier.
  const bool tables = tStart <= 0.0;
  e.begin_line();
  if (tables) e.begin_tables();
  for (int32_t k = 1; k <= fb.nProcesses; ++k) {
    const ProcessRecord pr = fb.process(k);
    if (pr.model_code() != kElectricityDemandModel) continue;
    const double* O = operation_slice(fb, pr);
    e.add_line(O);
    if (tables) e.add_tables(O);
  }
}

void write_unsatisfied_demand(const FlowsheetBlock& fb, ElectricityDemand& e) {
  // One refresh ahead of the loop serves every unit.
  e.refresh(fb);
  for (int32_t k = 1; k <= fb.nProcesses; ++k) {
    const ProcessRecord pr = fb.process(k);
    if (pr.model_code() == kElectricityDemandModel) output_slice(fb, pr)[0] = e.unsatisfied();
  }
}

}  // namespace velda::engine
