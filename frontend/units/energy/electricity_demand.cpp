// The electricity-demand unit as a table of values on the common frame, with
// its own registration (two integrals kept in double precision), the engine's
// 140-value slice and the power-user form.

#include "units/energy/electricity_demand.h"

#include "units/framework/utility_costs.h"
#include "shell/program_state.h"
#include "shell/velda_error.h"
#include "units/energy/energy_tables.h"
#include "units/framework/results_lines.h"
#include "works/flowsheet_lists.h"
#include "works/unit_result_file.h"

#include <chrono>
#include <cmath>

namespace velda::frontend {

namespace {

using R = ElectricityDemandRecord;
using Row = ElectricityDemandRow;
constexpr std::int16_t Owner = static_cast<std::int16_t>(ElectricityDemandType);
constexpr std::size_t FirstUserValue = 5;        // value 6, 0-based
constexpr std::size_t FirstCalendarValue = 105;  // value 106, 0-based

FlowElementSpec<R> ElectricityDemandSpec(ElectricityDemand* self)
{
    FlowElementSpec<R> s;
    s.module = "ElectricityDemand";
    s.typeCode = ElectricityDemandType;
    s.messages = {electricity_demand_message::DefinitionsNotRead,
                  electricity_demand_message::RunDataNotRead,
                  electricity_demand_message::NotCreated,
                  electricity_demand_message::DefaultsFailed,
                  0,
                  0};
    s.messageKind = "electricity demand";
    s.masterTable = "ElectricityDemand";
    s.missingTableReadsEmpty = true;  // a works made before the kind was kept has none
    s.models = {{1, ElectricityDemandModelCode}};
    s.unknownModel = electricity_demand_message::UnknownModel;
    s.dialogOwner = Owner;
    s.descriptions = {{Owner, 0}, {Owner, 10}};
    s.newName = "Electricity demand ";
    s.copyName = "Electricity demand ";
    s.newTitle = "New electricity demand";
    s.editTitle = "Edit electricity demand";
    s.staticHelp = 6000;
    using C = ColumnsOf<Row>;
    using U = ColumnsOf<PowerUser>;
    s.runTables = {std::make_shared<IndexedScheduleTable<R, Row>>(
                       "ElectricityDemandOperation", "ID", [](R& u) -> std::vector<Row>& { return u.operation.rows; },
                       std::vector<TableColumn<Row>>{C::Field("Demand", &Row::Demand)}, ElectricityDemandRows),
                   // One row per filled slot, in slot order; none for a unit without power users.
                   std::make_shared<IndexedPointsTable<R, PowerUser, PowerUserSlots>>(
                       "ElectricityDemandCalibUnit", "ID", RunFamily::CalibUnit,
                       IndexedPointsTable<R, PowerUser, PowerUserSlots>::Access{
                           [](R& u) -> std::array<PowerUser, PowerUserSlots>& { return u.PowerUsers; },
                           [](R& u) -> std::int16_t& { return u.PowerUserCount; }},
                       std::vector<TableColumn<PowerUser>>{U::Field("UnitType", &PowerUser::UnitType),
                                                           U::Field("UnitID", &PowerUser::UnitID)})};
    // A new or reset unit starts from no demand; the power users stay until
    // their rows are read or the form stores new ones.
    s.setDefaults = [self](R& u) {
        u.operation.ResetTo(Row{});
        u.Report = self->ReportOption();
        u.UnsatisfiedDemand = 0;
        u.CumulativeEnergy = u.LastCumulativeEnergy = 0;
        u.CumulativeCost = u.LastCumulativeCost = 0;
        return true;
    };
    s.editOperation = [self](R& u) {
        ScheduleGrid<Row> grid;
        grid.capacity = ElectricityDemandRows;
        grid.help = 6010;
        grid.values = {&Row::Demand};
        grid.blanks = {0.0f};
        return self->EditScheduleGrid(u.operation, grid, Owner);
    };
    DialogDeclaration<R> reporting(UnitRole::EditReporting, "Electricity demand reporting", dialog_owner::Reporting, 0,
                                   10, 6000);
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
    };
    return s;
}

}  // namespace

std::array<double, 4> ElectricityDemandLine(const OperationSchedule<Row>& schedule, double hours)
{
    if (schedule.rows.empty())
        return {0, 0, hours + 1000, 0};
    const std::size_t at = schedule.PositionInForce(static_cast<double>(static_cast<float>(hours)));
    const Row& now = schedule.rows[at];
    if (at + 1 < schedule.rows.size()) {
        const Row& next = schedule.rows[at + 1];
        return {now.Hours, now.Demand, next.Hours, next.Demand};
    }
    return {now.Hours, now.Demand, hours + 1000, now.Demand};
}

std::vector<double> ElectricityTariffBlock(double startSerial, const UtilityTariffs& t)
{
    using namespace std::chrono;
    // Day serials count from 30 December 1899.
    const sys_days day = sys_days(year(1899) / December / 30) + days(static_cast<long>(std::floor(startSerial)));
    const year_month_day date(day);
    std::vector<double> v = {double(int(date.year())), double(unsigned(date.month())), double(unsigned(date.day())),
                             double(weekday(day).iso_encoding())};
    // The engine's order: seasons, day and night starts, the peak months (first
    // and last), the peak hours (start and end); summer before winter.
    for (std::int32_t value :
         {t.SummerStart, t.WinterStart, t.DayStartSummer, t.DayStartWinter, t.NightStartSummer, t.NightStartWinter,
          t.SummerMonthPeakStart, t.WinterMonthPeakStart, t.SummerMonthPeakEnd, t.WinterMonthPeakEnd, t.SummerPeakStart,
          t.WinterPeakStart, t.SummerPeakEnd, t.WinterPeakEnd})
        v.push_back(value);
    for (double value : {t.AvailabilityCharge, t.ContractedPower, t.ExcessCapacityCharge, t.FossilFuelLevySummer,
                         t.FossilFuelLevyWinter, t.ClimateChangeLevySummer, t.ClimateChangeLevyWinter,
                         t.FeedInTariffSummer, t.FeedInTariffWinter, t.SummerPeak, t.WinterPeak, t.SummerNight,
                         t.WinterNight, t.SummerOther, t.WinterOther, t.SummerWeekend, t.WinterWeekend})
        v.push_back(value);
    return v;
}

ElectricityDemand::ElectricityDemand(UnitServices services)
    : FlowElementModule<R>(std::move(services), ElectricityDemandSpec(this))
{
}

ElectricityDemand::~ElectricityDemand() = default;

MessageNumber ElectricityDemand::RegisterProcesses(EnginePass& pass)
{
    for (R& u : Units()) {
        if (u.IsDeleted())
            continue;
        PullFromMaster(u, [](const R& master, R& to) {
            to.PowerUsers = master.PowerUsers;
            to.PowerUserCount = master.PowerUserCount;
        });
        if (u.Model != 1)
            return electricity_demand_message::UnknownModel;
        // The energy and cost integrals start the run from 0; a rebuild during
        // the run hands the engine the values reached.
        const std::array<double, 2> states = pass.stateSet == EndSlot
                                                 ? std::array<double, 2>{u.CumulativeEnergy, u.CumulativeCost}
                                                 : std::array<double, 2>{0.0, 0.0};
        const std::array<double, 1> output{0.0};
        if (MessageNumber status =
                RegisterUnit(pass, u.ID, ElectricityDemandType, {}, {}, ElectricityDemandModelCode, {}, states, output))
            return status;
    }
    return 0;
}

MessageNumber ElectricityDemand::PackOperation(EnginePass& pass)
{
    const UtilityTariffs* tariffs = Services().utilityTariffs();
    const std::vector<double> block =
        ElectricityTariffBlock(Services().runStartTime(), tariffs != nullptr ? *tariffs : UtilityTariffs{});
    for (R& u : Units()) {
        if (u.IsDeleted())
            continue;
        std::vector<double> values(ElectricityDemandOperations, 0.0);
        const std::array<double, 4> line = ElectricityDemandLine(u.operation, pass.simulatedHours);
        std::copy(line.begin(), line.end(), values.begin());
        values[4] = static_cast<double>(PowerUserSlots);
        for (std::size_t k = 0; k < PowerUserSlots; ++k) {
            double& value = values[FirstUserValue + k];
            value = -1;
            if (k >= static_cast<std::size_t>(u.PowerUserCount))
                continue;
            const PowerUser& user = u.PowerUsers[k];
            for (const ProcessMapEntry& entry : pass.arrays.processMap)
                if (entry.unitId == user.UnitID && entry.typeCode == user.UnitType)
                    value = entry.process;
            if (value < 0)
                return electricity_demand_message::PowerUserMissing;
        }
        std::copy(block.begin(), block.end(), values.begin() + FirstCalendarValue);
        PackUnitOperation(pass, values);
    }
    return 0;
}

MessageNumber ElectricityDemand::UnpackResults(EnginePass& pass)
{
    for (R& u : Units()) {
        if (u.IsDeleted())
            continue;
        if (u.Model != 1)
            return electricity_demand_message::UnknownModel;
        const std::span<const double> output = pass.ResultsOf(u.ID, ElectricityDemandType).outputs.Take(1);
        const std::span<const double> states = pass.ResultsOf(u.ID, ElectricityDemandType).states.Take(2);
        u.UnsatisfiedDemand = static_cast<float>(output[0]);
        u.CumulativeEnergy = states[0];
        u.CumulativeCost = states[1];
    }
    return 0;
}

bool ElectricityDemand::IsLive(const PowerUser& user) const
{
    if (!Services().flowsheet.Wired())
        return false;
    for (const FlowsheetProcess& p : Services().flowsheet().processes)
        if (!p.deleted && p.typeCode == user.UnitType && p.index == user.UnitID)
            return true;
    return false;
}

MessageNumber ElectricityDemand::CheckConnections()
{
    return CheckFindingPlace(electricity_demand_message::PowerUserMissing).empty()
               ? 0
               : electricity_demand_message::PowerUserMissing;
}

std::string ElectricityDemand::CheckFindingPlace(MessageNumber number) const
{
    if (number != electricity_demand_message::PowerUserMissing || !Services().flowsheet.Wired())
        return {};
    for (const R& u : Units()) {
        if (u.IsDeleted())
            continue;
        for (std::int16_t k = 0; k < u.PowerUserCount && k < static_cast<std::int16_t>(PowerUserSlots); ++k)
            if (!IsLive(u.PowerUsers[static_cast<std::size_t>(k)]))
                return "Electricity demand " + u.Name + ": power user " + std::to_string(k + 1) +
                       " is not a unit of the works.";
    }
    return {};
}

PowerUserForm ElectricityDemand::FormOf(const R& unit) const
{
    PowerUserForm form;
    form.readOnly = ReadOnlyRun();
    if (!Services().flowsheet.Wired())
        return form;
    for (const FlowsheetProcess& p : Services().flowsheet().processes) {
        if (p.deleted || !IsPowerUserType(p.typeCode))
            continue;
        PowerUserForm::Item item{p.name, {p.typeCode, p.index}, false};
        for (std::int16_t k = 0; k < unit.PowerUserCount && k < static_cast<std::int16_t>(PowerUserSlots); ++k)
            if (unit.PowerUsers[static_cast<std::size_t>(k)] == item.user)
                item.checked = true;
        form.items.push_back(std::move(item));
    }
    return form;
}

int ElectricityDemand::EditCalibUnit(UnitId id)
{
    R* found = Units().Find(id);
    if (found == nullptr)
        return 0;
    R& unit = CalibratedUnit(*found);
    PowerUserForm form = FormOf(unit);
    if (form.items.empty()) {
        ShowMessage(electricity_demand_message::NoPowerUsers);
        return 0;
    }
    // A slot naming a unit that is gone is told; OK stores only what the list holds.
    for (std::int16_t k = 0; k < unit.PowerUserCount && k < static_cast<std::int16_t>(PowerUserSlots); ++k)
        if (!IsLive(unit.PowerUsers[static_cast<std::size_t>(k)])) {
            ShowMessage(electricity_demand_message::PowerUserMissing);
            break;
        }
    for (;;) {
        if (!Services().ShowForm(form) || form.cancelled)
            return 0;
        std::vector<PowerUser> checked;
        for (const PowerUserForm::Item& item : form.items)
            if (item.checked)
                checked.push_back(item.user);
        if (checked.size() > PowerUserSlots) {
            ShowMessage(electricity_demand_message::TooManyPowerUsers);
            continue;
        }
        if (form.readOnly)
            return 0;
        unit.PowerUsers = {};
        std::copy(checked.begin(), checked.end(), unit.PowerUsers.begin());
        unit.PowerUserCount = static_cast<std::int16_t>(checked.size());
        if (&unit != found) {
            found->PowerUsers = unit.PowerUsers;
            found->PowerUserCount = unit.PowerUserCount;
        }
        return FlagTrue;
    }
}

std::string ElectricityDemand::ResultFileName(WorksId works, RunId run, UnitId unit) const
{
    return UnitResultFileName(ElectricityDemandType, works, run, unit);
}

MessageNumber ElectricityDemand::WriteResultsLine(int)
{
    for (R& u : Units()) {
        if (u.IsDeleted() || u.ResultsFileNumber <= 0)
            continue;
        std::ostream* out = Services().resultsFile(u.ResultsFileNumber);
        if (out == nullptr) {
            ShowMessage(error_numbers::BadFileNameOrNumber);
            return error_numbers::BadFileNameOrNumber;
        }
        ResultsLine line;
        line.Double(Services().elapsedHours())
            .Single(u.UnsatisfiedDemand)
            .Double(u.CumulativeEnergy)
            .Double(u.CumulativeEnergy - u.LastCumulativeEnergy)
            .Double(u.CumulativeCost)
            .Double(u.CumulativeCost - u.LastCumulativeCost);
        *out << line.Text();
        out->flush();
        if (!*out)
            return error_numbers::DiskFull;  // the run names the file and why
        u.LastCumulativeEnergy = u.CumulativeEnergy;
        u.LastCumulativeCost = u.CumulativeCost;
    }
    return 0;
}

MessageNumber ElectricityDemand::ShowResults(UnitId id)
{
    const R* unit = Units().Find(id);
    if (unit == nullptr)
        return 0;
    const ProgramState* state = Services().state;
    const UtilityTariffs* tariffs = Services().utilityTariffs.Wired() ? Services().utilityTariffs() : nullptr;
    const std::string currency = (tariffs != nullptr ? tariffs->CurrencyUnit : std::string()) + "000";
    UnitResultsView view;
    view.typeCode = ElectricityDemandType;
    view.unitName = unit->Name;
    view.file = Services().resultsFilePath(ResultFileName(state != nullptr ? state->currentWorksId : WorksId{0},
                                                          state != nullptr ? state->currentRunId : RunId{0}, unit->ID));
    view.columnNames = {"Unsatisfied demand, kW", "Cumulative power demand, kWh",
                        "Power demand for current interval, kWh", "Cumulative cost, " + currency,
                        "Cost for current interval, " + currency};
    view.formats = {"0.0", "0.0", "0.0", "0.00", "0.00"};
    return Services().showResults(view);
}

std::unique_ptr<ElectricityDemand> MakeElectricityDemand(UnitServices services)
{
    return std::make_unique<ElectricityDemand>(std::move(services));
}

}  // namespace velda::frontend
