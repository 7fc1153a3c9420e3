#pragma once
// The influent list and the industrial components as the works dispatchers
// reach them: the list is handed to the registry, the components answer the
// run readers' and writers' hooks for the open works.

#include "works/industry.h"
#include "influent/influent.h"

#include <memory>

namespace velda::frontend {

class UnitModuleRegistry;
struct ProgramState;

// Hands the list to the registry; the list itself, for the run control.
INFLUENT& AttachInfluents(UnitModuleRegistry& registry, std::unique_ptr<INFLUENT> influent);
// The run's industrial rows are those of the open works (the program state's
// current works); a failed write raises, so the run's save fails with it.
void AttachIndustry(UnitModuleRegistry& registry, Industry& industry, const ProgramState& state);

}  // namespace velda::frontend
