#include "units/framework/unit_dispatchers.h"

#include "shell/user_interface.h"
#include "units/framework/dispatch_support.h"
#include "units/framework/dispatch_tables.h"
#include "units/framework/table_columns.h"
#include "works/write_scope.h"

#include <SQLiteCpp/Database.h>

#include <functional>
#include <optional>

namespace velda::frontend {

using dispatch::Failure;
using dispatch::Raised;
using dispatch::WithKind;

namespace {

void WriteRunStep(UnitModule& module, WriteStep step, WorksId works, RunId run, std::string_view& role)
{
    switch (step) {
    case WriteStep::Distribution:
        role = RoleName(UnitRole::WriteDistributionTables);
        module.WriteDistributionTables(works, run);
        break;
    case WriteStep::Recycle:
        role = RoleName(UnitRole::WriteRecycleTables);
        module.WriteRecycleTables(works, run);
        break;
    case WriteStep::Operation:
        role = RoleName(UnitRole::WriteOperationTables);
        module.WriteOperationTables(works, run);
        break;
    case WriteStep::Initial:
        role = RoleName(UnitRole::WriteInitialTables);
        module.WriteInitialTables(works, run);
        break;
    case WriteStep::CalibSwg:
        role = RoleName(UnitRole::WriteCalibSwgTables);
        module.WriteCalibSwgTables(works, run);
        break;
    case WriteStep::CalibUnit:
        role = RoleName(UnitRole::WriteCalibUnitTables);
        module.WriteCalibUnitTables(works, run);
        break;
    case WriteStep::RunData:
        role = RoleName(UnitRole::WriteRunData);
        module.WriteRunData(works, run);
        break;
    }
}

// Runs the calls inside one write scope: inside the caller's transaction a
// savepoint of it, without one a transaction of its own. A failure undoes
// everything done since it began and leaves the caller's transaction as it was.
// A database that cannot be reached is a failure too.
DispatchOutcome InSavepoint(const UnitServices& services, std::string_view dispatcher,
                            const std::function<DispatchOutcome()>& calls)
{
    std::optional<WriteScope> scope;
    try {
        scope.emplace(services.worksDatabase(), "velda_unit_dispatch");
    } catch (const std::exception& error) {
        return Raised(0, dispatcher, "SAVEPOINT", error);
    }
    // Leaving the scope without committing it rolls back what the calls did.
    DispatchOutcome result = calls();
    if (!result.ok())
        return result;
    try {
        scope->Commit();
    } catch (const std::exception& error) {
        scope.reset();
        result = Raised(0, dispatcher, "RELEASE", error);
    }
    return result;
}

}  // namespace

DispatchOutcome WRITE::WriteWorksModelData(WorksId works)
{
    DispatchOutcome result = InSavepoint(services_, "WRITE.WriteWorksModelData", [&]() {
        const std::string_view role = RoleName(UnitRole::WriteUnits);
        for (const OrderEntry& entry : Orders().writeWorks) {
            try {
                if (entry.name == dispatch_entry::Influents) {
                    if (InfluentList* influents = registry_.Influents(); influents != nullptr && influents->Count() > 0)
                        influents->WriteUnits(works);
                } else if (UnitModule* module = registry_.Find(entry.name);
                           module != nullptr && module->UnitCount() > 0) {
                    module->WriteUnits(works);
                }
            } catch (const std::exception& error) {
                return Raised(entry.code, entry.name, role, error);
            }
        }
        return DispatchOutcome{};
    });
    return WithKind(std::move(result), registry_);
}

DispatchOutcome WRITE::WriteRunModelData(WorksId works, RunId run)
{
    if (registry_.worksWide.noSave())
        return {};
    DispatchOutcome result = InSavepoint(services_, "WRITE.WriteRunModelData", [&]() {
        for (const OrderEntry& entry : Orders().writeRun) {
            std::string_view role = RoleName(UnitRole::WriteRunData);
            try {
                if (entry.name == dispatch_entry::Industry) {
                    registry_.worksWide.writeIndustryRunData(run);
                } else if (entry.name == dispatch_entry::Ambient) {
                    registry_.worksWide.writeAmbientRunData(works, run);
                } else if (entry.name == dispatch_entry::Tariffs) {
                    registry_.worksWide.writeTariffs(works, run);
                } else if (entry.name == dispatch_entry::Influents) {
                    if (InfluentList* influents = registry_.Influents(); influents != nullptr && influents->Count() > 0)
                        influents->WriteRunData(works, run);
                } else if (entry.name == dispatch_entry::Streams) {
                    if (StreamList* streams = registry_.Streams(); streams != nullptr && streams->Count() > 0)
                        streams->WriteRunData(works, run);
                } else if (UnitModule* module = registry_.Find(entry.name);
                           module != nullptr && module->UnitCount() > 0) {
                    for (WriteStep step : ParseWriteSteps(FindWriteRow(entry.name)->runSteps)) {
                        WriteRunStep(*module, step, works, run, role);
                    }
                }
            } catch (const std::exception& error) {
                // The run's writers have no numbers of their own: the error's own number goes up.
                return Raised(0, entry.name, role, error);
            }
        }
        return DispatchOutcome{};
    });
    return WithKind(std::move(result), registry_);
}

DispatchOutcome WRITE::DeleteWorksModelData(WorksId works)
{
    DispatchOutcome result = InSavepoint(services_, "WRITE.DeleteWorksModelData", [&]() {
        const std::string_view role = RoleName(UnitRole::DeleteWorksData);
        for (const OrderEntry& entry : Orders().deleteWorks) {
            try {
                if (entry.name == dispatch_entry::Ambient) {
                    registry_.worksWide.deleteAmbientWorksData(works);
                } else if (entry.name == dispatch_entry::Tariffs) {
                    registry_.worksWide.deleteTariffsWorksData(works);
                } else if (entry.name == dispatch_entry::Influents) {
                    if (InfluentList* influents = registry_.Influents())
                        influents->DeleteWorksData(works);
                } else if (entry.name == dispatch_entry::Streams) {
                    if (StreamList* streams = registry_.Streams())
                        streams->DeleteWorksData(works);
                } else if (UnitModule* module = registry_.Find(entry.name)) {
                    // Whether or not it has units in memory: the works to delete need not be open.
                    module->DeleteWorksData(works);
                }
            } catch (const std::exception& error) {
                return Raised(entry.code, entry.name, role, error);
            }
        }
        return DispatchOutcome{};
    });
    return WithKind(std::move(result), registry_);
}

DispatchOutcome WRITE::DeleteRunModelData(WorksId works, RunId run)
{
    DispatchOutcome result = InSavepoint(services_, "WRITE.DeleteRunModelData", [&]() {
        const std::string_view role = RoleName(UnitRole::DeleteRunData);
        for (const OrderEntry& entry : Orders().deleteRun) {
            try {
                if (entry.name == dispatch_entry::Ambient) {
                    registry_.worksWide.deleteAmbientRunData(works, run);
                } else if (entry.name == dispatch_entry::Tariffs) {
                    registry_.worksWide.deleteTariffsRunData(works, run);
                } else if (entry.name == dispatch_entry::Influents) {
                    if (InfluentList* influents = registry_.Influents())
                        influents->DeleteRunData(works, run);
                } else if (entry.name == dispatch_entry::Streams) {
                    if (StreamList* streams = registry_.Streams())
                        streams->DeleteRunData(works, run);
                } else if (UnitModule* module = registry_.Find(entry.name)) {
                    module->DeleteRunData(works, run);
                }
            } catch (const std::exception& error) {
                return Raised(entry.code, entry.name, role, error, entry.line);
            }
        }
        return DispatchOutcome{};
    });
    if (!result.ok() && services_.ui != nullptr) {
        MessageBoxRequest box;
        box.text = DeleteRunErrorText(result);
        services_.ui->messageBox(box);
    }
    return WithKind(std::move(result), registry_);
}

std::string DeleteRunErrorText(const DispatchOutcome& failure)
{
    return "Error in deleting a run at line " + std::to_string(failure.line) + "\r\nAdditional information is \r\n" +
           "  Error code " + std::to_string(failure.errorNumber) + "\r\n  Error description " + failure.description;
}

}  // namespace velda::frontend
