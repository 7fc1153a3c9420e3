// The oxygenator as declarations: its fields, tables, dialogs, the two models'
// engine slices and results lines, and the rules that are its own (the
// pre-run check, the operation grid and the initial-state dialog).

#include "units/deep_shaft/oxygenator.h"
#include "units/framework/field_findings.h"

#include "units/deep_shaft/held_schedules.h"
#include "units/framework/flow_element.h"
#include "works/unit_result_file.h"
#include "units/framework/common_dialogs.h"

#include <numeric>

namespace velda::frontend {

namespace {

using R = OxygenatorRecord;
using S = OxygenatorState;
using Op = OxygenatorOperationRow;

// Check answers the first two of these numbers, and the volume one also leads checkPlace to the
// field at fault. The third is only shown while the initial-state dialog is open and is not
// returned to a caller.
constexpr MessageNumber ZeroVolume = 12495;
constexpr MessageNumber StreamNotSet = 12499;
constexpr MessageNumber SolidsExceedSuspended = 12494;
constexpr int Components = 44;

// Gives an accessor to component n, counted from 1 as in the tables: n = 1 is Comp[0], n = 44 is
// Comp[43]. n must stay within 1 to 44 because operator[] does not check it. The explicit float&
// return type makes the accessor refer to the element itself; without it the lambda would deduce a
// plain float.
std::function<float&(S&)> Component(int n)
{
    return [n](S& s) -> float& { return s.Comp[static_cast<std::size_t>(n - 1)]; };
}

// The engine's dynamic vessel reads its temperature first, then the 44 components.
ModelDeclaration<R, S> OxygenatorModel(std::int16_t model)
{
    ModelDeclaration<R, S> m;
    m.model = model;
    m.label = model == 1 ? "Steady state" : "Dynamic";
    m.modelCode = OxygenatorType + model;
    // Only the dynamic model hands states to the engine; for model 1 the list stays empty. The
    // temperature comes first here but last in the results line below, so the two lists must not
    // be built from one another.
    if (model == 2) {
        m.layerStates.push_back([](S& s) -> float& { return s.Temperature; });
        for (int c = 1; c <= Components; ++c)
            m.layerStates.push_back(Component(c));
    }
    // Values and titles are added in pairs, so that entry k of resultsColumns titles entry k of
    // resultsLine. Both models get the same 45 columns: the components under title numbers 1 to
    // 44, and the temperature under 45.
    for (int c = 1; c <= Components; ++c) {
        m.resultsLine.push_back({Component(c), UsUnit::None});
        m.resultsColumns.push_back({"", {OxygenatorType, 20, static_cast<std::int16_t>(c)}});
    }
    m.resultsLine.push_back({[](S& s) -> float& { return s.Temperature; }, UsUnit::Temperature});
    m.resultsColumns.push_back({"", {OxygenatorType, 20, 45}});
    return m;
}

// Gives the initial row of the schedule, adding one with the default values if there is none. Even
// a mere read through a field can therefore add a row. The reference points into the row vector
// and must not be kept across a change in the number of rows.
Op& FirstRow(R& u)
{
    if (u.operation.rows.empty())
        u.operation.ResetTo(Op{});
    return u.operation.rows.front();
}

// A field that lives in the initial row instead of in the record itself. Setting it leaves the
// later changes of the schedule as they are.
Field<R> FirstRowField(std::string name, float Op::*member)
{
    return Held<R>(std::move(name), [member](R& u) -> float& { return FirstRow(u).*member; });
}

}  // namespace

std::string Oxygenator::ResultFileName(WorksId works, RunId run, UnitId unit)
{
    return UnitResultFileName(OxygenatorType, works, run, unit);
}

// Declare runs before the base class is constructed, since its result is the base's argument. It
// may therefore bind self for later use, but must not call its members directly.
Oxygenator::Oxygenator(UnitServices services) : DeclaredUnitModule<R, S>(std::move(services), Declare(*this)) {}

Oxygenator::~Oxygenator() = default;

// The loop does not stop at the first fault: with no volume in unit 1 and an open outlet in unit
// 2, the answer is StreamNotSet. Within one unit a missing volume hides an open link.
MessageNumber Oxygenator::Check() const
{
    MessageNumber result = 0;
    for (const R& u : Units()) {
        if (u.IsDeleted())
            continue;
        if (u.Volume <= 0)
            result = ZeroVolume;
        else if (u.LinkIDs[oxygenator_link::Inlet] == NoLink || u.LinkIDs[oxygenator_link::Outlet] == NoLink)
            result = StreamNotSet;
    }
    return result;
}

MessageNumber Oxygenator::RefuseLongSchedules(MessageNumber read)
{
    // The qualified name is needed because this member function hides the free function of the
    // same name.
    return velda::frontend::RefuseLongSchedules(read, Units(), &R::operation, Tables().messages.readRunData);
}

MessageNumber Oxygenator::ReadOperationTables(WorksId works, RunId run)
{
    // The base must read first, as the check works on the rows it has loaded. If that read already
    // failed, its message is passed on and no schedule is cut.
    return RefuseLongSchedules(DeclaredUnitModule::ReadOperationTables(works, run));
}

MessageNumber Oxygenator::ReadRunData(WorksId works, RunId run)
{
    return RefuseLongSchedules(DeclaredUnitModule::ReadRunData(works, run));
}

int Oxygenator::EditOperationGrid(R& unit)
{
    ScheduleGrid<Op> grid;
    // The capacity must agree with ScheduleRowsHeld, to which the reads cut a schedule; both are
    // 11.
    grid.capacity = R::OperationRows;
    grid.help = 5510;
    grid.items = Items(OxygenatorType, 10);
    grid.usUnits = UsUnits();
    // Values and blanks run in parallel, one blank per value column. The blanks are 0, unlike the
    // defaults of a new row, which are 10, 1 and 5.
    grid.values = {&Op::KLa, &Op::Pressure, &Op::YO2};
    grid.blanks = {0.0f, 0.0f, 0.0f};
    return EditSchedule(unit.operation, grid, Services(), [this](MessageNumber n) { return ShowMessage(n); });
}

// The start state as a dialog of 45 values, the temperature last; solids
// (values 38 to 44) above the suspended solids (value 6) are refused with the
// dialog shown again as entered.
int Oxygenator::EditInitialState(R& unit)
{
    DialogItems items = Items(OxygenatorType, 20);
    // With fewer than 45 item texts the values could not be paired with their labels, so the
    // dialog is not opened and 0 is returned. Surplus items are cut off for the same reason.
    if (items.size() < Components + 1)
        return 0;
    items.resize(Components + 1);
    S& start = unit.state[StartSlot];
    const bool us = UsUnits();
    // The dialog works on this copy. The start state is written only after the answer 1 and a
    // passed check, so cancelling leaves it untouched, even after a refused attempt.
    DialogValues values;
    for (float c : start.Comp)
        values.emplace_back(static_cast<double>(c));
    values.emplace_back(ToDisplay(UsUnit::Temperature, start.Temperature, us));
    for (;;) {
        if (Services().showDialog("Initial data", items, values, 9, 1, 5520, ReadOnlyRun()) != 1)
            return 0;
        double solids = 0;
        // Indexes count from 0, so 37 to 43 are values 38 to 44 and values[5] is value 6. If two
        // of the solids are 100 and 50 and the rest 0, suspended solids of 120 are refused, while
        // 150 are accepted because equality passes.
        for (std::size_t i = 37; i < 44; ++i)
            solids += values[i].number();
        if (solids <= values[5].number())
            break;
        ShowMessage(SolidsExceedSuspended);
    }
    for (std::size_t i = 0; i < Components; ++i)
        start.Comp[i] = static_cast<float>(values[i].number());
    // The temperature sits at index 44, behind the components. It was converted for display above
    // and must be converted back with the same units setting, which is why the setting was read
    // once into us.
    start.Temperature = static_cast<float>(FromDisplay(UsUnit::Temperature, values[Components].number(), us));
    return FlagTrue;
}

std::vector<ReportSection> Oxygenator::Report(R& unit, std::int16_t code)
{
    // The sections are lambdas so that only those the requested code needs are built.
    auto staticData = [&] { return DeclaredSection(UnitRole::EditStaticData, unit); };
    auto operation = [&] {
        return ScheduleReportSection(
            Items(OxygenatorType, 10), unit.operation,
            {{&Op::KLa, UsUnit::None}, {&Op::Pressure, UsUnit::None}, {&Op::YO2, UsUnit::None}}, UsUnits());
    };
    // The start state as the initial-state dialog shows it.
    auto initial = [&] {
        ReportSection s;
        s.items = Items(OxygenatorType, 20);
        const S& start = unit.state[StartSlot];
        for (float c : start.Comp)
            s.values.emplace_back(c);
        s.values.emplace_back(ToDisplay(UsUnit::Temperature, start.Temperature, UsUnits()));
        return s;
    };
    switch (code) {
    case 10: return {staticData(), operation()};
    case 20: return {staticData()};
    case 30: return {operation()};
    case 70: return {initial()};
    case 90: return {ResultsSection(unit)};
    default: return {};
    }
}

// Builds the description from which the base class runs the module. Most of the callbacks keep a
// reference to self and use it long after this function has returned, so the module must stay at
// its address for as long as the declaration is in use.
Oxygenator::Declaration Oxygenator::Declare(Oxygenator& self)
{
    Declaration d;
    using C = ColumnsOf<R>;
    d.tables.moduleName = "Oxygenator";
    d.tables.typeCode = OxygenatorType;
    // Reads report 12505 ("read"), not 12507 ("delete").
    d.tables.messages = {12510, 12505, 12504, 12502, 12501, 12500};
    d.tables.master.name = "Oxygenator";
    d.tables.master.columns = {C::Field("Name", &R::Name), C::Link("InletLinkID", oxygenator_link::Inlet),
                               C::Link("OutletLinkID", oxygenator_link::Outlet)};
    d.tables.processReport = true;
    d.tables.processReportFamily = RunFamily::State;
    // Must be the name of the slot table declared in runTables below.
    d.tables.warmStartTable = "OxygenatorInitial";
    // The column order is that of the record: Comp 1 to 44, then the temperature.
    std::vector<TableColumn<S>> stateColumns = ColumnsOf<S>::Elements("Comp", &S::Comp, 1, Components);
    stateColumns.push_back(ColumnsOf<S>::Field("Temperature", &S::Temperature));
    d.tables.runTables = {
        ScheduleTable<R>("OxygenatorOperation", "OxygenatorID", &R::operation,
                         {ColumnsOf<Op>::Field("KLa", &Op::KLa), ColumnsOf<Op>::Field("Pressure", &Op::Pressure),
                          ColumnsOf<Op>::Field("YO2", &Op::YO2)}),
        SlotTable<R>("OxygenatorInitial", "OxygenatorID", &R::state, stateColumns),
    };

    // The two setters number their values differently: SetParameter 1 is the
    // volume (in US gallons with US units on), SetParameterText 1 the KLa.
    d.fields = {
        Stored<R>("Volume", &R::Volume).Us(UsUnit::Volume).Parameter(1, "Volume"),
        Stored<R>("Model", &R::Model),
        FirstRowField("KLa", &Op::KLa).Parameter(2, "KLa").TextParameter(1),
        FirstRowField("Pressure", &Op::Pressure).Parameter(3, "Pressure").TextParameter(2),
        FirstRowField("YO2", &Op::YO2).Parameter(4, "YO2"),
    };
    d.inlets = {oxygenator_link::Inlet};
    d.outlets = {oxygenator_link::Outlet};
    d.maxLayers = 1;
    // The vessel has a single layer, so the layer number is ignored and only the slot selects the
    // state set. at() throws on a slot out of range.
    d.layer = [](R& u, int, int slot) -> S& { return u.state.at(static_cast<std::size_t>(slot)); };
    d.layers = [](const R&) { return 1; };
    d.models = {OxygenatorModel(1), OxygenatorModel(2)};
    d.descriptions = {{OxygenatorType, 0}, {OxygenatorType, 10}, {OxygenatorType, 20}, {OxygenatorType, 50}};
    // Two blanks before a new unit's number (the sign's place), one before a copy's.
    d.newName = "Oxygenator  ";
    d.copyName = "Oxygenator ";
    d.newTitle = "New Oxygenator";
    d.notFoundName = "Oxygenator not found";
    d.resultFileName = ResultFileName;

    // The operation slice: the volume, then KLa, pressure and oxygen factor of the row in force.
    auto row = [](R& u, EnginePass& pass) -> const Op& {
        // Static because the lambda returns a reference: a local row would be gone before its
        // value is read.
        static const Op fallback{};
        return InForce(u.operation, pass, fallback);
    };
    d.operation = {
        Slot<R>(&R::Volume),
        [row](R& u, EnginePass& p) { return double(row(u, p).KLa); },
        [row](R& u, EnginePass& p) { return double(row(u, p).Pressure); },
        [row](R& u, EnginePass& p) { return double(row(u, p).YO2); },
    };

    // A volume of 0 is one Check refuses, so a new unit cannot pass until a volume has been
    // entered.
    d.proposed = [](R& u) {
        u.Model = 1;
        u.Volume = 0;
    };
    // Leaves one schedule row with the default values and sets all state slots to zero. The
    // reporting option is asked for when a unit is set up, not when the declaration is built.
    d.setDefaults = [&self](R& u) {
        u.operation.ResetTo(Op{});
        u.state = {};
        u.Report = self.ProcessResultsOption();
        return true;
    };
    d.checkConnections = [&self] { return self.Check(); };
    d.checkPlace = [&self](MessageNumber n) {
        // Only the volume finding has a field to point at; there is no rule for an unset stream.
        const FieldRules<R> rules{
            "Oxygenator",
            [](const R& u) { return !u.IsDeleted(); },
            {{ZeroVolume, "Volume", [](const R& u) { return !(u.Volume > 0); }, {&R::Volume, UsUnit::Volume, "m3"}}}};
        return rules.PlaceOf(self.Units(), n, self.UsUnits());
    };
    d.reportSections = [&self](R& u, std::int16_t code) { return self.Report(u, code); };
    d.editOperation = [&self](R& u) { return self.EditOperationGrid(u); };
    d.editInitial = [&self](R& u) { return self.EditInitialState(u); };

    using D = DialogDeclaration<R>;
    // Asks for the units setting at each use, so that a later change of it reaches the dialog.
    auto us = [&self] { return self.UsUnits(); };
    D staticData(UnitRole::EditStaticData, "Edit oxygenator", OxygenatorType, 0, 7, 5500);
    // The last entry takes d.fields[0], so the volume must remain the first field declared, and
    // d.fields must be filled before this point.
    staticData.entries = {Entry<R>(&R::Name),
                          {[](R& u, const DialogItems& items) { return DialogValue(AllowableText(items, 2, u.Model)); },
                           [](R& u, const DialogValue& v, const DialogItems& items) {
                               // The position counts from 0 and the model from 1, so the first
                               // allowable text stores model 1. A text not among the two gives a
                               // negative position and leaves the model unchanged.
                               if (const int p = PositionAmong(items, 2, v.text(), 2); p >= 0)
                                   u.Model = static_cast<std::int16_t>(p + 1);
                           }},
                          Entry<R>(d.fields[0], us)};
    auto reporting = ReportingDialogOf<R>("Oxygenator reporting", 30550);
    auto connections = ConnectionsDialogOf<R>(OxygenatorType, 50, 9, 5550, R::Links);
    d.dialogs = {staticData, reporting, connections};
    return d;
}

}  // namespace velda::frontend
