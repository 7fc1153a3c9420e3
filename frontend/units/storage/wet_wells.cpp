// The wet well as a table of values on the storage frame: its fields, run
// tables, dialogs, packing, results and the parameters it answers.

#include "units/storage/wet_wells.h"

#include "shell/program_state.h"
#include "shell/velda_error.h"
#include "units/framework/common_dialogs.h"
#include "units/framework/cost_routines.h"
#include "units/framework/results_line_writer.h"
#include "units/framework/results_lines.h"
#include "units/storage/holding_tank_record.h"
#include "works/unit_result_file.h"

#include <algorithm>

namespace velda::frontend {

namespace {

using R = WETWELLRecord;
using S = WetWellState;
using Row = WetWellRow;
constexpr std::int16_t Owner = static_cast<std::int16_t>(WetWellType);
// Indexed by the model number less one, so model 1 reads "Version 2" and model 2 reads "Version
// 3"; the number in a label is not the model number.
constexpr const char* ModelLabels[2] = {"Version 2", "Version 3"};
// The grid's stand-in for a failed volume check; the check names the message shown.
constexpr MessageNumber VolumeCheck = -32333;

// Gives row 0 for reading or writing and makes a default row first when the schedule is empty, so
// even a read through it can add a row to the record.
Row& FirstRow(R& u)
{
    if (u.operation.rows.empty())
        u.operation.ResetTo(Row{});
    return u.operation.rows[0];
}

// Gives a record its defaults: a single schedule row of zeros, and in each state slot both pumps
// off, no volume and the ambient temperature, which is stored unconverted and so must be in degC.
void ResetWetWell(R& u, float ambient, std::int16_t report)
{
    u.operation.ResetTo(Row{});
    for (S& s : u.states) {
        s.StatusPump1 = 0;
        s.StatusPump2 = 0;
        s.Volume = 0;
        s.Temperature = ambient;
        s.D.fill(0.0f);  // the further components stay as they are
    }
    u.Report = report;
}

// Builds one accessor for each engine state, in the order the engine counts them. The list must be
// as long as WetWellStateCount says: 23 components, volume and temperature make 25, and the 21
// further components of model 2 make 46. The further ones stand before the volume, so in model 2
// the volume moves from index 23 to 44.
std::vector<std::function<float&(R&, int)>> StateSlice(std::int16_t model)
{
    std::vector<std::function<float&(R&, int)>> values;
    for (std::size_t k = 0; k < WetWellComponents; ++k) {
        // The engine's component order differs from the storage order of D, so position k is
        // translated here once and the accessor keeps the resulting index by value.
        const std::size_t at = HoldingEngineOrder[k];
        values.push_back([at](R& u, int slot) -> float& { return u.states[static_cast<std::size_t>(slot)].D[at]; });
    }
    if (model == 2)
        for (std::size_t i = 0; i < WetWellFurther; ++i)
            values.push_back(
                [i](R& u, int slot) -> float& { return u.states[static_cast<std::size_t>(slot)].Comp[i]; });
    values.push_back([](R& u, int slot) -> float& { return u.states[static_cast<std::size_t>(slot)].Volume; });
    values.push_back([](R& u, int slot) -> float& { return u.states[static_cast<std::size_t>(slot)].Temperature; });
    return values;
}

// Answers a numbered output from the end slot, whatever slot the caller is working on. Only the
// volume is converted for display; the concentrations are given as stored. An unknown number gives
// the text of zero.
std::string Output(const R& u, std::int16_t number, bool us)
{
    const S& s = u.states[EndSlot];
    const auto& d = s.D;
    using namespace wet_well;
    float v = 0;
    switch (number) {
    case 1: v = static_cast<float>(ToDisplayUnits(UsUnit::Volume, s.Volume, us)); break;
    case 2: v = d[SolBOD]; break;
    // Totals are summed from their dissolved and particulate parts, as no total is stored: SolBOD
    // 20 and PartBOD 100 give a BOD of 120.
    case 3: v = d[SolBOD] + d[PartBOD]; break;
    case 4: v = d[PartVS] + d[PartNVS]; break;
    case 5: v = d[SolNH3]; break;
    case 6: v = d[SolNO3]; break;
    case 7: v = d[SolPO4]; break;
    case 8: v = d[SolBOD] + d[SolInertCOD]; break;
    case 9: v = d[SolBOD] + d[SolInertCOD] + d[PartBOD] + d[PartInertCOD]; break;
    // Ammonia and both organic parts, without nitrate, which output 6 gives by itself.
    case 10: v = d[SolNH3] + d[SolOrgN] + d[PartOrgN]; break;
    default: v = 0; break;
    }
    return ShortestText(v);
}

// The six pump values of row 0, set by number and by name, in display units.
std::vector<Field<R>> PumpFields()
{
    struct Pump {
        const char* name;
        float Row::*member;
        UsUnit us;
        const char* setName;
    };
    const Pump pumps[6] = {{"RatePump1", &Row::RatePump1, UsUnit::Flow, "FLOW1"},
                           {"VolStartPump1", &Row::VolStartPump1, UsUnit::Volume, "START1"},
                           {"VolStopPump1", &Row::VolStopPump1, UsUnit::Volume, "STOP1"},
                           {"RatePump2", &Row::RatePump2, UsUnit::Flow, "FLOW2"},
                           {"VolStartPump2", &Row::VolStartPump2, UsUnit::Volume, "START2"},
                           {"VolStopPump2", &Row::VolStopPump2, UsUnit::Volume, "STOP2"}};
    std::vector<Field<R>> fields;
    for (std::int16_t n = 1; n <= 6; ++n) {
        const Pump& p = pumps[n - 1];
        // The member pointer is copied so that the accessor can hold it by value; the pumps table
        // is local and gone by the time the field is used.
        float Row::*member = p.member;
        fields.push_back(std::move(Held<R>(p.name, [member](R& u) -> float& { return FirstRow(u).*member; }))
                             .Us(p.us)
                             .Parameter(n, p.name)
                             .TextParameter(n, {p.setName}));
    }
    return fields;
}

std::vector<RunTablePtr<R>> WetWellTables()
{
    using O = ColumnsOf<Row>;
    auto operation =
        ScheduleTable<R>("WetWellOperation", "WetWellID", &R::operation,
                         {O::Field("RatePump1", &Row::RatePump1), O::Field("VolStartPump1", &Row::VolStartPump1),
                          O::Field("VolStopPump1", &Row::VolStopPump1), O::Field("RatePump2", &Row::RatePump2),
                          O::Field("VolStartPump2", &Row::VolStartPump2), O::Field("VolStopPump2", &Row::VolStopPump2)},
                         RunFamily::Operation, {}, WetWellScheduleCapacity);
    using C = ColumnsOf<S>;
    std::vector<TableColumn<S>> columns = {C::Field("StatusPump1", &S::StatusPump1),
                                           C::Field("StatusPump2", &S::StatusPump2), C::Field("Volume", &S::Volume),
                                           C::Field("Temperature", &S::Temperature)};
    // The names and D share one index, so a column keeps its component only while
    // WetWellComponentNames and the storage order stay in step. The engine's order plays no part
    // in the stored table.
    for (std::size_t i = 0; i < WetWellComponents; ++i)
        columns.push_back(C::Element(WetWellComponentNames[i], &S::D, i));
    // Columns are numbered from 1 and the array from 0: Comp1 holds Comp[0] and Comp21 holds
    // Comp[20].
    for (std::size_t i = 0; i < WetWellFurther; ++i)
        columns.push_back(C::Element("Comp" + std::to_string(i + 1), &S::Comp, i));
    auto states = SlotTable<R>("WetWellInitial", "WetWellID", &R::states, columns);
    return {operation, states};
}

// Describes the wet well to the framework. It runs before the base class of self is constructed,
// so self may only be captured here for later calls; calling a member through it in this function
// would be undefined.
FlowElementSpec<R> WetWellSpec(WETWELL* self)
{
    FlowElementSpec<R> s;
    s.module = "WETWELL";
    s.typeCode = WetWellType;
    s.messages = {32340, 32337, 32334, 32330, 32329, 32328};
    s.masterTable = "WetWell";
    s.linkColumns = {"InletLinkID", "OutletLinkID"};
    s.inlets = {0};
    s.outlets = {1};
    s.models = {{1, 1301}, {2, 1302}};
    s.unknownModel = 32072;
    s.missingLink = 32327;
    s.dialogOwner = Owner;
    s.descriptions = {{Owner, 0}, {Owner, 10}, {Owner, 20}, {Owner, 50}};
    s.newName = "Wet well ";
    s.copyName = "Wetwell ";
    s.newTitle = "New wet well";
    s.editTitle = "Edit wet well";
    s.staticHelp = 1300;
    s.connectionsHelp = 1350;
    s.runTables = WetWellTables();
    // Start 1, rate 1, stop 1, start 2, rate 2, stop 2 of the row in force.
    auto inForce = [](R& u, EnginePass& pass) -> const Row& {
        // Called for its side effect: the schedule then has at least one row for the lookup below
        // to find.
        FirstRow(u);
        return u.operation.RowInForce(static_cast<double>(static_cast<float>(pass.simulatedHours)));
    };
    // The values go to the engine by position, as start, rate, stop for each pump. The record, the
    // stored table and the schedule grid use rate, start, stop instead, so the list can't be taken
    // from them.
    for (float Row::*member : {&Row::VolStartPump1, &Row::RatePump1, &Row::VolStopPump1, &Row::VolStartPump2,
                               &Row::RatePump2, &Row::VolStopPump2})
        s.operation.push_back(
            [inForce, member](R& u, EnginePass& pass) { return static_cast<double>(inForce(u, pass).*member); });
    s.setDefaults = [self](R& u) {
        ResetWetWell(u, self->AmbientTemperature(), self->ReportOption());
        return true;
    };
    s.editOperation = [self](R& u) { return self->EditPumpSchedule(u); };
    // Priced on the larger start volume and the two rates of row 0.
    s.cost = [](const R& u, std::int16_t mode, float& cost) {
        // The record is const here, so FirstRow can't add a row; an empty schedule is priced as a
        // row of zeros. With start volumes of 30 and 45 m3 the size priced is 45.
        const Row first = u.operation.rows.empty() ? Row{} : u.operation.rows.front();
        WetWellCost(mode, cost, std::max(first.VolStartPump1, first.VolStartPump2), first.RatePump1, first.RatePump2);
    };
    s.nameDialogEntries = {
        {[](R& u, const DialogItems&) { return DialogValue(std::string(ModelLabels[u.Model == 2 ? 1 : 0])); },
         [](R& u, const DialogValue& v, const DialogItems&) {
             // A text that is neither label leaves the model as it was.
             if (v.text() == ModelLabels[0])
                 u.Model = 1;
             else if (v.text() == ModelLabels[1])
                 u.Model = 2;
         }}};

    using D = DialogDeclaration<R>;
    auto us = [self] { return self->UsUnitsOn(); };
    // Entries are matched to dialog items by position: two pump statuses, volume, temperature, the
    // 23 components, then the 21 further ones. A change of order here has to be made in the
    // dialog's items as well, and ShowResults takes column headings from the same items.
    D initial(UnitRole::EditInitial, "Initial data", Owner, 20, 9, 1320);
    for (int pump = 0; pump < 2; ++pump) {
        std::int16_t S::*status = pump == 0 ? &S::StatusPump1 : &S::StatusPump2;
        const std::size_t item = static_cast<std::size_t>(pump + 1);
        initial.entries.push_back({[status, item](R& u, const DialogItems& items) {
                                       // Allowable values are counted from 1 and the status from
                                       // 0, so status 0 shows the first text and status 1 the
                                       // second.
                                       return DialogValue(AllowableText(items, item, u.states[StartSlot].*status + 1));
                                   },
                                   [status, item](R& u, const DialogValue& v, const DialogItems& items) {
                                       // The position found is stored as the status itself; a
                                       // negative one, for a text not among the two, leaves the
                                       // status unchanged.
                                       if (const int p = PositionAmong(items, item, v.text(), 2); p >= 0)
                                           u.states[StartSlot].*status = static_cast<std::int16_t>(p);
                                   }});
    }
    // Makes an entry that shows a stored SI value in display units and converts it back on
    // writing. The unit option is asked at each read and write, not once when the dialog is
    // declared.
    auto converted = [us](float S::*member, UsUnit unit) -> DialogEntry<R> {
        return {[us, member, unit](R& u, const DialogItems&) {
                    return DialogValue(ToDisplay(unit, u.states[StartSlot].*member, us()));
                },
                [us, member, unit](R& u, const DialogValue& v, const DialogItems&) {
                    u.states[StartSlot].*member = static_cast<float>(FromDisplay(unit, v.number(), us()));
                }};
    };
    initial.entries.push_back(converted(&S::Volume, UsUnit::Volume));
    initial.entries.push_back(converted(&S::Temperature, UsUnit::Temperature));
    auto element = [](std::array<float, WetWellComponents> S::*a, std::size_t i) -> DialogEntry<R> {
        return {[a, i](R& u, const DialogItems&) { return DialogValue((u.states[StartSlot].*a)[i]); },
                [a, i](R& u, const DialogValue& v, const DialogItems&) {
                    (u.states[StartSlot].*a)[i] = static_cast<float>(v.number());
                }};
    };
    for (std::size_t i = 0; i < WetWellComponents; ++i)
        initial.entries.push_back(element(&S::D, i));
    for (std::size_t i = 0; i < WetWellFurther; ++i)
        initial.entries.push_back({[i](R& u, const DialogItems&) { return DialogValue(u.states[StartSlot].Comp[i]); },
                                   [i](R& u, const DialogValue& v, const DialogItems&) {
                                       u.states[StartSlot].Comp[i] = static_cast<float>(v.number());
                                   }});
    // Without the further components the dialog ends after 2 + 2 + 23 = 27 entries; model 2 adds
    // 21 and uses all 48. The further entries have to stay last for this cut to work.
    initial.entryCount = [](const R& u) -> std::size_t { return u.Model == 2 ? 48 : 27; };
    auto reporting = ReportingDialogOf<R>("Wet well reporting", 30550);
    s.dialogs = {initial, reporting};

    s.declare = [self](UnitDeclaration<R, NoLayer>& d) {
        d.fields = PumpFields();
        d.tables.processReport = true;
        d.resultFileName = [self](WorksId w, RunId r, UnitId u) { return self->ResultFileName(w, r, u); };
        // Completes the model declarations already present in d; it adds none, and a model number
        // other than 1 or 2 would index outside ModelLabels.
        for (ModelDeclaration<R, NoLayer>& m : d.models) {
            m.label = ModelLabels[m.model - 1];
            m.leadingStates = StateSlice(m.model);
            // Hands the engine the four switching times in the order pump 1 running, pump 1
            // stopped, pump 2 running, pump 2 stopped. UnpackResults reads them back by the same
            // positions.
            for (std::size_t k = 0; k < 4; ++k)
                m.outputs.push_back([k](R& u, EnginePass& pass, std::size_t) {
                    // Any state set other than the end slot is read as the start slot.
                    const int slot = pass.stateSet == EndSlot ? EndSlot : StartSlot;
                    return WetWellSwitchingTimes(u.states[static_cast<std::size_t>(slot)], pass.simulatedHours)[k];
                });
        }
        d.editInitial = [self](R& u) { return self->EditDeclared(UnitRole::EditInitial, u); };
        d.namesCase = NameCase::Exact;
        for (std::int16_t n = 1; n <= 10; ++n)
            d.outputs.push_back({n, {}, [self, n](R& u, std::int16_t) { return Output(u, n, self->UsUnitsOn()); }});
        // Output 10 has no name here and is reached by its number alone. The names are attached at
        // index n - 1, which relies on the loop above having added outputs 1 to 10 in order.
        const std::pair<std::int16_t, const char*> names[] = {{1, "VOLUME"},    {2, "DISSOLVED_BOD"}, {3, "BOD"},
                                                              {4, "SS"},        {5, "AMMONIA"},       {6, "NITRATE"},
                                                              {7, "SOLUBLE_P"}, {8, "DISSOLVED_COD"}, {9, "COD"}};
        for (const auto& [n, name] : names)
            d.outputs[static_cast<std::size_t>(n - 1)].names.push_back(name);
    };
    return s;
}

}  // namespace

// Components plus volume and temperature: 23 + 2 = 25, or 23 + 21 + 2 = 46. It must agree with the
// list StateSlice builds for models 1 and 2; another model number gives 0.
int WetWellStateCount(std::int16_t model) { return model == 1 ? 25 : model == 2 ? 46 : 0; }

// Turns an on/off status into times that WetWellPumpRunning turns back into the same status. At
// hour 10 the stopped time is 9 for both pumps; a running pump gets the running time 9.5, later
// than 9, and a stopped pump 8.5, earlier than 9.
std::array<double, 4> WetWellSwitchingTimes(const WetWellState& state, double hours)
{
    // Times are rounded to single precision before they are passed on as doubles, here and after
    // each subtraction.
    const double t = static_cast<double>(static_cast<float>(hours));
    auto running = [t](std::int16_t status) {
        return static_cast<double>(static_cast<float>(status != 0 ? t - 0.5 : t - 1.5));
    };
    const double stopped = static_cast<double>(static_cast<float>(t - 1));
    return {running(state.StatusPump1), stopped, running(state.StatusPump2), stopped};
}

// The later of the two times decides, and equal times count as running.
std::int16_t WetWellPumpRunning(double lastRunning, double lastStopped)
{
    return lastStopped <= lastRunning ? FlagTrue : std::int16_t{0};
}

WETWELL::WETWELL(UnitServices services) : FlowElementModule<R>(std::move(services), WetWellSpec(this)) {}

WETWELL::~WETWELL() = default;

// Lets the framework unpack the states first, then derives the end slot's pump statuses from the
// switching times among the outputs. If the framework reports a message number, it is returned at
// once and no status is touched.
MessageNumber WETWELL::UnpackResults(EnginePass& pass)
{
    const MessageNumber result = FlowElementModule<R>::UnpackResults(pass);
    if (result != 0)
        return result;
    // The pumps run as the engine left them: the results and the saved end state show it.
    for (R& unit : Units()) {
        if (unit.IsDeleted())
            continue;
        const std::span<const double> o = pass.ResultsOf(unit.ID, TypeCode()).outputs.All();
        // With fewer than four outputs there is no full set of times, and the unit keeps the
        // statuses it has.
        if (o.size() >= 4) {
            unit.states[EndSlot].StatusPump1 = WetWellPumpRunning(o[0], o[1]);
            unit.states[EndSlot].StatusPump2 = WetWellPumpRunning(o[2], o[3]);
        }
    }
    return 0;
}

std::string WETWELL::ResultFileName(WorksId works, RunId run, UnitId unit) const
{
    return UnitResultFileName(WetWellType, works, run, unit);
}

// Composes one line of the results file: hours, pump statuses, volume, temperature, components in
// engine order, and for model 2 the further ones. ShowResults names its columns in this order
// after the hours, so the two have to change together.
std::string WETWELL::ResultsValues(const R& unit, int slot, double hours) const
{
    const S& s = unit.states[static_cast<std::size_t>(slot)];
    ResultsLine line;
    line.Double(hours);
    line.Item(s.StatusPump1 != 0 ? "on" : "off");
    line.Item(s.StatusPump2 != 0 ? "on" : "off");
    line.Single(static_cast<float>(ToDisplayUnits(UsUnit::Volume, s.Volume, UsUnits())));
    line.Single(static_cast<float>(ToDisplayUnits(UsUnit::Temperature, s.Temperature, UsUnits())));
    for (std::size_t k = 0; k < WetWellComponents; ++k)
        line.Single(s.D[HoldingEngineOrder[k]]);
    if (unit.Model == 2)
        for (float c : s.Comp)
            line.Single(c);
    return line.Text();
}

MessageNumber WETWELL::WriteResultsLine(int slot)
{
    // Here any slot but the start slot is taken as the end slot, so ResultsValues gets a valid
    // index.
    const int block = slot == StartSlot ? StartSlot : EndSlot;
    return WriteUnitFiles(
        Services(), Units(), [this](MessageNumber n) { ShowMessage(n); }, [](const R&) { return false; },
        [&](R& unit, std::ostream& out) { out << ResultsValues(unit, block, Services().elapsedHours()); });
}

// Opens the unit's results file in the viewer with headings that match the line ResultsValues
// writes. An unknown unit returns 0 and shows nothing.
MessageNumber WETWELL::ShowResults(UnitId id)
{
    const R* unit = Units().Find(id);
    if (unit == nullptr)
        return 0;
    const ProgramState* state = Services().state;
    const bool us = UsUnits();
    UnitResultsView view;
    view.typeCode = WetWellType;
    view.unitName = unit->Name;
    // Without a program state the works and run ids fall back to 0. The name comes from the same
    // function that is declared to the framework for the results file.
    view.file = Services().resultsFilePath(ResultFileName(state != nullptr ? state->currentWorksId : WorksId{0},
                                                          state != nullptr ? state->currentRunId : RunId{0}, unit->ID));
    view.columnNames = {"Pump 1 status", "Pump 2 status", us ? "Volume (gal)" : "Volume (m³)",
                        us ? "Temperature (°F)" : "Temperature (°C)"};
    view.columnNames.insert(view.columnNames.end(), std::begin(HoldingDeterminandHeadings),
                            std::end(HoldingDeterminandHeadings));
    if (unit->Model == 2) {
        const DialogItems& items = Items(Owner, 20);
        // Items 28 to 48 of the initial data dialog are the 21 further components, following the
        // 27 entries both models have. A missing item gives an empty heading, which keeps later
        // headings over their own columns.
        for (std::size_t item = 28; item <= 48; ++item)
            view.columnNames.push_back(item <= items.size() ? items[item - 1].Prompt : std::string());
    }
    // Sized after the last heading is added, so that each column has a format; the first two are
    // then replaced because they hold the texts "on" and "off".
    view.formats.assign(view.columnNames.size(), "0.0");
    view.formats[0] = "$";
    view.formats[1] = "$";
    return Services().showResults(view);
}

int WETWELL::EditPumpSchedule(R& unit)
{
    ScheduleGrid<Row> grid;
    grid.items = Items(Owner, 10);
    grid.usUnits = UsUnits();
    grid.capacity = WetWellScheduleCapacity;
    grid.help = 1310;
    // Value i of this list is entry i + 1 of the row the check below receives, so the order here
    // fixes the indexes used there; blanks and us follow the same order.
    grid.values = {&Row::RatePump1, &Row::VolStartPump1, &Row::VolStopPump1,
                   &Row::RatePump2, &Row::VolStartPump2, &Row::VolStopPump2};
    // The values for blank cells pass the volume checks together: both stops at 0 lie below the
    // starts at 0.01 and 0.02, and pump 2 starts above pump 1.
    grid.blanks = {0.01f, 0.01f, 0.0f, 0.0f, 0.02f, 0.0f};
    grid.us = {UsUnit::Flow, UsUnit::Volume, UsUnit::Volume, UsUnit::Flow, UsUnit::Volume, UsUnit::Volume};
    // The checks in order: pump 1 stops below its start, pump 2 likewise, pump 2 starts above pump 1.
    MessageNumber failed = 0;
    grid.passes = [&failed](const DialogValues& e) {
        const double start1 = e[2].number(), stop1 = e[3].number(), start2 = e[5].number(), stop2 = e[6].number();
        // The first check that fails decides the message. Starts of 50 and 40 with stops of 10 and
        // 5 pass the first two and give 32331, as 40 is not above 50.
        failed = stop1 >= start1 ? 32333 : stop2 >= start2 ? 32332 : start2 <= start1 ? 32331 : 0;
        return failed == 0;
    };
    grid.failed = VolumeCheck;
    return EditSchedule(unit.operation, grid, Services(),
                        [this, &failed](MessageNumber n) { return ShowMessage(n == VolumeCheck ? failed : n); });
}

std::unique_ptr<WETWELL> MakeWETWELL(UnitServices services) { return std::make_unique<WETWELL>(std::move(services)); }

}  // namespace velda::frontend
