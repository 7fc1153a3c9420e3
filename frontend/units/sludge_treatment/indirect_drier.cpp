// The indirect dryer as declarations: its tables, dialogs, parameters and engine
// slices, and the rules that are its own: defaults, the pre-run check, the
// heating medium and the operation grid.

#include "units/sludge_treatment/indirect_drier.h"

#include "units/framework/cost_routines.h"
#include "units/framework/field_findings.h"
#include "units/framework/schedule_in_force.h"
#include "works/works_results_files.h"

#include <algorithm>

namespace velda::frontend {

std::array<double, 6> IndirectDrierOperation(const IndirectDrierCalibration& calib, const IndirectDrierRow& row)
{
    const bool steam = calib.Medium != IndirectDrierOil;
    return {steam ? 1.0 : 0.0,
            static_cast<double>(row.MassFlow),
            static_cast<double>(row.OilTemp),
            static_cast<double>(steam ? row.SteamPressure : calib.Cp),
            static_cast<double>(row.Pressure),
            static_cast<double>(calib.Rho)};
}

namespace {

using R = IndirectDrierRecord;
using C = IndirectDrierCalibration;
using S = DrierStageState;
using Row = IndirectDrierRow;
namespace msg = indirect_drier_message;

int StagesOf(const R& u) { return std::clamp(static_cast<int>(u.Stages), 1, DrierMaxStages); }

constexpr const char* OilText = "Oil";
constexpr const char* SteamText = "Saturated steam";

// Zero volumes make the engine divide by zero, and so do a zero specific heat or
// density of the oil when oil heats; the three streams must all be set.
const FieldRules<R>& IndirectDrierRules()
{
    auto zero = [](const char* field, float C::*member, const char* unit, bool oilOnly) {
        return FieldRule<R>{msg::ZeroCalibration, field,
                            [member, oilOnly](const R& u) {
                                return (!oilOnly || u.calib.Medium == IndirectDrierOil) && !(u.calib.*member > 0);
                            },
                            [member, unit](const R& u) {
                                return " is " + ShortestText(u.calib.*member) + " " + unit + ".";
                            }};
    };
    static const FieldRules<R> rules{"Indirect sludge drier",
                                     [](const R& u) { return !u.IsDeleted(); },
                                     {zero("Sludge side volume", &C::Sludge, "m3", false),
                                      zero("Heating side volume", &C::Heat, "m3", false),
                                      zero("Oil specific heat", &C::Cp, "kJ/(kg K)", true),
                                      zero("Oil density", &C::Rho, "kg/m3", true),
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

std::string IndirectDrier::ResultFileName(WorksId works, RunId run, UnitId unit)
{
    const auto worksCode = ThreeDigitCode(works);
    const auto runCode = RunCode(run);
    const auto unitCode = ThreeDigitCode(unit);
    if (!worksCode || !runCode || !unitCode)
        return {};
    return *worksCode + *runCode + *unitCode + "." + ResultFileCode(IndirectDrierType);
}

IndirectDrier::IndirectDrier(UnitServices services)
    : DeclaredUnitModule<IndirectDrierRecord, DrierStageState>(services, Declare(*this))
{
}

IndirectDrier::~IndirectDrier() = default;

UnitTables<IndirectDrierRecord> IndirectDrier::Tables()
{
    using Cols = ColumnsOf<R>;
    using Op = ColumnsOf<Row>;
    using St = ColumnsOf<S>;
    using Cal = ColumnsOf<C>;
    UnitTables<R> tables;
    tables.moduleName = "IndirectDrier";
    tables.typeCode = IndirectDrierType;
    tables.messages.readUnits = msg::ReadUnits;
    tables.messages.readRunData = msg::ReadRunData;
    tables.messages.createUnit = msg::Create;
    tables.messages.initialiseRunData = msg::Initialise;
    tables.messages.warmStartMissing = msg::WarmStartMissing;
    tables.messages.initialNotFound = msg::NoStartRow;
    tables.master.name = "IndirectDrier";
    tables.master.columns = {Cols::Field("Name", &R::Name), Cols::Link("SludgeInID", indirect_drier_link::SludgeIn),
                             Cols::Link("SludgeOutID", indirect_drier_link::SludgeOut),
                             Cols::Link("GasOutID", indirect_drier_link::GasOut)};
    tables.master.afterRead = [](R& u, const RowReader&) { u.CalibUnitDefault = FlagFalse; };
    std::vector<TableColumn<S>> stageColumns = St::Elements("Comp", &S::Comp, 1, 45);
    stageColumns.push_back(St::Field("Temp", &S::Temp));
    tables.runTables = {
        ScheduleTable<R>("IndirectDrierOperation", "IndirectDrierID", &R::operation,
                         {Op::Field("Pressure", &Row::Pressure), Op::Field("SteamPressure", &Row::SteamPressure),
                          Op::Field("OilTemp", &Row::OilTemp), Op::Field("MassFlow", &Row::MassFlow)},
                         RunFamily::Operation, drier::RefuseRowsBeyondRecord<R, Row>()),
        StagedSlotTable<R>("IndirectDrierInitial", "IndirectDrierID", &R::stages, &R::Stages, stageColumns),
        UnitSetTable<R>("IndirectDrierCalibUnit", "IndirectDrierID", RunFamily::CalibUnit, &R::calib,
                        &R::CalibUnitDefault,
                        {Cal::Field("U", &C::U), Cal::Field("Area", &C::Area), Cal::Field("Sludge", &C::Sludge),
                         Cal::Field("Heat", &C::Heat), Cal::Field("Cp", &C::Cp), Cal::Field("Rho", &C::Rho),
                         Cal::Field("Medium", &C::Medium)}),
    };
    tables.processReport = true;
    tables.processReportFamily = RunFamily::State;
    tables.warmStartTable = "IndirectDrierInitial";
    return tables;
}

IndirectDrier::Declaration IndirectDrier::Declare(IndirectDrier& self)
{
    Declaration d;
    d.tables = Tables();
    d.unknownModel = msg::UnknownModel;
    d.maxLayers = DrierMaxStages;
    d.layer = [](R& u, int stage, int slot) -> S& { return u.stages.At(stage, slot); };
    d.layers = [](const R& u) { return StagesOf(u); };
    d.inlets = {indirect_drier_link::SludgeIn};
    d.outlets = {indirect_drier_link::SludgeOut, indirect_drier_link::GasOut};
    d.descriptions = {{3400, 0}, {3400, 10}, {3400, 40}, {3400, 50}, {3400, 20}};
    d.newName = "Indirect sludge drier ";
    d.copyName = "Indirect drier ";
    d.newTitle = "New Indirect sludge drier";
    d.notFoundName = "Indirect sludge drier not found";
    d.resultFileName = ResultFileName;
    d.copied = [](R& u) { u.LinkIDs.fill(NoLink); };

    const std::function<bool()> us = [&self] { return self.UsUnits(); };
    auto calib = [](float C::*member) {
        return std::function<float&(R&)>([member](R& u) -> float& { return u.calib.*member; });
    };
    auto first = [](float Row::*member) {
        return std::function<float&(R&)>([member](R& u) -> float& { return drier::FirstRow(u.operation).*member; });
    };
    using Cv = Conversions;
    d.fields = {
        Stored<R>("Model", &R::Model),
        Stored<R>("Stages", &R::Stages).EngineSlot(1),
        drier::ConvertedField<R>("Pressure", first(&Row::Pressure), &Cv::PsiToBar, us)
            .Parameter(1, "Pressure")
            .TextParameter(1),
        drier::ConvertedField<R>("Cp", calib(&C::Cp), &Cv::SpecificHeatToSI, us).TextParameter(2),
        drier::ConvertedField<R>("Sludge", calib(&C::Sludge), &Cv::GallonsToCubicMetres, us)
            .TextParameter(3)
            .EngineSlot(4),
        drier::ConvertedField<R>("Heat", calib(&C::Heat), &Cv::GallonsToCubicMetres, us).TextParameter(4).EngineSlot(5),
        drier::ConvertedField<R>("U", calib(&C::U), &Cv::HeatTransferCoefficientToSI, us)
            .TextParameter(5)
            .Parameter(3, "U value")
            .EngineSlot(2),
        drier::ConvertedField<R>("Area", calib(&C::Area), &Cv::SqFeetToSqMetres, us)
            .Parameter(2, "Surface area")
            .EngineSlot(3),
        drier::ConvertedField<R>("MassFlow", first(&Row::MassFlow), &Cv::PoundsToKilograms, us)
            .Parameter(4, "Oil/steam flow"),
        drier::ConvertedField<R>("OilTemp", first(&Row::OilTemp), &Cv::FahrenheitToCelsius, us)
            .Parameter(5, "Oil temperature"),
        drier::ConvertedField<R>("SteamPressure", first(&Row::SteamPressure), &Cv::PsiToBar, us)
            .Parameter(6, "Steam pressure"),
    };
    d.outputs = drier::Outputs<R>(StagesOf);

    ModelDeclaration<R, S> model;
    model.model = 1;
    model.label = "";
    model.modelCode = 3401;
    model.parameterSlots = 5;
    drier::DeclareStates(model);
    drier::DeclareGrid(model, 3400);
    for (std::size_t slot = 0; slot < 6; ++slot)
        model.operation.push_back([slot](R& u, EnginePass& pass) {
            return IndirectDrierOperation(u.calib, InForce(u.operation, pass, Row{}))[slot];
        });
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
    D staticData(UnitRole::EditStaticData, "Edit Indirect sludge drier", 3400, 0, 10, 3400);
    staticData.entries = {Entry<R>(&R::Name), Entry<R>(&R::Stages)};
    staticData.check = [](const R&, const DialogValues& values, const DialogItems&) {
        return DrierStagesProblem(values);
    };
    staticData.stored = [](R& u) { u.Stages = static_cast<std::int16_t>(StagesOf(u)); };
    D process(UnitRole::EditCalibUnit, "Process calibration data", 3400, 40, 9, 3440);
    process.entries = {
        drier::ConvertedEntry<R>(calib(&C::U), &Cv::HeatTransferCoefficientToUS, &Cv::HeatTransferCoefficientToSI, us),
        drier::ConvertedEntry<R>(calib(&C::Area), &Cv::SqMetresToSqFeet, &Cv::SqFeetToSqMetres, us),
        drier::ConvertedEntry<R>(calib(&C::Sludge), &Cv::CubicMetresToGallons, &Cv::GallonsToCubicMetres, us),
        drier::ConvertedEntry<R>(calib(&C::Heat), &Cv::CubicMetresToGallons, &Cv::GallonsToCubicMetres, us),
        {[](R& u, const DialogItems&) {
             return DialogValue(std::string(u.calib.Medium == IndirectDrierOil ? OilText : SteamText));
         },
         [](R& u, const DialogValue& v, const DialogItems&) {
             u.calib.Medium = v.text() == OilText ? IndirectDrierOil : IndirectDrierSteam;
         }},
        drier::ConvertedEntry<R>(calib(&C::Cp), &Cv::SpecificHeatToUS, &Cv::SpecificHeatToSI, us),
        drier::ConvertedEntry<R>(calib(&C::Rho), &Cv::KgPerCubicMetreToPoundsPerCubicFoot,
                                 &Cv::PoundsPerCubicFootToKgPerCubicMetre, us)};
    process.stored = [](R& u) { u.CalibUnitDefault = FlagFalse; };
    D reporting(UnitRole::EditReporting, "Indirect sludge drier reporting", dialog_owner::Reporting, 0, 10, 3400);
    reporting.entries = {
        {[](R& u, const DialogItems&) { return DialogValue(u.Report != 0 ? FlagTrue : FlagFalse); },
         [](R& u, const DialogValue& v, const DialogItems&) { u.Report = v.number() != 0 ? FlagTrue : FlagFalse; }}};
    D connections(UnitRole::ShowConnections, "Connections", 3400, 50, 9, 3450);
    connections.showOnly = true;
    connections.adjust = [](DialogItems& items, R&) {
        for (DialogItem& item : items)
            item.ItemEnabled = false;
    };
    for (std::size_t i = 0; i < R::Links; ++i)
        connections.entries.push_back({[i](R& u, const DialogItems&) { return DialogValue(u.LinkIDs[i]); }, {}});
    d.dialogs = {staticData, process, reporting, connections};

    d.setDefaults = [&self](R& u) {
        u.operation.ResetTo(Row{});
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
    d.editInitial = [&self](R& u) { return self.EditInitialGrid(u, "Initial data", 3420, {}, 0); };
    d.cost = [](const R& u, std::int16_t mode, float& cost) {
        DrierCost(mode, cost, u.calib.Area, u.operation.rows.empty() ? 1.0f : u.operation.rows.front().Pressure);
    };
    return d;
}

MessageNumber IndirectDrier::Check() const { return IndirectDrierRules().Verdict(Units()); }

std::string IndirectDrier::CheckFindingPlace(MessageNumber number) const
{
    return IndirectDrierRules().PlaceOf(Units(), number);
}

// The grid shows Hours, Pressure, OilTemp, SteamPressure and MassFlow, converted with US units.
int IndirectDrier::EditOperationGrid(R& unit)
{
    constexpr std::size_t Columns = 5;
    DialogItems items = Items(3400, 10);
    if (items.size() < Columns)
        return 0;
    items.resize(Columns);
    using Cv = Conversions;
    struct Column {
        float Row::*member;
        drier::Conversion toUs, toSi;
    };
    const std::array<Column, 4> columns = {{{&Row::Pressure, &Cv::BarToPsi, &Cv::PsiToBar},
                                            {&Row::OilTemp, &Cv::CelsiusToFahrenheit, &Cv::FahrenheitToCelsius},
                                            {&Row::SteamPressure, &Cv::BarToPsi, &Cv::PsiToBar},
                                            {&Row::MassFlow, &Cv::KilogramsToPounds, &Cv::PoundsToKilograms}}};
    const std::size_t rows = std::max<std::size_t>(11, unit.operation.rows.size());
    DialogTable table(rows, DialogValues(Columns));
    for (std::size_t r = 0; r < unit.operation.rows.size(); ++r) {
        const Row& row = unit.operation.rows[r];
        table[r][0] = DialogValue(row.Hours);
        for (std::size_t c = 0; c < columns.size(); ++c)
            table[r][c + 1] = DialogValue(drier::Convert(columns[c].toUs, row.*columns[c].member, UsUnits()));
    }
    std::vector<std::string> titles = ScheduleRowTitles(rows);
    if (Services().showGrid("Operation data", items, titles, table, 3410, ReadOnlyRun()) != 1)
        return 0;
    std::vector<DrierGridRow> grid;
    for (const DialogValues& row : table) {
        // Converted as entered, so that an empty cell of a kept row stores 0 in any units.
        DrierGridRow cells(Columns);
        for (std::size_t c = 0; c < Columns && c < row.size(); ++c)
            if (!row[c].isEmpty() && !row[c].text().empty()) {
                const float value = static_cast<float>(row[c].number());
                cells[c] = c == 0 ? value : drier::Convert(columns[c - 1].toSi, value, UsUnits());
            }
        grid.push_back(cells);
    }
    const DrierGridOutcome outcome = AcceptDrierGrid(grid, columns.size());
    if (outcome.invalidSequence)
        ShowMessage(32200);
    unit.operation.rows.clear();
    for (const std::vector<float>& cells : outcome.rows) {
        Row row;
        row.TimeIndex = static_cast<std::int16_t>(unit.operation.rows.size());
        row.Hours = cells[0];
        for (std::size_t c = 0; c < columns.size(); ++c)
            row.*columns[c].member = cells[c + 1];
        unit.operation.rows.push_back(row);
    }
    return FlagTrue;
}

}  // namespace velda::frontend
