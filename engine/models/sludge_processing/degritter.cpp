/*
 * Passes the inlet record to the outlet with only the nonvolatile solids lowered, then derives the
 * grit load from the two records.
 */
#include "models/sludge_processing/degritter.h"

#include <algorithm>

#include "models/hydraulic/stream_records.h"

namespace velda::engine {
namespace {

constexpr int kNonVolatileSolids = 10;
constexpr double kKilogramsPerGram = 0.001;

}  // namespace

void DEGRITTER(double* S, ProcessRecord PR, const double* operations, double* outputs) {
  const auto in = hydraulic::stream_record(S, PR.inlet(1));
  auto out = hydraulic::stream_record(S, PR.outlet(1));
  hydraulic::copy_record(out, in);
  const double grit = one_based(operations)(1);
  // With 30 mg/l arriving and 50 set, only 30 is removed; at 100 m3/h the output is 3 kg/h.
  out(kNonVolatileSolids) = std::max(0.0, in(kNonVolatileSolids)-grit);
  // mg/l times m3/h is g/h.
  one_based(outputs)(1) =
      (in(kNonVolatileSolids)-out(kNonVolatileSolids)) * out(kFlow) * kKilogramsPerGram;
}

}  // namespace velda::engine
