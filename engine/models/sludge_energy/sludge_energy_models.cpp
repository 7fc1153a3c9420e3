#include "models/sludge_energy/sludge_energy_models.h"

namespace velda::engine {

void register_sludge_energy_models(ModelRegistry& r) {
  // The ambient unit computes nothing in the passes: its weather tables, packed from
  // element 1 of the ParameterArray, are loaded and checked by the start call when it
  // is the works' first unit.
  r.add({.code = kAmbientModel, .fits = [](const FlowsheetBlock&, ProcessRecord) { return true; }});
}

}  // namespace velda::engine
