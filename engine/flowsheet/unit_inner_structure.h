#pragma once
// The structure inside a unit, for the models whose stages or layers couple only to
// their neighbours: the unit's states fall into blocks (a stage, a layer, a lone
// integral) and each block's derivatives, and each outlet's flow and other values,
// depend on some of those blocks and on some of what reaches the unit from outside.
// A unit of any other model is one block that depends on all it reads, and all its
// outlets on all of it.
//
// Whatever a block or outlet is listed to depend on is all its routines read: a
// missing entry would drop a coupling from the works' difference Jacobian. Only what
// the unit's parameters fix is used (stage counts, which stage each stage's aeration
// reads, the recirculation ends, the wastage methods); a unit whose parameters could
// move under the run (one a controller sets) is never given an inner structure.

#include <cstdint>
#include <vector>

#include "common/engine_arrays.h"

namespace velda::engine {

// What one block's derivatives, or one outlet's values, depend on.
struct PartDependence {
  std::vector<int32_t> own;  // the unit's own blocks, 0-based
  bool inletFlows = false;   // the flows of the unit's inlets
  bool inletValues = false;  // the other values of the unit's inlets
  bool named = false;        // the states of the units the unit names by number
};

struct UnitStructure {
  std::vector<int32_t> blockStart;   // 0-based within the unit's states; the last the count
  std::vector<PartDependence> rows;  // per block
  // Per outlet: its flow, and its other values (these also depend on whatever its flow
  // does: an outlet without flow is cleared).
  PartDependence outletFlow[3], outletValues[3];

  int32_t block_count() const { return static_cast<int32_t>(rows.size()); }
};

// The unit's inner structure where its model has one and its parameters are those the
// structure can be read from; false otherwise (the unit is then one block).
bool unit_inner_structure(const FlowsheetBlock& fb, ProcessRecord pr, UnitStructure& s);

// The inlet (1 to 3) whose flow the unit's output routine writes, or 0: a lane that
// diverts its return sludge to the waste line sets the return stream's flow.
int unit_written_inlet(const FlowsheetBlock& fb, ProcessRecord pr);

}  // namespace velda::engine
