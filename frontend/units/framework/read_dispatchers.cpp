#include "units/framework/unit_dispatchers.h"

#include "shell/program_state.h"
#include "shell/user_interface.h"
#include "units/framework/dispatch_support.h"
#include "units/framework/dispatch_tables.h"

namespace velda::frontend {

using dispatch::Failure;
using dispatch::Raised;
using dispatch::WithKind;

namespace {

// Performs one step of a module's row of the read table. Answers 0 or the
// role's number; role names the procedure called (empty when the step was skipped).
MessageNumber PerformReadStep(UnitModule& module, ReadStep step, WorksId works, RunId run, bool endState, float offset,
                              bool shift, std::string_view& role, bool& performed)
{
    performed = true;
    switch (step) {
    case ReadStep::Reset: role = RoleName(UnitRole::ResetRunData); return module.ResetRunDataForLoad();
    case ReadStep::Distribution:
        role = RoleName(UnitRole::ReadDistributionTables);
        return module.ReadDistributionTables(works, run);
    case ReadStep::Recycle: role = RoleName(UnitRole::ReadRecycleTables); return module.ReadRecycleTables(works, run);
    case ReadStep::Operation:
        role = RoleName(UnitRole::ReadOperationTables);
        return module.ReadOperationTables(works, run);
    case ReadStep::Shift:
        role = RoleName(UnitRole::ShiftOperationData);
        if (!shift) {
            performed = false;
            return 0;
        }
        return module.ShiftOperationData(offset);
    case ReadStep::EndOrInitial:
        role = RoleName(endState ? UnitRole::ReadEndState : UnitRole::ReadInitialTables);
        return endState ? module.ReadEndState(works, run) : module.ReadInitialTables(works, run);
    case ReadStep::InitialOrEnd:
        role = RoleName(endState ? UnitRole::ReadInitialTables : UnitRole::ReadEndState);
        return endState ? module.ReadInitialTables(works, run) : module.ReadEndState(works, run);
    case ReadStep::EndState: role = RoleName(UnitRole::ReadEndState); return module.ReadEndState(works, run);
    case ReadStep::EndOrRunData:
        role = RoleName(endState ? UnitRole::ReadEndState : UnitRole::ReadRunData);
        return endState ? module.ReadEndState(works, run) : module.ReadRunData(works, run);
    case ReadStep::CalibSwg:
        role = RoleName(UnitRole::ReadCalibSwgTables);
        return module.ReadCalibSwgTables(works, run);
    case ReadStep::CalibUnit:
        role = RoleName(UnitRole::ReadCalibUnitTables);
        return module.ReadCalibUnitTables(works, run);
    case ReadStep::RunData: role = RoleName(UnitRole::ReadRunData); return module.ReadRunData(works, run);
    }
    performed = false;
    return 0;
}

bool HasReset(std::string_view module)
{
    const ReadDispatchRow* row = FindReadRow(module);
    if (row == nullptr)
        return false;
    for (ReadStep step : ParseReadSteps(row->runSteps))
        if (step == ReadStep::Reset)
            return true;
    return false;
}

}  // namespace

void READ::EmptyAllModules()
{
    registry_.worksWide.clearCombinedDigesters();
    for (UnitModule* module : registry_.Modules())
        module->ClearUnits();
    if (InfluentList* influents = registry_.Influents())
        influents->ClearUnits();
}

void READ::ResetAllRunData()
{
    // Called after a failure, to leave no unit with another run's data; a reset
    // that fails as well changes nothing of the failure being reported.
    for (UnitModule* module : registry_.Modules()) {
        if (module->UnitCount() <= 0 || !HasReset(module->ModuleName()))
            continue;
        try {
            module->ResetRunData();
        } catch (const std::exception&) {
        }
    }
    try {
        if (InfluentList* influents = registry_.Influents(); influents != nullptr && influents->Count() > 0)
            influents->ResetRunData();
        if (StreamList* streams = registry_.Streams(); streams != nullptr && streams->Count() > 0)
            streams->ResetRunData();
    } catch (const std::exception&) {
    }
}

DispatchOutcome READ::ReadWorksModelData(WorksId works)
{
    registry_.worksWide.clearCombinedDigesters();
    DispatchOutcome result;
    for (const OrderEntry& entry : Orders().readWorks) {
        std::string_view role = RoleName(UnitRole::ReadUnits);
        try {
            if (entry.name == dispatch_entry::Influents) {
                if (InfluentList* influents = registry_.Influents()) {
                    if (MessageNumber code = influents->ReadUnits(works)) {
                        result = Failure(code, entry.name, role);
                        break;
                    }
                    role = RoleName(UnitRole::ResetRunData);
                    if (influents->Count() > 0)
                        if (MessageNumber code = influents->ResetRunData()) {
                            result = Failure(code, entry.name, role);
                            break;
                        }
                }
                continue;
            }
            if (entry.name == dispatch_entry::Streams) {
                role = RoleName(UnitRole::ResetRunData);
                if (StreamList* streams = registry_.Streams(); streams != nullptr && streams->Count() > 0)
                    streams->ResetRunData();
                continue;
            }
            UnitModule* module = registry_.Find(entry.name);
            if (module == nullptr)
                continue;
            if (MessageNumber code = module->ReadUnits(works)) {
                result = Failure(code, entry.name, role);
                break;
            }
            role = RoleName(UnitRole::ResetRunData);
            if (module->UnitCount() > 0 && HasReset(entry.name))
                if (MessageNumber code = module->ResetRunData()) {
                    result = Failure(code, entry.name, role);
                    break;
                }
        } catch (const std::exception& error) {
            result = Raised(0, entry.name, role, error);
            break;
        }
    }
    if (!result.ok())
        EmptyAllModules();
    return WithKind(std::move(result), registry_);
}

DispatchOutcome READ::ReadRunModelData(WorksId works, RunId run, bool endState, float offset, bool shift,
                                       bool streamGraph)
{
    DispatchOutcome result;
    for (const OrderEntry& entry : Orders().readRun) {
        // The works-wide data are read whatever happens later; they fall back on
        // their own defaults, and their outcome is not the dispatcher's.
        try {
            if (entry.name == dispatch_entry::Industry) {
                registry_.worksWide.readIndustryRunData(run);
                continue;
            }
            if (entry.name == dispatch_entry::Ambient) {
                registry_.worksWide.readAmbientRunData(works, run);
                continue;
            }
            if (entry.name == dispatch_entry::Tariffs) {
                registry_.worksWide.readTariffs(works, run);
                continue;
            }
        } catch (const std::exception&) {
            continue;
        }
        if (!result.ok())
            break;

        std::string_view role;
        try {
            if (entry.name == dispatch_entry::Influents) {
                InfluentList* influents = registry_.Influents();
                if (influents == nullptr || influents->Count() <= 0)
                    continue;
                role = RoleName(UnitRole::ResetRunData);
                if (MessageNumber code = influents->ResetRunData()) {
                    result = Failure(code, entry.name, role);
                    break;
                }
                role = RoleName(UnitRole::ReadRunData);
                if (MessageNumber code = influents->ReadRunData(works, run)) {
                    result = Failure(code, entry.name, role);
                    break;
                }
                continue;
            }
            if (entry.name == dispatch_entry::Streams) {
                StreamList* streams = registry_.Streams();
                if (streams == nullptr || streams->Count() <= 0)
                    continue;
                role = RoleName(UnitRole::ResetRunData);
                streams->ResetRunData();
                role = RoleName(endState ? UnitRole::ReadEndState : UnitRole::ReadInitialTables);
                MessageNumber code = endState ? streams->ReadEndState(works, run, streamGraph)
                                              : streams->ReadInitialTables(works, run, streamGraph);
                if (code != 0) {
                    result = Failure(code, entry.name, role);
                    break;
                }
                continue;
            }

            UnitModule* module = registry_.Find(entry.name);
            if (module == nullptr || module->UnitCount() <= 0)
                continue;
            for (ReadStep step : ParseReadSteps(FindReadRow(entry.name)->runSteps)) {
                bool performed = false;
                MessageNumber code =
                    PerformReadStep(*module, step, works, run, endState, offset, shift, role, performed);
                if (code != 0) {
                    result = Failure(code, entry.name, role);
                    break;
                }
            }
        } catch (const std::exception& error) {
            // A role that raises has failed like one that answers a number: the
            // reading stops rather than going on as if the unit had been read.
            result = Raised(0, entry.name, role, error);
        }
        if (!result.ok())
            break;
    }
    if (!result.ok())
        ResetAllRunData();
    return WithKind(std::move(result), registry_);
}

DispatchOutcome READ::ReadEndStateModelData(WorksId works, RunId run, float /*offset*/)
{
    // Every module's result counts: the first failure ends the reading and is
    // reported, rather than being overwritten by a later module's success.
    DispatchOutcome result;
    for (const OrderEntry& entry : Orders().readEndState) {
        UnitModule* module = registry_.Find(entry.name);
        if (module == nullptr || module->UnitCount() <= 0)
            continue;
        const std::string_view role = RoleName(UnitRole::ReadEndState);
        try {
            if (MessageNumber code = module->ReadEndState(works, run))
                result = Failure(code, entry.name, role);
        } catch (const std::exception& error) {
            result = Raised(0, entry.name, role, error);
        }
        if (!result.ok())
            break;
    }
    if (!result.ok())
        ResetAllRunData();
    return WithKind(std::move(result), registry_);
}

DispatchOutcome READ::giInitialiseRunData(WorksId /*works*/, RunId /*run*/)
{
    DispatchOutcome result;
    const std::string_view role = RoleName(UnitRole::ResetRunData);
    for (const OrderEntry& entry : Orders().initialise) {
        try {
            if (entry.name == dispatch_entry::Influents) {
                if (InfluentList* influents = registry_.Influents(); influents != nullptr && influents->Count() > 0)
                    if (MessageNumber code = influents->ResetRunData())
                        result = Failure(code, entry.name, role, entry.line);
            } else if (entry.name == dispatch_entry::Streams) {
                if (StreamList* streams = registry_.Streams(); streams != nullptr && streams->Count() > 0)
                    streams->ResetRunData();
            } else if (UnitModule* module = registry_.Find(entry.name); module != nullptr && module->UnitCount() > 0) {
                if (MessageNumber code = module->ResetRunData())
                    result = Failure(code, entry.name, role, entry.line);
            }
        } catch (const std::exception& error) {
            result = Raised(0, entry.name, role, error, entry.line);
            if (services_.ui != nullptr && services_.state != nullptr && services_.state->debugMode) {
                MessageBoxRequest box;
                box.text = InitialiseRunDataErrorText(result);
                services_.ui->messageBox(box);
            }
        }
        if (!result.ok())
            break;
    }
    return WithKind(std::move(result), registry_);
}

std::string InitialiseRunDataErrorText(const DispatchOutcome& failure)
{
    return "In Read.giInitialiseRunData\r\nError: " + std::to_string(failure.errorNumber) + "\r\n" +
           failure.description + "\r\nLine " + std::to_string(failure.line);
}

}  // namespace velda::frontend
