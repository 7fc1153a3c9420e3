#include "run/check_places.h"

#include "run/run_checks.h"
#include "units/framework/unit_module.h"
#include "units/framework/unit_registry.h"
#include "works/connection_binding.h"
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

// "Unit 'PST 1', outlet 'Sludge' has no stream." for the first connection
// point to which the unit's own record gives no link, empty when every one has
// a link or the module does not tell.
std::string PortWithoutLink(const UnitModule* module, const FlowsheetProcess& process, const ProcessTypeInfo& type)
{
    const LinkArgumentLayout* layout = LinkArgumentsOf(process.typeCode);
    if (module == nullptr || layout == nullptr)
        return {};
    const std::vector<LinkId> links = module->LinksOf(process.index);
    for (std::size_t i = 0; i < links.size() && i < layout->connectors.size(); ++i) {
        const int connector = layout->connectors[i];
        if (links[i] != NoLink || connector < 1 || connector > 6)
            continue;
        std::string port;
        if (connector <= 3 && type.HasInlet(connector))
            port = "inlet '" + type.nameIn[static_cast<std::size_t>(connector - 1)] + "'";
        if (connector >= 4 && type.HasOutlet(connector - 3))
            port = "outlet '" + type.nameOut[static_cast<std::size_t>(connector - 4)] + "'";
        if (!port.empty())
            return "Unit '" + process.name + "', " + port + " has no stream.";
    }
    return {};
}

// The line of PortWithoutLink for the first live unit of the module that has one.
std::string UnlinkedPortOfModule(const Flowsheet& fs, const ProcessTypeCatalogue& catalogue, const UnitModule& module)
{
    for (const FlowsheetProcess& process : fs.processes) {
        const int t = catalogue.FindProcessTypeIndex(process.typeCode);
        if (process.deleted || t < 1 || !module.AnswersTypeCode(process.typeCode))
            continue;
        if (std::string place = PortWithoutLink(&module, process, catalogue[t]); !place.empty())
            return place;
    }
    return {};
}

}  // namespace

std::string UnlinkedPortPlace(const Flowsheet& fs, const ProcessTypeCatalogue& catalogue, UnitModuleRegistry& modules)
{
    for (std::string_view name : ConnectionCheckOrder()) {
        UnitModule* module = modules.Find(name);
        if (module == nullptr || !module->Offers(UnitRole::CheckConnections))
            continue;
        // Only a refusal that is no field's: a module that refuses a value is named for it at Go.
        if (const MessageNumber r = module->CheckConnections(); r > 0 && module->CheckFindingPlace(r).empty())
            if (std::string place = UnlinkedPortOfModule(fs, catalogue, *module); !place.empty())
                return place;
    }
    return {};
}

std::string CheckFindingPlace(const Flowsheet& fs, const ProcessTypeCatalogue& catalogue, UnitModuleRegistry& modules,
                              std::string_view module, int number)
{
    UnitModule* unitModule = module == "influents" ? nullptr : modules.Find(module);
    // A field's finding is the module's to place; a missing stream the unit's
    // record's, or the flowsheet's where the module does not tell its links.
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
        // The unit's own links are what its check refused and what the engine
        // would index; the flowsheet's drawing stands in where the module does
        // not tell them.
        if (unitModule != nullptr && !unitModule->LinksOf(process.index).empty()) {
            if (std::string place = PortWithoutLink(unitModule, process, type); !place.empty())
                return place;
            continue;
        }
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
