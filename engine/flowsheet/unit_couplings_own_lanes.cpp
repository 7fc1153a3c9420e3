#include "flowsheet/unit_couplings_own_lanes.h"

#include "models/own_lanes/own_lanes.h"

namespace velda::engine {
namespace {

constexpr int32_t kVariantA = 508;  // generation 5, registered with the variants' routines

}  // namespace

bool own_lane_code(int32_t code) { return code != kVariantA && own_lane_kind(code) != nullptr; }

// Read through: the rate routine (aeration control, the wastage integral, transport,
// growth, lane 561's precipitation and the oxygen hold) and the output routine (wastage,
// both outlets) read the lane's own parameters, operations, states and outputs, its
// inlets, the flow its output routine left in its waste outlet, the time and the run's
// constants (ambient temperature, BOD of volatile solids and of biomass). Beyond that:
// - The KLa of an on/off stage (generation 3) keeps the last evaluation's value between
//   its thresholds, but the value kept is one of the stage's limits, no state; the
//   fourth generation's KLa is never written.
// - Each feed's record is seeded (its viable autotrophs, heterotrophs and phosphorus
//   removers raised to a little of its volatile solids where not above 0) before the
//   lane reads it: what is written follows that record's own values, so whoever reads
//   the stream depends on nothing its feeding unit does not already bring.
// - Under diversion (wastage method 4) the output routine switches the return sludge to
//   the waste line and clears the return record: own_lane_written_inlet.
bool own_lane_couplings(const FlowsheetBlock&, ProcessRecord, UnitCouplings& reads) {
  reads = UnitCouplings{};
  return true;
}

// The return inlet is taken as written whatever the wastage method: a coupling too many,
// never one too few. (The switch is a step in the lane's states, no slope, and the lane
// and the settler feeding its return mostly reach each other through their loop anyway.)
int own_lane_written_inlet(ProcessRecord pr) {
  const OwnLaneKind* k = own_lane_kind(pr.model_code());
  if (!k || pr.model_code() == kVariantA) return 0;
  return k->twoFeed ? 3 : 2;
}

}  // namespace velda::engine
