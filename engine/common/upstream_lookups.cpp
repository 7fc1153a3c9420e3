#include "common/upstream_lookups.h"

#include <algorithm>
#include <cmath>

#include "common/model_descriptor.h"

namespace velda::engine {
namespace {

int32_t whole(double x) { return static_cast<int32_t>(std::trunc(x)); }

// The stage layout of the unit's code, or null for a code without one.
const StageLayout* layout_of(ProcessRecord pr) {
  const ModelDescriptor* d = model_descriptor(pr.model_code());
  return d && d->layout.stride > 0 ? &d->layout : nullptr;
}

}  // namespace

double ASMLSS(const int32_t* record, const double& stage, const double* Y, const double& r1,
              const double& r2) {
  const ProcessRecord pr(record);
  const StageLayout* layout = layout_of(pr);
  if (!layout) return 0.0;
  const int32_t n = whole(stage);
  const auto Yw = one_based(Y);
  const int64_t b = pr.state_start() + int64_t{layout->stride} * (n - 1);
  if (layout->solids != kPairRule) return Yw(b + layout->solids);
  // Evaluated as written: each pair over its own ratio, the quotients added, then the rest.
  return (Yw(b + 3) + Yw(b + 4)) / r1 + (Yw(b + 5) + Yw(b + 6)) / r2 + Yw(b + layout->rest);
}

int32_t ASKINETICS(const int32_t* record, const double* Q) {
  const ProcessRecord pr(record);
  const StageLayout* layout = layout_of(pr);
  int32_t k = 1;
  if (layout) {
    const auto Qw = one_based(Q);
    k = layout->first;
    if (layout->perStage != 0) k += layout->perStage * whole(Qw(1));
    if (layout->recycleSlot > 0) k += layout->perRecycle * whole(Qw(layout->recycleSlot));
  }
  return pr.parameter_start() + k - 1;
}

bool upstream_stage_readable(const FlowsheetBlock& fb, ProcessRecord upstream, double stage) {
  constexpr double kIntMax = 2147483647.0;
  const double n = std::trunc(stage);
  const StageLayout* layout = layout_of(upstream);
  // A unit of a family without a stage layout answers by its own code; a stage below 1
  // is never one.
  if (!layout) return n >= 1.0 && n <= kIntMax;
  const int64_t start = upstream.parameter_start();
  if (start < 1 || start + layout->stageSlot - 1 > fb.nParameters) return false;
  const double stages = layout->stages ? layout->stages(fb.parameters + (start - 1))
                                       : std::trunc(fb.parameters[start + layout->stageSlot - 2]);
  if (!(n >= 1.0 && n <= stages)) return false;
  // The stage's block, after the unit's leading value, lies inside the StateVector.
  const int64_t y0 = upstream.state_start();
  return y0 >= 1 && y0 + int64_t{layout->stride} * static_cast<int64_t>(n) <= fb.nStates;
}

}  // namespace velda::engine
