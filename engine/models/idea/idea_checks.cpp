#include "models/idea/idea_checks.h"

#include <cmath>

#include "models/asm/slice_checks.h"
#include "models/idea/idea_cycle.h"
#include "models/idea/idea_layout.h"

namespace velda::engine::idea {

using namespace checks;

const char* idea_refusal(const FlowsheetBlock& fb, ProcessRecord pr) {
  const Model* m = model_of(pr.model_code());
  if (!m) return "not an intermittent-decant model code";
  if (!stream_present(fb, pr.inlet(1))) return "no inlet stream";
  if (!stream_present(fb, pr.outlet(1))) return "no decant outlet";
  if (!stream_present(fb, pr.outlet(2))) return "no waste outlet";
  if (!stream_present(fb, pr.outlet(3))) return "no mixed-liquor outlet";
  if (!parameters_fit(fb, pr, kLeadingParameters)) return "parameter slice too short";
  const auto P1 = one_based(parameter_slice(fb, pr));
  if (!whole_in(P1(kStages), 1, kMaxStages)) return "stage count outside 1 to 20";
  const bool asm2 = asm2_family(m->kinetics);
  if (asm2 && !whole_in(P1(kStages), 1, kMaxAsm2Stages)) return "stage count outside 1 to 10";
  const int NZ = whole_number(P1(kStages));
  if (!whole_in(P1(kMixedStages), 0, NZ)) return "mixed stages outside 0 to the stage count";
  const int NM = whole_number(P1(kMixedStages));
  if (!whole_in(P1(kLayers), NM < NZ ? 1 : 0, kMaxLayers)) return "layer count outside 1 to 20";
  const Sizes z{NZ, NM, whole_number(P1(kLayers))};
  if (!parameters_fit(fb, pr, parameter_length(*m, NZ))) return "parameter slice too short";
  if (!operations_fit(fb, pr, operation_length(NZ))) return "operation slice too short";
  if (!states_fit(fb, pr, state_length(*m, z.blocks()))) return "state slice too short";
  if (!outputs_fit(fb, pr, output_length(z.blocks()))) return "output slice too short";
  if (!whole_in(P1(kWaste), 1, NZ)) return "waste stage outside 1 to the stage count";
  if (!whole_in(P1(kMlss), 0, NZ)) return "mixed-liquor stage above the stage count";
  if (NM < NZ && !whole_in(P1(kMlssLayer), 1, z.NV)) return "mixed-liquor layer outside 1 to NV";
  const auto positive = [](double x) { return x > 0.0 && std::isfinite(x); };
  if (!positive(P1(kLength))) return "BaseLength not above 0";
  if (!positive(P1(kWidth))) return "BaseWidth not above 0";
  if (!positive(P1(kTWL))) return "TWL not above 0";
  if (!(P1(kBWL) <= P1(kTWL))) return "BWL above TWL";
  if (!(P1(kVolumeSWL) <= P1(kVolumeTWL)) || !(P1(kVolumeBWL) <= P1(kVolumeTWL)))
    return "SWL or BWL volume above the TWL volume";
  if (!(P1(kSlope) >= 0.0) || !std::isfinite(P1(kSlope))) return "negative side-wall slope";
  if (!whole_in(P1(kShape), 0, 2)) return "side-wall shape outside 0 to 2";
  if (NM < NZ) {
    double layered = 0.0;
    for (int i = NM + 1; i <= NZ; ++i) layered += P1(fractions_slot(*m) + i - 1);
    if (!(layered > 0.0)) return "layered stages' fractions sum to 0";
  }
  if (m->kinetics == Kinetics::Asm3 && !(P1(66) > 0.0)) return "biomass solids factor not above 0";
  if (asm2) {
    // The exchanges divide by every stage's volume and by the viable fraction.
    for (int i = 1; i <= NZ; ++i) {
      if (!positive(P1(fractions_slot(*m) + i - 1))) return "a stage's volume fraction not above 0";
    }
    if (!positive(asm2_factors(*m, parameter_slice(fb, pr)).FB))
      return "viable fraction of biomass not above 0";
  }
  const double* P2p = operation_slice(fb, pr);
  const auto P2 = one_based(P2p);
  if (!whole_in(P2(kEntries), 1, 16)) return "no normal cycle entry";
  // The timetable's search ends only on a positive day.
  if (!timetable_usable(P2p)) return "cycle entries without length";
  if (!std::isfinite(storm_length(P2p))) return "storm cycle without length";
  // The controller has values packed for methods 1 to 5 alone.
  const int K = whole_number(P2(kEntries));
  for (int f = 1; f <= 8; ++f) {
    const AerationSlots a(K, NZ, f);
    for (int i = 0; i < NZ; ++i) {
      if (!whole_in(P2(a.method + i), 0, 5)) return "oxygen control method without values";
    }
  }
  return nullptr;
}

}  // namespace velda::engine::idea
