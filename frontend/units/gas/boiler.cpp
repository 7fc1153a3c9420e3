// The boiler as declarations, the CHP's twin with one calibration set and no
// curve: its tables, dialogs, the operation slice with the reference stream of
// mode 4, and the results line of the gas bought since the line before.

#include "units/gas/burner_declaration.h"

#include "shell/program_state.h"

#include <cmath>

namespace velda::frontend {

namespace {

using R = BoilerRecord;
using Row = BoilerOperationRow;
using Cal = BoilerCalibration;

namespace msg {
constexpr MessageNumber ReadUnits = 12264;
constexpr MessageNumber ReadRunData = 12267;
constexpr MessageNumber Create = 12269;
constexpr MessageNumber Initialise = 12270;
constexpr MessageNumber ShiftFailed = 12272;
constexpr MessageNumber Unconnected = 12273;
constexpr MessageNumber UnknownModel = 32076;
}  // namespace msg

const gas_detail::BurnerNames Names{"Boiler", BoilerType, "boiler", 910, 960};
const gas_detail::BurnerMessages Messages{msg::ReadUnits,   msg::ReadRunData, msg::Create,      msg::Initialise,
                                          msg::ShiftFailed, msg::Unconnected, msg::UnknownModel};

}  // namespace

Boiler::Boiler(UnitServices services) : DeclaredUnitModule<R, GasLayer>(services, Declare(*this)) {}

Boiler::~Boiler() = default;

bool Boiler::Defaults(R& unit) const
{
    unit.operation.ResetTo(Row{});
    unit.Report = ProcessResultsOption();
    unit.CalibUnitDefault = FlagTrue;
    unit.calibration = Cal{};
    unit.ImportedGas = 0;
    unit.ImportedGasHeld = 0;
    unit.PreviousImportedGas = 0;
    return true;
}

int Boiler::EditOperationGrid(R& unit)
{
    return gas_detail::EditScheduleGrid<Row>(Services(), Items(BoilerType, 10), unit.operation.rows, R::OperationRows,
                                             {gas_detail::Column(&Row::WaterFlowrate)}, 920, ReadOnlyRun(),
                                             [this](MessageNumber n) { return ShowMessage(n); });
}

MessageNumber Boiler::RegisterProcesses(EnginePass& pass)
{
    gas_detail::StartFromNoGasBought(Units(), pass);
    return DeclaredUnitModule::RegisterProcesses(pass);
}

MessageNumber Boiler::PackOperation(EnginePass& pass)
{
    for (R& u : Units()) {
        if (u.IsDeleted())
            continue;
        const Cal& c = u.calibration;
        const Row& row = frontend::InForce(u.operation, pass);
        // Only mode 4 heats relative to its reference stream; the others pack none.
        double reference = 0;
        if (c.Mode == 4) {
            MessageNumber status = 0;
            const std::int32_t stream = c.ReferenceStreamID == NoLink || !pass.streamOfLink
                                            ? 0
                                            : pass.streamOfLink(c.ReferenceStreamID, status);
            if (stream <= 0)
                return msg::Unconnected;
            reference = stream;
        }
        const std::vector<double> values = {static_cast<double>(c.Mode),
                                            c.OutletTemperature,
                                            c.TemperatureRise,
                                            reference,
                                            c.MaximumHeatOutput,
                                            c.MaximumThermalEfficiency,
                                            c.AirFuelRatio,
                                            row.RelativeHumidity,
                                            row.AirTemperature,
                                            row.WaterFlowrate,
                                            Services().gasCalorificValue()};
        PackUnitOperation(pass, values);
    }
    return 0;
}

MessageNumber Boiler::WriteResultsLine(int)
{
    return gas_detail::WriteLines(
        Services(), Units(), [this](MessageNumber n) { return ShowMessage(n); },
        [this](R& u, ResultsLine& line) {
            const double held = gas_detail::ImportedGasHeld(u);
            const double bought = held - u.PreviousImportedGas;
            line.Double(bought).Double(Services().gasCost(bought));
            u.PreviousImportedGas = held;
            return true;
        });
}

Boiler::Declaration Boiler::Declare(Boiler& self)
{
    Declaration d;
    gas_detail::DeclareBurner(d, self, Names, Messages);
    using O = ColumnsOf<Row>;
    using K = ColumnsOf<Cal>;
    d.tables.runTables = {
        ScheduleTable<R>("BoilerOperation", "ID", &R::operation,
                         {O::Field("AirTemperature", &Row::AirTemperature),
                          O::Field("RelativeHumidity", &Row::RelativeHumidity),
                          O::Field("WaterFlowrate", &Row::WaterFlowrate)},
                         RunFamily::Operation, {}, R::OperationRows, true),
        UnitSetTable<R>(
            "BoilerCalibUnit", "ID", RunFamily::CalibUnit, &R::calibration, &R::CalibUnitDefault,
            {K::Field("AirFuelRatio", &Cal::AirFuelRatio), K::Field("MaximumHeatOutput", &Cal::MaximumHeatOutput),
             K::Field("MaximumThermalEfficiency", &Cal::MaximumThermalEfficiency), K::Field("Mode", &Cal::Mode),
             K::Field("ReferenceStreamID", &Cal::ReferenceStreamID), K::Field("TemperatureRise", &Cal::TemperatureRise),
             K::Field("OutletTemperature", &Cal::OutletTemperature)}),
    };

    ModelDeclaration<R, GasLayer> model;
    model.model = 1;
    model.label = "Standard";
    model.modelCode = 911;
    model.trailingStates = {[](R& u, int) -> float& { return u.ImportedGas; }};
    d.readStates = gas_detail::ReadImportedGas<R>;
    model.outputs = {[](R&, EnginePass&, std::size_t) { return 0.0; }};
    model.resultsColumns = {{"Imported gas used, m3", {}}, {"Gas cost ", {}}};
    d.models = {model};
    // A follower takes its master's set, but keeps its own reference stream.
    auto copy = [](const R& from, R& to) {
        const std::int16_t reference = to.calibration.ReferenceStreamID;
        to.calibration = from.calibration;
        to.calibration.ReferenceStreamID = reference;
    };
    d.beforeRegister = [&self, copy](R& u) { self.PullFromMaster(u, copy); };
    d.setDefaults = [&self](R& u) { return self.Defaults(u); };
    d.editOperation = [&self](R& u) { return self.EditOperationGrid(u); };

    using D = DialogDeclaration<R>;
    D calib(UnitRole::EditCalibUnit, "Process calibration data", BoilerType, 40, 10, 950);
    auto number = [](float Cal::*member) {
        return DialogEntry<R>{[member](R& u, const DialogItems&) { return DialogValue(u.calibration.*member); },
                              [member](R& u, const DialogValue& v, const DialogItems&) {
                                  u.calibration.*member = static_cast<float>(v.number());
                              }};
    };
    // The mode as the text of its allowable value; a text not in the list keeps the mode.
    DialogEntry<R> mode{
        [](R& u, const DialogItems& items) { return DialogValue(AllowableText(items, 4, u.calibration.Mode)); },
        [](R& u, const DialogValue& v, const DialogItems& items) {
            if (const int p = PositionAmong(items, 4, v.text(), 10); p >= 0)
                u.calibration.Mode = static_cast<std::int16_t>(p + 1);
        }};
    calib.entries = {number(&Cal::MaximumHeatOutput),
                     number(&Cal::MaximumThermalEfficiency),
                     number(&Cal::AirFuelRatio),
                     mode,
                     number(&Cal::OutletTemperature),
                     number(&Cal::TemperatureRise),
                     {[](R& u, const DialogItems&) { return DialogValue(u.calibration.ReferenceStreamID); },
                      [](R& u, const DialogValue& v, const DialogItems&) {
                          u.calibration.ReferenceStreamID = static_cast<std::int16_t>(std::lround(v.number()));
                      }}};
    calib.edits = [&self](R& u) -> R& { return self.CalibratedUnit(u); };
    calib.stored = [](R& u) { u.CalibUnitDefault = FlagFalse; };
    calib.afterwards = [&self, copy](R& u) { self.PullFromMaster(u, copy); };

    d.dialogs = gas_detail::BurnerDialogs<R>(Names, calib);
    return d;
}

}  // namespace velda::frontend
