#pragma once
// The view the results window opens on a unit: its kind, its name and its results
// file of the run the program has open (works and run 0 when none is).

#include "shell/program_state.h"
#include "units/framework/unit_services.h"

#include <string>

namespace velda::frontend {

// fileName(works, run) names the unit's results file.
template <class FileName>
UnitResultsView UnitResultsViewOf(const UnitServices& services, ProcessTypeCode type, const std::string& name,
                                  FileName fileName)
{
    const ProgramState* state = services.state;
    UnitResultsView view;
    view.typeCode = type;
    view.unitName = name;
    view.file = services.resultsFilePath(fileName(state != nullptr ? state->currentWorksId : WorksId{0},
                                                  state != nullptr ? state->currentRunId : RunId{0}));
    return view;
}

}  // namespace velda::frontend
