#pragma once
// The organic nitrogen and phosphorus of a stream's inert COD, through a unit whose model
// gives its inert COD a fixed content of them. Such a model writes that content on every
// gram of inert COD its outlets carry, but the inert COD that came in brought a content of
// its own: another family's (0.03 g N a g on IAWQ #2D, 0.06 on IAWQ #1, none of P on
// either ASM1 or ASM3), an influent's, a settler's. Written at the model's content, two
// families in series made or destroyed N and P at every pass of the inert COD between
// them, and a return shared by both added it up. So the inert COD's N and P are carried:
// each outlet writes its inert COD at the model's content and its share of what the
// inlets' inert COD brought beyond (or short of) that content, in proportion to the inert
// COD it carries. What the model makes of inert COD (the inert products of decay) takes
// the model's content; what came in keeps its own. The inert COD does not react, so what
// it brought beyond the content needs no state: it leaves as the inert COD does, at the
// rate the inert COD leaves. What the outlets cannot carry of a shortfall (CarriedShares)
// the unit's inlets settle on its pools.

#include <cstdint>
#include <vector>

#include "common/model_descriptor.h"

namespace velda::engine {

// Writes the carried elements of `contents` into the outlets `out` (nOut records, those
// without flow skipped: their unit cleared them) from the inlets `in` (nIn records), after
// the unit's output routine wrote the outlets' inert COD. Every inlet's record is read
// before any outlet's is written, as when an outlet is also an inlet. Answers, when
// `report`, whether a value written differs from what the outlet held; `shares` takes
// the share of each element's excess or shortfall that the outlets carry.
bool carry_inerts(const InertContents& contents, const double* const* in, int nIn,
                  double* const* out, int nOut, bool report, CarriedShares& shares);

// The corners of unit number `unit`'s carried elements, as its record in the block's
// records (common/evaluation_records.h) names them, appended to `bands`: where the
// inert COD leaving comes to hold none of one, what the outlets carry of it turns a
// corner, and the time loop ends an integration there (StateBand::crossing) rather than
// leave a step to pass over it. Every carried element is watched, not only those whose
// inlets brought less than the content at the last output pass: inlets that bring more
// at an integration's start (a feed's inert COD rising past what its nitrogen holds the
// content for) may come to bring less before its end. A unit fed inerts that bring none
// of the content fills with them while nothing draws its sludge off, and the corner comes
// as its wastage starts. Each corner's hold (StateBand::crossingHold) asks the states
// feeding its measure held finer while a return brings back nearly all that the outlets
// carry, which multiplies every error in the inert COD's fluxes.
void carried_corners(const FlowsheetBlock& fb, int32_t unit, std::vector<StateBand>& bands);

}  // namespace velda::engine
