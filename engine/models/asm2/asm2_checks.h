#pragma once
// What the start call checks of the staged IWA units (the ASM2-family lanes and the
// oxidation ditches on every IWA model) before anything is integrated: the streams,
// the slices for N stages (and m recirculations), a volume and stage volumes to divide
// by, flow fractions that are numbers not below 0, and every stage number the routines
// index (aeration control stages, recirculation ends, under wastage the wastage and
// solids control stages).

#include "common/engine_arrays.h"

namespace velda::engine {

struct StagedUnitShape {
  int stride = 0;             // states per stage
  int kineticParameters = 0;  // values of the kinetic block
  int leadingOperations = 0;  // operation values ahead of the aeration arrays
  bool lane = true;           // recirculation lists (a lane), or a circulation flow (a ditch)
  // A lane with two feeds: the return sludge at inlet 3, feed 2 at inlet 2 (or none), its
  // split after feed 1's; recycles between whole stages, and no stage on the three-band
  // aeration method, whose levels the lane's operations do not carry.
  bool twoFeed = false;
};

bool staged_unit_fits(const FlowsheetBlock& fb, ProcessRecord pr, const StagedUnitShape& shape);

}  // namespace velda::engine
