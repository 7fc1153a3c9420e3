#include "models/metals/sand_filter_metals.h"

#include <cmath>

#include "models/asm/slice_checks.h"
#include "models/hydraulic/stream_records.h"
#include "models/settlers/particulate_flags.h"

namespace velda::engine {
namespace {

using hydraulic::stream_record;

constexpr int kFirstIndustrial = 48, kIndustrial = 20;

// Of Ind1 .. Ind20 (j from 1) the first of each group of three is dissolved metal.
constexpr bool dissolved_metal(int j) { return (j - 1) % 3 == 0; }

}  // namespace

void SAND4(double* S, ProcessRecord PR, const double* op) {
  const OneBased<const double> OP(op);
  const auto in = stream_record(static_cast<const double*>(S), PR.inlet(1));
  auto filtrate = stream_record(S, PR.outlet(1));
  auto backwash = stream_record(S, PR.outlet(2));
  const double b = OP(1), r = OP(2), Q = in(kFlow);
  filtrate(kFlow) = (1.0 - b) * Q;
  backwash(kFlow) = b * Q;
  const double F1 = b <= 0.0 ? 1.0 : (1.0 - r) / (1.0 - b);
  const double F2 = b <= 0.0 ? 0.0 : r / b;
  for (auto out : {filtrate, backwash}) {
    out(kTemperature) = in(kTemperature);
    out(kPH) = in(kPH);
  }
  for (int c = 1; c <= kStandardDeterminands; ++c) {
    const int e = c + 3;
    filtrate(e) = particulate(c) ? F1 * in(e) : in(e);
    backwash(e) = particulate(c) ? F2 * in(e) : in(e);
  }
  for (int j = 1; j <= kIndustrial; ++j) {
    const int e = kFirstIndustrial + j - 1;
    filtrate(e) = dissolved_metal(j) ? in(e) : F1 * in(e);
    backwash(e) = dissolved_metal(j) ? in(e) : F2 * in(e);
  }
}

bool sand4_fits(const FlowsheetBlock& fb, ProcessRecord pr) {
  if (!checks::stream_present(fb, pr.inlet(1)) || !checks::stream_present(fb, pr.outlet(1)) ||
      !checks::stream_present(fb, pr.outlet(2)) || !checks::operations_fit(fb, pr, 2))
    return false;
  const auto OP = one_based(operation_slice(fb, pr));
  // With no flow to the backwash the captured share is never read (the unit's own default
  // for it is 10000 then), so only a backwash that flows needs it within 0 to 1.
  return OP(1) >= 0.0 && OP(1) < 1.0 && (OP(1) == 0.0 || (OP(2) >= 0.0 && OP(2) <= 1.0));
}

}  // namespace velda::engine
