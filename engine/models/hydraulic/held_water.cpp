/*
 * Bridges dry spells of a tank's inflow through the unit's memory record: one function stores the
 * pH at stops while water enters, the other writes it on the flowing outlets once the inlet is
 * dry.
 */
#include "models/hydraulic/held_water.h"

#include "common/unit_memory.h"
#include "models/hydraulic/stream_records.h"

namespace velda::engine::hydraulic {
namespace {

// Strictly above 0, so a negative or NaN flow counts as dry.
bool flows(OneBased<const double> record) { return record(kFlow) > 0.0; }

// A record that the tank cleared to its flow alone (a return too small to carry anything
// of the tank's) carries no water's quality.
bool carries_nothing(OneBased<const double> record) {
  for (int e = kTemperature; e <= kStreamLength; ++e)
    if (record(e) != 0.0) return false;
  return true;
}

OneBased<const double> inflow(const FlowsheetBlock& fb, ProcessRecord pr) {
  return stream_record(static_cast<const double*>(fb.streams), pr.inlet(1));
}

}  // namespace

void keep_inflow_ph(const FlowsheetBlock& fb, ProcessRecord pr) {
  if (!fb.memory) return;
  UnitMemoryRecord& m = fb.memory->of(fb.unit_number(pr));
  if (const auto in = inflow(fb, pr); flows(in)) {
    m.heldPH = in(kPH);
    m.heldPHKnown = true;
  }
}

void carry_held_water(const FlowsheetBlock& fb, ProcessRecord pr, int outlets, const double* y,
                      int temperatureState) {
  if (flows(inflow(fb, pr))) return;
  const UnitMemoryRecord* m = fb.memory ? &fb.memory->of(fb.unit_number(pr)) : nullptr;
  for (int j = 1; j <= outlets; ++j) {
    if (pr.outlet(j) == 0) continue;
    auto out = stream_record(fb.streams, pr.outlet(j));
    const OneBased<const double> written(out.data());
    // Tested before the writes below, since a temperature written first would make a cleared
    // record look filled.
    if (!flows(written) || carries_nothing(written)) continue;
    out(kTemperature) = one_based(y)(temperatureState);
    // With no memory or no pH kept yet, only the temperature is replaced.
    if (m && m->heldPHKnown) out(kPH) = m->heldPH;
  }
}

}  // namespace velda::engine::hydraulic
