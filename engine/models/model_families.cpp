// The model families of the engine, each registering its codes once. A new family adds
// one line here; a new code of a family adds one line to its family's registration.

#include "common/model_descriptor.h"
#include "control/control_models.h"
#include "models/aox/aox_models.h"
#include "models/asm/asm_models.h"
#include "models/asm2/asm2_models.h"
#include "models/asm_variants/asm_variants_models.h"
#include "models/batch/sbr_models.h"
#include "models/biofilm/biofilm_models.h"
#include "models/cass/cass_models.h"
#include "models/deepshaft/deepshaft_models.h"
#include "models/digestion/digestion_models.h"
#include "models/ditches/ditches_models.h"
#include "models/hydraulic/hydraulic_models.h"
#include "models/idea/idea_models.h"
#include "models/industrial/industrial_models.h"
#include "models/metals/metals_models.h"
#include "models/monitors/monitors_models.h"
#include "models/own_lanes/own_lanes_models.h"
#include "models/settlers/settlers_models.h"
#include "models/site_energy/site_energy_models.h"
#include "models/sludge_energy/sludge_energy_models.h"
#include "models/sludge_processing/sludge_processing_models.h"
#include "models/storage/storage_models.h"
#include "models/user/user_models.h"

namespace velda::engine {
namespace {

ModelRegistry build_registry() {
  ModelRegistry r;
  register_sludge_energy_models(r);
  register_user_models(r);
  register_hydraulic_models(r);
  register_monitors_models(r);
  register_settlers_models(r);
  register_asm_models(r);
  register_asm_variants_models(r);
  register_own_lanes_models(r);
  register_asm2_models(r);
  register_ditches_models(r);
  register_storage_models(r);
  register_sbr_models(r);
  register_deepshaft_models(r);
  register_biofilm_models(r);
  register_idea_models(r);
  register_cass_models(r);
  register_control_models(r);
  register_digestion_models(r);
  register_site_energy_models(r);
  register_sludge_processing_models(r);
  register_industrial_models(r);
  register_aox_models(r);
  register_metals_models(r);
  return r;
}

}  // namespace

const ModelRegistry& model_registry() {
  // Built once, on first use, by whichever thread comes first; read only after.
  static const ModelRegistry registry = build_registry();
  return registry;
}

}  // namespace velda::engine
