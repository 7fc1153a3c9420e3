#pragma once
// The organic phosphorus that the run's activated-sludge model implies for a feed that
// gives none: the contents of the first tank or ditch on a phosphorus-removing model
// (ASM2 and its variants, ASM2d with and without alkalinity and metals), as its lane
// releases them when it degrades the feed's COD fractions and biomass.

#include "influent/influent_ports.h"

#include <optional>

namespace velda::frontend {

class UnitModuleRegistry;

std::optional<OrganicPhosphorusContents> ImpliedOrganicPhosphorus(UnitModuleRegistry& modules);

}  // namespace velda::frontend
