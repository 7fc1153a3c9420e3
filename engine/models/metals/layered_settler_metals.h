#pragma once
// The layered final settler with metals (model code 721): the generic layered settler
// of model 711 carrying Ind1 .. Ind20 as well (models/settlers/generic_settler3.h):
// dissolved metal moves with the water, sorbed metal and the third form settle with the
// solids. The wastage control measures the MLSS of the unit named by P(12).

#include "common/model_descriptor.h"

namespace velda::engine {

void add_layered_settler_with_metals(ModelRegistry& r);

}  // namespace velda::engine
