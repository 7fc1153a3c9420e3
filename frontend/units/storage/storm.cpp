// The storm tank as a table of values on the storage frame: its fields, its
// dialogs, the parameters it answers by number and name, and its slices.

#include "units/storage/storm.h"

#include "shell/program_state.h"
#include "units/framework/named_values.h"
#include "works/unit_result_file.h"

namespace velda::frontend {

namespace {

using R = STORMRecord;
using Op = StormOperationRow;

// Row 0 of the schedule, made when a run's tables left none.
Op& FirstRow(R& u)
{
    // The accessors of PumpRate and ControlFlowForReturns come through here, so using one on a
    // unit without a schedule adds a default row to that unit. FirstPumpRate below reads the same
    // value without changing the record.
    if (u.operation.rows.empty())
        u.operation.ResetTo(Op{});
    return u.operation.rows[0];
}

// Wraps a function that returns a reference into the record, for values held in a nested
// calibration block or in a schedule row; Stored serves those that are direct members, such as
// Volume.
template <class Access>
Field<R> Value(std::string name, Access access, UsUnit us = UsUnit::None)
{
    return std::move(Held<R>(std::move(name), access)).Us(us);
}

// The one list of the tank's values: StormSpec looks dialog entries up in it by name and declare
// hands it on whole. Two numberings run side by side and must not be mixed: the pump rate is
// number 3 as a Parameter but 1 as a TextParameter, and Volume and Area have no text number.
std::vector<Field<R>> StormFields(bool blind)
{
    using U = UsUnit;
    std::vector<Field<R>> f;
    f.push_back(std::move(Stored<R>("Volume", &R::Volume)).Us(U::Volume).Parameter(1, "Volume"));
    f.push_back(std::move(Stored<R>("Area", &R::Area)).Us(U::Area).Parameter(2, "Area"));
    // A coupled program sets the pump's rate by PUMP_RATE; RETURN_RATE (and on the storm tank
    // RETURN-FLOW) is the control stream's flow below which the pump returns the contents, as
    // the storage tanks' coupling partners name it.
    f.push_back(Value(
                    "PumpRate", [](R& u) -> float& { return FirstRow(u).PumpRate; }, U::Flow)
                    .Parameter(3, "Return rate")
                    .TextParameter(1, {"PUMP_RATE"}));
    f.push_back(Value(
                    "ControlFlowForReturns", [](R& u) -> float& { return FirstRow(u).ControlFlowForReturns; }, U::Flow)
                    .Parameter(4, "Control flow rate")
                    .TextParameter(2, blind ? std::vector<std::string>{"RETURN_RATE"}
                                            : std::vector<std::string>{"RETURN_RATE", "RETURN-FLOW"}));
    struct Calibration {
        const char* name;
        float StormSewageCalibration::*member;
        UsUnit us;
    };
    // The order of these rows fixes their text parameter numbers. Counting starts at 3, so
    // SettlFractParticBOD is 3, SettlingVelocityBOD 7 and RateRemovalXON 14, just below
    // MixingPropnFill at 15. A row inserted or moved here renumbers those after it, and a
    // thirteenth would collide with 15.
    const Calibration sewage[] = {{"SettlFractParticBOD", &StormSewageCalibration::SettlFractParticBOD, U::None},
                                  {"SettlFractVS", &StormSewageCalibration::SettlFractVS, U::None},
                                  {"SettlFractNVS", &StormSewageCalibration::SettlFractNVS, U::None},
                                  {"SettlFractXON", &StormSewageCalibration::SettlFractXON, U::None},
                                  {"SettlingVelocityBOD", &StormSewageCalibration::SettlingVelocityBOD, U::Velocity},
                                  {"SettlingVelocityVS", &StormSewageCalibration::SettlingVelocityVS, U::Velocity},
                                  {"SettlingVelocityNVS", &StormSewageCalibration::SettlingVelocityNVS, U::Velocity},
                                  {"SettlingVelocityXON", &StormSewageCalibration::SettlingVelocityXON, U::Velocity},
                                  {"RateRemovalPBOD", &StormSewageCalibration::RateRemovalPBOD, U::None},
                                  {"RateRemovalVS", &StormSewageCalibration::RateRemovalVS, U::None},
                                  {"RateRemovalNVS", &StormSewageCalibration::RateRemovalNVS, U::None},
                                  {"RateRemovalXON", &StormSewageCalibration::RateRemovalXON, U::None}};
    std::int16_t number = 3;
    for (const Calibration& c : sewage) {
        // The member pointer is copied so that the accessor holds its own: the table is a local
        // array that is gone by the time the returned field is used.
        auto m = c.member;
        f.push_back(Value(
                        c.name, [m](R& u) -> float& { return u.sewage.*m; }, c.us)
                        .TextParameter(number++));
    }
    f.push_back(Value("MixingPropnFill", [](R& u) -> float& { return u.process.MixingPropnFill; }).TextParameter(15));
    f.push_back(Value("MixingPropnDraw", [](R& u) -> float& { return u.process.MixingPropnDraw; }).TextParameter(16));
    f.push_back(
        Value("ScouringParameter", [](R& u) -> float& { return u.process.ScouringParameter; }).TextParameter(17));
    if (blind)
        return f;  // a blind storm tank has no pump status
    // Built by hand because it holds text and not a float. An empty status reads as AUTO, and
    // StormOperationValues treats the two alike by leaving the schedule's values as they are.
    Field<R> status;
    status.name = "PumpStatus";
    status.textParameter = 18;
    status.setNames = {"PUMP-STATUS"};
    status.flags = field_flag::NotSaved;
    status.readText = [](const R& u) { return u.PumpStatus.empty() ? std::string("AUTO") : u.PumpStatus; };
    status.setText = [](R& u, const std::string& text) { u.PumpStatus = text; };
    f.push_back(std::move(status));
    return f;
}

// The model labels, as the allowed values of the model item read.
constexpr const char* ModelLabels[] = {"BOD", "COD", "Full determinands", "Full determinands, industrial compounds"};

}  // namespace

// Takes the process type from the blind flag, so the two kinds ask for their file names under 150
// and 100 even when works, run and unit IDs are equal.
std::string STORM::ResultFileName(WorksId works, RunId run, UnitId unit) const
{
    return UnitResultFileName(blind_ ? BlindTankType : StormTankType, works, run, unit);
}

namespace {

// Takes the first row, not the row in force at some time, and gives 0 for an empty schedule, so
// pricing a tank needs no run and leaves the record untouched.
float FirstPumpRate(const R& u) { return u.operation.rows.empty() ? 0.0f : u.operation.rows.front().PumpRate; }

// Runs while the STORM object is still being constructed, so self may be stored in functions here
// but not called through. That is why the kind comes in as the blind argument, while functions
// that run later, such as editOperation, can ask self->Blind().
FlowElementSpec<R> StormSpec(STORM* self, bool blind)
{
    FlowElementSpec<R> s;
    s.module = blind ? "BLIND" : "STORM";
    s.typeCode = blind ? BlindTankType : StormTankType;
    s.messages = {32760, 32757, 32754, 32753, 32752, 32751};
    s.masterTable = blind ? "BlindTank" : "StormTank";
    s.linkColumns = {"InletLinkID", "ReturnLinkID", "OverflowLinkID", "ControlLinkID"};
    // The control link is stored with the other three but is neither inlet nor outlet: the tank
    // takes nothing from it and only compares its flow with the operated control flow. Its stream
    // reaches the engine as slot 1 of StormParameters.
    s.inlets = {storm_link::Inlet};
    s.outlets = {storm_link::Return, storm_link::Overflow};
    if (blind)
        s.models = {{1, 151}, {2, 152}, {3, 153}};
    else
        s.models = {{1, 101}, {2, 102}, {3, 103}, {4, 104}};
    // Matches slots 1 to 18 filled by StormParameters. The declare step lowers the count to 17 for
    // model 4, which leaves out slot 18, RateRemovalXON.
    s.parameterSlots = 18;
    s.unknownModel = 32099;
    s.missingLink = 32750;
    const std::int16_t owner = blind ? 150 : 100;
    s.dialogOwner = owner;
    s.descriptions = {{owner, 0}, {owner, 10}, {owner, 20}, {owner, 30}, {owner, 40}, {owner, 50}, {103, 20}};
    if (!blind)
        s.descriptions.push_back({104, 20});
    s.newName = blind ? "Blind storm tank " : "Storm tank ";
    s.copyName = blind ? "Blind storm " : "Storm tank ";
    s.newTitle = blind ? "New Blind Storm Tank" : "New Storm Tank";
    s.editTitle = blind ? "Edit Blind storm tank" : "Edit Storm Tank";
    s.staticHelp = owner;
    s.connectionsHelp = blind ? 200 : 150;
    s.runTables = blind ? StormRunTables({"BlindTank", "BlindTankID", "BlindTankID"})
                        : StormRunTables({"StormTank", "StormTankID", "stormTankID"});
    // The blind storm tank has no pump status: its rows are packed as they stand.
    s.operation = {[blind](R& u, EnginePass& pass) { return StormOperationValues(u, pass, !blind).first; },
                   [blind](R& u, EnginePass& pass) { return StormOperationValues(u, pass, !blind).second; }};
    s.parameters = StormParameters();
    s.setDefaults = [self](R& u) {
        ResetStormRunData(u, self->AmbientTemperature(), self->ReportOption());
        return true;
    };
    // The grid's values, blanks and us lists run in parallel, so a new column needs an entry at
    // the same position in the three of them. The capacity is the same constant that
    // StormRunTables gives the operation table, which keeps the grid and the stored schedule to
    // one limit.
    s.editOperation = [self](R& u) {
        ScheduleGrid<Op> grid;
        grid.capacity = StormScheduleCapacity;
        grid.help = self->Blind() ? 160 : 110;
        grid.values = {&Op::PumpRate, &Op::ControlFlowForReturns};
        grid.blanks = {0.0f, 0.0f};
        grid.us = {UsUnit::Flow, UsUnit::Flow};
        return self->EditScheduleGrid(u.operation, grid, self->Blind() ? BlindTankType : StormTankType);
    };
    s.beforeRegister = [self](R& u) { self->CopyFromMaster(u); };
    // Priced on its volume, area and the pump rate of its first operation row.
    if (blind)
        s.cost = [](const R& u, std::int16_t mode, float& cost) {
            BlindTankCost(mode, cost, u.Volume, u.Area, FirstPumpRate(u));
        };
    else
        s.cost = [](const R& u, std::int16_t mode, float& cost) {
            StormTankCost(mode, cost, u.Volume, u.Area, FirstPumpRate(u));
        };

    const std::vector<Field<R>> fields = StormFields(blind);
    const int models = blind ? 3 : 8;
    // Kept as a function and not a value, because the units setting cannot be asked of self until
    // construction is finished.
    auto us = [self] { return self->UsUnitsOn(); };
    // Holds the local field list by reference, so it may be called while this function runs but
    // must not be kept in anything that outlives it.
    auto shown = [&fields, us](const char* name) { return Entry<R>(FieldNamed(fields, name, "storm tank field"), us); };
    // Items 2 to 5: the model by its text, the volume, the area and the control link.
    s.nameDialogEntries = {
        {[](R& u, const DialogItems& items) { return DialogValue(AllowableText(items, 2, u.Model)); },
         [models](R& u, const DialogValue& v, const DialogItems& items) {
             // Positions count from 0 and models from 1, so the second text in the list gives
             // model 2. A negative position, for a text that is not matched, leaves the model as
             // it was.
             if (const int p = PositionAmong(items, 2, v.text(), models); p >= 0)
                 u.Model = static_cast<std::int16_t>(p + 1);
         }},
        shown("Volume"),
        shown("Area"),
        {[](R& u, const DialogItems&) { return DialogValue(u.LinkIDs[storm_link::Control]); },
         [](R& u, const DialogValue& v, const DialogItems&) {
             // Rounds to the nearest whole number before the cast, because a plain cast would drop
             // the fraction and turn 6.9999 into link 6 instead of 7.
             u.LinkIDs[storm_link::Control] = static_cast<LinkId>(std::lround(v.number()));
         }}};

    using D = DialogDeclaration<R>;
    // Both calibration dialogs edit the record that CalibratedUnit returns for the unit, and once
    // they are done call CopyFromMaster on the unit itself.
    auto master = [self](R& u) -> R& { return self->CalibratedUnit(u); };
    D sewage(UnitRole::EditCalibSwg, "Sewage calibration data", owner, 30, 12, blind ? 180 : 130);
    for (const char* name : {"SettlFractParticBOD", "SettlFractVS", "SettlFractNVS", "SettlFractXON",
                             "SettlingVelocityBOD", "SettlingVelocityVS", "SettlingVelocityNVS", "SettlingVelocityXON",
                             "RateRemovalPBOD", "RateRemovalVS", "RateRemovalNVS", "RateRemovalXON"})
        sewage.entries.push_back(shown(name));
    sewage.edits = master;
    // Storing the dialog marks the sewage calibration as the unit's own; the process dialog does
    // the same with its separate flag, so one block can be edited while the other stays at its
    // defaults. ResetStormRunData sets both flags again.
    sewage.stored = [](R& u) { u.CalibSwgDefault = FlagFalse; };
    sewage.afterwards = [self](R& u) { self->CopyFromMaster(u); };
    D process(UnitRole::EditCalibUnit, "Process calibration data", owner, 40, 9, blind ? 190 : 140);
    process.entries = {shown("MixingPropnFill"), shown("MixingPropnDraw"), shown("ScouringParameter")};
    process.edits = master;
    process.stored = [](R& u) { u.CalibUnitDefault = FlagFalse; };
    process.afterwards = [self](R& u) { self->CopyFromMaster(u); };
    D reporting(UnitRole::EditReporting, blind ? "Blind storm tank reporting" : "Storm tank reporting",
                dialog_owner::Reporting, 0, 10, 30550);
    // Report shows as ticked for any nonzero value, but storing writes back FlagTrue or FlagFalse.
    // Another nonzero value put there by ResetStormRunData is therefore replaced once the dialog
    // is stored.
    reporting.entries = {
        {[](R& u, const DialogItems&) { return DialogValue(u.Report != 0 ? FlagTrue : FlagFalse); },
         [](R& u, const DialogValue& v, const DialogItems&) { u.Report = v.number() != 0 ? FlagTrue : FlagFalse; }}};
    s.dialogs = {sewage, process, reporting};

    // Takes the field list and the blind flag by value, since this function is kept in the spec
    // and may run after StormSpec has returned and its locals are gone.
    s.declare = [self, fields, blind](UnitDeclaration<R, NoLayer>& d) {
        d.fields = fields;
        d.tables.processReport = true;
        d.tables.warmStartTable = blind ? "BlindTankInitial" : "StormTankInitial";
        d.resultFileName = [self](WorksId w, RunId r, UnitId u) { return self->ResultFileName(w, r, u); };
        // Model 1 is on the BOD basis and the other known models on the COD basis. A model that
        // ModelOf does not find gives no answer instead of a false one.
        d.codBasis = [self](const R& u) -> std::optional<bool> {
            if (self->ModelOf(u.Model) == nullptr)
                return std::nullopt;
            return u.Model != 1;
        };
        // The model is put right before TakeBasis, because the works' basis follows it: the other
        // way round, the basis would be taken from a model the tank does not have.
        d.proposed = [self](R& u) {
            if (!self->ModelOf(u.Model))
                u.Model = 1;
            self->TakeBasis(u);
        };
        // The models are already in the declaration when this runs, and their numbers must lie
        // within 1 to 4, since they index ModelLabels. The order of StormStateSlice becomes the
        // order of the leading states. The adjustment after the loop picks model 4 by position,
        // which the blind tank's list of three does not reach.
        for (ModelDeclaration<R, NoLayer>& m : d.models) {
            m.label = ModelLabels[m.model - 1];
            for (const StormValue& value : StormStateSlice(m.model))
                m.leadingStates.push_back(value);
        }
        // The metals model takes the organic-nitrogen class in slots 16 and 17 only.
        if (!blind)
            d.models[3].parameterSlots = 17;
        // The basis is taken at three points: here for an edited unit, in proposed for a new one
        // and in afterRead for one read from the master table. The last call decides, so a new way
        // of changing the model needs the same call.
        for (DialogDeclaration<R>& dialog : d.dialogs)
            if (dialog.role == UnitRole::EditStaticData)
                dialog.stored = [self](R& u) { self->TakeBasis(u); };
        d.tables.master.afterRead = [self](R& u, const RowReader&) { self->TakeBasis(u); };
        // This hook gets the unit without the number being set, so it cannot tell a calibration
        // value from another one and clears both default flags whichever it is.
        d.beforeSet = [](R& u) {
            u.CalibSwgDefault = FlagFalse;
            u.CalibUnitDefault = FlagFalse;
        };
        d.afterSetText = [self](R& u) { self->CopyToMaster(u); };
        d.editInitial = [self](R& u) { return self->EditInitialState(u); };
        // The number n is captured by value, so each output keeps its own. The blind tank stops at
        // 8 because depth and pump status, 9 and 10, are not offered for it.
        for (std::int16_t n = 1; n <= (blind ? 8 : 10); ++n)
            d.outputs.push_back(
                {n, {}, [self, n](R& u, std::int16_t) { return StormParameterText(u, n, self->UsUnitsOn()); }});
        // Names are given by position, which equals the number less one just for the outputs added
        // by the loop above. On the blind tank positions 8 and 9 are later taken by numbers 11 and
        // 12, so the names of 9 and 10 must stay behind the test for the blind flag.
        d.outputs[0].names = {"VOLUME"};
        d.outputs[1].names = {"DISSOLVED_BOD"};
        d.outputs[2].names = {"BOD"};
        d.outputs[3].names = {"SS"};
        d.outputs[4].names = {"AMMONIA"};
        d.outputs[5].names = {"NITRATE"};
        d.outputs[6].names = {"SOLUBLE_P"};
        d.outputs[7].names = {"HYDRAULIC_AGE"};
        if (!blind) {
            d.outputs[8].names = {"DEPTH"};
            d.outputs[9].names = {"PUMP-STATUS"};
            // ON runs the return pump whatever the control flow, OFF and FAULT stop it, AUTO leaves
            // it to the control flow.
            d.coupledInputs = {{{"PUMP-STATUS"}, false, 0, 0, "", {"AUTO", "ON", "OFF", "FAULT"}}};
        }
        // The tank's COD, where its model holds it: numbers 11 and 12.
        d.outputs.push_back({11, {}, [](R& u, std::int16_t) {
                                 const auto v = StormTotalCOD(u, EndSlot);
                                 return v ? ShortestText(*v) : std::string();
                             }});
        d.outputs.push_back({12, {}, [](R& u, std::int16_t) {
                                 const auto v = StormSolubleCOD(u, EndSlot);
                                 return v ? ShortestText(*v) : std::string();
                             }});
        // These two names are resolved unit by unit: in model 2, 3 or 4 they lead to numbers 11
        // and 12, while in model 1, which has no COD sum, they give no number.
        d.namedOutputs = {{{"COD"},
                           [](const R& u) -> std::optional<std::int16_t> {
                               if (StormTotalCOD(u, EndSlot))
                                   return 11;
                               return std::nullopt;
                           }},
                          {{"DISSOLVED_COD"}, [](const R& u) -> std::optional<std::int16_t> {
                               if (StormSolubleCOD(u, EndSlot))
                                   return 12;
                               return std::nullopt;
                           }}};
        d.emptyNamedValue = std::string(NotProvided);
    };
    return s;
}

}  // namespace

// The base class is initialised before blind_, so the spec has to be built from the constructor's
// argument and not from the member.
STORM::STORM(UnitServices services, bool blind)
    : FlowElementModule<R>(std::move(services), StormSpec(this, blind)), blind_(blind)
{
}

STORM::~STORM() = default;

std::unique_ptr<STORM> MakeBLIND(UnitServices services) { return std::make_unique<STORM>(std::move(services), true); }

std::string StormParameterText(const R& unit, std::int16_t number, bool usUnits)
{
    // Rejects other models first, since what follows treats a model above 2 as one of the numbered
    // kind.
    if (unit.Model < 1 || unit.Model > 4)
        return {};
    const StormState& s = unit.states[EndSlot];
    const bool named = unit.Model <= 2;
    float v = 0;
    switch (number) {
    // The one number converted to display units, which is why it returns here instead of sharing
    // the plain conversion to text at the end.
    case 1: return ShortestText(static_cast<float>(ToDisplayUnits(UsUnit::Volume, s.VolumeInTank, usUnits)));
    // In model 2 this is SolBOD alone; the other soluble COD and the VFA are counted in
    // StormSolubleCOD, output number 12.
    case 2: v = named ? s.SolBOD : s.V(1) + s.V(2); break;
    // Total BOD is the dissolved part plus the settleable and non-settleable particulate parts:
    // 40, 60 and 100 in model 1 give 200.
    case 3: v = named ? s.SolBOD + s.SettlPartBOD + s.NonsettlPartBOD : s.V(1) + s.V(2) + s.V(4) + s.V(45); break;
    case 4:
        // Suspended solids sum the volatile and non-volatile solids, both settleable and
        // non-settleable, in the water; the sludge masses are left out.
        v = named ? s.SettlVS + s.NonsettlVS + s.SettlNVS + s.NonsettlNVS : s.V(6) + s.V(7) + s.V(49) + s.V(51);
        break;
    case 5: v = named ? s.SolNH3 : s.V(8); break;
    case 6: v = named ? s.SolNO3 : s.V(9); break;
    case 7: v = named ? s.SolPO4 : s.V(12); break;
    case 8: v = s.HydraulicAge; break;
    // A volume of 500 over an area of 250 reads as 2, also when US units are on and number 1 shows
    // the same volume converted.
    case 9: v = s.VolumeInTank / unit.Area; break;  // the depth, never converted
    case 10: return unit.PumpStatus.empty() ? std::string("AUTO") : unit.PumpStatus;
    default: return {};
    }
    return ShortestText(v);
}

}  // namespace velda::frontend
