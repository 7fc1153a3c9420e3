// The gas holder as declarations: its tables, dialogs, engine slices and
// results, with the rules that are its own: the state completion at the
// schedule's start pressure, the fractions from the amounts the engine holds,
// the check of the initial fractions and of the volumes, and the size check of
// pass 1.

#include "units/gas/gas_common.h"
#include "units/gas/gas_enthalpy.h"

#include "shell/program_state.h"
#include "units/framework/common_dialogs.h"

#include <cmath>
#include <map>
#include <memory>
#include <span>

namespace velda::frontend {

namespace {

using R = GasHolderRecord;
using S = GasHolderState;
using Row = GasHolderOperationRow;

namespace msg {
constexpr MessageNumber ReadUnits = 12208;
constexpr MessageNumber ReadRunData = 12211;
constexpr MessageNumber Create = 12214;
constexpr MessageNumber Initialise = 12215;
constexpr MessageNumber WarmStartMissing = 12216;
constexpr MessageNumber ShiftFailed = 12217;
constexpr MessageNumber Unconnected = 12218;
constexpr MessageNumber NoSize = 12219;
constexpr MessageNumber UnknownModel = 32048;
}  // namespace msg

constexpr float StandardPressure = 1.013f;  // bar
constexpr int EngineStates = 8;

// Mean molar mass (kg/kmol) of a state's mole fractions.
float MolarMass(const S& s)
{
    return static_cast<float>(44.0 * s.CO2 + 16.0 * s.CH4 + 2.0 * s.H2 + 18.0 * s.H2O + 28.0 * s.N2 + 32.0 * s.O2);
}

// The engine's eight states of a slot: the mass, the enthalpy and the kmol of each gas.
std::array<float, EngineStates> EngineStatesOf(const S& s)
{
    float M = MolarMass(s);
    if (M == 0)
        M = 28;
    auto amount = [&s, M](float fraction) { return static_cast<float>(fraction / M * s.GasMass); };
    return {s.GasMass,    s.SpecificEnthalpy, amount(s.CO2), amount(s.CH4),
            amount(s.H2), amount(s.H2O),      amount(s.N2),  amount(s.O2)};
}

// The engine's states of both slots as the record packs and unpacks them.
struct EngineSlots {
    std::array<std::array<float, EngineStates>, SlotCount> values{};
};

}  // namespace

void CompleteGasHolderState(GasHolderState& s, float pressure)
{
    s.SpecificEnthalpy = GasEnthalpy(s.Temperature, s.CO2, s.CH4, s.H2, s.H2O, s.N2, s.O2);
    const float M = MolarMass(s);
    const float atStandard = static_cast<float>(static_cast<double>(M) * s.TankVolume / 22.414 * 273.15 /
                                                (273.15 + static_cast<double>(s.Temperature)));
    s.GasMass = static_cast<float>(static_cast<double>(atStandard) * pressure / StandardPressure);
}

void TakeGasAmounts(GasHolderState& s, const std::array<double, 6>& amounts)
{
    double total = 0;
    for (double a : amounts)
        total += a;
    const float sum = static_cast<float>(total);
    if (sum == 0)
        return;  // no gas held: the fractions stay as they were
    float* fractions[] = {&s.CO2, &s.CH4, &s.H2, &s.H2O, &s.N2, &s.O2};
    for (std::size_t i = 0; i < 6; ++i)
        *fractions[i] = static_cast<float>(amounts[i] / sum);
}

GasHolder::GasHolder(UnitServices services) : DeclaredUnitModule<R, GasLayer>(services, Declare(*this)) {}

GasHolder::~GasHolder() = default;

float GasHolder::StartPressure(const R& unit) const
{
    return unit.operation.rows.empty() ? StandardPressure : unit.operation.rows.front().OperatingPressure;
}

bool GasHolder::Defaults(R& unit) const
{
    unit.operation.ResetTo(Row{});
    S s;
    s.TankVolume = 1000;
    s.Temperature = Services().ambientTemperature();
    s.CO2 = 0.4f;
    s.CH4 = 0.6f;
    CompleteGasHolderState(s, StartPressure(unit));
    unit.state = {s, s};
    unit.Report = ProcessResultsOption();
    unit.Mode = 0;
    unit.CalibUnitDefault = FlagTrue;
    unit.MaxVolume = 5000;
    unit.MinVolume = 500;
    unit.Diameter = 10;
    return true;
}

int GasHolder::EditOperationGrid(R& unit)
{
    using gas_detail::Column;
    const bool us = UsUnits();
    const std::vector<gas_detail::GridColumn<Row>> columns = {
        Column(&Row::OperatingPressure),
        Column(&Row::UValue),
        {[us](const Row& r) { return static_cast<float>(ToDisplay(UsUnit::Flow, r.MinGasToFlare, us)); },
         [us](Row& r, float v) { r.MinGasToFlare = static_cast<float>(FromDisplay(UsUnit::Flow, v, us)); }},
        {[us](const Row& r) { return static_cast<float>(ToDisplay(UsUnit::Volume, r.VolForLinearIncrease, us)); },
         [us](Row& r, float v) { r.VolForLinearIncrease = static_cast<float>(FromDisplay(UsUnit::Volume, v, us)); }},
    };
    return gas_detail::EditScheduleGrid(Services(), Items(GasHolderType, 10), unit.operation.rows, R::OperationRows,
                                        columns, 890, ReadOnlyRun(),
                                        [this](MessageNumber n) { return ShowMessage(n); });
}

MessageNumber GasHolder::RegisterProcesses(EnginePass& pass)
{
    const MessageNumber status = DeclaredUnitModule::RegisterProcesses(pass);
    if (status != 0)
        return status;
    // A holder without a size is registered all the same; the run does not start.
    MessageNumber result = 0;
    for (const R& u : Units())
        if (!u.IsDeleted() && (u.MaxVolume == 0 || u.MinVolume == 0 || u.Diameter == 0)) {
            gas_detail::ShowBox(Services(), "Gas holder must have diameter and tank volume greater than zero");
            result = msg::NoSize;
        }
    return result;
}

MessageNumber GasHolder::ShowResults(UnitId id)
{
    R* unit = Units().Find(id);
    UnitResultsView view;
    if (unit == nullptr || !ResultsViewOf(*unit, view))
        return 0;
    if (UsUnits() && view.columnNames.size() >= 3) {
        view.columnNames[0] = "Volume (gal)";
        view.columnNames[1] = "Mass (lb)";
        view.columnNames[2] = "Temperature (°F)";
    }
    return Services().showResults(view);
}

MessageNumber GasHolder::WriteResultsLine(int slot)
{
    const bool us = UsUnits();
    return gas_detail::WriteLines(
        Services(), Units(), [this](MessageNumber n) { return ShowMessage(n); },
        [slot, us](R& u, ResultsLine& line) {
            const S& s = u.state[slot == StartSlot ? StartSlot : EndSlot];
            line.Single(static_cast<float>(ToDisplay(UsUnit::Volume, s.TankVolume, us)))
                .Single(static_cast<float>(ToDisplay(UsUnit::Mass, s.GasMass, us)))
                .Single(static_cast<float>(ToDisplay(UsUnit::Temperature, s.Temperature, us)))
                .Single(s.SpecificEnthalpy);
            for (float v : {s.CO2, s.CH4, s.H2, s.H2O, s.N2, s.O2})
                line.Single(v);
            return true;
        });
}

GasHolder::Declaration GasHolder::Declare(GasHolder& self)
{
    Declaration d;
    using C = ColumnsOf<R>;
    using O = ColumnsOf<Row>;
    using St = ColumnsOf<S>;
    d.tables.moduleName = "GasHolder";
    d.tables.typeCode = GasHolderType;
    d.tables.messageKind = "gas holder";
    d.tables.messages.readUnits = msg::ReadUnits;
    d.tables.messages.readRunData = msg::ReadRunData;
    d.tables.messages.createUnit = msg::Create;
    d.tables.messages.initialiseRunData = msg::Initialise;
    d.tables.messages.warmStartMissing = msg::WarmStartMissing;
    d.tables.messages.initialNotFound = msg::ShiftFailed;
    d.tables.master.name = "GasHolder";
    d.tables.master.columns = {C::Field("Name", &R::Name), C::Link("GasInID", gas_holder_link::GasIn),
                               C::Link("GasOutID", gas_holder_link::GasOut), C::Link("FlareID", gas_holder_link::Flare),
                               C::Link("DrainID", gas_holder_link::Drain)};
    d.tables.master.missingTableReadsEmpty = true;
    // The stored states hold their volume, temperature and fractions; the mass
    // and enthalpy follow at the pressure of the schedule read before them.
    std::function<void(R&, S&, const RowReader&)> complete = [&self](R& u, S& s, const RowReader&) {
        CompleteGasHolderState(s, self.StartPressure(u));
    };
    d.tables.runTables = {
        ScheduleTable<R>("GasHolderOperation", "BalanceTankID", &R::operation,
                         {O::Field("AirTemperature", &Row::AirTemperature),
                          O::Field("MinGasToFlare", &Row::MinGasToFlare),
                          O::Field("OperatingPressure", &Row::OperatingPressure), O::Field("U-Value", &Row::UValue),
                          O::Field("VolForLinearIncrease", &Row::VolForLinearIncrease)},
                         RunFamily::Operation, {}, R::OperationRows, true),
        RecordSetTable<R>("GasHolderCalibUnit", "BalanceTankID", RunFamily::CalibUnit, &R::CalibUnitDefault,
                          {WrittenOnly(C::Field("Mode", &R::Mode)), C::Field("MaxVolume", &R::MaxVolume),
                           C::Field("MinVolume", &R::MinVolume), C::Field("Diameter", &R::Diameter)}),
        SlotTable<R>("GasHolderInitial", "BalanceTankID", &R::state,
                     {St::Field("TankVolume", &S::TankVolume), St::Field("Temperature", &S::Temperature),
                      St::Field("CH4", &S::CH4), St::Field("CO2", &S::CO2), St::Field("N2", &S::N2),
                      St::Field("O2", &S::O2), St::Field("H2", &S::H2), St::Field("H2O", &S::H2O)},
                     complete),
    };
    d.tables.processReport = true;
    d.tables.warmStartTable = "GasHolderInitial";

    d.fields = {Stored<R>("Model", &R::Model)};
    d.inlets = {gas_holder_link::GasIn};
    d.outlets = {gas_holder_link::GasOut, gas_holder_link::Flare, gas_holder_link::Drain};
    d.maxLayers = 1;
    d.layer = [](R&, int, int) -> GasLayer& {
        static GasLayer none;
        return none;
    };
    d.layers = [](const R&) { return 1; };

    // The engine's states are derived from the slot that the pass packs; they live
    // beside the module's units while a run holds them.
    auto engine = std::make_shared<std::map<UnitId, EngineSlots>>();
    ModelDeclaration<R, GasLayer> model;
    model.model = 1;
    model.label = "Standard";
    model.modelCode = 881;
    model.parameterSlots = 3;
    model.slotOverrides = {{1, Slot<R>(&R::MaxVolume)}, {2, Slot<R>(&R::MinVolume)}, {3, Slot<R>(&R::Diameter)}};
    for (int i = 0; i < EngineStates; ++i)
        model.leadingStates.push_back([engine, i](R& u, int slot) -> float& {
            return (*engine)[u.ID].values[static_cast<std::size_t>(slot)][static_cast<std::size_t>(i)];
        });
    model.outputs = {[](R&, EnginePass&, std::size_t) { return 0.0; },
                     [](R&, EnginePass&, std::size_t) { return 0.0; }};
    model.resultsColumns = {
        {"Volume (m³)", {}},   {"Mass (kg)", {}},     {"Temperature (°C)", {}}, {"Specific enthalpy (kJ/kg-K)", {}},
        {"CO2 (mole fn)", {}}, {"CH4 (mole fn)", {}}, {"H2 (mole fn)", {}},     {"H2O (mole fn)", {}},
        {"N2 (mole fn)", {}},  {"O2 (mole fn)", {}}};
    d.models = {model};
    d.unknownModel = msg::UnknownModel;
    d.beforeRegister = [engine](R& u) {
        EngineSlots& slots = (*engine)[u.ID];
        for (int slot = StartSlot; slot <= EndSlot; ++slot)
            slots.values[static_cast<std::size_t>(slot)] = EngineStatesOf(u.state[static_cast<std::size_t>(slot)]);
    };
    d.outputCount = [](const R&) { return 2; };
    d.readOutputs = [](R& u, std::span<const double> outputs) {
        u.state[EndSlot].Temperature = static_cast<float>(outputs[0]);
        u.state[EndSlot].TankVolume = static_cast<float>(outputs[1]);
    };
    d.afterUnpack = [engine](R& u) {
        const auto& v = (*engine)[u.ID].values[EndSlot];
        S& s = u.state[EndSlot];
        s.GasMass = v[0];
        s.SpecificEnthalpy = v[1];
        TakeGasAmounts(s, {v[2], v[3], v[4], v[5], v[6], v[7]});
    };
    d.operation = {
        [](R& u, EnginePass& pass) { return double(frontend::InForce(u.operation, pass).OperatingPressure); },
        [](R& u, EnginePass& pass) { return double(frontend::InForce(u.operation, pass).UValue); },
        [](R& u, EnginePass& pass) { return double(frontend::InForce(u.operation, pass).AirTemperature); },
        [](R& u, EnginePass& pass) { return double(frontend::InForce(u.operation, pass).MinGasToFlare); },
        [](R& u, EnginePass& pass) { return double(frontend::InForce(u.operation, pass).VolForLinearIncrease); },
    };
    d.resultFileName = [](WorksId w, RunId r, UnitId u) { return GasResultFileName(GasHolderType, w, r, u); };

    d.descriptions = {
        {GasHolderType, 0}, {GasHolderType, 10}, {GasHolderType, 20}, {GasHolderType, 40}, {GasHolderType, 50}};
    d.newName = "Gas Holder ";
    d.copyName = "GasHolder tank ";
    d.newTitle = "New GasHolder Tank";
    d.notFoundName = "Gas holder not found";
    d.proposed = [](R& u) { u.Model = 1; };
    d.copied = [](R& u) { u.LinkIDs.fill(NoLink); };
    d.setDefaults = [&self](R& u) { return self.Defaults(u); };
    d.checkConnections = [&self] { return gas_detail::AllLinked(self.Units(), msg::Unconnected); };
    d.editOperation = [&self](R& u) { return self.EditOperationGrid(u); };
    d.editInitial = [&self](R& u) { return self.EditDeclared(UnitRole::EditInitial, u); };

    using D = DialogDeclaration<R>;
    auto us = [&self] { return self.UsUnits(); };
    D staticData(UnitRole::EditStaticData, "Edit GasHolder tank", GasHolderType, 0, 9, 880);
    staticData.entries = {Entry<R>(&R::Name)};
    staticData.stored = [](R& u) { u.Model = 1; };

    // The start state as stored; its mass and enthalpy follow the columns at the next read.
    D initial(UnitRole::EditInitial, "GasHolder tank initial data", GasHolderType, 20, 9, 900);
    auto value = [](float S::*member, UsUnit unit, std::function<bool()> isUs) {
        return DialogEntry<R>{[member, unit, isUs](R& u, const DialogItems&) {
                                  return DialogValue(ToDisplay(unit, u.state[StartSlot].*member, isUs()));
                              },
                              [member, unit, isUs](R& u, const DialogValue& v, const DialogItems&) {
                                  u.state[StartSlot].*member =
                                      static_cast<float>(FromDisplay(unit, v.number(), isUs()));
                              }};
    };
    initial.entries = {value(&S::TankVolume, UsUnit::Volume, us), value(&S::Temperature, UsUnit::Temperature, us),
                       value(&S::CH4, UsUnit::None, us),          value(&S::CO2, UsUnit::None, us),
                       value(&S::H2, UsUnit::None, us),           value(&S::H2O, UsUnit::None, us),
                       value(&S::O2, UsUnit::None, us),           value(&S::N2, UsUnit::None, us)};
    initial.refused = [&self](const R&, const DialogValues& values, const DialogItems&) {
        double sum = 0;
        for (std::size_t i = 2; i < 8 && i < values.size(); ++i)
            sum += static_cast<float>(values[i].number());
        if (static_cast<float>(sum) == 1.0f)
            return false;
        gas_detail::ShowBox(self.Services(), "Gas mol fractions must add to 1.0");
        return true;
    };

    D calib(UnitRole::EditCalibUnit, "Process calibration data", GasHolderType, 40, 9, 920);
    calib.entries = {Entry<R>(Field<R>(Stored<R>("Diameter", &R::Diameter)).Us(UsUnit::Length), us),
                     Entry<R>(Field<R>(Stored<R>("MaxVolume", &R::MaxVolume)).Us(UsUnit::Volume), us),
                     Entry<R>(Field<R>(Stored<R>("MinVolume", &R::MinVolume)).Us(UsUnit::Volume), us)};
    calib.refused = [&self](const R&, const DialogValues& values, const DialogItems&) {
        if (values.size() < 3 || !(values[2].number() > values[1].number()))
            return false;
        gas_detail::ShowBox(self.Services(), "Minimum volume should not exceed maximum volume!");
        return true;
    };
    calib.stored = [](R& u) { u.CalibUnitDefault = FlagFalse; };

    auto reporting = ReportingDialogOf<R>("GasHolder tank reporting", 30550);
    d.dialogs = {staticData, initial, calib, reporting,
                 gas_detail::ConnectionsDialog<R>(GasHolderType, 50, 930,
                                                  {gas_holder_link::GasIn, gas_holder_link::GasOut,
                                                   gas_holder_link::Flare, gas_holder_link::Drain})};
    return d;
}

}  // namespace velda::frontend
