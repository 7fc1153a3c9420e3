#include "run/ambient_wiring.h"

#include "units/framework/unit_registry.h"

namespace velda::frontend {

void AttachAmbient(UnitModuleRegistry& registry, AmbientConditions& ambient)
{
    WorksWideData& hooks = registry.worksWide;
    hooks.readAmbientRunData = [&ambient](WorksId works, RunId run) { ambient.ReadRunData(works, run); };
    hooks.writeAmbientRunData = [&ambient](WorksId works, RunId run) { ambient.WriteRunData(works, run); };
    hooks.deleteAmbientRunData = [&ambient](WorksId works, RunId run) { ambient.DeleteRunData(works, run); };
    hooks.deleteAmbientWorksData = [&ambient](WorksId works) { ambient.DeleteWorksData(works); };
}

}  // namespace velda::frontend
