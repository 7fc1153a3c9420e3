// The in-line and off-line detention tanks as one table of values on the
// storage frame: fields, tables, dialogs, parameters by number and name, slices.

#include "units/storage/detention_tanks.h"

#include "units/framework/named_values.h"
#include "units/framework/schedule_in_force.h"
#include "works/unit_result_file.h"

#include <memory>

namespace velda::frontend {

namespace {

using R = STORMRecord;
using S = StormState;
using Op = StormOperationRow;

// Gives the accessors below a row to refer to. An empty schedule first gets one default row, so
// even reading a field through this function can change the unit; the cost function in
// DetentionSpec tests for an empty schedule itself because it has only a const unit.
Op& FirstRow(R& u)
{
    if (u.operation.rows.empty())
        u.operation.ResetTo(Op{});
    return u.operation.rows[0];
}

// Builds a field from an accessor instead of a member pointer, for values that sit in a nested
// block or in a schedule row.
template <class Access>
Field<R> Value(std::string name, Access access, UsUnit us = UsUnit::None)
{
    return std::move(Held<R>(std::move(name), access)).Us(us);
}

// Lists the editable fields of one tank kind. Text parameter numbers follow from the order of the
// pushes: in-line, PumpRate is 1, the twelve sewage values are 2 to 13 and the three process
// values 14 to 16; off-line, ControlFlowForReturns takes 2 and the rest move up by one, ending at
// 17. Inserting a field in the middle renumbers all that follow it.
std::vector<Field<R>> DetentionFields(bool offline)
{
    using U = UsUnit;
    std::vector<Field<R>> f;
    f.push_back(std::move(Stored<R>("Volume", &R::Volume)).Us(U::Volume).Parameter(1, "Volume"));
    f.push_back(std::move(Stored<R>("Area", &R::Area)).Us(U::Area).Parameter(2, "Area"));
    // Refers to the first schedule row only; later rows are reached through the schedule grid. The
    // same value is number 3 among the plain parameters and number 1 among the text ones.
    f.push_back(Value(
                    "PumpRate", [](R& u) -> float& { return FirstRow(u).PumpRate; }, U::Flow)
                    .Parameter(3, "Maximum return rate")
                    .TextParameter(1, {offline ? "RETURN_RATE" : "PUMP_RATE"}));
    // The next free text parameter number; 1 is already taken by PumpRate.
    std::int16_t number = 2;
    if (offline)
        f.push_back(
            Value(
                "ControlFlowForReturns", [](R& u) -> float& { return FirstRow(u).ControlFlowForReturns; }, U::Flow)
                .Parameter(4, "Total stream flow")
                .TextParameter(number++, {"TOTAL_FLOW"}));
    using SC = StormSewageCalibration;
    const std::pair<const char*, float SC::*> sewage[] = {{"SettlFractParticBOD", &SC::SettlFractParticBOD},
                                                          {"SettlFractVS", &SC::SettlFractVS},
                                                          {"SettlFractNVS", &SC::SettlFractNVS},
                                                          {"SettlFractXON", &SC::SettlFractXON},
                                                          {"SettlingVelocityBOD", &SC::SettlingVelocityBOD},
                                                          {"SettlingVelocityVS", &SC::SettlingVelocityVS},
                                                          {"SettlingVelocityNVS", &SC::SettlingVelocityNVS},
                                                          {"SettlingVelocityXON", &SC::SettlingVelocityXON},
                                                          {"RateRemovalPBOD", &SC::RateRemovalPBOD},
                                                          {"RateRemovalVS", &SC::RateRemovalVS},
                                                          {"RateRemovalNVS", &SC::RateRemovalNVS},
                                                          {"RateRemovalXON", &SC::RateRemovalXON}};
    for (const auto& [name, member] : sewage) {
        // A plain copy of the binding, because structured bindings cannot be captured by a lambda
        // before C++20.
        auto m = member;
        // A search for the last match limited to position 0 is a prefix test: SettlingVelocityBOD
        // passes and gets the velocity unit, SettlFractBOD-like names and the removal rates do
        // not.
        const bool velocity = std::string(name).rfind("SettlingVelocity", 0) == 0;
        f.push_back(Value(
                        name, [m](R& u) -> float& { return u.sewage.*m; }, velocity ? U::Velocity : U::None)
                        .TextParameter(number++));
    }
    f.push_back(
        Value("MixingPropnFill", [](R& u) -> float& { return u.process.MixingPropnFill; }).TextParameter(number++));
    f.push_back(
        Value("MixingPropnDraw", [](R& u) -> float& { return u.process.MixingPropnDraw; }).TextParameter(number++));
    f.push_back(
        Value("ScouringParameter", [](R& u) -> float& { return u.process.ScouringParameter; }).TextParameter(number++));
    return f;
}

// Copies a field and drops its display unit, leaving the original as it was. The calibration
// dialogs use it so that settling velocities appear there in stored units, even when US units are
// on.
Field<R> Plain(const Field<R>& field)
{
    Field<R> f = field;
    f.us = UsUnit::None;
    return f;
}

// Describes the four run tables. Both kinds share the layout and differ in the name prefix, as in
// InlineTankOperation and OfflineTankOperation, and in one extra process column for the in-line
// tank.
std::vector<RunTablePtr<R>> DetentionTables(bool offline)
{
    const std::string prefix = offline ? "OfflineTank" : "InlineTank";
    const std::string unit = prefix + "ID";
    using SC = StormSewageCalibration;
    using PC = StormProcessCalibration;
    using C = ColumnsOf<S>;
    // Both columns are declared for either kind, so the in-line table also carries
    // ControlFlowForReturns although its grid does not offer it.
    auto operation = ScheduleTable<R>(prefix + "Operation", unit, &R::operation,
                                      {ColumnsOf<Op>::Field("PumpRate", &Op::PumpRate),
                                       ColumnsOf<Op>::Field("ControlFlowForReturns", &Op::ControlFlowForReturns)},
                                      RunFamily::Operation, {}, StormScheduleCapacity);
    // Holds 22 state columns, five more than the initial-state grid shows: organic nitrogen, VFA
    // and the three XON classes are kept here but cannot be edited there.
    auto initial = SlotTable<R>(prefix + "Initial", unit, &R::states,
                                {C::Field("SolBOD", &S::SolBOD),
                                 C::Field("SolNH3", &S::SolNH3),
                                 C::Field("SolNO3", &S::SolNO3),
                                 C::Field("SolOrganicN", &S::SolOrganicN),
                                 C::Field("SolPO4", &S::SolPO4),
                                 C::Field("SolO2", &S::SolO2),
                                 C::Field("VFA", &S::VFA),
                                 C::Field("SettlPartBOD", &S::SettlPartBOD),
                                 C::Field("NonsettlPartBOD", &S::NonsettlPartBOD),
                                 C::Field("SettlVS", &S::SettlVS),
                                 C::Field("NonsettlVS", &S::NonsettlVS),
                                 C::Field("SettlNVS", &S::SettlNVS),
                                 C::Field("NonsettlNVS", &S::NonsettlNVS),
                                 C::Field("SettlXON", &S::SettlXON),
                                 C::Field("NonsettlXON", &S::NonsettlXON),
                                 C::Field("SldgPartBOD", &S::SldgPartBOD),
                                 C::Field("SldgVS", &S::SldgVS),
                                 C::Field("SldgNVS", &S::SldgNVS),
                                 C::Field("SldgXON", &S::SldgXON),
                                 C::Field("VolumeInTank", &S::VolumeInTank),
                                 C::Field("Temperature", &S::Temperature),
                                 C::Field("HydraulicAge", &S::HydraulicAge)});
    std::vector<TableColumn<SC>> sewageColumns;
    // All twelve sewage values are stored, including the XON ones that the calibration dialog
    // leaves out.
    for (const auto& [name, member] :
         std::initializer_list<std::pair<const char*, float SC::*>>{{"SettlFractParticBOD", &SC::SettlFractParticBOD},
                                                                    {"SettlFractVS", &SC::SettlFractVS},
                                                                    {"SettlFractNVS", &SC::SettlFractNVS},
                                                                    {"SettlFractXON", &SC::SettlFractXON},
                                                                    {"SettlingVelocityBOD", &SC::SettlingVelocityBOD},
                                                                    {"SettlingVelocityVS", &SC::SettlingVelocityVS},
                                                                    {"SettlingVelocityNVS", &SC::SettlingVelocityNVS},
                                                                    {"SettlingVelocityXON", &SC::SettlingVelocityXON},
                                                                    {"RateRemovalPBOD", &SC::RateRemovalPBOD},
                                                                    {"RateRemovalVS", &SC::RateRemovalVS},
                                                                    {"RateRemovalNVS", &SC::RateRemovalNVS},
                                                                    {"RateRemovalXON", &SC::RateRemovalXON}})
        sewageColumns.push_back(ColumnsOf<SC>::Field(name, member));
    auto sewage =
        UnitSetTable<R>(prefix + "CalibSwg", unit, RunFamily::CalibSwg, &R::sewage, &R::CalibSwgDefault, sewageColumns);
    std::vector<TableColumn<PC>> processColumns = {ColumnsOf<PC>::Field("MixingPropnFill", &PC::MixingPropnFill),
                                                   ColumnsOf<PC>::Field("MixingPropnDraw", &PC::MixingPropnDraw),
                                                   ColumnsOf<PC>::Field("ScouringParameter", &PC::ScouringParameter)};
    // The record has no member of its own for the emptying time: the in-line tank keeps it in
    // Spare, and only the column name tells what it means. The off-line table has no such column.
    if (!offline)
        processColumns.push_back(ColumnsOf<PC>::Field("EmptyTime", &PC::Spare));
    auto process = UnitSetTable<R>(prefix + "CalibUnit", unit, RunFamily::CalibUnit, &R::process, &R::CalibUnitDefault,
                                   processColumns);
    return {operation, initial, sewage, process};
}

// Fills in the whole declaration for one tank kind. It runs while the base class of DetentionTank
// is still waiting to be constructed, so self may only be stored in the callbacks here; calling a
// method through it in this body would use an object that does not exist yet.
FlowElementSpec<R> DetentionSpec(DetentionTank* self, bool offline)
{
    FlowElementSpec<R> s;
    // Priced on its volume, area and the pump rate of its first operation row.
    s.cost = [offline](const R& u, std::int16_t mode, float& cost) {
        // A unit without operation rows is priced at a pump rate of 0, and no row is added to it.
        const float pumpRate = u.operation.rows.empty() ? 0.0f : u.operation.rows.front().PumpRate;
        if (offline)
            OfflineTankCost(mode, cost, u.Volume, u.Area, pumpRate);
        else
            InlineTankCost(mode, cost, u.Volume, u.Area, pumpRate);
    };
    s.module = offline ? "OFFLINE" : "INLINE";
    s.typeCode = offline ? OfflineTankType : InlineTankType;
    s.messages = offline ? ModuleMessages{10000, 9997, 9994, 9993, 9992, 9991}
                         : ModuleMessages{10020, 10017, 10014, 10013, 10012, 10011};
    s.masterTable = offline ? "OfflineTank" : "InlineTank";
    // The order fixes the link indexes: the control link comes last, so that the in-line tank can
    // ignore it by stopping after three.
    s.linkColumns = {"InletLinkID", "ReturnLinkID", "OverflowLinkID", "ControlLinkID"};
    s.inlets = {storm_link::Inlet};
    s.outlets = {storm_link::Return, storm_link::Overflow};
    s.models = {{1, offline ? 41 : 31}};
    s.parameterSlots = 18;
    s.unknownModel = offline ? 9994 : 10014;
    s.missingLink = offline ? 9990 : 10010;
    // The type code, 30 or 40, also serves as the owner key of the dialog descriptions.
    const std::int16_t owner = static_cast<std::int16_t>(s.typeCode);
    s.dialogOwner = owner;
    // The second numbers are offsets that the dialogs below ask for again: the sewage dialog takes
    // 30 and the process dialog 40, while EditInitialState loads its items from 20. Changing one
    // here means changing its user too.
    s.descriptions = {{owner, 0}, {owner, 10}, {owner, 20}, {owner, 30}, {owner, 40}, {owner, 50}};
    s.newName = offline ? "Offline tank " : "Inline tank ";
    s.copyName = s.newName;
    s.newTitle = offline ? "New Offline Tank" : "New Inline Tank";
    s.editTitle = offline ? "Edit Offline tank" : "Edit Inline tank";
    // Base of the help numbers, to which each dialog adds its offset: connections in-line are 5100
    // + 50 = 5150, sewage calibration off-line is 5300 + 30 = 5330.
    const std::int16_t help = offline ? 5300 : 5100;
    s.staticHelp = help;
    s.connectionsHelp = static_cast<std::int16_t>(help + 50);
    s.runTables = DetentionTables(offline);
    // Two values in a fixed order, the control flow and then the pump rate. The in-line tank has
    // no control stream but must still fill the first place, so it returns 0 and the pump rate
    // stays second.
    if (offline)
        s.operation = {[](R& u, EnginePass& pass) {
                           static const Op none{};
                           return static_cast<double>(InForce(u.operation, pass, none).ControlFlowForReturns);
                       },
                       [](R& u, EnginePass& pass) {
                           static const Op none{};
                           return static_cast<double>(InForce(u.operation, pass, none).PumpRate);
                       }};
    else
        s.operation = {[](R&, EnginePass&) { return 0.0; },
                       [](R& u, EnginePass& pass) {
                           static const Op none{};
                           return static_cast<double>(InForce(u.operation, pass, none).PumpRate);
                       }};
    // The storm tank's parameters, with no organic-nitrogen class and, in-line, no control stream.
    s.parameters = StormParameters();
    s.parameters.resize(15);
    if (!offline)
        s.parameters[0].second = [](R&, EnginePass&) { return 0.0; };
    // The emptying time is set after the general reset, so that the reset cannot overwrite it.
    // In-line it starts at 1, which the process dialog shows as 60; off-line Spare is held at 0.
    s.setDefaults = [self, offline](R& u) {
        ResetStormRunData(u, self->AmbientTemperature(), self->ReportOption());
        u.process.Spare = offline ? 0.0f : 1.0f;
        return true;
    };
    // The off-line grid gets a second column for the control flow. The blanks are sized from the
    // list of values, so they have to be assigned after that column is added.
    s.editOperation = [self, offline](R& u) {
        ScheduleGrid<Op> grid;
        grid.capacity = StormScheduleCapacity;
        grid.help = offline ? 5310 : 5110;
        grid.values = {&Op::PumpRate};
        if (offline)
            grid.values.push_back(&Op::ControlFlowForReturns);
        grid.blanks.assign(grid.values.size(), 0.0f);
        return self->EditScheduleGrid(u.operation, grid, offline ? OfflineTankType : InlineTankType);
    };
    // A linked unit takes over its master's calibration just before it is registered, so the run
    // uses the master's current values.
    s.beforeRegister = [self](R& u) { self->CopyFromMaster(u); };

    const std::vector<Field<R>> fields = DetentionFields(offline);
    // Asks for the setting on every call instead of fixing it now, both because self is not ready
    // yet and because the entries should follow the setting in force.
    auto us = [self] { return self->UsUnitsOn(); };
    // Volume and area convert in US units, as the setters do.
    s.nameDialogEntries = {Entry<R>(FieldNamed(fields, "Volume", "detention tank field"), us),
                           Entry<R>(FieldNamed(fields, "Area", "detention tank field"), us)};
    // The control link is chosen in the name dialog of the off-line tank. The dialog hands back a
    // floating-point number, which is rounded and not cut off, so 2.9999 becomes link 3 and not 2.
    if (offline)
        s.nameDialogEntries.push_back(
            {[](R& u, const DialogItems&) { return DialogValue(u.LinkIDs[storm_link::Control]); },
             [](R& u, const DialogValue& v, const DialogItems&) {
                 u.LinkIDs[storm_link::Control] = static_cast<LinkId>(std::lround(v.number()));
             }});

    // The calibration dialogs edit a linked unit's master; the unit takes the master's block only
    // when the dialog stored it, so that Cancel changes nothing.
    using D = DialogDeclaration<R>;
    auto master = [self](R& u) -> R& { return self->CalibratedUnit(u); };
    // Set when a dialog stores and read when it closes. It is shared by pointer because the
    // callbacks are copied and outlive this function; a plain local captured by value would give
    // each callback its own flag.
    auto taken = std::make_shared<bool>(false);
    // Looks up a field by name for a calibration dialog, with its unit dropped and conversion
    // switched off. The reference to the list of fields is used only while this function runs.
    auto shown = [&fields](const char* name) {
        return Entry<R>(Plain(FieldNamed(fields, name, "detention tank field")), [] { return false; });
    };
    // Nine of the twelve sewage values are offered; the XON ones are absent but remain reachable
    // as text parameters.
    D sewage(UnitRole::EditCalibSwg, "Sewage calibration data", owner, 30, 9, static_cast<std::int16_t>(help + 30));
    for (const char* name :
         {"SettlFractParticBOD", "SettlFractVS", "SettlFractNVS", "SettlingVelocityBOD", "SettlingVelocityVS",
          "SettlingVelocityNVS", "RateRemovalPBOD", "RateRemovalVS", "RateRemovalNVS"})
        sewage.entries.push_back(shown(name));
    sewage.edits = master;
    // Storing the dialog marks the calibration as no longer the default and records that there is
    // something to take over from the master.
    sewage.stored = [taken](R& u) {
        u.CalibSwgDefault = FlagFalse;
        *taken = true;
    };
    // Only the sewage block is pulled, so process values are not touched by this dialog. The flag
    // is cleared either way; left set, it would make the next cancelled dialog copy the master's
    // block after all.
    sewage.afterwards = [self, taken](R& u) {
        if (*taken)
            self->PullFromMaster(u, [](const R& m, R& to) { to.sewage = m.sewage; });
        *taken = false;
    };
    D process(UnitRole::EditCalibUnit, "Process calibration data", owner, 40, 9, static_cast<std::int16_t>(help + 40));
    process.entries = {shown("MixingPropnFill"), shown("MixingPropnDraw"), shown("ScouringParameter")};
    // The emptying time is edited at 60 times its stored value: 1 is shown as 60, and an entry of
    // 90 is stored as 1.5. Both callbacks must keep the same factor.
    if (!offline)
        process.entries.push_back({[](R& u, const DialogItems&) { return DialogValue(u.process.Spare * 60.0); },
                                   [](R& u, const DialogValue& v, const DialogItems&) {
                                       u.process.Spare = static_cast<float>(v.number() / 60.0);
                                   }});
    process.edits = master;
    process.stored = [taken](R& u) {
        u.CalibUnitDefault = FlagFalse;
        *taken = true;
    };
    // Works as for the sewage dialog, but for the process block. Both dialogs share the one flag,
    // which relies on each of them clearing it on closing.
    process.afterwards = [self, taken](R& u) {
        if (*taken)
            self->PullFromMaster(u, [](const R& m, R& to) { to.process = m.process; });
        *taken = false;
    };
    D reporting(UnitRole::EditReporting, offline ? "Offline tank reporting" : "Inline tank reporting",
                dialog_owner::Reporting, 0, 10, 30550);
    // Any non-zero report setting is reduced to FlagTrue, on reading as well as on storing.
    reporting.entries = {
        {[](R& u, const DialogItems&) { return DialogValue(u.Report != 0 ? FlagTrue : FlagFalse); },
         [](R& u, const DialogValue& v, const DialogItems&) { u.Report = v.number() != 0 ? FlagTrue : FlagFalse; }}};
    s.dialogs = {sewage, process, reporting};

    // Adds what goes beyond the plain table of values. The list of fields is captured by value,
    // since this callback lives on in the returned specification after the local list is gone.
    s.declare = [self, fields, offline](UnitDeclaration<R, NoLayer>& d) {
        d.fields = fields;
        d.tables.processReport = true;
        d.resultFileName = [self](WorksId w, RunId r, UnitId u) { return self->ResultFileName(w, r, u); };
        // A stored model of 0 becomes 1, the only model declared above.
        d.tables.master.afterRead = [](R& u, const RowReader&) {
            if (u.Model == 0)
                u.Model = 1;
        };
        ModelDeclaration<R, NoLayer>& m = d.models[0];
        for (const StormValue& value : StormStateSlice(1))
            m.leadingStates.push_back(value);
        if (!offline)
            // The engine keeps the first value; the second is the emptying time.
            m.outputs = {[](R&, EnginePass& pass, std::size_t element) {
                             // Gives 0 until the first interval has been completed, and also for
                             // an element beyond the engine's values, so nothing is read from
                             // results that are not there.
                             const auto& values = pass.arrays.outputs.values;
                             return pass.intervalsDone > 0 && element < values.size() ? values[element] : 0.0;
                         },
                         [](R& u, EnginePass&, std::size_t) { return static_cast<double>(u.process.Spare); }};
        // Connections: the in-line tank shows its three links.
        for (DialogDeclaration<R>& dialog : d.dialogs)
            if (dialog.role == UnitRole::ShowConnections && !offline)
                dialog.entries.resize(3);
        // Setting a parameter clears both default flags, whichever block the parameter belongs to.
        d.beforeSet = [](R& u) {
            u.CalibSwgDefault = FlagFalse;
            u.CalibUnitDefault = FlagFalse;
        };
        // Passes a value set by text on a linked unit to its master; otherwise beforeRegister
        // would replace it with the master's old one.
        d.afterSetText = [self](R& u) { self->CopyToMaster(u); };
        d.editInitial = [self](R& u) { return self->EditInitialState(u); };
        d.namesCase = NameCase::Exact;
        using Get = std::function<float(const S&)>;
        // The named outputs, numbered from 1 in this order, so VOLUME is 1 and HYDRAULIC_AGE is 8;
        // a new one belongs at the end to keep the others' numbers. Totals are summed from their
        // fractions: soluble BOD 20 with settleable 50 and non-settleable 30 gives a BOD of 100.
        // The null getter of VOLUME marks it for the unit conversion below.
        const std::vector<std::pair<const char*, Get>> outputs = {
            {"VOLUME", nullptr},
            {"DISSOLVED_BOD", [](const S& s) { return s.SolBOD; }},
            {"BOD", [](const S& s) { return s.SolBOD + s.SettlPartBOD + s.NonsettlPartBOD; }},
            {"SS", [](const S& s) { return s.SettlVS + s.NonsettlVS + s.SettlNVS + s.NonsettlNVS; }},
            {"AMMONIA", [](const S& s) { return s.SolNH3; }},
            {"NITRATE", [](const S& s) { return s.SolNO3; }},
            {"SOLUBLE_P", [](const S& s) { return s.SolPO4; }},
            {"HYDRAULIC_AGE", [](const S& s) { return s.HydraulicAge; }}};
        std::int16_t n = 1;
        for (const auto& [name, get] : outputs) {
            // Copied under a new name so that the lambda can capture it, as with the member
            // pointers in DetentionFields.
            Get value = get;
            d.outputs.push_back({n++, {name}, [self, value](R& u, std::int16_t) {
                                     // Outputs come from the end state of the interval, not from
                                     // the start state that the initial grid edits.
                                     const S& s = u.states[EndSlot];
                                     // An empty getter means the volume, the one output converted
                                     // to US units when these are on; the concentrations and the
                                     // age are given as stored.
                                     if (!value)
                                         return ShortestText(static_cast<float>(
                                             ToDisplayUnits(UsUnit::Volume, s.VolumeInTank, self->UsUnitsOn())));
                                     return ShortestText(value(s));
                                 }});
        }
        // Names set exactly as written.
        d.setNamed = [self, offline](R& u, std::int16_t stage, std::string_view name, std::string& text, bool read) {
            // These numbers must agree with the text parameter numbers given in DetentionFields,
            // where the rate is 1 for both kinds and the total flow is 2 for the off-line tank
            // only.
            std::int16_t number = 0;
            if (offline ? name == "RETURN_RATE" : name == "PUMP_RATE")
                number = 1;
            else if (offline && name == "TOTAL_FLOW")
                number = 2;
            self->SetParameterText(u.ID, stage, number, text, read);
            return true;
        };
        // Has to list the same names that the branches above compare with, again by tank kind.
        d.setNamedNames =
            offline ? std::vector<std::string>{"RETURN_RATE", "TOTAL_FLOW"} : std::vector<std::string>{"PUMP_RATE"};
        d.setNamesCase = NameCase::Exact;
    };
    return s;
}

}  // namespace

// The base class is constructed before offline_, so the kind is passed to DetentionSpec as the
// argument; reading the member at that point would give an undefined value.
DetentionTank::DetentionTank(UnitServices services, bool offline)
    : FlowElementModule<R>(std::move(services), DetentionSpec(this, offline)), offline_(offline)
{
}

DetentionTank::~DetentionTank() = default;

// The type code goes into the name, which keeps in-line and off-line units with the same id apart.
std::string DetentionTank::ResultFileName(WorksId works, RunId run, UnitId unit) const
{
    return UnitResultFileName(offline_ ? OfflineTankType : InlineTankType, works, run, unit);
}

// Both factories build the same class; the flag alone decides the kind, and it has no setter
// afterwards.
std::unique_ptr<DetentionTank> MakeINLINE(UnitServices services)
{
    return std::make_unique<DetentionTank>(std::move(services), false);
}
std::unique_ptr<DetentionTank> MakeOFFLINE(UnitServices services)
{
    return std::make_unique<DetentionTank>(std::move(services), true);
}

}  // namespace velda::frontend
