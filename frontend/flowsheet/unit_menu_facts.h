#pragma once
// What the object menus ask the unit modules about the selected unit: the
// wastage method of an activated-sludge tank, two-feed tank or ditch (the
// "&Operation..." entry is greyed without a wastage schedule) and whether a
// tank has MLSS recycles (the "&MLSS recycle..." entry). Types whose module is
// not registered answer nothing known.

#include "flowsheet/menu_state.h"

namespace velda::frontend {

class UnitModuleRegistry;
struct FlowsheetProcess;

UnitMenuFacts MenuFactsOf(const UnitModuleRegistry& registry, const FlowsheetProcess& process);

}  // namespace velda::frontend
