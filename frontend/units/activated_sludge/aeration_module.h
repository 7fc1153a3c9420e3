#pragma once
// What the five activated-sludge modules share (the tank, the two-feed tank, the
// oxidation ditch and the two pure-oxygen tanks): the unit lifecycle (new and
// copied units, defaults, recycles, stage rescaling, schedule shift, deletes),
// the name and dimensions dialog with its checks, and the definitions table.
// A module is this template over its record, with the description of its kind
// (activated_sludge.cpp, pure_oxygen.cpp). Its declarations are in aeration_declarations.cpp;
// its own rules in one source per role (aeration_units.cpp, aeration_passes.cpp,
// aeration_results_files.cpp and the others named below).

#include "units/activated_sludge/aeration_engine.h"
#include "units/activated_sludge/as_catalogue.h"
#include "units/activated_sludge/as_records.h"
#include "units/framework/declared_unit_module.h"

#include <array>
#include <span>
#include <string>
#include <vector>

namespace velda::frontend {

// What tells the five modules apart.
struct AerationKind {
    std::string moduleName;
    ProcessTypeCode typeCode = 0;
    std::int16_t dialogOwner = 0;  // owner of the name and dimensions dialog (500 or 600)
    std::int16_t helpContext = 0;
    bool ditch = false;
    bool twoFeed = false;
    // A pure-oxygen tank: a single-feed tank with MLSS recycles, its own model list,
    // plain stage means in its unit figures, no MLSS-recycle file, and the two-feed
    // tank's narrower tables of values by number.
    bool pureOxygen = false;
    bool setsCodFlag = true;         // the model chosen or loaded decides the works' COD captions
    bool modelByPosition = true;     // the dialog's model text maps by its position in the list
    bool modelIgnoringCase = false;  // ... compared without regard to case
    bool allStagesDefault = false;   // defaults for all 12 stages, not only those in use
    std::span<const ModelEntry> models;
    // The models the dialog offers, when fewer than those a stored unit may hold
    // (a choice that the pre-run check refuses is never offered); empty: all.
    std::span<const ModelEntry> offered;
    std::int16_t defaultModel = 1;
    std::string newName, copyName, newTitle, editTitle, notFoundName;
    std::string masterTable;
    bool missingMasterReadsEmpty = false;  // an older database may lack the table
    ModuleMessages messages;
    MessageNumber shiftFailed = 0;
    MessageNumber recycleCapacity = 0;  // more recycles than the array holds
    // The check messages of the dialog: recycles, wastage stage, MLSS-control stage.
    MessageNumber tooManyRecycles = 0, wastageStage = 0, controlStage = 0;
    // The pre-run check's messages: a volume of 0 or less, a connection not set.
    MessageNumber volumeMissing = 0, streamMissing = 0;
    MessageNumber unknownModel = 0;   // a model the engine passes cannot pack
    MessageNumber noTwoFeedForm = 0;  // a two-feed tank on a model without a two-feed lane
    // The grids' and calibration dialogs' checks: the volume, feed and return-sludge
    // fractions, a pumping time beyond its interval, a recycle grid without recycles,
    // start solids beyond the MLSS, a saturation DO of 0 or less.
    std::array<MessageNumber, 3> distributionChecks{};
    MessageNumber pumpingLonger = 0, noRecycles = 0, solidsAboveMLSS = 0, saturationMissing = 0;
    // A stored unit calibration without the controller's values keeps the defaults
    // (else both read as 0).
    bool emptyGainKeepsDefaults = false;
    // A fraction column that sums to 0 over the stages in use is left for the grid's
    // check to refuse (else it takes a new unit's split).
    bool emptyColumnsStay = false;
    // The run tables in the order the deleters take them.
    std::vector<std::string> runTables;
    // The unit key column of the run tables, and the tables by what they hold.
    std::string unitKey;
    std::string distributionTable, recycleTable, operationTable, wastageTable, stateTable;
    std::string calibSwgTable, kineticTable, calibUnitTable;
    bool operationDoses = true;  // the schedule stores DoseType and Dose
    bool deletesGoOn = false;    // a failing delete goes on with the next table
    std::size_t operationRows = 51;
    int stateComponents = 26;  // Comp columns the state writer stores at most
};

// The ordinary activated-sludge tank: the kind with blowers, mixers, manual KLa and
// the widest tables of values by number.
inline bool PlainTank(const AerationKind& kind) { return !kind.ditch && !kind.twoFeed && !kind.pureOxygen; }

// The tank's eight dialog values, in the dialog's order.
struct StaticDialogValues {
    std::string name;
    std::string model;
    double volume = 0;
    int stages = 1;
    int recycles = 0;
    std::string wastageMethod;
    int wastageTank = 1;
    int controlTank = 1;
    double recirculation = 0;
};

template <class Record>
class AerationModule : public DeclaredUnitModule<Record, typename Record::State> {
    using Base = DeclaredUnitModule<Record, typename Record::State>;

public:
    using State = typename Record::State;

    AerationModule(UnitServices services, AerationKind kind);

    const AerationKind& Kind() const noexcept { return kind_; }
    ProcessTypeCode TypeCode() const override { return kind_.typeCode; }

    bool Offers(UnitRole role) const override { return role == UnitRole::ShiftOperationData || Base::Offers(role); }

    std::string ModelName(std::int16_t model) const override
    {
        const ModelEntry* entry = FindModel(kind_.models, model);
        return entry != nullptr ? std::string(entry->name) : std::string();
    }
    std::string UnitName(UnitId id) const override;

    bool NewUnit(WorksId works, UnitId& id, std::string& name, UnitId source) override;
    int EditStaticData(UnitId id, std::string& name) override;
    MessageNumber ShiftOperationData(float offset) override;
    // The run-data grids (aeration_edits.cpp); -1 when new values were stored.
    int EditDistribution(UnitId id) override;
    int EditOperation(UnitId id) override;
    int EditRecycles(UnitId id) override;
    // The calibration dialogs (aeration_calibration.cpp); a linked unit edits its
    // master's set and shares it once stored. -1 when new values were stored.
    int EditCalibSwg(UnitId id) override;
    int EditCalibUnit(UnitId id) override;
    int EditStoic(UnitId id) override { return EditKineticRun(id, true); }
    int EditSwitches(UnitId id) override { return EditKineticRun(id, false); }
    // The engine passes on the lane models (aeration_passes.cpp); a unit on a model
    // the engine has no lane for stops the pass with the kind's unknown-model message.
    MessageNumber RegisterProcesses(EnginePass& pass) override;
    MessageNumber PackOperation(EnginePass& pass) override;
    MessageNumber UnpackResults(EnginePass& pass) override;
    // The results files of the reported units (a tank's MLSS-recycle file too),
    // named with the module's own type code, and their lines of an interval.
    void OpenResultsFiles() override;
    MessageNumber WriteResultsLine(int slot) override;
    // The name of a unit's results file, or of its MLSS-recycle file; empty when
    // an identifier is too large for its field.
    std::string ResultFileName(WorksId works, RunId run, UnitId unit, bool mlss = false) const;
    // The MLSS-recycle results of a tank, one line per recycle and interval; the
    // two-feed tank writes none and shows nothing.
    MessageNumber ShowRecycleResults(UnitId id) override;
    // The process report sections of a unit for a section code of the menu; the
    // two-feed tank prints none (aeration_report.cpp).
    std::vector<ReportSection> ReportSections(Record& unit, std::int16_t sectionCode);
    void PrintReport(std::int16_t sectionCode) override;
    void DeleteWorksData(WorksId works) override;
    void DeleteRunData(WorksId works, RunId run) override;

    // The results window of a unit's model, and the grid of its start state
    // (aeration_views.cpp); -1 when the grid's values were stored.
    MessageNumber ShowResults(UnitId id) override;
    int EditInitial(UnitId id) override;
    // The column titles and number formats of the results file of a model, as
    // the results window and the report's contents progress head them; none
    // for a model the module writes no results for.
    void ResultsColumnsOf(std::int16_t model, std::vector<std::string>& titles, std::vector<std::string>& formats);
    // Values by item number and by name, and parameters set by number
    // (aeration_access.cpp). Stages and blowers outside the unit's arrays change
    // nothing and read as not provided.
    ParameterValue GetParameter(UnitId id, std::int16_t stage, std::int16_t number) override;
    std::string GetNamedValue(UnitId id, std::int16_t stage, std::string_view name) override;
    void SetParameter(UnitId id, std::int16_t stage, std::int16_t number, float value) override;
    void SetParameterText(UnitId id, std::int16_t stage, std::int16_t number, std::string& text, bool read) override;
    void SetNamedValue(UnitId id, std::int16_t stage, std::string_view name, float value, std::string& text,
                       bool read) override;
    // The names SetNamedValue acts on: the setters' table, and a tank's blower names.
    bool TakesNamedValue(std::string_view name) const override;
    // What a stage gives and takes by name, and why it would not act on a value: a set point
    // or minimum KLa that the stage's control never reads, a recycle that does not leave the
    // stage, a value outside its grid's range (aeration_named_values.cpp).
    std::vector<std::string> NamedValueNames(UnitId id, std::int16_t stage, bool input) override;
    std::string NamedValueRefusal(UnitId id, std::int16_t stage, std::string_view name,
                                  const std::string* text) override;
    // A tank's words: manual KLa and its blowers' statuses.
    std::optional<CoupledInput> CoupledInputOf(UnitId id, std::int16_t stage, std::string_view name) override;
    // A tank's blowers are named by their number, 1 to 3, whatever its stages.
    std::optional<NamedValueStages> NamedValueStagesOf(UnitId id, std::string_view name, bool input) override;
    // The cost (mode 0 capital, 1 operating, 2 whole-life) from the costing service.
    void CostParameters(UnitId id, std::int16_t mode, float& cost) override;
    // A linked unit's calibration sets go to its master when set by number.
    void CopyCalibrationToMaster(Record& unit);
    // A ditch's recirculation set during a run, into the engine's parameters (aeration_access.cpp).
    void StoreRecirculation(const Record& unit);

    // The procedures the other subsystems call by name.
    std::int32_t FindUnit(UnitId id) const { return this->Units().UnitIndex(id); }
    UnitId UnitIDAt(std::int32_t index) const { return this->Units().UnitID(index); }
    UnitId NewUnitID() const { return this->Units().FreeUnitID(); }
    std::int16_t GetWastageMethod(UnitId id) const;
    bool HasMLSSRecycles(UnitId id) const;
    void AdjustRecycles(std::int32_t index, int oldCount, int newCount, int stages);
    void NormaliseDistribution(UnitId id);
    // Appends (name, ID) of every live unit; a ditch's ID negated. Answers the new upper bound.
    int AppendAerationTanks(std::vector<NameIdEntry>& list) const;

    // The Comp columns the state writer stores in the open works database: as
    // many as its state table holds, up to the kind's own count.
    int StateComponentColumns() const;

    // The model of a dialog entry; the old model when the entry names none.
    std::int16_t ModelOfText(const DialogItems& items, const std::string& text, std::int16_t old) const;
    // The first failing check of the dialog's values, 0 when they pass.
    MessageNumber CheckDimensions(const StaticDialogValues& values, const DialogItems& items) const;
    // The pre-run check: the verdict of the last live unit without a volume or
    // with a connection not set (the second feed is not checked), 0 when none.
    MessageNumber CheckUnits() const;
    // The unit and field of a finding of the pre-run check.
    std::string CheckFindingPlace(MessageNumber number) const override;

    // The engine slices of a unit on a model of the module's catalogue.
    std::vector<double> ParameterSlice(const Record& unit, const AerationLayout& layout) const;
    std::vector<double> OperationSlice(const Record& unit, const AerationLayout& layout, double hours,
                                       double blowerFactor = 1.0) const;
    // The row a schedule without rows runs on: that of a new unit.
    static AerationOperationRow DefaultOperationRow();

protected:
    bool OffersOwn(UnitRole role) const override
    {
        return role == UnitRole::ModelName || role == UnitRole::NewUnit || role == UnitRole::EditStaticData ||
               role == UnitRole::RegisterProcesses || role == UnitRole::PackOperation ||
               role == UnitRole::UnpackResults || role == UnitRole::OpenResultsFiles ||
               role == UnitRole::WriteResultsLine || role == UnitRole::EditDistribution ||
               (role == UnitRole::ShowRecycleResults && !kind_.ditch) || role == UnitRole::EditOperation ||
               (role == UnitRole::EditRecycles && !kind_.ditch) || role == UnitRole::EditCalibSwg ||
               role == UnitRole::EditCalibUnit || role == UnitRole::EditStoic || role == UnitRole::EditSwitches ||
               role == UnitRole::GetParameter || role == UnitRole::GetNamedValue || role == UnitRole::ShowResults ||
               role == UnitRole::EditInitial || role == UnitRole::SetParameterText || role == UnitRole::SetNamedValue ||
               (role == UnitRole::SetParameter && !kind_.twoFeed) ||
               (role == UnitRole::PrintReport && !kind_.twoFeed && !kind_.pureOxygen) ||
               (role == UnitRole::CostParameters && !kind_.twoFeed) || Base::OffersOwn(role);
    }

private:
    static typename Base::Declaration Declare(AerationModule& self, const AerationKind& kind);
    static std::vector<RunTablePtr<Record>> RunTables(const AerationKind& kind);
    // worksCompounds false: a record made only to be compared with leaves the
    // works' industrial compounds untouched.
    bool Defaults(Record& unit, bool worksCompounds = true);
    void ChooseModel(std::int16_t model);
    // The name and dimensions description as this kind shows it.
    DialogItems StaticItems();
    StaticDialogValues ValuesOf(const Record& unit, const DialogItems& items) const;
    // Shows the dialog until its values pass the checks; false when cancelled.
    // The New dialog takes any non-zero answer, the edit dialog only 1.
    bool ShowChecked(const std::string& title, DialogItems& items, StaticDialogValues& values, bool newUnit,
                     int& answer);
    void TakeNewValues(Record& unit, const StaticDialogValues& values, const DialogItems& items);
    int EditKineticRun(UnitId id, bool stoichiometry);
    std::string NamedValueOf(const Record& unit, std::int16_t stage, std::string_view name);
    // The air flows of all live units of the module at a stage.
    double TotalAirFlowAt(std::int16_t stage);

    AerationKind kind_;
    // The first parameter and operation index of each unit (by array position)
    // in the engine arrays of the last passes; 0 for a deleted unit.
    std::vector<std::int32_t> parameterStart_;
    std::vector<std::int32_t> operationStart_;
};

}  // namespace velda::frontend
