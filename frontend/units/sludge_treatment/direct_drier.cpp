// The direct dryer as declarations: its tables, dialogs, parameters and engine
// slices, and the rules that are its own: defaults, the pre-run check and the
// operation grid.

#include "units/sludge_treatment/direct_drier.h"

#include "units/framework/cost_routines.h"
#include "units/framework/field_findings.h"
#include "units/framework/schedule_in_force.h"
#include "works/works_results_files.h"

#include <algorithm>

namespace velda::frontend {

namespace {

using R = DirectDrierRecord;
using C = DirectDrierCalibration;
using S = DrierStageState;
namespace msg = direct_drier_message;

int StagesOf(const R& u) { return std::clamp(static_cast<int>(u.Stages), 1, DrierMaxStages); }

// Zero volumes, cross-section or diameter make the engine divide by zero; the streams must all be set.
const FieldRules<R>& DirectDrierRules()
{
    auto zero = [](const char* field, float C::*member, const char* unit) {
        return FieldRule<R>{
            msg::ZeroCalibration, field, [member](const R& u) { return !(u.calib.*member > 0); },
            [member, unit](const R& u) { return " is " + ShortestText(u.calib.*member) + " " + unit + "."; }};
    };
    static const FieldRules<R> rules{"Direct sludge drier",
                                     [](const R& u) { return !u.IsDeleted(); },
                                     {zero("Sludge side volume", &C::Sludge, "m3"),
                                      zero("Gas side volume", &C::Gas, "m3"),
                                      zero("Gas cross-sectional area", &C::CSA, "m2"),
                                      zero("Hydraulic diameter", &C::d, "m"),
                                      {msg::Unconnected,
                                       "",
                                       [](const R& u) {
                                           return std::any_of(u.LinkIDs.begin(), u.LinkIDs.end(),
                                                              [](LinkId l) { return l == NoLink; });
                                       },
                                       {}}}};
    return rules;
}

}  // namespace

std::string DirectDrier::ResultFileName(WorksId works, RunId run, UnitId unit)
{
    const auto worksCode = ThreeDigitCode(works);
    const auto runCode = RunCode(run);
    const auto unitCode = ThreeDigitCode(unit);
    if (!worksCode || !runCode || !unitCode)
        return {};
    return *worksCode + *runCode + *unitCode + "." + ResultFileCode(DirectDrierType);
}

DirectDrier::DirectDrier(UnitServices services)
    : DeclaredUnitModule<DirectDrierRecord, DrierStageState>(services, Declare(*this))
{
}

DirectDrier::~DirectDrier() = default;

UnitTables<DirectDrierRecord> DirectDrier::Tables()
{
    using Cols = ColumnsOf<R>;
    using Op = ColumnsOf<DirectDrierRow>;
    using St = ColumnsOf<S>;
    using Cal = ColumnsOf<C>;
    UnitTables<R> tables;
    tables.moduleName = "DirectDrier";
    tables.typeCode = DirectDrierType;
    tables.messages.readUnits = msg::ReadUnits;
    tables.messages.readRunData = msg::ReadRunData;
    tables.messages.createUnit = msg::Create;
    tables.messages.initialiseRunData = msg::Initialise;
    tables.messages.warmStartMissing = msg::WarmStartMissing;
    tables.messages.initialNotFound = msg::NoStartRow;
    tables.master.name = "DirectDrier";
    tables.master.columns = {Cols::Field("Name", &R::Name), Cols::Link("SludgeInID", direct_drier_link::SludgeIn),
                             Cols::Link("GasInID", direct_drier_link::GasIn),
                             Cols::Link("SludgeOutID", direct_drier_link::SludgeOut),
                             Cols::Link("GasOutID", direct_drier_link::GasOut)};
    tables.master.afterRead = [](R& u, const RowReader&) { u.CalibUnitDefault = FlagFalse; };
    std::vector<TableColumn<S>> stageColumns = St::Elements("Comp", &S::Comp, 1, 45);
    stageColumns.push_back(St::Field("Temp", &S::Temp));
    tables.runTables = {
        ScheduleTable<R>("DirectDrierOperation", "DirectDrierID", &R::operation,
                         {Op::Field("Pressure", &DirectDrierRow::Pressure)}, RunFamily::Operation, drier::RefuseRowsBeyondRecord<R, DirectDrierRow>()),
        StagedSlotTable<R>("DirectDrierInitial", "DirectDrierID", &R::stages, &R::Stages, stageColumns),
        UnitSetTable<R>("DirectDrierCalibUnit", "DirectDrierID", RunFamily::CalibUnit, &R::calib, &R::CalibUnitDefault,
                        {Cal::Field("Area", &C::Area), Cal::Field("Sludge", &C::Sludge), Cal::Field("Gas", &C::Gas),
                         Cal::Field("CSA", &C::CSA), Cal::Field("d", &C::d)}),
    };
    tables.processReport = true;
    tables.processReportFamily = RunFamily::State;
    tables.warmStartTable = "DirectDrierInitial";
    return tables;
}

DirectDrier::Declaration DirectDrier::Declare(DirectDrier& self)
{
    Declaration d;
    d.tables = Tables();
    d.unknownModel = msg::UnknownModel;
    d.maxLayers = DrierMaxStages;
    d.layer = [](R& u, int stage, int slot) -> S& { return u.stages.At(stage, slot); };
    d.layers = [](const R& u) { return StagesOf(u); };
    d.inlets = {direct_drier_link::SludgeIn, direct_drier_link::GasIn};
    d.outlets = {direct_drier_link::SludgeOut, direct_drier_link::GasOut};
    d.descriptions = {{3300, 0}, {3300, 10}, {3300, 40}, {3300, 50}, {3300, 20}};
    d.newName = "Direct sludge drier ";
    d.copyName = "Direct drier ";
    d.newTitle = "New Direct sludge drier";
    d.notFoundName = "Direct sludge drier not found";
    d.resultFileName = ResultFileName;
    d.copied = [](R& u) { u.LinkIDs.fill(NoLink); };

    const std::function<bool()> us = [&self] { return self.UsUnits(); };
    auto calib = [](float C::*member) {
        return std::function<float&(R&)>([member](R& u) -> float& { return u.calib.*member; });
    };
    const std::function<float&(R&)> pressure = [](R& u) -> float& { return drier::FirstRow(u.operation).Pressure; };
    using Cv = Conversions;
    d.fields = {
        Stored<R>("Model", &R::Model),
        Stored<R>("Stages", &R::Stages).EngineSlot(1),
        drier::ConvertedField<R>("Pressure", pressure, &Cv::PsiToBar, us).Parameter(1, "Pressure").TextParameter(1),
        drier::ConvertedField<R>("Area", calib(&C::Area), &Cv::SqFeetToSqMetres, us)
            .Parameter(2, "Surface area")
            .EngineSlot(3),
        drier::ConvertedField<R>("Sludge", calib(&C::Sludge), &Cv::GallonsToCubicMetres, us)
            .TextParameter(2)
            .EngineSlot(4),
        drier::ConvertedField<R>("Gas", calib(&C::Gas), &Cv::CubicFeetToCubicMetres, us).TextParameter(3).EngineSlot(5),
        drier::ConvertedField<R>("CSA", calib(&C::CSA), &Cv::SqFeetToSqMetres, us).TextParameter(4).EngineSlot(6),
        drier::ConvertedField<R>("d", calib(&C::d), &Cv::FeetToMetres, us).TextParameter(5).EngineSlot(7),
    };
    d.outputs = drier::Outputs<R>(StagesOf);

    ModelDeclaration<R, S> model;
    model.model = 1;
    model.label = "";
    model.modelCode = 3301;
    model.parameterSlots = 7;
    drier::DeclareStates(model);
    drier::DeclareGrid(model, 3300);
    model.operation = {[](R& u, EnginePass& pass) {
        return static_cast<double>(InForce(u.operation, pass, DirectDrierRow{}).Pressure);
    }};
    d.models = {model};
    d.outputCount = [](const R&) { return 1; };
    d.outputStart = [](R&, EnginePass&, std::size_t) { return std::vector<double>{0.0}; };
    d.readOutputs = [](R& u, std::span<const double> out) {
        if (!out.empty())
            u.WaterEvaporated = static_cast<float>(out[0]);
        for (int stage = 1; stage <= DrierMaxStages; ++stage)
            u.stages.At(stage, EndSlot).WaterEvaporated = u.WaterEvaporated;
    };

    // Dialogs.
    using D = DialogDeclaration<R>;
    D staticData(UnitRole::EditStaticData, "Edit Direct sludge drier", 3300, 0, 10, 3300);
    staticData.entries = {Entry<R>(&R::Name), Entry<R>(&R::Stages)};
    staticData.check = [](const R&, const DialogValues& values, const DialogItems&) {
        return DrierStagesProblem(values);
    };
    staticData.stored = [](R& u) { u.Stages = static_cast<std::int16_t>(StagesOf(u)); };
    D process(UnitRole::EditCalibUnit, "Process calibration data", 3300, 40, 9, 3340);
    process.entries = {
        drier::ConvertedEntry<R>(calib(&C::Area), &Cv::SqMetresToSqFeet, &Cv::SqFeetToSqMetres, us),
        drier::ConvertedEntry<R>(calib(&C::Sludge), &Cv::CubicMetresToGallons, &Cv::GallonsToCubicMetres, us),
        drier::ConvertedEntry<R>(calib(&C::Gas), &Cv::CubicMetresToCubicFeet, &Cv::CubicFeetToCubicMetres, us),
        drier::ConvertedEntry<R>(calib(&C::CSA), &Cv::SqMetresToSqFeet, &Cv::SqFeetToSqMetres, us),
        drier::ConvertedEntry<R>(calib(&C::d), &Cv::MetresToFeet, &Cv::FeetToMetres, us)};
    process.stored = [](R& u) { u.CalibUnitDefault = FlagFalse; };
    D reporting(UnitRole::EditReporting, "Direct sludge drier reporting", dialog_owner::Reporting, 0, 10, 3300);
    reporting.entries = {
        {[](R& u, const DialogItems&) { return DialogValue(u.Report != 0 ? FlagTrue : FlagFalse); },
         [](R& u, const DialogValue& v, const DialogItems&) { u.Report = v.number() != 0 ? FlagTrue : FlagFalse; }}};
    D connections(UnitRole::ShowConnections, "Connections", 3300, 50, 9, 3350);
    connections.showOnly = true;
    connections.adjust = [](DialogItems& items, R&) {
        for (DialogItem& item : items)
            item.ItemEnabled = false;
    };
    for (std::size_t i = 0; i < R::Links; ++i)
        connections.entries.push_back({[i](R& u, const DialogItems&) { return DialogValue(u.LinkIDs[i]); }, {}});
    d.dialogs = {staticData, process, reporting, connections};

    d.setDefaults = [&self](R& u) {
        u.operation.ResetTo(DirectDrierRow{});
        for (int stage = 1; stage <= DrierMaxStages; ++stage)
            for (int slot = StartSlot; slot <= EndSlot; ++slot)
                u.stages.At(stage, slot) = S{};
        u.WaterEvaporated = 0;
        u.CalibUnitDefault = FlagTrue;
        u.calib = C{};
        u.Report = self.ProcessResultsOption();
        return true;
    };
    d.proposed = [](R& u) {
        u.Model = 1;
        u.Stages = DrierNewStages;
    };
    d.checkConnections = [&self] { return self.Check(); };
    d.editOperation = [&self](R& u) { return self.EditOperationGrid(u); };
    d.editInitial = [&self](R& u) { return self.EditInitialGrid(u, "Initial data", 3320, {}, 0); };
    d.cost = [](const R& u, std::int16_t mode, float& cost) {
        DrierCost(mode, cost, u.calib.Area, u.operation.rows.empty() ? 1.0f : u.operation.rows.front().Pressure);
    };
    return d;
}

MessageNumber DirectDrier::Check() const { return DirectDrierRules().Verdict(Units()); }

std::string DirectDrier::CheckFindingPlace(MessageNumber number) const
{
    return DirectDrierRules().PlaceOf(Units(), number);
}

int DirectDrier::EditOperationGrid(R& unit)
{
    DialogItems items = Items(3300, 10);
    if (items.size() < 2)
        return 0;
    items.resize(2);
    const std::size_t rows = std::max<std::size_t>(11, unit.operation.rows.size());
    DialogTable table(rows, DialogValues(2));
    for (std::size_t r = 0; r < unit.operation.rows.size(); ++r) {
        const DirectDrierRow& row = unit.operation.rows[r];
        table[r][0] = DialogValue(row.Hours);
        table[r][1] = DialogValue(drier::Convert(&Conversions::BarToPsi, row.Pressure, UsUnits()));
    }
    std::vector<std::string> titles = ScheduleRowTitles(rows);
    if (Services().showGrid("Operation data", items, titles, table, 3310, ReadOnlyRun()) != 1)
        return 0;
    std::vector<DrierGridRow> grid;
    for (const DialogValues& row : table) {
        DrierGridRow cells(2);
        for (std::size_t c = 0; c < 2 && c < row.size(); ++c)
            if (!row[c].isEmpty() && !row[c].text().empty())
                cells[c] = static_cast<float>(row[c].number());
        grid.push_back(cells);
    }
    const DrierGridOutcome outcome = AcceptDrierGrid(grid, 1);
    if (outcome.invalidSequence)
        ShowMessage(32200);
    unit.operation.rows.clear();
    for (const std::vector<float>& cells : outcome.rows) {
        DirectDrierRow row;
        row.TimeIndex = static_cast<std::int16_t>(unit.operation.rows.size());
        row.Hours = cells[0];
        row.Pressure = drier::Convert(&Conversions::PsiToBar, cells[1], UsUnits());
        unit.operation.rows.push_back(row);
    }
    return FlagTrue;
}

}  // namespace velda::frontend
