#pragma once
// The batch-reactor unit modules SBR (1700), CASS (2000) and IDEA (2050). Each
// is its declarations (fields, tables, models) on the shared framework; the
// declarations the three share are in batch_shared.h, the engine passes and
// results lines they share in batch_engine.h, and each module's files hold
// only what is its own: its dimensions and tables, its defaults, its slices
// and its checks.

#include "units/batch/batch_distribution.h"
#include "units/batch/batch_records.h"
#include "units/batch/batch_shared.h"
#include "units/framework/declared_unit_module.h"
#include "units/framework/flow_share_tally.h"

#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace velda::frontend {

// Where a parameter number points in a unit's record: the field (and a second
// field that takes the same value) and its US conversion.
struct ParameterTarget {
    float* field = nullptr;
    UsUnit us = UsUnit::None;
    float* second = nullptr;

    void Store(double value) const
    {
        *field = static_cast<float>(value);
        if (second != nullptr)
            *second = static_cast<float>(value);
    }
};

template <class Record, class OperationRow, class CellStates>
struct BatchTankParts;

// The three engine passes, the pre-run check and the results lines of a
// batch reactor, written once over the slices each module builds (batch_engine.h).
// Before an interactive run, as a storm tank that never pumps back does: for each of a
// module's batch tanks whose Go warnings say it never decants, asks whether to run it
// so. 1 when the user answers No (the run does not start), 0 otherwise, and 0 without a
// question where the run is not interactive or runs quiet (batch_warnings.cpp).
int AskAboutNoDecant(const UnitServices& services, const std::vector<std::string>& goWarnings);

template <class Record>
class BatchModule : public DeclaredUnitModule<Record, BatchLayer> {
    using Base = DeclaredUnitModule<Record, BatchLayer>;

public:
    using Base::Base;

    // The question before Go for each tank of the module that never decants.
    int AskAboutNoDecant() const { return velda::frontend::AskAboutNoDecant(this->Services(), this->GoWarnings()); }

    MessageNumber RegisterProcesses(EnginePass& pass) override;
    MessageNumber PackOperation(EnginePass& pass) override;
    MessageNumber UnpackResults(EnginePass& pass) override;
    MessageNumber CheckConnections() override;
    MessageNumber WriteResultsLine(int slot) override;
    MessageNumber ShowResults(UnitId id) override;
    // The printed process report has no sections for batch reactors: the hook
    // is there for the report's walk over the modules and prints nothing.
    void PrintReport(std::int16_t) override {}

    // One results line of a layer (SBR) or zone (CASS, IDEA), from the state set.
    std::string BatchResultsLine(const Record& unit, int cell, int slot, double hours) const;
    // The results window's column headings of a unit.
    std::vector<std::string> ResultsHeadings(const Record& unit) const;

    // The stoichiometry and switching-coefficient dialogs of the ASM2 models (batch_kinetic_dialogs.h).
    int EditStoic(UnitId id) override { return EditKineticRange(id, true); }
    int EditSwitches(UnitId id) override { return EditKineticRange(id, false); }

    // Results by number of a layer or zone, setters by number and by text, and
    // the named values of the coupling (batch_parameters.h).
    ParameterValue GetParameter(UnitId id, std::int16_t index, std::int16_t number) override;
    std::string GetNamedValue(UnitId id, std::int16_t stage, std::string_view name) override;
    void SetParameter(UnitId id, std::int16_t stage, std::int16_t number, float value) override;
    void SetParameterText(UnitId id, std::int16_t stage, std::int16_t number, std::string& text, bool read) override;
    bool TakesNamedValue(std::string_view name) const override;
    std::vector<std::string> NamedValueNames(UnitId id, std::int16_t stage, bool input) override;
    void SetNamedValue(UnitId id, std::int16_t stage, std::string_view name, float value, std::string& text,
                       bool read) override;
    // The range each setter name holds its value to (BatchCoupledInput).
    std::optional<CoupledInput> CoupledInputOf(UnitId id, std::int16_t stage, std::string_view name) override;
    // Its getters and setters compare names exactly.
    NameCase NamedValueCase(bool) const override { return NameCase::Exact; }

protected:
    bool OffersOwn(UnitRole role) const override
    {
        switch (role) {
        case UnitRole::CheckConnections:
        case UnitRole::GetParameter:
        case UnitRole::GetNamedValue:
        case UnitRole::SetParameter:
        case UnitRole::SetParameterText:
        case UnitRole::SetNamedValue:
        case UnitRole::EditStoic:
        case UnitRole::EditSwitches:
        case UnitRole::PrintReport: return true;
        case UnitRole::EditDistribution: return this->TypeCode() != SbrType;
        case UnitRole::EditCalibUnit: return this->TypeCode() == IdeaType || Base::OffersOwn(role);
        default: return Base::OffersOwn(role);
        }
    }

    // The stage-distribution grid (dialog 60): a stage per row. Fractions that
    // are not all above 0 or do not sum to 1 show the module's message (OK:
    // the grid again as entered); whatever the end, the fractions are then
    // scaled to sum 1. -1 when the rows were stored.
    template <class Row>
    int EditStageGrid(Record& unit, std::span<Row> rows, const std::vector<DistributionColumn<Row>>& columns,
                      float Row::*fraction, std::int16_t help, MessageNumber badFractions)
    {
        const std::size_t stages =
            std::min(rows.size(), static_cast<std::size_t>(std::max(0, int{unit.NumberOfStages})));
        auto normalise = [&] {
            std::vector<float> fractions;
            for (std::size_t s = 0; s < stages; ++s)
                fractions.push_back(rows[s].*fraction);
            NormaliseStageFractions(fractions);
            for (std::size_t s = 0; s < stages; ++s)
                rows[s].*fraction = fractions[s];
        };
        DialogItems items = this->Items(this->TypeCode(), 60);
        if (items.size() < columns.size())
            return 0;
        items.resize(columns.size());
        std::vector<std::string> titles;
        DialogTable table;
        for (std::size_t s = 0; s < stages; ++s) {
            titles.push_back("Stage " + std::to_string(s + 1));
            DialogValues row;
            for (const DistributionColumn<Row>& column : columns)
                row.push_back(column.show(rows[s]));
            table.push_back(std::move(row));
        }
        for (;;) {
            if (this->Services().showGrid("Flow distribution data", items, titles, table, help, this->ReadOnlyRun()) !=
                1) {
                normalise();
                return 0;
            }
            std::vector<float> entered;
            for (const DialogValues& row : table)
                entered.push_back(row.empty() ? 0.0f : static_cast<float>(row[0].number()));
            if (StageFractionsAcceptable(entered))
                break;
            if (this->ShowMessage(badFractions) != 1) {
                normalise();
                return 0;
            }
        }
        for (std::size_t s = 0; s < stages; ++s)
            for (std::size_t c = 0; c < columns.size() && c < table[s].size(); ++c)
                columns[c].take(rows[s], table[s][c]);
        normalise();
        return FlagTrue;
    }

    // What each module declares of its slices.
    // The module's number for a unit that cannot be run, 0 when it can.
    virtual MessageNumber UnitProblem(const Record& unit) const = 0;
    // The line for the last live unit whose problem is number, when that is its volume
    // (volumeNumber) or its area (areaNumber): the tank, the field and its value.
    std::string VolumeAreaPlace(const std::string& kind, MessageNumber number, MessageNumber volumeNumber,
                                MessageNumber areaNumber) const
    {
        std::string place;
        // In the units the dialogs show.
        const bool us = this->UsUnits();
        const auto volume = [us](float v) { return DisplayQuantity(UsUnit::Volume, v, us); };
        for (const Record& unit : this->Units()) {
            if (unit.IsDeleted() || UnitProblem(unit) != number)
                continue;
            const std::string tank = kind + " '" + unit.Name + "', field ";
            if (number == volumeNumber)
                place = !(unit.MaxVolume > 0) ? tank + "'Maximum volume' is " + volume(unit.MaxVolume) + "."
                                              : tank + "'Minimum volume' (" + volume(unit.MinVolume) +
                                                    ") is not below the maximum (" + volume(unit.MaxVolume) + ").";
            else if (number == areaNumber)
                place = tank + "'Surface area' is " + DisplayQuantity(UsUnit::Area, unit.Area, us) + ".";
        }
        return place;
    }
    // The values a cell of a model carries for the engine after its components, kept in
    // the cell's components that follow the model's own (0: none). They are no component
    // of the model: its grids and results lines show none of them. Each tank on ASM1 and
    // ASM3 carries six: its feed's inert organic nitrogen beyond the model's contents and
    // its feed's organic phosphorus, as the engine's layers and zones of it hold them.
    int CarriedValues(std::int16_t model) const { return model == 2 || model == 20 ? 6 : 0; }
    // Layers (SBR) or zones (CASS, IDEA) of the unit.
    virtual int Cells(const Record& unit) const = 0;
    virtual BatchLayer& Cell(Record& unit, int cell, int slot) const = 0;
    // The values after a cell's components: their count, and value k (from 1) of
    // a cell in a slot, or nullptr for one the engine alone keeps.
    virtual int CellExtras() const = 0;
    virtual float* CellExtra(Record& unit, int cell, int slot, int k) const = 0;
    // The parameter slice (computing what it needs first), the operation slice in
    // force, the output slice's length.
    virtual std::vector<double> Parameters(Record& unit) const = 0;
    virtual std::vector<double> Operation(const Record& unit, const EnginePass& pass) const = 0;
    virtual int OutputLength(const Record& unit) const = 0;
    // After the states came back: the outputs read, emptied layers, the blanket.
    virtual MessageNumber AfterUnpack(Record& unit, std::span<const double> outputs) = 0;
    // The results of a cell after its components, temperature and volume:
    // each value with its conversion.
    virtual std::vector<std::pair<float, UsUnit>> CellResults(const Record& unit, int cell) const = 0;
    // Parameter access: the KLa result of a layer or zone (SBR: the unit's), the
    // fields the setters by number and by text reach (none: the number sets
    // nothing), and the by-text number of a named setter on a model (0: none).
    virtual float StageKLa(const Record& unit, int index) const = 0;
    virtual std::optional<ParameterTarget> NumberTarget(Record& unit, int stage, int number) const = 0;
    virtual std::optional<ParameterTarget> TextTarget(Record& unit, int stage, int number) const = 0;
    virtual std::int16_t SetterNumber(std::string_view name, std::int16_t model) const = 0;

    // The sewage-calibration dialog (of the master when the unit follows one;
    // the unit holds the master's set afterwards), and the copies of the set
    // between a follower and its master (batch_sewage_dialog.h).
    int EditSewage(Record& unit);
    int EditKineticRange(UnitId id, bool stoichiometry);
    // The initial-state grid (batch_initial_grid.h); -1 when the values were stored.
    int EditInitialState(Record& unit);
    void TakeMasterSewage(Record& unit);
    void PushSewageToMaster(const Record& unit);

    // The model a unit had when its static-data dialog was shown.
    std::int16_t modelShown_ = 0;

    // What the three tanks declare alike around their own parts, and the
    // defaults they all take: the schedule, the start state of the first count
    // cells, the volume records, the default flags and the sewage set
    // (batch_tank_declaration.h).
    template <class Module, class OperationRow, class CellStates>
    static void DeclareTank(typename Base::Declaration& d, Module& self,
                            BatchTankParts<Record, OperationRow, CellStates> parts);
    template <class CellStates>
    void DefaultTank(Record& unit, CellStates& cells, int count, float volume, float temperature) const;

    // IDEA's results lines add the MLSS of model 2 after its components.
    virtual bool ModelTwoMlss() const { return false; }
    virtual std::vector<std::string> ExtraHeadings(bool us) const = 0;
};

class SBR final : public BatchModule<SBRRecord> {
public:
    explicit SBR(UnitServices services);
    ~SBR() override;
    std::vector<std::string> GoWarnings() const override;
    std::string CheckFindingPlace(MessageNumber number) const override
    {
        return VolumeAreaPlace("SBR tank", number, 11065, 11068);
    }
    // At each results step of a run (its hours, its ID and the current flow of a
    // link): adds the step's inflow and bypass volumes to each tank's tally for
    // the run (sbr_bypass.cpp).
    void TallyBypass(double hours, std::int16_t run, const std::function<double(LinkId)>& flowOf);
    // For the run's end: one line for each tank that sent over half of what it
    // took in to its bypass, naming the tank and the share.
    std::vector<std::string> BypassNotes() const;

private:
    static Declaration Declare(SBR& self);
    bool Defaults(SBRRecord& unit) const;

    FlowShareTally bypass_;

    MessageNumber UnitProblem(const SBRRecord& unit) const override;
    int Cells(const SBRRecord& unit) const override { return unit.NumberOfStages; }
    BatchLayer& Cell(SBRRecord& unit, int cell, int slot) const override { return unit.layers.At(cell, slot); }
    int CellExtras() const override { return 1; }
    float* CellExtra(SBRRecord& unit, int cell, int slot, int k) const override;
    std::vector<double> Parameters(SBRRecord& unit) const override;
    std::vector<double> Operation(const SBRRecord& unit, const EnginePass& pass) const override;
    int OutputLength(const SBRRecord&) const override { return 6; }
    MessageNumber AfterUnpack(SBRRecord& unit, std::span<const double> outputs) override;
    std::vector<std::pair<float, UsUnit>> CellResults(const SBRRecord& unit, int cell) const override;
    std::vector<std::string> ExtraHeadings(bool us) const override;
    float StageKLa(const SBRRecord& unit, int index) const override;
    std::optional<ParameterTarget> NumberTarget(SBRRecord& unit, int stage, int number) const override;
    std::optional<ParameterTarget> TextTarget(SBRRecord& unit, int stage, int number) const override;
    std::int16_t SetterNumber(std::string_view name, std::int16_t model) const override;
};

class CASS final : public BatchModule<CASSRecord> {
public:
    explicit CASS(UnitServices services);
    ~CASS() override;
    std::vector<std::string> GoWarnings() const override;
    int EditDistribution(UnitId id) override;
    std::string CheckFindingPlace(MessageNumber number) const override
    {
        return VolumeAreaPlace("CSBR tank", number, 12025, 12028);
    }

private:
    static Declaration Declare(CASS& self);
    bool Defaults(CASSRecord& unit) const;

    MessageNumber UnitProblem(const CASSRecord& unit) const override;
    int Cells(const CASSRecord& unit) const override;
    BatchLayer& Cell(CASSRecord& unit, int cell, int slot) const override { return unit.zones.At(cell, slot); }
    int CellExtras() const override { return 1; }
    float* CellExtra(CASSRecord& unit, int cell, int slot, int k) const override;
    std::vector<double> Parameters(CASSRecord& unit) const override;
    std::vector<double> Operation(const CASSRecord& unit, const EnginePass& pass) const override;
    int OutputLength(const CASSRecord& unit) const override { return 3 + 3 * unit.NumberOfStages; }
    MessageNumber AfterUnpack(CASSRecord& unit, std::span<const double> outputs) override;
    std::vector<std::pair<float, UsUnit>> CellResults(const CASSRecord& unit, int cell) const override;
    std::vector<std::string> ExtraHeadings(bool us) const override;
    float StageKLa(const CASSRecord& unit, int index) const override;
    std::optional<ParameterTarget> NumberTarget(CASSRecord& unit, int stage, int number) const override;
    std::optional<ParameterTarget> TextTarget(CASSRecord& unit, int stage, int number) const override;
    std::int16_t SetterNumber(std::string_view name, std::int16_t model) const override;
};

class IDEA final : public BatchModule<IDEARecord> {
public:
    explicit IDEA(UnitServices services);
    ~IDEA() override;
    std::vector<std::string> GoWarnings() const override;
    int EditDistribution(UnitId id) override;
    int EditCalibUnit(UnitId id) override;

private:
    static Declaration Declare(IDEA& self);
    bool Defaults(IDEARecord& unit) const;

    MessageNumber UnitProblem(const IDEARecord& unit) const override;
    int Cells(const IDEARecord& unit) const override;
    BatchLayer& Cell(IDEARecord& unit, int cell, int slot) const override { return unit.zones.At(cell, slot); }
    int CellExtras() const override { return IdeaPhases; }
    float* CellExtra(IDEARecord& unit, int cell, int slot, int k) const override;
    std::vector<double> Parameters(IDEARecord& unit) const override;
    std::vector<double> Operation(const IDEARecord& unit, const EnginePass& pass) const override;
    int OutputLength(const IDEARecord& unit) const override;
    MessageNumber AfterUnpack(IDEARecord& unit, std::span<const double> outputs) override;
    std::vector<std::pair<float, UsUnit>> CellResults(const IDEARecord& unit, int cell) const override;
    bool ModelTwoMlss() const override { return true; }
    std::vector<std::string> ExtraHeadings(bool us) const override;
    float StageKLa(const IDEARecord& unit, int index) const override;
    std::optional<ParameterTarget> NumberTarget(IDEARecord& unit, int stage, int number) const override;
    std::optional<ParameterTarget> TextTarget(IDEARecord& unit, int stage, int number) const override;
    std::int16_t SetterNumber(std::string_view name, std::int16_t model) const override;
};

}  // namespace velda::frontend

#include "units/batch/batch_engine.h"
#include "units/batch/batch_parameters.h"
#include "units/batch/batch_sewage_dialog.h"
#include "units/batch/batch_initial_grid.h"
#include "units/batch/batch_kinetic_dialogs.h"
