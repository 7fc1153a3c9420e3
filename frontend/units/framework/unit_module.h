#pragma once
// The unit-module interface: the fixed set of roles through which the rest of
// the front end reaches the units of one kind of process. A module owns the
// array of its units (deleted ones keep their place with the deleted flag -1),
// their works-database tables, dialogs, results files and their share of the
// engine arrays. The dispatchers call the database roles in the fixed module
// orders; the flowsheet, the dialogs, calibration and coupling select a module
// by ProcessTypeCode.
//
// A status result is 0 for success or a MessageNumber of the catalogue; the
// module shows nothing for such a failure unless its role says so. Roles
// without a result (the writers and deleters) raise on failure, and the
// dispatchers turn what they raise into the module's number.
//
// Not every module answers every role. A role that a module does not answer
// raises RoleNotOffered, and Offers() says which it answers, so that the
// registry can refuse a module that lacks a role its dispatch rows name.

#include "shell/message_catalogue.h"
#include "units/framework/engine_arrays.h"
#include "units/framework/named_values.h"
#include "units/framework/shown_editor.h"
#include "units/framework/unit_ids.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <utility>
#include <vector>

namespace velda::frontend {

class DialogValue;

enum class UnitRole {
    // Works database.
    ClearUnits,
    ReadUnits,
    WriteUnits,
    SetLinks,
    ResetRunData,
    ReadOperationTables,
    ReadInitialTables,
    ReadEndState,
    ReadCalibSwgTables,
    ReadCalibUnitTables,
    ReadDistributionTables,
    ReadRecycleTables,
    ReadRunData,
    ShiftOperationData,
    WriteOperationTables,
    WriteInitialTables,
    WriteCalibSwgTables,
    WriteCalibUnitTables,
    WriteDistributionTables,
    WriteRecycleTables,
    WriteRunData,
    DeleteWorksData,
    DeleteRunData,
    // The run.
    RegisterProcesses,
    PackOperation,
    UnpackResults,
    CheckConnections,
    OpenResultsFiles,
    WriteResultsLine,
    // The flowsheet editor.
    NewUnit,
    MarkDeleted,
    ModelName,
    EditStaticData,
    EditInitial,
    EditOperation,
    EditDistribution,
    EditRecycles,
    EditCalibSwg,
    EditCalibUnit,
    EditStoic,
    EditSwitches,
    EditReporting,
    ShowConnections,
    ShowResults,
    ShowRecycleResults,
    PrintReport,
    // Other subsystems.
    ValidateDialog,
    GetParameter,
    SetParameter,
    SetParameterText,
    CostParameters,
    GetNamedValue,
    SetNamedValue,
};

std::string_view RoleName(UnitRole role);

class RoleNotOffered : public std::logic_error {
public:
    RoleNotOffered(std::string_view module, UnitRole role);
};

// A parameter's current value: most modules answer a single, some a text.
using ParameterValue = std::variant<float, std::string>;

// The text of a named value that a unit does not provide.
inline constexpr std::string_view NotProvided = "-999";

class UnitModule {
public:
    virtual ~UnitModule() = default;

    // The module's name in the dispatch orders ("SECONDRY", "ACTSLDGE", ...).
    virtual std::string_view ModuleName() const = 0;
    virtual ProcessTypeCode TypeCode() const = 0;
    // True for every type code the module answers when a caller selects by code.
    virtual bool AnswersTypeCode(ProcessTypeCode code) const { return code == TypeCode(); }
    // The kind of unit under which the message catalogue holds this module's texts
    // of numbers that several kinds share (see unit_kind); empty for none.
    virtual std::string_view MessageKind() const { return {}; }
    virtual bool Offers(UnitRole role) const = 0;
    // Every dialog description (owner, dialog number) that the module declares
    // or reads for its units and the models it offers; empty for a module that
    // declares none.
    virtual std::vector<std::pair<std::int16_t, std::int16_t>> DeclaredDialogs() const { return {}; }
    // Entries of the unit array, deleted units included.
    virtual std::int32_t UnitCount() const = 0;
    // The name of a unit for another module's dialogs and reports; the module's
    // "not found" text when no unit has the ID.
    virtual std::string UnitName(UnitId unit) const = 0;
    // Whether the module holds a unit of that ID (true where it cannot tell).
    virtual bool HasUnit(UnitId) const { return true; }
    // Gives a unit the name its name dialog would store; false when the module
    // holds no such unit or keeps no names.
    virtual bool RenameUnit(UnitId, const std::string& /*name*/) { return false; }

    // --- Works database ---------------------------------------------------
    // Count 0: a works is created or closed.
    virtual void ClearUnits() = 0;
    // Replaces the unit array by the works' master rows.
    virtual MessageNumber ReadUnits(WorksId works) = 0;
    // Replaces the works' master rows by the live units.
    virtual void WriteUnits(WorksId works) = 0;
    // One link ID per connection point, inlets then outlets, in the module's own
    // order; -1 leaves a connection unchanged, an unknown unit changes nothing.
    virtual void SetLinks(UnitId unit, std::span<const LinkId> links) = 0;
    // The unit's link IDs in the order SetLinks takes them, as the engine will be
    // handed them; empty for an unknown unit or a module that keeps them otherwise.
    virtual std::vector<LinkId> LinksOf(UnitId) const { return {}; }
    // Every unit, deleted ones included, gets its default run data.
    virtual MessageNumber ResetRunData() = 0;
    // The reset that the run-data reader uses; the same loop for almost every module.
    virtual MessageNumber ResetRunDataForLoad() { return ResetRunData(); }

    virtual MessageNumber ReadOperationTables(WorksId, RunId) { NotOffered(UnitRole::ReadOperationTables); }
    // Reporting flags and the stored start and end states.
    virtual MessageNumber ReadInitialTables(WorksId, RunId) { NotOffered(UnitRole::ReadInitialTables); }
    // Reporting flags and the end states of a finished run, as start states.
    virtual MessageNumber ReadEndState(WorksId, RunId) { NotOffered(UnitRole::ReadEndState); }
    // The units a warm start from (works, run) found no end state of, which then started
    // from their defaults (each told with the module's message); empty when none did.
    virtual std::vector<UnitId> UnitsWithoutEndState(WorksId, RunId) const { return {}; }
    // What each editor the module offers shows of the unit, every dialog and grid recorded
    // and cancelled by a viewer standing in for the person (shown_editors.h); none of a
    // module whose editors cannot be asked so.
    virtual std::vector<ShownEditor> EditorsShown(UnitId) { return {}; }
    // What the module's editors show of its live units that their own dialogs and grids
    // would refuse, the first of each unit as a line naming it, the editor, the field and
    // the value; none of a module whose editors show nothing, or refuse nothing.
    virtual std::vector<std::string> ValuesItsEditorsRefuse() { return {}; }
    // The start states of the live units, as their initial-state editors show them, that lie
    // beyond an editor's limit by no more than slack(limit) (a finished run's end volume of a
    // tank a little over its size, started from): each set at its limit and said, a line
    // naming the unit; none when no value lies so.
    virtual std::vector<std::string> TakeStartStatesAtLimits(const std::function<double(double)>&) { return {}; }
    virtual MessageNumber ReadCalibSwgTables(WorksId, RunId) { NotOffered(UnitRole::ReadCalibSwgTables); }
    virtual MessageNumber ReadCalibUnitTables(WorksId, RunId) { NotOffered(UnitRole::ReadCalibUnitTables); }
    virtual MessageNumber ReadDistributionTables(WorksId, RunId) { NotOffered(UnitRole::ReadDistributionTables); }
    virtual MessageNumber ReadRecycleTables(WorksId, RunId) { NotOffered(UnitRole::ReadRecycleTables); }
    // All run tables of a module that has few.
    virtual MessageNumber ReadRunData(WorksId, RunId) { NotOffered(UnitRole::ReadRunData); }
    // Moves every schedule back by the offset (hours): a warm start that begins
    // later than its source run.
    virtual MessageNumber ShiftOperationData(float) { NotOffered(UnitRole::ShiftOperationData); }

    virtual void WriteOperationTables(WorksId, RunId) { NotOffered(UnitRole::WriteOperationTables); }
    virtual void WriteInitialTables(WorksId, RunId) { NotOffered(UnitRole::WriteInitialTables); }
    virtual void WriteCalibSwgTables(WorksId, RunId) { NotOffered(UnitRole::WriteCalibSwgTables); }
    virtual void WriteCalibUnitTables(WorksId, RunId) { NotOffered(UnitRole::WriteCalibUnitTables); }
    virtual void WriteDistributionTables(WorksId, RunId) { NotOffered(UnitRole::WriteDistributionTables); }
    virtual void WriteRecycleTables(WorksId, RunId) { NotOffered(UnitRole::WriteRecycleTables); }
    virtual void WriteRunData(WorksId, RunId) { NotOffered(UnitRole::WriteRunData); }

    // Every row of the works in the module's tables, master rows last.
    virtual void DeleteWorksData(WorksId works) = 0;
    // Every run row of the run; the master table stays.
    virtual void DeleteRunData(WorksId works, RunId run) = 0;

    // --- The run ------------------------------------------------------------
    // Pass 1: one process record per live unit and its parameters, initial
    // states and output slots. Every module is called, also with no units.
    virtual MessageNumber RegisterProcesses(EnginePass&) { NotOffered(UnitRole::RegisterProcesses); }
    // Pass 2: the operation values in force, in the order of pass 1.
    virtual MessageNumber PackOperation(EnginePass&) { NotOffered(UnitRole::PackOperation); }
    // Pass 3: the states and outputs back into the current slots, in the order of pass 1.
    virtual MessageNumber UnpackResults(EnginePass&) { NotOffered(UnitRole::UnpackResults); }
    virtual MessageNumber CheckConnections() { NotOffered(UnitRole::CheckConnections); }
    // The unit and field of the last finding of CheckConnections that is not a
    // missing stream, for its message; empty when the module does not say.
    virtual std::string CheckFindingPlace(MessageNumber) const { return {}; }
    // Asked only before Go, after the connection checks: a controller's own check
    // (0, or the number of its first finding, which stops the run), and the
    // warnings, one line each, that go to the diagnostics list and stop nothing.
    // A module with neither answers 0 and no lines.
    virtual MessageNumber ControllerChecks() { return 0; }
    virtual std::vector<std::string> GoWarnings() const { return {}; }
    // Stores each live reporting unit's file number in its record, 0 when it has none.
    virtual void OpenResultsFiles() { NotOffered(UnitRole::OpenResultsFiles); }
    // One results step; value set 1 is the current values.
    virtual MessageNumber WriteResultsLine(int) { NotOffered(UnitRole::WriteResultsLine); }

    // --- The flowsheet editor ----------------------------------------------
    // Source 0 (or less) makes a new unit (with the New dialog for 0 when the
    // option for entering new units' data is on); a positive source is the ID of
    // the unit to copy. True when the unit was made; its ID and name come back.
    virtual bool NewUnit(WorksId, UnitId& /*unit*/, std::string& /*name*/, UnitId /*source*/)
    {
        NotOffered(UnitRole::NewUnit);
    }
    // NewUnit of a module that serves several palette entries, each with its
    // own variant; a module without variants makes the plain unit.
    virtual bool NewUnitOfVariant(WorksId works, UnitId& unit, std::string& name, std::int16_t /*variant*/,
                                  UnitId source)
    {
        return NewUnit(works, unit, name, source);
    }
    // -1 on Delete, 0 on Undelete.
    virtual void MarkDeleted(UnitId unit, std::int16_t flag) = 0;
    virtual std::string ModelName(std::int16_t) const { NotOffered(UnitRole::ModelName); }
    // Whether the module's live units are on models of COD-based determinands: true when
    // any is, false when those whose model decides are all BOD-based, none when no unit
    // decides (the module's models have no basis, or it has no units).
    virtual std::optional<bool> CodBasis() const { return std::nullopt; }
    // The dialogs answer 1 OK with changes, 2 OK without, 0 Cancel or read-only.
    virtual int EditStaticData(UnitId, std::string& /*name*/) { NotOffered(UnitRole::EditStaticData); }
    virtual int EditInitial(UnitId) { NotOffered(UnitRole::EditInitial); }
    virtual int EditOperation(UnitId) { NotOffered(UnitRole::EditOperation); }
    virtual int EditDistribution(UnitId) { NotOffered(UnitRole::EditDistribution); }
    virtual int EditRecycles(UnitId) { NotOffered(UnitRole::EditRecycles); }
    virtual int EditCalibSwg(UnitId) { NotOffered(UnitRole::EditCalibSwg); }
    virtual int EditCalibUnit(UnitId) { NotOffered(UnitRole::EditCalibUnit); }
    virtual int EditStoic(UnitId) { NotOffered(UnitRole::EditStoic); }
    virtual int EditSwitches(UnitId) { NotOffered(UnitRole::EditSwitches); }
    virtual int EditReporting(UnitId) { NotOffered(UnitRole::EditReporting); }
    virtual void ShowConnections(UnitId) { NotOffered(UnitRole::ShowConnections); }
    virtual MessageNumber ShowResults(UnitId) { NotOffered(UnitRole::ShowResults); }
    // The unit's sections of the process report for a section code (10 all, 20 static data, ...).
    virtual void PrintReport(std::int16_t /*sectionCode*/) { NotOffered(UnitRole::PrintReport); }
    virtual MessageNumber ShowRecycleResults(UnitId) { NotOffered(UnitRole::ShowRecycleResults); }

    // --- Other subsystems ----------------------------------------------------
    // On OK of one of the module's dialogs: the status of the check (0 passes).
    virtual int ValidateDialog(const std::vector<DialogValue>&) { NotOffered(UnitRole::ValidateDialog); }
    virtual ParameterValue GetParameter(UnitId, std::int16_t /*stage*/, std::int16_t /*number*/)
    {
        NotOffered(UnitRole::GetParameter);
    }
    virtual void SetParameter(UnitId, std::int16_t /*stage*/, std::int16_t /*number*/, float)
    {
        NotOffered(UnitRole::SetParameter);
    }
    // With the read flag set, puts the current value into the text instead.
    virtual void SetParameterText(UnitId, std::int16_t /*stage*/, std::int16_t /*number*/, std::string& /*text*/,
                                  bool /*read*/)
    {
        NotOffered(UnitRole::SetParameterText);
    }
    virtual void CostParameters(UnitId, std::int16_t /*item*/, float& /*value*/)
    {
        NotOffered(UnitRole::CostParameters);
    }
    // "-999" when the unit has no such variable.
    virtual std::string GetNamedValue(UnitId, std::int16_t /*stage*/, std::string_view /*name*/)
    {
        NotOffered(UnitRole::GetNamedValue);
    }
    virtual void SetNamedValue(UnitId, std::int16_t /*stage*/, std::string_view /*name*/, float /*value*/,
                               std::string& /*text*/, bool /*read*/)
    {
        NotOffered(UnitRole::SetNamedValue);
    }
    // Whether SetNamedValue takes a value of that name (true where the module cannot tell).
    virtual bool TakesNamedValue(std::string_view /*name*/) const { return true; }
    // How GetNamedValue (input: false) or SetNamedValue (true) compares the names it lists.
    virtual NameCase NamedValueCase(bool /*input*/) const { return NameCase::Ignored; }
    // The names SetNamedValue takes (input) or GetNamedValue gives at the unit's stage, for the
    // message that refuses another; empty where the module cannot tell.
    virtual std::vector<std::string> NamedValueNames(UnitId, std::int16_t /*stage*/, bool /*input*/) { return {}; }
    // Why SetNamedValue would not act on a value of that name at the unit's stage, or (given a
    // text) on that value: a stage whose control does not use it, a value out of its range;
    // "" when it would, or where the module cannot tell.
    // What SetNamedValue takes under the name at the unit's stage: numbers and their range, or
    // the words it knows; none where the module declares nothing for it (a number then).
    virtual std::optional<CoupledInput> CoupledInputOf(UnitId, std::int16_t /*stage*/, std::string_view /*name*/)
    {
        return std::nullopt;
    }
    virtual std::string NamedValueRefusal(UnitId, std::int16_t /*stage*/, std::string_view /*name*/,
                                          const std::string* /*text*/)
    {
        return {};
    }
    // The stages a named value is addressed at where its stage is no stage of the unit (a
    // blower's number, a rung, a determinand, a pump's capacity); none where it is the unit's.
    virtual std::optional<NamedValueStages> NamedValueStagesOf(UnitId, std::string_view /*name*/, bool /*input*/)
    {
        return std::nullopt;
    }

protected:
    [[noreturn]] void NotOffered(UnitRole role) const { throw RoleNotOffered(ModuleName(), role); }
};

}  // namespace velda::frontend
