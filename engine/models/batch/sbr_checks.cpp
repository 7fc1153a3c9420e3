#include "models/batch/sbr_checks.h"

#include <cmath>

#include "models/asm/slice_checks.h"
#include "models/batch/sbr_layout.h"

namespace velda::engine {

using namespace checks;

const char* sbr_refusal(const FlowsheetBlock& fb, ProcessRecord pr) {
  const sbr::Model* m = sbr::model_of(pr.model_code());
  if (!m) return "not a batch-reactor model code";
  if (!stream_present(fb, pr.inlet(1))) return "no inlet stream";
  if (!stream_present(fb, pr.outlet(1))) return "no decant outlet";
  if (!stream_present(fb, pr.outlet(2))) return "no waste outlet";
  if (!stream_present(fb, pr.outlet(3))) return "no bypass outlet";
  if (!parameters_fit(fb, pr, sbr::parameter_length(*m))) return "parameter slice too short";
  if (!operations_fit(fb, pr, sbr::kOperationLength)) return "operation slice too short";
  if (!outputs_fit(fb, pr, sbr::kOutputLength)) return "output slice too short";
  const auto P1 = one_based(parameter_slice(fb, pr));
  const auto U = one_based(operation_slice(fb, pr));
  if (!whole_in(P1(sbr::kLayers), 1, sbr::kMaxLayers)) return "layer count outside 1 to 20";
  const int n = whole_number(P1(sbr::kLayers));
  if (!states_fit(fb, pr, sbr::state_length(*m, n))) return "state slice too short";
  const double maxVolume = P1(sbr::kMaxVolume);
  if (!(maxVolume > 0.0) || !std::isfinite(maxVolume)) return "MaxVolume not above 0";
  if (!(P1(sbr::kMinVolume) < maxVolume)) return "MinVolume not below MaxVolume";
  double L = 0.0;
  for (int k = sbr::kIdle; k < sbr::kIdle + 7; ++k) L += U(k);
  // A cycle without length never moves its next event on, and the clock divides by it.
  if (!(L > 0.0) || !std::isfinite(L)) return "cycle of length 0";
  if (!whole_in(U(sbr::kWasteLayer), 1, n)) return "waste layer outside 1 to n";
  // The timed method has no values packed for it; methods beyond 6 none at all.
  if (!whole_in(U(sbr::kDOControl), 0, 6)) return "oxygen control method without values";
  // The feed conversions divide by the solids per unit of biomass.
  if (m->kinetics == sbr::Kinetics::Asm3 && !(P1(56) > 0.0))
    return "biomass solids factor not above 0";
  if (m->kinetics != sbr::Kinetics::Own3 && m->kinetics != sbr::Kinetics::Asm1 &&
      m->kinetics != sbr::Kinetics::Asm3) {
    const int shift = m->kinetics == sbr::Kinetics::Asm2D ? 2 : 0;
    if (!(P1(88 + shift) > 0.0)) return "biomass solids factor not above 0";
  }
  return nullptr;
}

}  // namespace velda::engine
