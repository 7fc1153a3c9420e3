#pragma once
// What a unit's evaluation leaves for the time loop to read between evaluations (the
// measure of a corner in what it carries or settles, as its last evaluation found it),
// kept by the run: one record for each unit number, nothing shared between runs or
// threads. A start call begins with fresh records. They are kept and put back with the
// rest of the run: a call made again, and an integration the time loop makes again to a
// cut, read them as they found them, not as an evaluation at a point no step kept (the
// end that crossed a band, a failed call's last try) left them. Held as that end's records
// asked, the integrations made again to their cuts left a scheduled sludge line's streams
// up to 63 of DRIVER's tolerances off a tight run at 1e-6 and 49 of VODPK Krylov's (16
// and 2.3 with the records put back).

#include <cstddef>
#include <cstdint>
#include <deque>

#include "common/engine_arrays.h"
#include "common/model_descriptor.h"
#include "common/settled_pools.h"
#include "models/digestion/release_measures.h"

namespace velda::engine {

// One unit's records; a new model family adds the member it needs.
struct EvaluationRecord {
  // What the unit's outlets carry of each carried element, as its last output pass left
  // it (flowsheet/carried_inerts.h).
  CarriedShares carried;
  // What its inlets' pools held before their clamp at its last evaluation of its rates.
  SettledPools pools;
  // An ADM1 digester's phosphorus release measures, as its last evaluation left them.
  adm1::ReleaseMeasures release;
};

// A record as none of the unit's evaluations has written it yet.
inline constexpr EvaluationRecord kFreshRecord{};

class EvaluationRecords {
public:
  // The record of unit number `unit` (from 1) for an evaluation to write, made fresh where
  // none is yet. Held in a deque, a record stays where it is while records of units further
  // on are made, so a scope that points at one unit's record through its rates stays valid.
  EvaluationRecord& of(int32_t unit) {
    const std::size_t k = unit >= 1 ? static_cast<std::size_t>(unit) : 1;
    if (k > byUnit_.size()) byUnit_.resize(k);
    return byUnit_[k - 1];
  }
  // The record of unit number `unit` as the last evaluation left it (fresh: none did).
  const EvaluationRecord& at(int32_t unit) const {
    const std::size_t k = unit >= 1 ? static_cast<std::size_t>(unit) : 1;
    return k <= byUnit_.size() ? byUnit_[k - 1] : kFreshRecord;
  }
  void clear() { byUnit_.clear(); }

private:
  std::deque<EvaluationRecord> byUnit_;
};

// The record of unit number `unit` as the block's last evaluation left it: a fresh one
// where the block holds no records (a routine driven on its own).
inline const EvaluationRecord& last_record(const FlowsheetBlock& fb, int32_t unit) {
  return fb.records ? fb.records->at(unit) : kFreshRecord;
}
// The record of unit number `unit` for the block's evaluation to write; null where the
// block holds no records.
inline EvaluationRecord* record_to_write(const FlowsheetBlock& fb, int32_t unit) {
  return fb.records ? &fb.records->of(unit) : nullptr;
}

// Runs `evaluate(block)` on a block that holds records: `fb` itself where it does, else a
// copy of it lent records that last as long as the evaluation (a routine driven on its
// own, whose output pass leaves the shares that its rates read in the same evaluation).
template <class Evaluate>
void with_records(const FlowsheetBlock& fb, Evaluate evaluate) {
  if (fb.records) {
    evaluate(fb);
    return;
  }
  EvaluationRecords lent;
  FlowsheetBlock own = fb;
  own.records = &lent;
  evaluate(static_cast<const FlowsheetBlock&>(own));
}

}  // namespace velda::engine
