#include "run/check_places.h"

#include "units/framework/unit_module.h"
#include "units/framework/unit_registry.h"
#include "works/flowsheet_lists.h"
#include "works/process_types.h"

namespace velda::frontend {

namespace {

bool Reached(const Flowsheet& fs, std::int16_t processId, int port, bool inlet)
{
    for (int l = 1; l <= fs.links.count(); ++l) {
        const FlowstreamLink& link = fs.links[l];
        if (link.deleted)
            continue;
        if (inlet ? link.toProcessId == processId && link.toProcessInlet == port
                  : link.fromProcessId == processId && link.fromProcessOutlet == port)
            return true;
    }
    return false;
}

}  // namespace

std::string CheckFindingPlace(const Flowsheet& fs, const ProcessTypeCatalogue& catalogue, UnitModuleRegistry& modules,
                              std::string_view module, int number)
{
    UnitModule* unitModule = module == "influents" ? nullptr : modules.Find(module);
    // A field's finding is the module's to place; a missing stream the flowsheet's.
    if (unitModule != nullptr)
        if (std::string field = unitModule->CheckFindingPlace(number); !field.empty())
            return field;
    for (int p = 1; p <= fs.processes.count(); ++p) {
        const FlowsheetProcess& process = fs.processes[p];
        if (process.deleted)
            continue;
        const bool ours = unitModule != nullptr ? unitModule->AnswersTypeCode(process.typeCode) : process.typeCode == 0;
        const int t = catalogue.FindProcessTypeIndex(process.typeCode);
        if (!ours || t < 1)
            continue;
        const ProcessTypeInfo& type = catalogue[t];
        for (int k = 1; k <= 3; ++k) {
            if (type.HasInlet(k) && !Reached(fs, process.id, k, true))
                return "Unit '" + process.name + "', inlet '" + type.nameIn[static_cast<std::size_t>(k - 1)] +
                       "' has no stream.";
            if (type.HasOutlet(k) && !Reached(fs, process.id, k, false))
                return "Unit '" + process.name + "', outlet '" + type.nameOut[static_cast<std::size_t>(k - 1)] +
                       "' has no stream.";
        }
    }
    return {};
}

}  // namespace velda::frontend
