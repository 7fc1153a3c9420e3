#pragma once
// What model routines remember of a unit from one evaluation to the next, kept by the
// run and keyed by the unit's position in the ProcessTable: nothing is shared between
// units, between runs or between threads. A start call begins with a fresh store.

#include <cstdint>
#include <limits>
#include <vector>

#include "common/engine_arrays.h"
#include "models/batch/batch_terms.h"
#include "models/idea/idea_cycle.h"

namespace velda::engine {

// A sensor's measurement noise: its own uniform generator, started from the run's seed
// and the unit's number at the first draw, the spare of the last normal pair, and the
// two deviates of the sample in force; and whether the sampled delay has sampled yet.
struct SensorNoiseRecord {
  bool seeded = false;
  uint64_t state = 0;
  bool hasSpare = false;
  double spare = 0.0;
  double deviates[2] = {};
  bool delayStarted = false;
};

// The values one unit remembers; a new model family adds the members it needs.
struct UnitMemoryRecord {
  // The MLSS that the unit's rate routine and its output routine last measured; a
  // lane without a measuring stage goes on with it (0 before any).
  double derivativeMLSS = 0.0;
  double outputMLSS = 0.0;
  // The partner settler's summary of its effluent, as its last output pass saved it.
  bool sedOutputSaved = false;
  double sedOutput[13] = {};
  SensorNoiseRecord sensor;
  // A batch reactor's react-phase KLa and the top layer's solids that its settling
  // refers to, as its last react-phase evaluation left them; taken from the unit's
  // outputs at its first evaluation in a run.
  bool batchSeeded = false;
  double batchKLa = 0.0, batchTopSolids = 0.0;
  // A batch reactor's process terms at its last evaluation (sequencing, cyclic and
  // intermittent-decant tanks).
  BatchTerms batchTerms;
  // A sequencing or cyclic tank's settling boundaries, each limited by the layer below or
  // not, as its last stop in a settle decided from the accepted states (empty: decided
  // at each evaluation), and the time at which the settling brings the first of those
  // layers to the hindered threshold.
  std::vector<signed char> hinderedBoundaries;
  double hinderedSwitch = std::numeric_limits<double>::infinity();
  // The last stop at which a boundary changed its rule: a switch there, so the integrator
  // starts afresh even where the stop was a call's end.
  double hinderedChanged = -std::numeric_limits<double>::infinity();
  // The lower layers' solids excess at that last decision, and its time.
  std::vector<double> hinderedExcess;
  double hinderedAt = 0.0;
  // A deep shaft's liquid circulation velocity (m/s), the start of its next airlift
  // search; 0 until the first (the shaft starts from 4 m/s).
  double shaftVelocity = 0.0;
  // Its last airlift solution, replayed while nothing it depends on changes.
  std::vector<double> shaftAirlift;
  // An intermittent-decant tank's day start, storm cycle and next event, as its last
  // cycle event committed them; taken from the unit's outputs at its first stop in a run.
  bool ideaSeeded = false;
  idea::CycleMemory ideaCycle;
  // A cyclic tank's clock as its last cycle event committed it (the start of the
  // current cycle), the main zone's solids and each stage's KLa as its last evaluation
  // left them; taken from the unit's outputs at its first evaluation in a run.
  bool cyclicSeeded = false, cyclicClock = false;
  double cyclicStart = 0.0, cyclicSolids = 0.0;
  std::vector<double> cyclicKLa;
  // Its volume switches (the overflow of a full tank, the decant above MinVolume and on
  // the decant line, the waste above its volume) as the stop at `cyclicSwitchesAt`
  // decided them from the accepted states, for the segment that starts there (NaN: none),
  // with the layer that holds the surface (0: none decided), the time at which the volume
  // brings the next of them to change, and the last stop at which one of them changed.
  double cyclicSwitchesAt = std::numeric_limits<double>::quiet_NaN();
  bool cyclicOverflow = false, cyclicDecant = false, cyclicWaste = false, cyclicEmpty = false;
  int cyclicSurface = 0;
  // How the same stop decided its decant and its waste draw (CassVolumeSwitches): -1 by
  // the volume's smooth law, 1 the whole flow, 0 none.
  signed char cyclicDecantDraw = -1, cyclicWasteDraw = -1;
  // For each layered stage, whether its top layer takes its up-flow and passes solids down
  // (two values a stage), as the same stop decided them (empty: from the volume).
  std::vector<signed char> cyclicThin;
  double cyclicVolumeSwitch = std::numeric_limits<double>::infinity();
  double cyclicSwitchChanged = -std::numeric_limits<double>::infinity();
  // A cycling sand filter's backwash concentrations, from the accepted bed at the
  // backwash's first stop, and the start of the cycle they belong to (NaN: none yet).
  double sandWashCycle = std::numeric_limits<double>::quiet_NaN();
  std::vector<double> sandWash;
  // A pH-controlled chemical settler's control error (%) of its last evaluation, on
  // which its next evaluation acts; 0 before any.
  double phPreviousError = 0.0;
  // A balancing tank's largest volume to date, of the accepted states only; seeded by
  // its first output pass in a run.
  bool largestSeeded = false;
  double largestVolume = 0.0;
  // The pH of the water a tank that keeps no state for it holds: its inflow's at the last
  // stop at which water flowed in (models/hydraulic/held_water.h).
  bool heldPHKnown = false;
  double heldPH = 0.0;
};

class UnitMemory {
public:
  // The record of unit `unit` (1 to the number of units); a continuing call that
  // brings more units than the run began with finds fresh records for them.
  UnitMemoryRecord& of(int32_t unit) {
    const size_t k = unit >= 1 ? static_cast<size_t>(unit) : 1;
    if (k > records_.size()) records_.resize(k);
    return records_[k - 1];
  }
  void clear() { records_.clear(); }
  int32_t count() const { return static_cast<int32_t>(records_.size()); }

private:
  std::vector<UnitMemoryRecord> records_;
};

// The memory of the unit whose record is pr. A block without a run's store (a routine
// driven on its own) lends `scratch`, which remembers nothing beyond the caller.
inline UnitMemoryRecord& unit_memory(const FlowsheetBlock& fb, ProcessRecord pr,
                                     UnitMemoryRecord& scratch) {
  return fb.memory ? fb.memory->of(fb.unit_number(pr)) : scratch;
}

}  // namespace velda::engine
