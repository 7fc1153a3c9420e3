#include "flowsheet/unit_couplings_gas.h"

#include <cmath>

#include "common/slices.h"
#include "models/asm/slice_checks.h"
#include "models/site_energy/electricity_demand.h"

namespace velda::engine {
namespace {

constexpr int32_t kGasHolder = 881, kGasMonitor = 5801, kGasSplitter = 11101;
constexpr int32_t kBoiler = 911, kCombinedHeatAndPower = 891;

// A holder's flare rises in proportion from the volume in U(5) (0: no rise).
constexpr int kHolderLinearFlare = 5;
// A boiler in mode 4 (U(1)) heats its water to the temperature of the stream in U(4).
constexpr int kBoilerMode = 1, kBoilerReferenceStream = 4, kReferenceMode = 4;
// A combined heat and power unit with U(2) = 1 adds the site's demand to its own.
constexpr int kChpSiteDemand = 2;
// The electricity unit's power users: their count in U(5), the units after it.
constexpr int kPowerUserCount = 5;

bool add_stream(const FlowsheetBlock& fb, int32_t s, std::vector<int32_t>& to) {
  if (!checks::stream_present(fb, s)) return false;
  to.push_back(s);
  return true;
}

// Every power user that an electricity unit's demand sums: those listed in the operations
// of every electricity unit of the table (the run's balance loads them all), and those the
// run's balance holds, which it loaded at the last call from time 0 and may differ from
// the table's where a run goes on from a later time. A listed entry outside the table is
// read by no one.
bool power_users(const FlowsheetBlock& fb, std::vector<int32_t>& units) {
  const auto add = [&](int64_t k) {
    if (k >= 1 && k <= fb.nProcesses) units.push_back(static_cast<int32_t>(k));
  };
  for (int32_t k = 1; k <= fb.nProcesses; ++k) {
    const ProcessRecord pr = fb.process(k);
    if (pr.model_code() != kElectricityDemandModel) continue;
    if (!checks::operations_fit(fb, pr, kElectricityOperations)) return false;
    const double* U = operation_slice(fb, pr);
    const int64_t n = checks::whole_count(U[kPowerUserCount - 1], kMaxPowerUsers);
    if (n < 0) return false;
    for (int64_t j = 1; j <= n; ++j) {
      const double entry = std::trunc(U[kPowerUserCount - 1 + j]);
      if (std::fabs(entry) < 2147483648.0) add(static_cast<int64_t>(entry));
    }
  }
  if (fb.electricity) {
    for (int32_t k : fb.electricity->power_users()) add(k);
  }
  return true;
}

}  // namespace

bool gas_train_code(int32_t code) {
  return code == kGasMonitor || code == kGasHolder || code == kGasSplitter || code == kBoiler ||
         code == kCombinedHeatAndPower || code == kElectricityDemandModel;
}

bool gas_train_reads_operations(int32_t code) {
  return code == kGasHolder || code == kBoiler || code == kCombinedHeatAndPower ||
         code == kElectricityDemandModel;
}

int gas_train_couplings(const FlowsheetBlock& fb, ProcessRecord pr, UnitCouplings& reads) {
  switch (pr.model_code()) {
  // The monitor copies its inlet to its outlet and lags its inlet's values.
  case kGasMonitor: return 1;
  // The holder's flare and the mass it loses follow the draw on its gas outlet, which its
  // users (or a splitter passing theirs) set after its output: it reads that stream back.
  // Its users draw on the gas it delivers at the same states (the output pass runs once
  // more where a unit sets a draw), and on what it has to give where they are short of
  // gas: its mass above its minimum and the inflow less its minimum flare, neither of
  // which follows their draws. Its flare takes what they leave of the inflow at the
  // draw of the pass before, which the pass run again makes this evaluation's. A holder
  // whose flare rises in proportion between U(5) and its maximum volume is not declared.
  case kGasHolder: {
    if (!checks::operations_fit(fb, pr, kHolderLinearFlare)) return 0;
    if (operation_slice(fb, pr)[kHolderLinearFlare - 1] != 0.0) return 0;
    return add_stream(fb, pr.outlet(1), reads.streams) ? 1 : 0;
  }
  // The splitter writes the sum of its branches' draws onto its inlet.
  case kGasSplitter:
    return add_stream(fb, pr.outlet(1), reads.streams) &&
                   add_stream(fb, pr.outlet(2), reads.streams) &&
                   add_stream(fb, pr.inlet(1), reads.setsStreams)
               ? 1
               : 0;
  // The burners set the flow of their water inlet (a value of their operations) and the
  // draw on their fuel link (from the fuel's make-up and their heat); a boiler in mode 4
  // reads the temperature of its reference stream. A combined heat and power unit that
  // covers the site demand reads the balance that the generation of the evaluation before
  // has lowered and that the power users' outputs of that evaluation make up: what it
  // generates then follows the last evaluation, so it is not declared.
  case kBoiler:
  case kCombinedHeatAndPower: {
    const bool boiler = pr.model_code() == kBoiler;
    if (!checks::operations_fit(fb, pr, boiler ? kBoilerReferenceStream : kChpSiteDemand)) return 0;
    const double* U = operation_slice(fb, pr);
    if (!boiler && U[kChpSiteDemand - 1] == 1.0) return 0;
    if (boiler && checks::whole_in(U[kBoilerMode - 1], kReferenceMode, kReferenceMode)) {
      if (!checks::whole_in(U[kBoilerReferenceStream - 1], 1, fb.nStreams)) return 0;
      reads.streams.push_back(static_cast<int32_t>(std::trunc(U[kBoilerReferenceStream - 1])));
    }
    return add_stream(fb, pr.inlet(1), reads.setsStreams) &&
                   add_stream(fb, pr.inlet(2), reads.setsStreams)
               ? 1
               : 0;
  }
  // The electricity unit's derivatives are the site demand and its cost: the power its
  // users report in their outputs at these states (taken again once the output pass is
  // over) and a base load of its operations. Where a combined heat and power unit lowers
  // that demand, that unit is not declared.
  case kElectricityDemandModel: return power_users(fb, reads.units) ? 1 : 0;
  default: return -1;
  }
}

}  // namespace velda::engine
