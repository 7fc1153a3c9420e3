#pragma once
// The database roles that every unit module shares, written once and driven by
// the module's description of its tables: the unit array with IDs, deleted
// flags and links; the master-table reader and writer; the run-table readers,
// the delete-then-insert writers and the deleters by role family; the
// reporting flags in ProcessReport; the warm start; the reset through the
// module's SetDefaults; and the schedule shift. A module derives from
// TableUnitModule<its record>, hands it its description and adds what is its
// own (defaults, new units, dialogs, engine packing, results, parameters).

#include "shell/error_messages.h"
#include "shell/message_catalogue.h"
#include "shell/program_state.h"
#include "units/framework/unit_module.h"
#include "units/framework/shown_editors.h"
#include "units/framework/unit_records.h"
#include "units/framework/unit_services.h"
#include "units/framework/unit_tables.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <algorithm>
#include <exception>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace velda::frontend {

// The numbers a module reports, from its block in the catalogue: with N the
// highest number of the block, N is the failed read of the master table, N-3
// the failed read of run data and N-6 the failed creation of a unit; the others
// lie lower in the block at places of the module's own.
struct ModuleMessages {
    MessageNumber readUnits = 0;
    MessageNumber readRunData = 0;
    MessageNumber createUnit = 0;
    MessageNumber initialiseRunData = 0;  // ResetRunData could not give a unit its defaults
    MessageNumber warmStartMissing = 0;   // a warm start found no end state of a unit
    MessageNumber initialNotFound = 0;    // a schedule has no row at or before the shift
    // A run's read found no state rows of a unit: the unit is told of and takes its defaults
    // (0: the unit keeps what it had, as most modules do).
    MessageNumber runDataMissing = 0;

    static constexpr ModuleMessages Block(MessageNumber highest, MessageNumber initialise, MessageNumber warmStart,
                                          MessageNumber notFound)
    {
        return {highest,
                static_cast<MessageNumber>(highest - 3),
                static_cast<MessageNumber>(highest - 6),
                initialise,
                warmStart,
                notFound};
    }
};

// The shared table of reporting flags: one row per live unit and run.
namespace process_report {
inline constexpr const char* Table = "ProcessReport";
inline constexpr const char* ProcessID = "ProcessID";
inline constexpr const char* InstanceID = "InstanceID";
inline constexpr const char* Report = "Report";
}  // namespace process_report

template <class Record>
struct UnitTables {
    std::string moduleName;
    ProcessTypeCode typeCode = 0;
    ModuleMessages messages;
    // The catalogue's kind label for the numbers the module shares with other kinds.
    std::string messageKind;
    MasterTable<Record> master;
    // The run tables, in the order in which the deleters take them.
    std::vector<RunTablePtr<Record>> runTables;
    // Whether the module keeps its units' reporting flags in ProcessReport, and
    // which family reads and writes them (ReadRunData and WriteRunData always do).
    bool processReport = false;
    RunFamily processReportFamily = RunFamily::State;
    // Several modules share the type code (the digesters of one flowsheet kind,
    // whose IDs are unique over those modules): the writer and the run deleter
    // then remove only the rows of this module's own units.
    bool processReportByUnit = false;
    // The state table whose end rows decide whether a warm start found a unit's
    // end state; empty for the first table with state slots.
    std::string warmStartTable;
    // Further state tables whose end rows a warm start needs as well (a tank's
    // temperature kept apart from its stages).
    std::vector<std::string> warmStartAlso;
    // A unit whose end state a warm start does not find takes all its defaults,
    // the schedule read before included; otherwise only its state does.
    bool warmStartResetsUnit = false;
};

template <class Record>
class TableUnitModule : public UnitModule {
public:
    TableUnitModule(UnitServices services, UnitTables<Record> tables)
        : services_(std::move(services)), tables_(std::move(tables))
    {
    }

    std::string_view ModuleName() const override { return tables_.moduleName; }
    ProcessTypeCode TypeCode() const override { return tables_.typeCode; }
    std::string_view MessageKind() const override { return tables_.messageKind; }
    std::int32_t UnitCount() const override { return units_.Count(); }
    std::string UnitName(UnitId unit) const override
    {
        const Record* found = units_.Find(unit);
        return found != nullptr ? found->Name : std::string();
    }
    bool HasUnit(UnitId unit) const override
    {
        const Record* found = units_.Find(unit);
        return found != nullptr && !found->IsDeleted();
    }
    bool RenameUnit(UnitId unit, const std::string& name) override
    {
        Record* found = units_.Find(unit);
        if (found == nullptr)
            return false;
        found->Name = name;
        return true;
    }

    bool Offers(UnitRole role) const override
    {
        switch (role) {
        case UnitRole::ClearUnits:
        case UnitRole::ReadUnits:
        case UnitRole::WriteUnits:
        case UnitRole::SetLinks:
        case UnitRole::ResetRunData:
        case UnitRole::DeleteWorksData:
        case UnitRole::DeleteRunData:
        case UnitRole::MarkDeleted: return true;
        case UnitRole::ReadRunData:
        case UnitRole::WriteRunData: return !tables_.runTables.empty() || tables_.processReport;
        case UnitRole::ReadOperationTables:
        case UnitRole::WriteOperationTables: return HasFamily(RunFamily::Operation);
        case UnitRole::ShiftOperationData: return HasSchedule();
        case UnitRole::ReadInitialTables:
        case UnitRole::ReadEndState:
        case UnitRole::WriteInitialTables: return HasFamily(RunFamily::State);
        case UnitRole::ReadCalibSwgTables:
        case UnitRole::WriteCalibSwgTables: return HasFamily(RunFamily::CalibSwg);
        case UnitRole::ReadCalibUnitTables:
        case UnitRole::WriteCalibUnitTables: return HasFamily(RunFamily::CalibUnit);
        case UnitRole::ReadDistributionTables:
        case UnitRole::WriteDistributionTables: return HasFamily(RunFamily::Distribution);
        case UnitRole::ReadRecycleTables:
        case UnitRole::WriteRecycleTables: return HasFamily(RunFamily::Recycle);
        default: return OffersOwn(role);
        }
    }

    // --- Unit array -----------------------------------------------------------
    void ClearUnits() override
    {
        units_.Clear();
        warmStartTold_ = WarmStartMemory{};
    }
    void SetLinks(UnitId unit, std::span<const LinkId> links) override { units_.SetLinks(unit, links); }
    // What each editor the module offers shows of the unit, asked with a viewer for the
    // person (shown_editors.h), which cancels them: nothing is stored and nothing shown.
    // An editor that fails is passed over: it shows nothing.
    std::vector<ShownEditor> EditorsShown(UnitId id) override
    {
        static constexpr UnitRole Editors[] = {
            UnitRole::EditStaticData, UnitRole::EditCalibSwg, UnitRole::EditCalibUnit,
            UnitRole::EditOperation,  UnitRole::EditInitial,  UnitRole::EditDistribution,
            UnitRole::EditRecycles,   UnitRole::EditSwitches, UnitRole::EditStoic};
        EditorViewer viewer;
        AsViewer(viewer, [&] {
            for (const UnitRole role : Editors) {
                if (!Offers(role))
                    continue;
                try {
                    std::string name;
                    switch (role) {
                    case UnitRole::EditStaticData: EditStaticData(id, name); break;
                    case UnitRole::EditCalibSwg: EditCalibSwg(id); break;
                    case UnitRole::EditCalibUnit: EditCalibUnit(id); break;
                    case UnitRole::EditOperation: EditOperation(id); break;
                    case UnitRole::EditInitial: EditInitial(id); break;
                    case UnitRole::EditDistribution: EditDistribution(id); break;
                    case UnitRole::EditRecycles: EditRecycles(id); break;
                    case UnitRole::EditSwitches: EditSwitches(id); break;
                    default: EditStoic(id); break;
                    }
                } catch (const std::exception&) {
                }
            }
        });
        return viewer.TakeShown();
    }

    std::vector<std::string> ValuesItsEditorsRefuse() override
    {
        std::vector<std::pair<UnitId, std::string>> live;
        for (const Record& unit : units_)
            if (!unit.IsDeleted())
                live.emplace_back(unit.ID, unit.Name);
        std::vector<std::string> findings;
        for (const auto& [id, name] : live)
            for (const ShownEditor& editor : EditorsShown(id))
                if (const std::optional<std::string> refused = RefusedValue(editor)) {
                    const std::string kind(MessageKind());
                    findings.push_back((kind.empty() ? std::string("Unit") : kind) + " '" + name + "', " + *refused);
                    break;
                }
        return findings;
    }

    std::vector<std::string> TakeStartStatesAtLimits(const std::function<double(double)>& slack) override
    {
        if (!Offers(UnitRole::EditInitial))
            return {};
        std::vector<std::pair<UnitId, std::string>> live;
        for (const Record& unit : units_)
            if (!unit.IsDeleted())
                live.emplace_back(unit.ID, unit.Name);
        EditorViewer viewer;
        viewer.AmendAtLimits(slack);
        std::vector<std::string> said;
        const std::string kind(MessageKind());
        AsViewer(viewer, [&] {
            for (const auto& [id, name] : live) {
                try {
                    EditInitial(id);
                } catch (const std::exception&) {
                }
                for (std::string& line : viewer.TakeAmended())
                    said.push_back((kind.empty() ? std::string("Unit") : kind) + " '" + name + "', " + line);
            }
        });
        return said;
    }

    std::vector<UnitId> UnitsWithoutEndState(WorksId works, RunId run) const override
    {
        if (warmStartTold_.works != works || warmStartTold_.run != run)
            return {};
        return warmStartTold_.units;
    }
    std::vector<LinkId> LinksOf(UnitId unit) const override
    {
        const Record* record = units_.Find(unit);
        return record == nullptr ? std::vector<LinkId>()
                                 : std::vector<LinkId>(record->LinkIDs.begin(), record->LinkIDs.end());
    }
    void MarkDeleted(UnitId unit, std::int16_t flag) override { units_.MarkDeleted(unit, flag); }

    // Runs f with every way to the person through the viewer, the services put back after.
    template <class F>
    void AsViewer(EditorViewer& viewer, F&& f)
    {
        UnitServices person = viewer.ServicesFor(services_);
        std::swap(services_, person);
        struct PutBack {
            UnitServices& services;
            UnitServices& person;
            ~PutBack() { std::swap(services, person); }
        } putBack{services_, person};
        f();
    }

    UnitArray<Record>& Units() noexcept { return units_; }
    const UnitArray<Record>& Units() const noexcept { return units_; }
    const UnitTables<Record>& Tables() const noexcept { return tables_; }

    // --- Masters and followers -------------------------------------------------
    // A follower unit shares its master's calibration blocks. MasterOf is the
    // unit that the run's master look-ups name for it, nullptr when it follows
    // none (a unit named as its own master follows none); CalibratedUnit is the
    // unit whose blocks a calibration dialog edits: the master, else the unit.
    Record* MasterOf(const Record& unit)
    {
        const UnitId master = services_.masterOf(TypeCode(), unit.ID);
        return master > 0 && master != unit.ID ? units_.Find(master) : nullptr;
    }
    Record& CalibratedUnit(Record& unit)
    {
        Record* master = MasterOf(unit);
        return master != nullptr ? *master : unit;
    }
    // Copies a follower's blocks from its master, or to it: copy(from, to).
    template <class Copy>
    void PullFromMaster(Record& unit, Copy copy)
    {
        if (const Record* master = MasterOf(unit))
            copy(*master, unit);
    }
    template <class Copy>
    void PushToMaster(const Record& unit, Copy copy)
    {
        if (Record* master = MasterOf(unit))
            copy(unit, *master);
    }

    // --- Master table ---------------------------------------------------------
    MessageNumber ReadUnits(WorksId works) override
    {
        units_.Clear();
        warmStartTold_ = WarmStartMemory{};
        try {
            SQLite::Database& db = services_.worksDatabase();
            if (!TableExists(db, tables_.master.name))
                return tables_.master.missingTableReadsEmpty ? 0 : tables_.messages.readUnits;
            SQLite::Statement query(db, SelectStatement(tables_.master.name, {key_column::WorksID}));
            query.bind(1, works);
            std::vector<Record> read;
            const RowReader reader(query);
            while (query.executeStep()) {
                Record unit = BlankRecord();
                try {
                    reader.Read(key_column::ID, unit.ID);
                    for (const TableColumn<Record>& column : tables_.master.columns)
                        column.read(unit, reader);
                } catch (const StoredValueNotANumber& bad) {
                    // Said here, where the unit is known: read as 0 the value would reach the engine.
                    if (services_.errors != nullptr)
                        services_.errors->ShowWarning("Error reading works",
                                                      tables_.master.name + ", unit " + std::to_string(unit.ID) +
                                                          (unit.Name.empty() ? std::string() : " '" + unit.Name + "'") +
                                                          ", " + bad.what() + ".");
                    throw;
                }
                unit.Deleted = FlagFalse;
                if (tables_.master.afterRead)
                    tables_.master.afterRead(unit, reader);
                read.push_back(std::move(unit));
            }
            units_.Replace(std::move(read));
            return 0;
        } catch (const std::exception&) {
            units_.Clear();
            return tables_.messages.readUnits;
        }
    }

    void WriteUnits(WorksId works) override
    {
        SQLite::Database& db = services_.worksDatabase();
        SQLite::Statement remove(db, DeleteStatement(tables_.master.name, {key_column::WorksID}));
        remove.bind(1, works);
        remove.exec();

        std::vector<std::string> names = {key_column::WorksID, key_column::ID};
        for (const TableColumn<Record>& column : tables_.master.columns)
            if (column.bind)
                names.push_back(column.name);
        SQLite::Statement insert(db, InsertStatement(tables_.master.name, names));
        for (const Record& unit : units_) {
            if (!unit.IsStored())
                continue;
            insert.reset();
            insert.clearBindings();
            int position = 1;
            insert.bind(position++, works);
            insert.bind(position++, unit.ID);
            for (const TableColumn<Record>& column : tables_.master.columns)
                if (column.bind)
                    column.bind(insert, position++, unit);
            insert.exec();
        }
    }

    // --- Run data -------------------------------------------------------------
    MessageNumber ResetRunData() override
    {
        warmStartTold_ = WarmStartMemory{};
        for (Record& unit : units_) {
            bool done = false;
            try {
                done = SetDefaults(unit);
            } catch (const std::exception&) {
                done = false;
            }
            if (!done)
                return tables_.messages.initialiseRunData;
        }
        return 0;
    }

    MessageNumber ShiftOperationData(float offset) override
    {
        if (!HasSchedule())
            NotOffered(UnitRole::ShiftOperationData);
        for (Record& unit : units_)
            for (const RunTablePtr<Record>& table : tables_.runTables)
                if (!table->ShiftSchedule(unit, offset))
                    return tables_.messages.initialNotFound;
        return 0;
    }

    MessageNumber ReadOperationTables(WorksId works, RunId run) override
    {
        return ReadFamily(UnitRole::ReadOperationTables, RunFamily::Operation, works, run);
    }
    MessageNumber ReadInitialTables(WorksId works, RunId run) override
    {
        return ReadFamily(UnitRole::ReadInitialTables, RunFamily::State, works, run);
    }
    MessageNumber ReadCalibSwgTables(WorksId works, RunId run) override
    {
        return ReadFamily(UnitRole::ReadCalibSwgTables, RunFamily::CalibSwg, works, run);
    }
    MessageNumber ReadCalibUnitTables(WorksId works, RunId run) override
    {
        return ReadFamily(UnitRole::ReadCalibUnitTables, RunFamily::CalibUnit, works, run);
    }
    MessageNumber ReadDistributionTables(WorksId works, RunId run) override
    {
        return ReadFamily(UnitRole::ReadDistributionTables, RunFamily::Distribution, works, run);
    }
    MessageNumber ReadRecycleTables(WorksId works, RunId run) override
    {
        return ReadFamily(UnitRole::ReadRecycleTables, RunFamily::Recycle, works, run);
    }
    MessageNumber ReadRunData(WorksId works, RunId run) override
    {
        if (!Offers(UnitRole::ReadRunData))
            NotOffered(UnitRole::ReadRunData);
        return ReadTables(
            works, run, [](const RunTable<Record>&) { return true; }, true, false);
    }

    // The end state of the source run of a warm start becomes each unit's start
    // state. A unit without end rows is no failure: after the module's message it
    // starts from its defaults. Reading the same warm start again (run control
    // reads the end states with the run data and once more on their own) gives the
    // same state: a unit already told of is neither told nor reset again.
    MessageNumber ReadEndState(WorksId works, RunId run) override
    {
        if (!HasFamily(RunFamily::State))
            NotOffered(UnitRole::ReadEndState);
        return ReadTables(
            works, run, [](const RunTable<Record>& table) { return table.Family() == RunFamily::State; },
            ReportsWith(RunFamily::State), true);
    }

    void WriteOperationTables(WorksId works, RunId run) override
    {
        WriteFamily(UnitRole::WriteOperationTables, RunFamily::Operation, works, run);
    }
    void WriteInitialTables(WorksId works, RunId run) override
    {
        WriteFamily(UnitRole::WriteInitialTables, RunFamily::State, works, run);
    }
    void WriteCalibSwgTables(WorksId works, RunId run) override
    {
        WriteFamily(UnitRole::WriteCalibSwgTables, RunFamily::CalibSwg, works, run);
    }
    void WriteCalibUnitTables(WorksId works, RunId run) override
    {
        WriteFamily(UnitRole::WriteCalibUnitTables, RunFamily::CalibUnit, works, run);
    }
    void WriteDistributionTables(WorksId works, RunId run) override
    {
        WriteFamily(UnitRole::WriteDistributionTables, RunFamily::Distribution, works, run);
    }
    void WriteRecycleTables(WorksId works, RunId run) override
    {
        WriteFamily(UnitRole::WriteRecycleTables, RunFamily::Recycle, works, run);
    }
    void WriteRunData(WorksId works, RunId run) override
    {
        if (!Offers(UnitRole::WriteRunData))
            NotOffered(UnitRole::WriteRunData);
        SQLite::Database& db = services_.worksDatabase();
        if (tables_.processReport)
            WriteProcessReport(db, works, run);
        for (const RunTablePtr<Record>& table : tables_.runTables)
            table->Write(db, works, run, units_);
    }

    void DeleteWorksData(WorksId works) override
    {
        SQLite::Database& db = services_.worksDatabase();
        if (tables_.processReport) {
            SQLite::Statement remove(
                db, DeleteStatement(process_report::Table, {key_column::WorksID, process_report::ProcessID}));
            remove.bind(1, works);
            remove.bind(2, tables_.typeCode);
            remove.exec();
        }
        for (const RunTablePtr<Record>& table : tables_.runTables)
            table->DeleteWorks(db, works);
        SQLite::Statement remove(db, DeleteStatement(tables_.master.name, {key_column::WorksID}));
        remove.bind(1, works);
        remove.exec();
    }

    void DeleteRunData(WorksId works, RunId run) override
    {
        SQLite::Database& db = services_.worksDatabase();
        if (tables_.processReport && tables_.processReportByUnit) {
            // Every record's row, deleted ones included: a run delete re-writes nothing.
            for (const Record& unit : units_)
                DeleteReportRow(db, works, run, unit.ID);
        } else if (tables_.processReport) {
            SQLite::Statement remove(db, DeleteStatement(process_report::Table, {key_column::WorksID, key_column::RunID,
                                                                                 process_report::ProcessID}));
            remove.bind(1, works);
            remove.bind(2, run);
            remove.bind(3, tables_.typeCode);
            remove.exec();
        }
        for (const RunTablePtr<Record>& table : tables_.runTables)
            table->DeleteRun(db, works, run);
    }

protected:
    // Gives one unit its default run data (schedule, calibration sets, states and
    // the reporting flag from the reporting option); false on failure.
    virtual bool SetDefaults(Record& unit) = 0;
    // The record a master row is read into.
    virtual Record BlankRecord() const { return Record{}; }
    // Roles beyond the database roles that the module itself answers.
    virtual bool OffersOwn(UnitRole role) const { return role == UnitRole::MarkDeleted; }

    // The default reporting flag of a unit: the program's reporting option.
    std::int16_t ProcessResultsOption() const
    {
        return services_.state != nullptr ? static_cast<std::int16_t>(services_.state->processResults) : 0;
    }
    // Shows a message of the module's block; answers the button pressed.
    int ShowMessage(MessageNumber number) const
    {
        if (number == 0)
            return 0;
        if (services_.errors != nullptr) {
            MessageContext context;
            context.kind = MessageKind();
            return services_.errors->ShowErrorMessage(number, false, services_.quiet(), context);
        }
        return services_.showMessage(number);
    }

    const UnitServices& Services() const noexcept { return services_; }

private:
    bool HasFamily(RunFamily family) const
    {
        for (const RunTablePtr<Record>& table : tables_.runTables)
            if (table->Family() == family)
                return true;
        return false;
    }
    bool HasSchedule() const
    {
        for (const RunTablePtr<Record>& table : tables_.runTables)
            if (table->IsSchedule())
                return true;
        return false;
    }
    bool ReportsWith(RunFamily family) const { return tables_.processReport && tables_.processReportFamily == family; }

    // The state tables whose end rows a warm start needs of every unit they keep.
    std::vector<const RunTable<Record>*> WarmStartTables() const
    {
        std::vector<const RunTable<Record>*> needed;
        for (const RunTablePtr<Record>& table : tables_.runTables)
            if (table->Family() == RunFamily::State && table->HasSlots() &&
                (tables_.warmStartTable.empty() || table->Name() == tables_.warmStartTable)) {
                needed.push_back(table.get());
                break;
            }
        for (const RunTablePtr<Record>& table : tables_.runTables)
            if (table->Family() == RunFamily::State && table->HasSlots() &&
                std::find(tables_.warmStartAlso.begin(), tables_.warmStartAlso.end(), table->Name()) !=
                    tables_.warmStartAlso.end() &&
                std::find(needed.begin(), needed.end(), table.get()) == needed.end())
                needed.push_back(table.get());
        return needed;
    }

    // Whether this warm start has told of the unit's missing end state already.
    bool WarmStartTold(WorksId works, RunId run, UnitId unit) const
    {
        return warmStartTold_.works == works && warmStartTold_.run == run &&
               std::find(warmStartTold_.units.begin(), warmStartTold_.units.end(), unit) != warmStartTold_.units.end();
    }
    void RememberWarmStartTold(WorksId works, RunId run, UnitId unit)
    {
        if (warmStartTold_.works != works || warmStartTold_.run != run)
            warmStartTold_ = WarmStartMemory{works, run, {}};
        warmStartTold_.units.push_back(unit);
    }

    // A unit without end state starts from its defaults: its state only, or
    // (when the module says so) all of its run data.
    void WarmStartDefaults(Record& unit)
    {
        bool reset = false;
        Record fresh = unit;
        try {
            reset = SetDefaults(fresh);
        } catch (const std::exception&) {
            reset = false;
        }
        if (!reset) {
            ShowMessage(tables_.messages.initialiseRunData);
            return;
        }
        if (tables_.warmStartResetsUnit) {
            unit = std::move(fresh);
            return;
        }
        for (const RunTablePtr<Record>& table : tables_.runTables)
            if (table->Family() == RunFamily::State && table->AppliesTo(unit))
                table->CopyValues(fresh, unit);
    }

    MessageNumber ReadFamily(UnitRole role, RunFamily family, WorksId works, RunId run)
    {
        if (!HasFamily(family))
            NotOffered(role);
        return ReadTables(
            works, run, [family](const RunTable<Record>& table) { return table.Family() == family; },
            ReportsWith(family), false);
    }

    // Reads, for every unit that is not deleted, its reporting flag (when asked)
    // and its rows of the chosen tables. Every database failure becomes the
    // module's number for a failed read of run data, and ends the reader.
    template <class Choose>
    MessageNumber ReadTables(WorksId works, RunId run, Choose choose, bool withReport, bool endState)
    {
        try {
            SQLite::Database& db = services_.worksDatabase();
            const std::vector<const RunTable<Record>*> warmStart =
                endState ? WarmStartTables() : std::vector<const RunTable<Record>*>{};
            for (Record& unit : units_) {
                if (unit.IsDeleted())
                    continue;
                // A unit this warm start has told of keeps what the first read left it.
                if (endState && WarmStartTold(works, run, unit.ID))
                    continue;
                if (withReport)
                    ReadProcessReport(db, works, run, unit);
                std::size_t endStatesFound = 0;
                bool stateMissing = false;
                for (const RunTablePtr<Record>& table : tables_.runTables) {
                    if (!choose(*table))
                        continue;
                    const bool needed = std::find(warmStart.begin(), warmStart.end(), table.get()) != warmStart.end();
                    if (!table->AppliesTo(unit) || (endState && !table->KeepsEndState(unit))) {
                        // The unit keeps no end state here: this table tells nothing of its warm start.
                        if (needed)
                            ++endStatesFound;
                        continue;
                    }
                    int rows = 0;
                    try {
                        rows = table->Read(db, works, run, unit, endState);
                    } catch (const StoredValueNotANumber& bad) {
                        if (services_.errors != nullptr)
                            services_.errors->ShowWarning("Error reading run data",
                                                          table->Name() + ", run " + std::to_string(run) + ", unit " +
                                                              std::to_string(unit.ID) + " '" + unit.Name + "', " +
                                                              bad.what() + ".");
                        throw;
                    }
                    if (needed && rows > 0)
                        ++endStatesFound;
                    if (!endState && table->Family() == RunFamily::State && rows == 0)
                        stateMissing = true;
                }
                const bool endStateFound = endStatesFound >= warmStart.size();
                if (stateMissing && tables_.messages.runDataMissing != 0) {
                    ShowMessage(tables_.messages.runDataMissing);
                    bool reset = false;
                    try {
                        reset = SetDefaults(unit);
                    } catch (const std::exception&) {
                        reset = false;
                    }
                    if (!reset)
                        ShowMessage(tables_.messages.initialiseRunData);
                }
                if (!endStateFound) {
                    ShowMessage(tables_.messages.warmStartMissing);
                    RememberWarmStartTold(works, run, unit.ID);
                    // Unless the module says otherwise only the state starts from its defaults:
                    // the stages, recycles, schedules and calibration read for the unit before stay.
                    WarmStartDefaults(unit);
                }
            }
            return 0;
        } catch (const RoleNotOffered&) {
            throw;
        } catch (const std::exception&) {
            return tables_.messages.readRunData;
        }
    }

    void ReadProcessReport(SQLite::Database& db, WorksId works, RunId run, Record& unit) const
    {
        SQLite::Statement query(
            db, SelectStatement(process_report::Table, {key_column::WorksID, key_column::RunID,
                                                        process_report::ProcessID, process_report::InstanceID}));
        query.bind(1, works);
        query.bind(2, run);
        query.bind(3, tables_.typeCode);
        query.bind(4, unit.ID);
        if (query.executeStep())
            RowReader(query).Read(process_report::Report, unit.Report);
    }

    void DeleteReportRow(SQLite::Database& db, WorksId works, RunId run, UnitId unit) const
    {
        SQLite::Statement remove(
            db, DeleteStatement(process_report::Table, {key_column::WorksID, key_column::RunID,
                                                        process_report::ProcessID, process_report::InstanceID}));
        remove.bind(1, works);
        remove.bind(2, run);
        remove.bind(3, tables_.typeCode);
        remove.bind(4, unit);
        remove.exec();
    }

    void WriteProcessReport(SQLite::Database& db, WorksId works, RunId run) const
    {
        if (tables_.processReportByUnit) {
            // Only the rows this module writes again: a digester moved to another
            // module keeps the row that module writes, whichever writes first.
            for (const Record& unit : units_)
                if (unit.IsStored())
                    DeleteReportRow(db, works, run, unit.ID);
        } else {
            SQLite::Statement remove(db, DeleteStatement(process_report::Table, {key_column::WorksID, key_column::RunID,
                                                                                 process_report::ProcessID}));
            remove.bind(1, works);
            remove.bind(2, run);
            remove.bind(3, tables_.typeCode);
            remove.exec();
        }
        SQLite::Statement insert(db, InsertStatement(process_report::Table,
                                                     {key_column::WorksID, key_column::RunID, process_report::ProcessID,
                                                      process_report::InstanceID, process_report::Report}));
        for (const Record& unit : units_) {
            if (!unit.IsStored())
                continue;
            insert.reset();
            insert.clearBindings();
            insert.bind(1, works);
            insert.bind(2, run);
            insert.bind(3, tables_.typeCode);
            insert.bind(4, unit.ID);
            insert.bind(5, unit.Report);
            insert.exec();
        }
    }

    void WriteFamily(UnitRole role, RunFamily family, WorksId works, RunId run)
    {
        if (!HasFamily(family))
            NotOffered(role);
        SQLite::Database& db = services_.worksDatabase();
        if (ReportsWith(family))
            WriteProcessReport(db, works, run);
        for (const RunTablePtr<Record>& table : tables_.runTables)
            if (table->Family() == family)
                table->Write(db, works, run, units_);
    }

    UnitServices services_;
    UnitTables<Record> tables_;
    UnitArray<Record> units_;
    // The units of the last warm start whose missing end state was told of.
    struct WarmStartMemory {
        WorksId works = 0;
        RunId run = 0;
        std::vector<UnitId> units;
    };
    WarmStartMemory warmStartTold_;
};

}  // namespace velda::frontend
