#include "models/cass/cass_checks.h"

#include <cmath>

#include "models/asm/slice_checks.h"
#include "models/cass/cass_layout.h"

namespace velda::engine {

using namespace checks;

const char* cass_refusal(const FlowsheetBlock& fb, ProcessRecord pr) {
  const cass::Model* m = cass::model_of(pr.model_code());
  if (!m) return "not a cyclic-tank model code";
  if (!stream_present(fb, pr.inlet(1))) return "no inlet stream";
  if (!stream_present(fb, pr.outlet(1))) return "no decant outlet";
  if (!stream_present(fb, pr.outlet(2))) return "no waste outlet";
  if (!stream_present(fb, pr.outlet(3))) return "no bypass outlet";
  if (!parameters_fit(fb, pr, cass::kLeading)) return "parameter slice too short";
  const auto P1 = one_based(parameter_slice(fb, pr));
  // The work arrays of one kinetics call hold 20 cells; the stage count only has to
  // describe slices that can exist.
  const int64_t N = whole_count(P1(cass::kStages), 10000);
  if (N < 1) return "stage count not above 0";
  if (!whole_in(P1(cass::kMixed), 0, N)) return "mixed stages outside 0 to the stage count";
  const int M = whole_number(P1(cass::kMixed));
  if (M > cass::kMaxStages) return "more than 20 mixed stages";
  int V = whole_number(P1(cass::kLayers));
  if (M < N && !whole_in(P1(cass::kLayers), 1, cass::kMaxStages)) return "layers outside 1 to 20";
  if (M == N && !whole_in(P1(cass::kLayers), 0, cass::kMaxStages)) return "layers outside 0 to 20";
  const int n = static_cast<int>(N);
  if (!parameters_fit(fb, pr, cass::parameter_length(*m, n))) return "parameter slice too short";
  if (!operations_fit(fb, pr, cass::operation_length(n))) return "operation slice too short";
  if (!states_fit(fb, pr, cass::state_length(*m, n, M, V))) return "state slice too short";
  if (!outputs_fit(fb, pr, cass::output_length(n))) return "output slice too short";
  const auto P2 = one_based(operation_slice(fb, pr));

  const double* fv = P1.at(cass::fraction_slot(*m));
  for (int k = 0; k < n; ++k) {
    if (!(fv[k] > 0.0) || !std::isfinite(fv[k])) return "volume fraction not above 0";
  }
  const double maxVolume = P1(cass::kMaxVolume);
  if (!(maxVolume > 0.0) || !std::isfinite(maxVolume)) return "MaxVolume not above 0";
  if (!(P1(cass::kMinVolume) < maxVolume)) return "MinVolume not below MaxVolume";
  if (!whole_in(P2(cass::kWasteStage), 1, n)) return "waste stage outside 1 to the stage count";
  // Without a cycle or a settle offset the next event never passes the time.
  const double s = std::min(P2(cass::kSettleStart), P2(cass::kDecantStart));
  if (!(P2(cass::kCycleTime) > 0.0) && !(s > 0.0)) return "cycle of length 0";
  // The timed method has no values packed for it; methods beyond it none at all.
  for (int k = 1; k <= n; ++k) {
    if (!whole_in(P2(cass::stage_slot(n, 0, k)), 0, 6))
      return "oxygen control method without values";
  }
  // The feed conversions divide by the solids per unit of biomass.
  if (m->kinetics == cass::Kinetics::Asm3 && !(P1(59) > 0.0))
    return "biomass solids factor not above 0";
  if (cass::asm2_family(m->kinetics)) {
    const int shift = m->kinetics == cass::Kinetics::Asm2D ? 2 : 0;
    if (!(P1(91 + shift) > 0.0)) return "biomass solids factor not above 0";
  }
  return nullptr;
}

}  // namespace velda::engine
