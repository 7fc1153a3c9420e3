// The overflow and balancing tanks as a table of values on the storage frame:
// their fields, run tables, dialogs, packing and the parameters they answer.

#include "units/storage/holding_tanks.h"

#include "units/framework/cost_routines.h"
#include "units/framework/named_values.h"
#include "works/unit_result_file.h"

#include <cmath>

namespace velda::frontend {

namespace {

using R = HoldingTankRecord;
using S = HoldingState;
using Op = HoldingOperationRow;

// Creates a row when the schedule is empty, so that a pump rate can be stored in a tank that has
// no schedule yet. Use FirstPumpRate where reading must not change the unit.
Op& FirstRow(R& u)
{
    if (u.operation.rows.empty())
        u.operation.ResetTo(Op{});
    return u.operation.rows[0];
}
// The balancing tank's choices are compared without regard to case.
int ChoiceAmong(const DialogItems& items, std::size_t item, const std::string& text, int count)
{
    // Allowable texts count from 1 but the result counts from 0: a match with the second text
    // returns 1. An empty text never matches, and -1 tells the caller to keep the present choice.
    for (int n = 1; n <= count; ++n)
        if (!text.empty() && SameTextIgnoringCase(AllowableText(items, item, n), text))
            return n - 1;
    return -1;
}

// Reads a const unit and so cannot add a row as FirstRow does; no schedule counts as a rate of
// zero.
float FirstPumpRate(const R& u) { return u.operation.rows.empty() ? 0.0f : u.operation.rows.front().PumpRate; }

// The numeric and text parameters are numbered separately. The maximum volume is 1 as a number but
// 3 as text, the pump rate 2 and 1, and the minimum volume has only the text number 2.
// SetPumpNamed and the overflow tank's setNamed rely on text number 1 being the pump rate.
std::vector<Field<R>> HoldingFields(HoldingTank* self)
{
    using U = UsUnit;
    std::vector<Field<R>> f;
    f.push_back(std::move(Held<R>("MaxVolume", [](R& u) -> float& { return u.calibration.MaxVolume; }))
                    .Us(U::Volume)
                    .Parameter(1, "Maximum volume")
                    .TextParameter(3));
    // The rate reads back in the units it is set in.
    Field<R> rate = std::move(Held<R>("PumpRate", [](R& u) -> float& { return FirstRow(u).PumpRate; }))
                        .Us(U::Flow)
                        .Parameter(2, "Pump rate")
                        .TextParameter(1, {"PUMP_RATE"});
    // The unit setting is asked for at each reading, not fixed when the field is built, so a
    // change of units takes effect at once.
    rate.readText = [self](const R& u) {
        return ShortestText(static_cast<float>(ToDisplayUnits(UsUnit::Flow, FirstPumpRate(u), self->UsUnitsOn())));
    };
    f.push_back(std::move(rate));
    f.push_back(std::move(Held<R>("MinVolume", [](R& u) -> float& { return u.calibration.MinVolume; }))
                    .Us(U::Volume)
                    .TextParameter(2));
    return f;
}

// Gives the schedule, state and calibration tables, all keyed by the prefix with "ID" added. The
// same prefix with "Initial" is named again as the warm start table in the declaration, so the two
// must change together.
std::vector<RunTablePtr<R>> HoldingRunTables(const std::string& prefix, bool balance)
{
    const std::string key = prefix + "ID";
    auto operation =
        ScheduleTable<R>(prefix + "Operation", key, &R::operation, {ColumnsOf<Op>::Field("PumpRate", &Op::PumpRate)},
                         RunFamily::Operation, {}, HoldingScheduleCapacity);
    using C = ColumnsOf<S>;
    // Determinand columns follow HoldingDeterminandNames, not the engine's order. HydraulicAge
    // sits between the determinands and the components, unlike in the engine slice, where it comes
    // third. The component columns are there for every model.
    std::vector<TableColumn<S>> initial = {C::Field("TankVolume", &S::TankVolume),
                                           C::Field("Temperature", &S::Temperature)};
    for (std::size_t i = 0; i < HoldingDeterminands; ++i)
        initial.push_back(C::Element(HoldingDeterminandNames[i], &S::D, i));
    initial.push_back(C::Field("HydraulicAge", &S::HydraulicAge));
    for (std::size_t i = 0; i < HoldingComponents; ++i)
        initial.push_back(C::Element("Comp" + std::to_string(i + 1), &S::Comp, i));
    // The balancing tank keeps the industrial compounds in the same rows (0 below model 3).
    if (balance)
        for (std::size_t i = 0; i < HoldingCompounds; ++i)
            initial.push_back(C::Element("Ind" + std::to_string(i + 1), &S::Ind, i));
    auto states = SlotTable<R>(prefix + "Initial", key, &R::states, initial);
    using K = ColumnsOf<HoldingCalibration>;
    auto calibration = UnitSetTable<R>(
        prefix + "CalibUnit", key, RunFamily::CalibUnit, &R::calibration, &R::DefaultCalibration,
        {K::Field("Mode", &HoldingCalibration::Mode), K::Field("MaxVolume", &HoldingCalibration::MaxVolume),
         K::Field("MinVolume", &HoldingCalibration::MinVolume)});
    return {operation, states, calibration};
}

// The output list of the calibration and sensitivity forms, from state set 1.
std::string HoldingOutput(const R& u, std::int16_t number, bool balance, bool us, double hours)
{
    const S& s = u.states[EndSlot];
    const auto& d = s.D;
    using namespace holding;
    float v = 0;
    // These numbers are the ones declared as outputs below, 1 to 11 for both tanks and 12 to 15
    // for the balancing tank. Only the volume is converted to display units; a number outside the
    // list gives an empty text.
    switch (number) {
    case 1: {
        // A balancing tank whose end volume is exactly zero answers with its starting volume: end
        // 0 and start 500 gives 500. The overflow tank reports the zero.
        const float volume = balance && s.TankVolume == 0 ? u.states[StartSlot].TankVolume : s.TankVolume;
        return ShortestText(static_cast<float>(ToDisplayUnits(UsUnit::Volume, volume, us)));
    }
    case 2: v = d[SolBOD]; break;
    case 3: v = d[SolBOD] + d[PartBOD]; break;
    case 4: v = d[VolS] + d[NonVolS]; break;
    case 5: v = d[SolNH3]; break;
    case 6: v = d[SolNO3]; break;
    case 7: v = d[SolPO4]; break;
    case 8: v = s.HydraulicAge; break;
    case 9: v = d[SolBOD] + d[SolInertCOD]; break;
    case 10: v = d[SolBOD] + d[SolInertCOD] + d[PartBOD] + d[PartInertCOD]; break;
    // Ammonia and both organic nitrogen fractions are summed; nitrate is left out, having its own
    // number 6.
    case 11: v = d[SolNH3] + d[SolOrgN] + d[PartOrgN]; break;
    case 12:
    case 13:
    case 14:
        if (!balance)
            return {};
        // Numbers 12, 13 and 14 become pumps 0, 1 and 2.
        return BalancePumpStatus(u, static_cast<std::size_t>(number - 12), hours);
    case 15:
        if (!balance)
            return {};
        v = u.PercentFlow;
        break;
    default: return {};
    }
    return ShortestText(v);
}

// Runs while the base class of self is still being constructed, so self may be stored in the
// lambdas but must not be called here directly. For the same reason the kind of tank comes in as
// an argument: the member balance_ has no value yet.
FlowElementSpec<R> HoldingSpec(HoldingTank* self, bool balance)
{
    FlowElementSpec<R> s;
    const ProcessTypeCode type = balance ? BalanceTankType : CsoTankType;
    s.module = balance ? "BALANCE" : "CSO";
    s.typeCode = type;
    // The overflow tank's read failure and missing warm start have numbers of their own.
    s.messages = balance ? ModuleMessages{32540, 32537, 32534, 32533, 32532, 32531}
                         : ModuleMessages{32526, 32527, 32524, 32523, 32522, 32521};
    s.messageKind = std::string(balance ? unit_kind::BalanceTank : unit_kind::CsoTank);
    const std::string prefix = balance ? "BalanceTank" : "CSOTank";
    s.masterTable = prefix;
    s.linkColumns = {"InletLinkID", "PumpedOutletLinkID", "OverflowLinkID"};
    // Inlets and outlets are positions in linkColumns, so the three column names must keep the
    // order of holding_link: 0 inlet, 1 pumped, 2 overflow.
    s.inlets = {holding_link::Inlet};
    s.outlets = {holding_link::Pumped, holding_link::Overflow};
    if (balance)
        s.models = {{1, 1101}, {2, 1102}, {3, 1103}};
    else
        s.models = {{1, 21}, {2, 22}};
    s.parameterSlots = 3;
    s.unknownModel = balance ? 32077 : 32071;
    s.missingLink = balance ? 32530 : 32520;
    const std::int16_t owner = static_cast<std::int16_t>(type);
    s.dialogOwner = owner;
    s.descriptions = {{owner, 0}, {owner, 10}, {owner, 20}, {owner, 40}, {owner, 50}};
    s.newName = balance ? "Balance tank " : "CSO tank ";
    s.copyName = balance ? "Balance tank " : "CSO ";
    s.newTitle = balance ? "New balance Tank" : "New CSO Tank";
    s.editTitle = balance ? "Edit balance tank" : "Edit CSO tank";
    s.staticHelp = balance ? 1100 : 5000;
    s.connectionsHelp = balance ? 1150 : 5050;
    s.runTables = HoldingRunTables(prefix, balance);
    // The time is rounded to single precision before the schedule is searched, so 23.9999999 hours
    // is looked up as 24.
    s.operation = {[balance](R& u, EnginePass& pass) {
        return HoldingPumpedFlow(u, balance, static_cast<double>(static_cast<float>(pass.simulatedHours)));
    }};
    // Mode, maximum and minimum volume fill the three parameter slots set above; adding one means
    // raising parameterSlots as well.
    s.parameters = {{1, [](R& u, EnginePass&) { return static_cast<double>(u.calibration.Mode); }},
                    {2, [](R& u, EnginePass&) { return static_cast<double>(u.calibration.MaxVolume); }},
                    {3, [](R& u, EnginePass&) { return static_cast<double>(u.calibration.MinVolume); }}};
    s.setDefaults = [self, balance](R& u) {
        ResetHoldingRunData(u, balance, self->AmbientTemperature(), self->ReportOption());
        return true;
    };
    // The lists values, blanks and us describe the same columns in parallel and need one entry
    // each per column.
    s.editOperation = [self, balance](R& u) {
        ScheduleGrid<Op> grid;
        grid.capacity = HoldingScheduleCapacity;
        grid.help = balance ? 1110 : 5010;
        grid.values = {&Op::PumpRate};
        grid.blanks = {0.0f};
        grid.us = {UsUnit::Flow};
        return self->EditScheduleGrid(u.operation, grid, self->Kind());
    };
    // Priced on the volume its mode works with and the first pump rate.
    s.cost = [](const R& u, std::int16_t mode, float& cost) {
        // This is the tank's working mode, not the cost mode passed in. Mode 1 is priced on the
        // largest volume held, so a tank with a maximum of 1000 that only reached 640 is priced on
        // 640. Modes 0 and 2 use the set maximum.
        const std::int16_t m = u.calibration.Mode;
        const float volume = m == 1               ? u.states[EndSlot].MaxVolumeToDate
                             : (m == 0 || m == 2) ? u.calibration.MaxVolume
                                                  : 0.0f;
        StorageTankCost(mode, cost, volume, FirstPumpRate(u));
    };

    const std::vector<Field<R>> fields = HoldingFields(self);
    auto us = [self] { return self->UsUnitsOn(); };
    // Takes the entry from the field of the same name, so the dialog and the parameters share one
    // definition. The lambda holds the local list by reference and must not be kept beyond this
    // function.
    auto shown = [&fields, us](const char* name) {
        return Entry<R>(FieldNamed(fields, name, "holding tank field"), us);
    };
    // Item 2: the model by its text.
    constexpr const char* CsoLabels[] = {"Version 2", "Version 3"};
    if (balance)
        s.nameDialogEntries = {
            {[](R& u, const DialogItems& items) { return DialogValue(AllowableText(items, 2, u.Model)); },
             [self](R& u, const DialogValue& v, const DialogItems& items) {
                 // Choices 0 to 2 become models 1 to 3, and a text that matches none leaves the
                 // model alone. MarkCompounds follows because the choice may have just made this a
                 // model 3 tank.
                 if (const int p = ChoiceAmong(items, 2, v.text(), 3); p >= 0)
                     u.Model = static_cast<std::int16_t>(p + 1);
                 self->MarkCompounds(u);
             }}};
    else
        s.nameDialogEntries = {{[CsoLabels](R& u, const DialogItems&) {
                                    // The labels run one ahead of the model numbers: model 1 is
                                    // "Version 2" and model 2 is "Version 3". Any model other than
                                    // 2 is shown as "Version 2".
                                    return DialogValue(std::string(u.Model == 2 ? CsoLabels[1] : CsoLabels[0]));
                                },
                                [CsoLabels](R& u, const DialogValue& v, const DialogItems&) {
                                    // Unlike the balancing tank's choice, the label must match
                                    // exactly, case included; otherwise the model stays as it was.
                                    if (v.text() == CsoLabels[0])
                                        u.Model = 1;
                                    else if (v.text() == CsoLabels[1])
                                        u.Model = 2;
                                }}};

    using D = DialogDeclaration<R>;
    D calibration(UnitRole::EditCalibUnit, "Process calibration data", owner, 40, 10, balance ? 1140 : 5040);
    if (balance) {
        // The mode counts from 0 and the allowable texts from 1, hence the added 1 here;
        // ChoiceAmong takes it off again on the way back.
        calibration.entries = {{[](R& u, const DialogItems& items) {
                                    return DialogValue(AllowableText(items, 1, u.calibration.Mode + 1));
                                },
                                [](R& u, const DialogValue& v, const DialogItems& items) {
                                    if (const int p = ChoiceAmong(items, 1, v.text(), 3); p >= 0)
                                        u.calibration.Mode = static_cast<std::int16_t>(p);
                                }},
                               shown("MaxVolume"),
                               shown("MinVolume")};
        // The positions follow the entries above: 0 mode, 1 maximum, 2 minimum. The volumes are
        // compared only for mode 2, the third choice. A maximum of 100 with a minimum of 200 is
        // refused, while equal volumes pass.
        calibration.check = [](const R&, const DialogValues& values, const DialogItems& items) -> std::string {
            if (values.size() >= 3 && ChoiceAmong(items, 1, values[0].text(), 3) == 2 &&
                values[1].number() < values[2].number())
                return "Minimum volume should not exceed maximum volume!";
            return {};
        };
        // Once stored, the calibration is the unit's own and no longer the default. A tank that
        // only mixes is started full, the same rule EditInitialState applies.
        calibration.stored = [](R& u) {
            u.DefaultCalibration = FlagFalse;
            if (u.calibration.Mode == 0)
                u.states[StartSlot].TankVolume = u.calibration.MaxVolume;
        };
    } else {
        calibration.entries = {shown("MaxVolume"), shown("MinVolume")};
        // An overflow tank works in mode 2, set as soon as its calibration is opened.
        calibration.adjust = [](DialogItems&, R& u) { u.calibration.Mode = 2; };
        calibration.edits = [self](R& u) -> R& { return self->CalibratedUnit(u); };
        calibration.stored = [](R& u) { u.DefaultCalibration = FlagFalse; };
    }
    D reporting(UnitRole::EditReporting, balance ? "Balance tank reporting" : "CSO tank reporting",
                dialog_owner::Reporting, 0, 10, 30550);
    // Any nonzero value is brought to FlagTrue, both when shown and when stored.
    reporting.entries = {
        {[](R& u, const DialogItems&) { return DialogValue(u.Report != 0 ? FlagTrue : FlagFalse); },
         [](R& u, const DialogValue& v, const DialogItems&) { u.Report = v.number() != 0 ? FlagTrue : FlagFalse; }}};
    s.dialogs = {calibration, reporting};

    // The fields are captured by value because the declaration may be made after this function's
    // locals are gone.
    s.declare = [self, fields, balance](UnitDeclaration<R, NoLayer>& d) {
        d.fields = fields;
        d.tables.processReport = true;
        d.tables.warmStartTable = (balance ? std::string("BalanceTank") : std::string("CSOTank")) + "Initial";
        d.resultFileName = [self](WorksId w, RunId r, UnitId u) { return self->ResultFileName(w, r, u); };
        // Clears the calibration to mode 0 and zero volumes, so it has to run before the
        // calibration rows are read or it would wipe them. PercentFlow is not stored and goes back
        // to 100. MarkCompounds looks at the model, which must already be set from the row.
        d.tables.master.afterRead = [self, balance](R& u, const RowReader&) {
            u.DefaultCalibration = FlagFalse;
            u.calibration = HoldingCalibration{};
            if (balance)
                u.PercentFlow = 100;
            self->MarkCompounds(u);
        };
        for (ModelDeclaration<R, NoLayer>& m : d.models) {
            if (!balance)
                m.label = m.model == 1 ? "Version 2" : "Version 3";
            // The slice depends on the model number, so each model declares just the states it
            // uses, in the engine's order.
            for (const HoldingValue& value : HoldingStateSlice(m.model))
                m.leadingStates.push_back(value);
            // The largest volume to date, kept by the engine through a rebuild.
            m.outputs = {[](R& u, EnginePass& pass, std::size_t) {
                return pass.intervalsDone > 0 ? static_cast<double>(u.states[EndSlot].MaxVolumeToDate) : 0.0;
            }};
        }
        d.editInitial = [self](R& u) { return self->EditInitialState(u); };
        d.namesCase = balance ? NameCase::Ignored : NameCase::Exact;
        const std::int16_t outputs = balance ? 15 : 11;
        // Output n must land at index n - 1, because the names are attached by that index below.
        // This holds only if the list is empty when the loop starts.
        for (std::int16_t n = 1; n <= outputs; ++n)
            d.outputs.push_back({n, {}, [self, n, balance](R& u, std::int16_t) {
                                     return HoldingOutput(u, n, balance, self->UsUnitsOn(), self->Hours());
                                 }});
        const std::vector<std::pair<std::int16_t, const char*>> names = {
            {1, "VOLUME"},  {3, "BOD"},     {2, "DISSOLVED_BOD"}, {10, "COD"}, {9, "DISSOLVED_COD"},
            {5, "AMMONIA"}, {6, "NITRATE"}, {7, "SOLUBLE_P"},     {4, "SS"},   {8, "HYDRAULIC_AGE"}};
        for (const auto& [n, name] : names)
            d.outputs[static_cast<std::size_t>(n - 1)].names.push_back(name);
        if (balance) {
            // "DEPTH" is a second name for output 1 and so answers with the volume.
            d.outputs[0].names.push_back("DEPTH");
            d.outputs[11].names = {"PUMP1-STATUS"};
            d.outputs[12].names = {"PUMP2-STATUS"};
            d.outputs[13].names = {"PUMP3-STATUS"};
            d.outputs[14].names = {"PERCENT-FLOW"};
            d.setNamed = [self](R& u, std::int16_t stage, std::string_view name, std::string& text, bool read) {
                return self->SetPumpNamed(u, stage, name, text, read);
            };
            d.setNamedNames = {"PUMP_RATE",    "PUMP1-STATUS", "PUMP2-STATUS",
                               "PUMP3-STATUS", "PERCENT-FLOW", "DIGESTER-FEED-PUMP"};
            // A pump is switched on or off, or left to the schedule by an empty text; the
            // pumped flow is a share of what the pumps give.
            d.coupledInputs = {
                {{"PUMP1-STATUS", "PUMP2-STATUS", "PUMP3-STATUS", "DIGESTER-FEED-PUMP"},
                 false,
                 0,
                 0,
                 "",
                 {"ON", "OFF", ""}},
                {{"PERCENT-FLOW"}, true, 0, 100, "%", {}},
            };
        } else {
            // Only the pump rate is set by name, exactly as written.
            d.setNamed = [self](R& u, std::int16_t stage, std::string_view name, std::string& text, bool read) {
                // Reading by name leaves the text untouched, and an unknown name changes nothing;
                // both still return true.
                if (name == "PUMP_RATE" && !read)
                    self->SetParameterText(u.ID, stage, 1, text, false);
                return true;
            };
            d.setNamedNames = {"PUMP_RATE"};
            d.setNamesCase = NameCase::Exact;
        }
    };
    return s;
}

}  // namespace

// The base is initialised before balance_, so the specification is built from the constructor's
// argument and not from the member.
HoldingTank::HoldingTank(UnitServices services, bool balance)
    : FlowElementModule<R>(std::move(services), HoldingSpec(this, balance)), balance_(balance)
{
}

HoldingTank::~HoldingTank() = default;

std::string HoldingTank::ResultFileName(WorksId works, RunId run, UnitId unit) const
{
    return UnitResultFileName(Kind(), works, run, unit);
}

// The flag picks the kind of tank for good: false makes the overflow tank, true the balancing
// tank.
std::unique_ptr<HoldingTank> MakeCSO(UnitServices services)
{
    return std::make_unique<HoldingTank>(std::move(services), false);
}
std::unique_ptr<HoldingTank> MakeBALANCE(UnitServices services)
{
    return std::make_unique<HoldingTank>(std::move(services), true);
}

}  // namespace velda::frontend
