// The heat exchanger as a table of values on the common frame, with its own
// registration (the stage blocks and the time of the last cleaning), results
// files for the dynamic models and the initial-data grid of both sides.

#include "units/energy/heat_exchanger.h"

#include "shell/program_state.h"
#include "shell/velda_error.h"
#include "units/framework/common_dialogs.h"
#include "units/framework/cost_routines.h"
#include "units/framework/results_line_writer.h"
#include "units/framework/results_lines.h"
#include "works/unit_result_file.h"

#include <filesystem>

#include <tuple>

namespace velda::frontend {

namespace {

using R = HeatExchangerRecord;
using S = HXStageState;
constexpr std::int16_t Owner = static_cast<std::int16_t>(HeatExchangerType);
constexpr const char* Kinds[2] = {"Steady-state", "Dynamic"};

int StagesOf(const R& u) { return std::clamp(static_cast<int>(u.NumberOfStages), 1, HeatExchangerMaxStages); }

void ResetExchanger(R& u, std::int16_t report)
{
    for (int stage = 1; stage <= HeatExchangerMaxStages; ++stage)
        for (int slot = StartSlot; slot <= EndSlot; ++slot) {
            u.TubeState.At(stage, slot) = S{};
            u.ShellState.At(stage, slot) = S{};
        }
    u.Report = report;
    u.ShellVolume = 20;
    u.TubeVolume = 20;
    u.Area = 1000;
    u.U = 200;
    u.Umin = 0;
    u.kFoul = 0;
    u.CleaningCycleTime = 86400;
    u.TimeSinceLastClean = 0;
    u.LastCleanTime = 0;
}

std::vector<TableColumn<S>> StageColumns()
{
    std::vector<TableColumn<S>> columns = ColumnsOf<S>::Elements("Comp", &S::Comp, 1, HeatExchangerComponents);
    columns.push_back(ColumnsOf<S>::Field("Temperature", &S::Temperature));
    return columns;
}

Field<R> HeldValue(const char* name, float R::*member)
{
    return Held<R>(name, [member](R& u) -> float& { return u.*member; });
}

std::string StageTemperature(const R& u, std::int16_t stage, bool tube, bool us)
{
    if (stage < 1 || stage > HeatExchangerMaxStages)
        return {};
    const S& s = tube ? u.TubeState.At(stage, EndSlot) : u.ShellState.At(stage, EndSlot);
    return ShortestText(static_cast<float>(ToDisplayUnits(UsUnit::Temperature, s.Temperature, us)));
}

// The calibration table. An older works keeps only the area, the coefficient and
// the two volumes, without the four fouling columns: its rows are written without
// them, and reading leaves those four values as they are.
class ExchangerCalibrationTable final : public RunTable<R> {
public:
    ExchangerCalibrationTable()
        : RunTable<R>("HXCalibUnit", "HXID", RunFamily::CalibUnit), full_(Table(true)), older_(Table(false))
    {
    }

    void CopyValues(R& from, R& to) const override { full_->CopyValues(from, to); }
    int Read(SQLite::Database& db, WorksId works, RunId run, R& unit, bool endStateOnly) const override
    {
        return full_->Read(db, works, run, unit, endStateOnly);
    }
    void Write(SQLite::Database& db, WorksId works, RunId run, const UnitArray<R>& units) const override
    {
        (HasFoulingColumns(db) ? full_ : older_)->Write(db, works, run, units);
    }

private:
    static RunTablePtr<R> Table(bool fouling)
    {
        std::vector<TableColumn<R>> columns = {ColumnsOf<R>::Field("Area", &R::Area), ColumnsOf<R>::Field("U", &R::U),
                                               ColumnsOf<R>::Field("ShellVolume", &R::ShellVolume),
                                               ColumnsOf<R>::Field("TubeVolume", &R::TubeVolume)};
        if (fouling)
            for (TableColumn<R> column : FoulingColumns())
                columns.push_back(std::move(column));
        return RecordSetTable<R>("HXCalibUnit", "HXID", RunFamily::CalibUnit, static_cast<std::int16_t R::*>(nullptr),
                                 std::move(columns));
    }
    static std::vector<TableColumn<R>> FoulingColumns()
    {
        return {ColumnsOf<R>::Field("Umin", &R::Umin), ColumnsOf<R>::Field("kFoul", &R::kFoul),
                ColumnsOf<R>::Field("CleaningCycleTime", &R::CleaningCycleTime),
                ColumnsOf<R>::Field("TimeSinceLastClean", &R::TimeSinceLastClean)};
    }
    static bool HasFoulingColumns(SQLite::Database& db)
    {
        SQLite::Statement query(db, "SELECT count(*) FROM pragma_table_info(?) WHERE lower(name) = lower(?)");
        for (const TableColumn<R>& column : FoulingColumns()) {
            query.reset();
            query.bind(1, "HXCalibUnit");
            query.bind(2, column.name);
            if (!query.executeStep() || query.getColumn(0).getInt() == 0)
                return false;
        }
        return true;
    }

    RunTablePtr<R> full_;
    RunTablePtr<R> older_;
};

RunTablePtr<R> CalibrationTable() { return std::make_shared<ExchangerCalibrationTable>(); }

FlowElementSpec<R> ExchangerSpec(HeatExchanger* self)
{
    FlowElementSpec<R> s;
    s.module = "HeatExchanger";
    s.typeCode = HeatExchangerType;
    s.alsoAnswers = {CoCurrentExchangerType};
    s.messages = {hx_message::DefinitionsNotRead, hx_message::RunDataNotRead,   hx_message::NotCreated,
                  hx_message::DefaultsFailed,     hx_message::WarmStartMissing, 0,
                  hx_message::StartStateMissing};
    s.masterTable = "HX";
    s.linkColumns = {"InletLink1ID", "InletLink2ID", "OutletLink1ID", "OutletLink2ID"};
    s.inlets = {0, 1};
    s.outlets = {2, 3};
    s.models = {{1, 2101}, {2, 2102}, {51, 2103}, {52, 2104}};
    s.parameterSlots = 1;
    s.unknownModel = hx_message::RunDataNotRead;
    s.missingLink = hx_message::LinkMissing;
    s.dialogOwner = Owner;
    s.descriptions = {{Owner, 0}, {Owner, 20}, {Owner, 40}, {Owner, 50}};
    s.newName = "Heat exchanger  ";
    s.copyName = "HX ";
    s.newTitle = "New heat exchanger";
    s.editTitle = "Edit heat exchanger";
    s.staticHelp = 2100;
    s.connectionsHelp = 2150;
    s.runTables = {StagedSlotTable<R>("HXTubeInitial", "HXID", &R::TubeState, &R::NumberOfStages, StageColumns()),
                   StagedSlotTable<R>("HXShellInitial", "HXID", &R::ShellState, &R::NumberOfStages, StageColumns()),
                   CalibrationTable()};
    s.parameters = {{1, [](R& u, EnginePass&) { return double(StagesOf(u)); }}};
    s.setDefaults = [self](R& u) {
        ResetExchanger(u, self->ReportOption());
        return true;
    };
    s.cost = [](const R& u, std::int16_t mode, float& cost) { HeatExchangerCost(mode, cost, u.Area); };
    s.nameDialogEntries = {
        {[](R& u, const DialogItems&) { return DialogValue(std::string(Kinds[IsDynamicExchanger(u.Model) ? 1 : 0])); },
         [](R& u, const DialogValue& v, const DialogItems&) {
             const std::int16_t variant = std::clamp<std::int16_t>(ExchangerVariant(u.Model), 0, 1);
             if (v.text() == Kinds[0])
                 u.Model = static_cast<std::int16_t>(variant + 1);
             else if (v.text() == Kinds[1])
                 u.Model = static_cast<std::int16_t>(variant + 51);
         }},
        Entry<R>(&R::NumberOfStages)};

    using D = DialogDeclaration<R>;
    auto us = [self] { return self->UsUnitsOn(); };
    D calibration(UnitRole::EditCalibUnit, "Process calibration data", Owner, 40, 9, 2130);
    // The heat transfer coefficients show in BTU/(h ft2 degF) in US units, which no shared conversion covers.
    constexpr double UsTransferPerSi = 0.17611018;
    const std::tuple<float R::*, UsUnit, double> values[] = {{&R::Area, UsUnit::Area, 1},
                                                             {&R::U, UsUnit::None, UsTransferPerSi},
                                                             {&R::Umin, UsUnit::None, UsTransferPerSi},
                                                             {&R::kFoul, UsUnit::None, 1},
                                                             {&R::CleaningCycleTime, UsUnit::None, 1},
                                                             {&R::TimeSinceLastClean, UsUnit::None, 1},
                                                             {&R::ShellVolume, UsUnit::Volume, 1},
                                                             {&R::TubeVolume, UsUnit::Volume, 1}};
    for (const auto& [member, unit, factor] : values) {
        float R::*m = member;
        const UsUnit conversion = unit;
        const double usFactor = factor;
        calibration.entries.push_back(
            {[us, m, conversion, usFactor](R& u, const DialogItems&) {
                 if (us() && usFactor != 1)
                     return DialogValue(static_cast<double>(static_cast<float>(u.*m * usFactor)));
                 return DialogValue(ToDisplay(conversion, u.*m, us()));
             },
             [us, m, conversion, usFactor](R& u, const DialogValue& v, const DialogItems&) {
                 u.*m = static_cast<float>(us() && usFactor != 1 ? v.number() / usFactor
                                                                 : FromDisplay(conversion, v.number(), us()));
             }});
    }
    calibration.entryCount = [](const R& u) -> std::size_t { return IsDynamicExchanger(u.Model) ? 8 : 6; };
    auto reporting = ReportingDialogOf<R>("Heat exchanger reporting", 30550);
    s.dialogs = {calibration, reporting};

    s.declare = [self](UnitDeclaration<R, NoLayer>& d) {
        d.tables.processReport = true;
        d.tables.processReportFamily = RunFamily::State;
        d.fields = {Stored<R>("NumberOfStages", &R::NumberOfStages),
                    HeldValue("U", &R::U).Parameter(1, "U value").TextParameter(1),
                    HeldValue("Area", &R::Area).Us(UsUnit::Area).Parameter(2, "Area").TextParameter(2),
                    HeldValue("ShellVolume", &R::ShellVolume)
                        .Us(UsUnit::Volume)
                        .Parameter(3, "Shell side holdup")
                        .TextParameter(3),
                    HeldValue("TubeVolume", &R::TubeVolume)
                        .Us(UsUnit::Volume)
                        .Parameter(4, "Tube side holdup")
                        .TextParameter(4)};
        d.outputs = {
            {1, {}, [self](R& u, std::int16_t stage) { return StageTemperature(u, stage, false, self->UsUnitsOn()); }},
            {2, {}, [self](R& u, std::int16_t stage) { return StageTemperature(u, stage, true, self->UsUnitsOn()); }}};
        d.layers = [](const R& u) { return StagesOf(u); };
        // The palette entry's variant (0 or 1) is in Model: a new exchanger is steady.
        d.proposed = [](R& u) {
            u.Model = static_cast<std::int16_t>(std::clamp<int>(u.Model, 0, 1) + 1);
            u.NumberOfStages = 8;
        };
        d.resultFileName = [self](WorksId w, RunId r, UnitId u) { return self->ResultFileName(w, r, u); };
        d.editInitial = [self](R& u) { return self->EditInitialGrid(u); };
        // The stage item goes up to 20 stages.
        for (D& dialog : d.dialogs)
            if (dialog.role == UnitRole::EditStaticData) {
                dialog.rowsPerColumn = 7;
                dialog.adjust = [](DialogItems& items, R&) {
                    if (items.size() >= 3)
                        items[2].UpperLimit = HeatExchangerMaxStages;
                };
            }
        for (ModelDeclaration<R, NoLayer>& m : d.models) {
            m.label = IsDynamicExchanger(m.model) ? "Dynamic" : "Steady-state";
            const std::size_t n = IsDynamicExchanger(m.model) ? 7 : 6;
            for (std::size_t i = 0; i < n; ++i)
                m.operation.push_back([i](R& u, EnginePass&) { return ExchangerOperation(u)[i]; });
        }
    };
    return s;
}

}  // namespace

std::int32_t ExchangerModelCode(std::int16_t model)
{
    switch (model) {
    case 1: return 2101;
    case 2: return 2102;
    case 51: return 2103;
    case 52: return 2104;
    default: return 0;
    }
}

std::vector<double> ExchangerOperation(const R& u)
{
    if (IsDynamicExchanger(u.Model))
        return {u.Area, u.ShellVolume, u.TubeVolume, u.U, u.Umin, u.kFoul, u.CleaningCycleTime};
    return {u.Area, u.U, u.Umin, u.kFoul, u.CleaningCycleTime, u.TimeSinceLastClean};
}

std::vector<double> ExchangerStates(const R& u, int slot)
{
    std::vector<double> states;
    if (!IsDynamicExchanger(u.Model))
        return states;
    for (int stage = 1; stage <= StagesOf(u); ++stage)
        for (const S* side : {&u.ShellState.At(stage, slot), &u.TubeState.At(stage, slot)}) {
            states.push_back(side->Temperature);
            for (std::size_t k = 0; k < HeatExchangerEngineDeterminands; ++k)
                states.push_back(side->Comp[k]);
        }
    return states;
}

void ReadExchangerStates(R& u, int slot, std::span<const double> states)
{
    std::size_t next = 0;
    for (int stage = 1; stage <= StagesOf(u); ++stage)
        for (S* side : {&u.ShellState.At(stage, slot), &u.TubeState.At(stage, slot)}) {
            if (next + 1 + HeatExchangerEngineDeterminands > states.size())
                return;
            side->Temperature = static_cast<float>(states[next++]);
            for (std::size_t k = 0; k < HeatExchangerEngineDeterminands; ++k)
                side->Comp[k] = static_cast<float>(states[next++]);
        }
}

bool ExchangerRowPasses(const DialogValues& row)
{
    // Grid column 1 is the temperature, so component k is column k + 1.
    if (row.size() < 24)
        return true;
    double biomass = 0;
    for (std::size_t column = 19; column <= 24; ++column)
        biomass += row[column - 1].number();
    return biomass <= row[7 - 1].number();
}

HeatExchanger::HeatExchanger(UnitServices services) : FlowElementModule<R>(std::move(services), ExchangerSpec(this)) {}

HeatExchanger::~HeatExchanger() = default;

MessageNumber HeatExchanger::RegisterProcesses(EnginePass& pass)
{
    for (R& u : Units()) {
        if (u.IsDeleted())
            continue;
        const std::int32_t code = ExchangerModelCode(u.Model);
        if (code == 0)
            return Declared().unknownModel;
        const bool rebuild = pass.stateSet == EndSlot;
        const std::vector<double> states = ExchangerStates(u, rebuild ? EndSlot : StartSlot);
        const std::vector<double> parameters = {double(StagesOf(u))};
        // The time of the last cleaning on the run's clock.
        const std::vector<double> outputs = {rebuild ? u.LastCleanTime : 0.0 - double(u.TimeSinceLastClean)};
        const LinkId inlets[] = {u.LinkIDs[0], u.LinkIDs[1]};
        const LinkId outlets[] = {u.LinkIDs[2], u.LinkIDs[3]};
        if (MessageNumber status =
                RegisterUnit(pass, u.ID, HeatExchangerType, inlets, outlets, code, parameters, states, outputs))
            return status;
    }
    return 0;
}

MessageNumber HeatExchanger::UnpackResults(EnginePass& pass)
{
    // The states handed back are those at the end of the interval just computed.
    const double end = pass.stateHours;
    for (R& u : Units()) {
        if (u.IsDeleted())
            continue;
        if (ExchangerModelCode(u.Model) == 0)
            return Declared().unknownModel;
        const std::span<const double> o = pass.ResultsOf(u.ID, HeatExchangerType).outputs.Take(1);
        if (!o.empty()) {
            u.LastCleanTime = o[0];
            u.TimeSinceLastClean = static_cast<float>(end - o[0]);
        }
        if (IsDynamicExchanger(u.Model)) {
            const auto n = static_cast<std::int32_t>(HeatExchangerStageStates) * StagesOf(u);
            ReadExchangerStates(u, EndSlot, pass.ResultsOf(u.ID, HeatExchangerType).states.Take(n));
        }
    }
    return 0;
}

std::string HeatExchanger::ResultFileName(WorksId works, RunId run, UnitId unit) const
{
    return UnitResultFileName(HeatExchangerType, works, run, unit);
}

void HeatExchanger::OpenResultsFiles()
{
    const ProgramState* state = Services().state;
    for (R& u : Units()) {
        u.ResultsFileNumber = 0;
        if (u.IsDeleted() || u.Report == 0 || !IsDynamicExchanger(u.Model) || state == nullptr)
            continue;
        const std::string name = ResultFileName(state->currentWorksId, state->currentRunId, u.ID);
        if (!name.empty())
            u.ResultsFileNumber = Services().openResultsFile(name);
    }
}

std::string HeatExchanger::ResultsLines(const R& u, int slot, double hours) const
{
    std::string text;
    for (const auto* side : {&u.TubeState, &u.ShellState})
        for (int stage = 1; stage <= StagesOf(u); ++stage) {
            const S& s = side->At(stage, slot);
            ResultsLine line;
            line.Double(hours).Integer(stage);
            for (float c : s.Comp)
                line.Single(c);
            line.Single(s.Temperature);
            text += line.Text();
        }
    return text;
}

MessageNumber HeatExchanger::WriteResultsLine(int slot)
{
    const int block = slot == StartSlot ? StartSlot : EndSlot;
    return WriteUnitFiles(
        Services(), Units(), [this](MessageNumber n) { ShowMessage(n); }, [&](const R& u) { return u.IsDeleted(); },
        [&](R& u, std::ostream& out) { out << ResultsLines(u, block, Services().elapsedHours()); });
}

std::vector<std::string> HeatExchanger::ResultsTitles()
{
    // The grid's first column is the temperature, its next 90 the components in file order.
    const DialogItems& items = Items(Owner, 20);
    std::vector<std::string> titles;
    for (std::size_t item = 2; item <= HeatExchangerComponents + 1; ++item)
        titles.push_back(item <= items.size() ? items[item - 1].Prompt : std::string());
    titles.push_back(UsUnits() ? "Temperature (°F)" : "Temperature (°C)");
    return titles;
}

MessageNumber HeatExchanger::ShowResults(UnitId id)
{
    const R* unit = Units().Find(id);
    if (unit == nullptr)
        return 0;
    const ProgramState* state = Services().state;
    UnitResultsView view;
    view.typeCode = HeatExchangerType;
    view.unitName = unit->Name;
    view.stages = StagesOf(*unit);
    view.file = Services().resultsFilePath(ResultFileName(state != nullptr ? state->currentWorksId : WorksId{0},
                                                          state != nullptr ? state->currentRunId : RunId{0}, unit->ID));
    view.columnNames = ResultsTitles();
    std::error_code missing;
    if (!view.file.empty() && !std::filesystem::exists(view.file, missing)) {
        // A file of the older layout: 44 components and the temperature.
        std::string older = view.file.string();
        older.pop_back();
        view.file = older;
        const std::string temperature = view.columnNames.back();
        view.columnNames.resize(44);
        view.columnNames.push_back(temperature);
    }
    view.formats.assign(view.columnNames.size(), "0.0");
    return Services().showResults(view);
}

int HeatExchanger::EditInitialGrid(R& unit)
{
    DialogItems items = Items(Owner, 20);
    const std::size_t columns = HeatExchangerComponents + 1;
    if (items.size() < columns)
        return 0;
    items.resize(columns);
    const int n = StagesOf(unit);
    std::vector<std::string> titles;
    DialogTable table;
    const bool us = UsUnits();
    for (int side = 0; side < 2; ++side)
        for (int stage = 1; stage <= n; ++stage) {
            titles.push_back((side == 0 ? "Tube Stage" : "Shell Stage") + std::to_string(stage));
            const S& s = (side == 0 ? unit.TubeState : unit.ShellState).At(stage, StartSlot);
            DialogValues row = {DialogValue(ToDisplay(UsUnit::Temperature, s.Temperature, us))};
            for (float c : s.Comp)
                row.emplace_back(c);
            table.push_back(std::move(row));
        }
    for (;;) {
        if (Services().showGrid("Initial data", items, titles, table, 2120, ReadOnlyRun()) != 1)
            return 0;
        bool passes = true;
        for (int stage = 0; stage < n; ++stage)
            passes = passes && ExchangerRowPasses(table[static_cast<std::size_t>(stage)]);
        if (passes)
            break;
        if (ShowMessage(hx_message::TooMuchBiomass) != answer::Ok)
            return 0;
    }
    for (int side = 0; side < 2; ++side)
        for (int stage = 1; stage <= n; ++stage) {
            const DialogValues& row = table[static_cast<std::size_t>(side * n + stage - 1)];
            S& s = (side == 0 ? unit.TubeState : unit.ShellState).At(stage, StartSlot);
            if (!row.empty())
                s.Temperature = static_cast<float>(FromDisplay(UsUnit::Temperature, row[0].number(), us));
            for (std::size_t k = 0; k < HeatExchangerComponents && k + 1 < row.size(); ++k)
                s.Comp[k] = static_cast<float>(row[k + 1].number());
        }
    return FlagTrue;
}

std::unique_ptr<HeatExchanger> MakeHeatExchanger(UnitServices services)
{
    return std::make_unique<HeatExchanger>(std::move(services));
}

}  // namespace velda::frontend
