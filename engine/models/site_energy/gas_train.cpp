/*
 * Moves gas records along links where composition runs downstream while the splitter's flow runs
 * upstream. The splitter copies its inlet's condition to both branches and then sums their draws
 * onto the inlet, a step that can be repeated alone once the draws change. The monitor hands its
 * gas through and lets three states trail readings taken at its inlet.
 */
#include "models/site_energy/gas_train.h"

#include <cmath>

#include "models/asm/slice_checks.h"
#include "models/digestion/gas_links.h"
#include "models/hydraulic/stream_records.h"

namespace velda::engine {

using hydraulic::stream_record;

void BOILERGASSPLITTER(ProcessRecord PR, double* S) {
  auto in = stream_record(S, PR.inlet(1));
  auto a = stream_record(S, PR.outlet(1));
  auto b = stream_record(S, PR.outlet(2));
  // The flow is left out of this copy: it belongs to the branches, and their draws are summed onto
  // the inlet next.
  for (int e = kGasTemperature; e <= kHolderNetInflow; ++e) {
    a(e) = in(e);
    b(e) = in(e);
  }
  BOILERGASSPLITTERDRAW(PR, S);
}

void BOILERGASSPLITTERDRAW(ProcessRecord PR, double* S) {
  stream_record(S, PR.inlet(1))(kGasFlow) =
      stream_record(S, PR.outlet(1))(kGasFlow) + stream_record(S, PR.outlet(2))(kGasFlow);
}

bool gas_splitter_fits(const FlowsheetBlock& fb, ProcessRecord pr) {
  return checks::stream_present(fb, pr.inlet(1)) && checks::stream_present(fb, pr.outlet(1)) &&
         checks::stream_present(fb, pr.outlet(2));
}

void GASMONITORS(ProcessRecord PR, double* S) {
  hydraulic::copy_record(stream_record(S, PR.outlet(1)),
                         stream_record(static_cast<const double*>(S), PR.inlet(1)));
}

void GASMONITOR(const double* S, ProcessRecord PR, const double* u, const double* y, double* d) {
  const auto U = one_based(u), Y = one_based(y);
  auto D = one_based(d);
  const auto in = stream_record(S, PR.inlet(1));
  const double tau = U(1), F = in(kGasFlow), xCH4 = in(kGasCH4);
  double methane = 0.0;
  // Mass fractions over molar masses give moles per mass, so the ratio is a mole fraction: equal
  // masses of CH4 (16) and CO2 (44) give 0.03125 / 0.0426, about 73 %. Without methane it stays 0,
  // and an empty record causes no division by zero.
  if (xCH4 > 0.0) {
    const double perKg = in(kGasN2) / kMolarMassN2 + in(kGasO2) / kMolarMassO2 +
                         in(kGasCO2) / kMolarMassCO2 + xCH4 / kMolarMassCH4 +
                         in(kGasSO2) / kMolarMassSO2 + in(kGasH2O) / kMolarMassH2O +
                         in(kGasH2) / kMolarMassH2;
    methane = xCH4 / kMolarMassCH4 / perKg;
  }
  D(1) = (F - Y(1)) / tau;
  D(2) = (100.0 * methane - Y(2)) / tau;
  D(3) = (F * xCH4 * kMethaneCalorificValue - Y(3)) / tau;
}

bool gas_monitor_fits(const FlowsheetBlock& fb, ProcessRecord pr) {
  if (!checks::stream_present(fb, pr.inlet(1)) || !checks::stream_present(fb, pr.outlet(1)) ||
      !checks::operations_fit(fb, pr, 1) || !checks::states_fit(fb, pr, kGasMonitorStates))
    return false;
  // The lag divides by this time constant.
  const double tau = operation_slice(fb, pr)[0];
  return std::isfinite(tau) && tau > 0.0;
}

}  // namespace velda::engine
