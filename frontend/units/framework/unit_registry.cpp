/*
 * Holds the unit modules and checks each one against the dispatch tables before accepting it. The
 * roles a module must answer are worked out from its read and write rows, so a gap shows at
 * registration and not in the middle of a run. Accepted modules are owned by a map keyed by name,
 * and a second list points at them in read table order for the searches by type code.
 */
#include "units/framework/unit_registry.h"

#include "units/framework/dispatch_tables.h"

#include <algorithm>
#include <stdexcept>

namespace velda::frontend {

namespace {

// Several steps can call for the same role; keeping the first mention only means that a missing
// role is named once in the error text.
void AddRole(std::vector<UnitRole>& roles, UnitRole role)
{
    if (std::find(roles.begin(), roles.end(), role) == roles.end())
        roles.push_back(role);
}

}  // namespace

std::vector<UnitRole> RolesCalledFor(std::string_view module)
{
    // These four are required of every module, whatever its rows hold, because they are called
    // outside the run steps too.
    std::vector<UnitRole> roles = {UnitRole::ClearUnits, UnitRole::ReadUnits, UnitRole::SetLinks,
                                   UnitRole::MarkDeleted};
    if (const ReadDispatchRow* row = FindReadRow(module)) {
        for (ReadStep step : ParseReadSteps(row->runSteps)) {
            switch (step) {
            case ReadStep::Reset: AddRole(roles, UnitRole::ResetRunData); break;
            case ReadStep::Distribution: AddRole(roles, UnitRole::ReadDistributionTables); break;
            case ReadStep::Recycle: AddRole(roles, UnitRole::ReadRecycleTables); break;
            case ReadStep::Operation: AddRole(roles, UnitRole::ReadOperationTables); break;
            case ReadStep::Shift: AddRole(roles, UnitRole::ShiftOperationData); break;
            // Which of the two sources is read is settled only at run time, so the module must
            // answer both roles.
            case ReadStep::EndOrInitial:
            case ReadStep::InitialOrEnd:
                AddRole(roles, UnitRole::ReadEndState);
                AddRole(roles, UnitRole::ReadInitialTables);
                break;
            case ReadStep::EndState: AddRole(roles, UnitRole::ReadEndState); break;
            case ReadStep::EndOrRunData:
                AddRole(roles, UnitRole::ReadEndState);
                AddRole(roles, UnitRole::ReadRunData);
                break;
            case ReadStep::CalibSwg: AddRole(roles, UnitRole::ReadCalibSwgTables); break;
            case ReadStep::CalibUnit: AddRole(roles, UnitRole::ReadCalibUnitTables); break;
            case ReadStep::RunData: AddRole(roles, UnitRole::ReadRunData); break;
            }
        }
        if (row->inEndState)
            AddRole(roles, UnitRole::ReadEndState);
        // A row may ask for the reset both as a step and through this field; the role is still
        // listed once.
        if (row->resetLine != 0)
            AddRole(roles, UnitRole::ResetRunData);
    }
    if (const WriteDispatchRow* row = FindWriteRow(module)) {
        // A zero in these fields means that the row makes no such call, so the role is not
        // demanded.
        if (row->writeWorksCode != 0)
            AddRole(roles, UnitRole::WriteUnits);
        if (row->deleteWorksCode != 0)
            AddRole(roles, UnitRole::DeleteWorksData);
        if (row->deleteRunLine != 0)
            AddRole(roles, UnitRole::DeleteRunData);
        for (WriteStep step : ParseWriteSteps(row->runSteps)) {
            switch (step) {
            case WriteStep::Distribution: AddRole(roles, UnitRole::WriteDistributionTables); break;
            case WriteStep::Recycle: AddRole(roles, UnitRole::WriteRecycleTables); break;
            case WriteStep::Operation: AddRole(roles, UnitRole::WriteOperationTables); break;
            case WriteStep::Initial: AddRole(roles, UnitRole::WriteInitialTables); break;
            case WriteStep::CalibSwg: AddRole(roles, UnitRole::WriteCalibSwgTables); break;
            case WriteStep::CalibUnit: AddRole(roles, UnitRole::WriteCalibUnitTables); break;
            case WriteStep::RunData: AddRole(roles, UnitRole::WriteRunData); break;
            }
        }
    }
    return roles;
}

// All checks come before the map is touched, so a refused module leaves the registry as it was and
// is destroyed with the argument.
void UnitModuleRegistry::Add(std::unique_ptr<UnitModule> module)
{
    if (!module)
        throw std::invalid_argument("no unit module to register");
    const std::string name(module->ModuleName());
    if (!IsKnownModule(name))
        throw std::invalid_argument("the dispatch orders have no unit module " + name);
    if (modules_.count(name) != 0)
        throw std::invalid_argument("unit module " + name + " is registered twice");
    // The gaps are gathered before throwing, so one error names them all, parted by commas.
    std::string missing;
    for (UnitRole role : RolesCalledFor(name))
        if (!module->Offers(role))
            missing += (missing.empty() ? "" : ", ") + std::string(RoleName(role));
    if (!missing.empty())
        throw std::invalid_argument("unit module " + name + " does not answer " + missing);
    modules_.emplace(name, std::move(module));
    // Rebuilt from the table at each addition, so the order does not depend on the order of
    // registration. If the table lists A before B and B is added first, the list is B, then A, B.
    // A module without a read row can be found by name but not by type code.
    ordered_.clear();
    for (const ReadDispatchRow& row : ReadDispatchTable())
        if (UnitModule* found = Find(row.module))
            ordered_.push_back(found);
}

UnitModule* UnitModuleRegistry::Find(std::string_view name) const
{
    const auto found = modules_.find(name);
    return found == modules_.end() ? nullptr : found->second.get();
}

// Hands out a copy of the list, so a later Add does not disturb a caller's loop. The modules
// themselves stay owned by the registry.
std::vector<UnitModule*> UnitModuleRegistry::Modules() const { return ordered_; }

UnitModule* UnitModuleRegistry::FindByTypeCode(ProcessTypeCode code) const
{
    // When two modules answer the same code, the earlier read row wins.
    for (UnitModule* module : ordered_)
        if (module->AnswersTypeCode(code))
            return module;
    return nullptr;
}

bool WorksCodBasis(const UnitModuleRegistry& registry)
{
    // A module that gives no basis counts as not COD-based, and so does a registry without
    // modules.
    for (const UnitModule* module : registry.Modules())
        if (module->CodBasis().value_or(false))
            return true;
    return false;
}

}  // namespace velda::frontend
