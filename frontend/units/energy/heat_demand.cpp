// The heat-demand unit as a table of values on the common frame.

#include "units/energy/heat_demand.h"

#include "shell/program_state.h"
#include "shell/velda_error.h"
#include "units/energy/energy_tables.h"
#include "units/framework/results_line_writer.h"
#include "units/framework/results_lines.h"
#include "units/framework/unit_results_view.h"
#include "works/unit_result_file.h"

#include <algorithm>

namespace velda::frontend {

namespace {

using R = HeatDemandRecord;
using Row = HeatDemandRow;
constexpr std::int16_t Owner = static_cast<std::int16_t>(HeatDemandType);

FlowElementSpec<R> HeatDemandSpec(HeatDemand* self)
{
    FlowElementSpec<R> s;
    s.module = "HeatDemand";
    s.typeCode = HeatDemandType;
    s.messages = {heat_demand_message::DefinitionsNotRead,
                  heat_demand_message::RunDataNotRead,
                  heat_demand_message::NotCreated,
                  heat_demand_message::DefaultsFailed,
                  0,
                  0};
    s.masterTable = "HeatDemand";
    s.linkColumns = {"InletWaterID", "OutletWaterID"};
    s.inlets = {0};
    s.outlets = {1};
    s.models = {{1, HeatDemandModelCode}};
    s.unknownModel = heat_demand_message::UnknownModel;
    s.missingLink = heat_demand_message::LinkMissing;
    s.dialogOwner = Owner;
    s.descriptions = {{Owner, 0}, {Owner, 10}, {Owner, 50}};
    s.newName = "HeatDemand ";
    s.copyName = "Heat Demand ";
    s.newTitle = "New Heat Demand";
    s.editTitle = "Edit heat demand";
    s.staticHelp = 6100;
    s.connectionsHelp = 4850;
    using C = ColumnsOf<Row>;
    s.runTables = {std::make_shared<IndexedScheduleTable<R, Row>>(
        "HeatDemandOperation", "ID", [](R& u) -> std::vector<Row>& { return u.operation.rows; },
        std::vector<TableColumn<Row>>{C::Field("Demand", &Row::Demand), C::Field("Temperature", &Row::Temperature)},
        HeatDemandRows)};
    for (std::size_t i = 0; i < HeatDemandOperations; ++i)
        s.operation.push_back([i](R& u, EnginePass& pass) {
            return HeatDemandSlice(u.operation, static_cast<double>(static_cast<float>(pass.simulatedHours)))[i];
        });
    // A new or reset unit starts from no demand, whatever unit was made before it.
    s.setDefaults = [self](R& u) {
        u.operation.ResetTo(Row{});
        u.Report = self->ReportOption();
        u.UnsatisfiedHeatDemand = 0;
        return true;
    };
    s.editOperation = [self](R& u) { return self->EditCalendar(u); };
    DialogDeclaration<R> reporting(UnitRole::EditReporting, "HeatDemandreporting", dialog_owner::Reporting, 0, 10,
                                   6100);
    reporting.entries = {
        {[](R& u, const DialogItems&) { return DialogValue(u.Report != 0 ? FlagTrue : FlagFalse); },
         [](R& u, const DialogValue& v, const DialogItems&) { u.Report = v.number() != 0 ? FlagTrue : FlagFalse; }}};
    s.dialogs = {reporting};
    s.declare = [self](UnitDeclaration<R, NoLayer>& d) {
        d.fields = {Stored<R>("Stages", &R::Stages)};
        d.tables.processReport = true;
        d.tables.processReportFamily = RunFamily::Operation;
        d.resultFileName = [self](WorksId w, RunId r, UnitId u) { return self->ResultFileName(w, r, u); };
        d.layers = [](const R&) { return 1; };
        for (ModelDeclaration<R, NoLayer>& m : d.models) {
            m.label = "Simple";
            m.outputs = {[](R&, EnginePass&, std::size_t) { return 0.0; }};
        }
        d.outputCount = [](const R&) { return 1; };
        d.readOutputs = [](R& u, std::span<const double> o) {
            if (!o.empty())
                u.UnsatisfiedHeatDemand = static_cast<float>(o[0] / KilojoulesPerHourPerKilowatt);
        };
    };
    return s;
}

// An entered temperature in degrees C; in US units 32 degrees F or less is 0 degrees C.
double Celsius(double shown, bool us)
{
    return us ? std::max(0.0, FromDisplay(UsUnit::Temperature, shown, true)) : shown;
}

}  // namespace

std::vector<double> HeatDemandSlice(const OperationSchedule<Row>& schedule, double hours)
{
    std::vector<double> v(HeatDemandOperations, 0.0);
    if (schedule.rows.empty())
        return v;
    const std::size_t at = schedule.PositionInForce(hours);
    const Row& now = schedule.rows[at];
    const bool next = at + 1 < schedule.rows.size();
    const Row& then = next ? schedule.rows[at + 1] : now;
    v[0] = now.Hours;
    v[1] = now.Demand * KilojoulesPerHourPerKilowatt;
    v[2] = now.Temperature;
    v[5] = next ? double(then.Hours) : double(now.Hours) + 1000;
    v[6] = then.Demand * KilojoulesPerHourPerKilowatt;
    v[7] = then.Temperature;
    return v;
}

HeatDemandGridOutcome AcceptHeatDemandGrid(const std::vector<DemandGridRow>& grid)
{
    HeatDemandGridOutcome outcome;
    float last = 0;
    for (std::size_t r = 0; r < grid.size(); ++r) {
        DemandGridRow cells = grid[r];
        if (r == 0) {
            cells[0] = 0.0f;
        } else {
            if (!cells[0] || *cells[0] <= 0)
                continue;
            if (*cells[0] <= last) {
                outcome.invalidSequence = true;
                continue;
            }
            last = *cells[0];
        }
        Row row;
        row.TimeIndex = static_cast<std::int16_t>(outcome.rows.size());
        row.Hours = *cells[0];
        if (cells[1]) {
            row.Demand = *cells[1];
            row.Temperature = cells[2].value_or(0.0f);
        }
        outcome.rows.push_back(row);
    }
    return outcome;
}

HeatDemand::HeatDemand(UnitServices services) : FlowElementModule<R>(std::move(services), HeatDemandSpec(this)) {}

HeatDemand::~HeatDemand() = default;

int HeatDemand::EditCalendar(R& unit)
{
    DialogItems items = Items(Owner, 10);
    if (items.size() < 3)
        return 0;
    items.resize(3);
    std::vector<std::string> titles = ScheduleRowTitles(HeatDemandRows);
    // The temperature shows in degrees F in US units and is kept in degrees C, as the engine takes it.
    const bool us = UsUnits();
    DialogTable table(HeatDemandRows, DialogValues(3, DialogValue(std::string())));
    for (std::size_t r = 0; r < unit.operation.rows.size() && r < HeatDemandRows; ++r) {
        const Row& row = unit.operation.rows[r];
        table[r] = {DialogValue(row.Hours), DialogValue(row.Demand),
                    DialogValue(ToDisplay(UsUnit::Temperature, row.Temperature, us))};
    }
    if (Services().showGrid("Operation data", items, titles, table, 6110, ReadOnlyRun()) != 1)
        return 0;
    std::vector<DemandGridRow> grid;
    for (const DialogValues& row : table) {
        DemandGridRow cells;
        for (std::size_t c = 0; c < 3 && c < row.size(); ++c)
            if (!row[c].isEmpty() && !row[c].text().empty())
                cells[c] = static_cast<float>(c == 2 ? Celsius(row[c].number(), us) : row[c].number());
        grid.push_back(cells);
    }
    HeatDemandGridOutcome outcome = AcceptHeatDemandGrid(grid);
    if (outcome.invalidSequence)
        ShowMessage(heat_demand_message::InvalidSequence);
    unit.operation.rows = std::move(outcome.rows);
    return FlagTrue;
}

std::string HeatDemand::ResultFileName(WorksId works, RunId run, UnitId unit) const
{
    return UnitResultFileName(HeatDemandType, works, run, unit);
}

MessageNumber HeatDemand::WriteResultsLine(int)
{
    return WriteUnitFiles(
        Services(), Units(), [this](MessageNumber n) { ShowMessage(n); }, [&](const R& u) { return u.IsDeleted(); },
        [&](R& u, std::ostream& out) {
            ResultsLine line;
            line.Double(Services().elapsedHours()).Single(u.UnsatisfiedHeatDemand);
            out << line.Text();
        });
}

MessageNumber HeatDemand::ShowResults(UnitId id)
{
    const R* unit = Units().Find(id);
    if (unit == nullptr)
        return 0;
    UnitResultsView view = UnitResultsViewOf(Services(), HeatDemandType, unit->Name,
                                             [&](WorksId w, RunId r) { return ResultFileName(w, r, unit->ID); });
    view.columnNames = {"Unsatisfied heat demand, kW"};
    view.formats = {"0.0"};
    return Services().showResults(view);
}

std::unique_ptr<HeatDemand> MakeHeatDemand(UnitServices services)
{
    return std::make_unique<HeatDemand>(std::move(services));
}

}  // namespace velda::frontend
