#pragma once
// What a film unit of the tables' small works holds, counted as its streams count it,
// so that a film which grows or wears away over a run is weighed with its water.

#include "kind_works.h"

namespace kind_works {

// What the film of the fluidised bed at a position holds of COD, nitrogen and
// phosphorus (g) in a state slot of its record, on the IAWQ #1 models; the
// own-kinetics models' stock is not counted (all 0).
Held FluidBedStock(first_hour::DesktopShell& shell, int position, int slot, const first_hour::DigestionContents&);

}  // namespace kind_works
