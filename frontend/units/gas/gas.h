#pragma once
// The gas train of the energy plant: gas holders (process type 880), gas
// monitors (5800), two-way gas dividers (11100), combined heat and power units
// (890) and boilers (910), all joined by gas links. Each module is its record
// and its declarations; the rules that are its own (the holder's state
// completion and fractions, the CHP's curve slice, the boiler's reference
// stream, the monitor's display flags) are in the module's own source.

#include "units/framework/declared_unit_module.h"
#include "units/framework/state_slots.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace velda::frontend {

inline constexpr ProcessTypeCode GasHolderType = 880;
inline constexpr ProcessTypeCode ChpType = 890;
inline constexpr ProcessTypeCode BoilerType = 910;
inline constexpr ProcessTypeCode GasMonitorType = 5800;
inline constexpr ProcessTypeCode GasDividerType = 11100;

// Nothing per layer: the gas units keep their values in the record.
struct GasLayer {};

// The grid of a schedule as entered: per row the hours, then the module's value columns; an empty cell holds nothing.
using ScheduleGridRow = std::vector<std::optional<float>>;

struct ScheduleGridOutcome {
    std::vector<std::size_t> kept;  // positions of the grid rows kept, in order
    bool invalidSequence = false;   // a later time not after the one before: that row was dropped (32200)
};

// Which grid rows make the edited schedule: the first row at 0 hours, later rows
// without a time or at 0 hours or before left out, and a row whose time is not
// after that of the last row kept dropped (and the schedule marked invalid).
ScheduleGridOutcome AcceptScheduleGrid(const std::vector<ScheduleGridRow>& grid);

// The name of a unit's results file for a type, empty when a number is too large for its field.
std::string GasResultFileName(ProcessTypeCode type, WorksId works, RunId run, UnitId unit);

// --- Gas holder ---------------------------------------------------------------------

namespace gas_holder_link {
inline constexpr std::size_t GasIn = 0;
inline constexpr std::size_t GasOut = 1;
inline constexpr std::size_t Flare = 2;
inline constexpr std::size_t Drain = 3;
}  // namespace gas_holder_link

struct GasHolderOperationRow : ScheduleRow {
    float AirTemperature = 15;         // degrees C
    float OperatingPressure = 1.013f;  // bar
    float UValue = 2;                  // wall heat-transfer coefficient
    float MinGasToFlare = 0;           // m3/h
    float VolForLinearIncrease = 0;    // m3
};

struct GasHolderState {
    float TankVolume = 0;                                     // m3
    float Temperature = 0;                                    // degrees C
    float GasMass = 0;                                        // kg, from the stored columns
    float SpecificEnthalpy = 0;                               // J/kg, from the stored columns
    float CO2 = 0, CH4 = 0, H2 = 0, H2O = 0, N2 = 0, O2 = 0;  // mole fractions
};

struct GasHolderRecord : UnitRecord<4> {
    static constexpr std::size_t OperationRows = 13;
    OperationSchedule<GasHolderOperationRow> operation;
    StateSlots<GasHolderState> state{};
    std::int16_t CalibUnitDefault = FlagTrue;
    std::int16_t Mode = 0;   // written for readers of the table, never read back
    float MaxVolume = 5000;  // m3
    float MinVolume = 500;   // m3
    float Diameter = 10;     // m
};

// Completes a state whose volume, temperature and fractions are set: its
// specific enthalpy and the gas mass it holds at the pressure given (bar).
void CompleteGasHolderState(GasHolderState& state, float pressure);

// The mole fractions after an interval from the six amounts held (kmol, in the
// order CO2, CH4, H2, H2O, N2, O2); amounts that are all 0 keep the fractions the state had.
void TakeGasAmounts(GasHolderState& state, const std::array<double, 6>& amounts);

class GasHolder final : public DeclaredUnitModule<GasHolderRecord, GasLayer> {
public:
    explicit GasHolder(UnitServices services);
    ~GasHolder() override;

    MessageNumber RegisterProcesses(EnginePass& pass) override;
    MessageNumber WriteResultsLine(int slot) override;
    MessageNumber ShowResults(UnitId id) override;

private:
    static Declaration Declare(GasHolder& self);
    bool Defaults(GasHolderRecord& unit) const;
    int EditOperationGrid(GasHolderRecord& unit);
    float StartPressure(const GasHolderRecord& unit) const;
};

// --- Gas monitor --------------------------------------------------------------------

namespace gas_monitor_link {
inline constexpr std::size_t Inlet = 0;
inline constexpr std::size_t Outlet = 1;
}  // namespace gas_monitor_link

struct GasMonitorState {
    float GasFlow = 0, CH4 = 0, CalorificValue = 0;                 // lagged by the engine
    float PointGasFlow = 0, PointCH4 = 0, PointCalorificValue = 0;  // of the outlet link after an interval
};

struct GasMonitorRecord : UnitRecord<2> {
    static constexpr std::size_t Flags = 8;
    double AveragingTime = 24;  // h
    std::int32_t GraphPoint = 0;
    std::int32_t GraphWindow = 0;
    std::array<std::int16_t, Flags> Display{};  // -1 shown, 0 not; position k (0 to 5) is value k + 1
    StateSlots<GasMonitorState> state{};
};

class GasMonitorGraph;

class GasMonitor final : public DeclaredUnitModule<GasMonitorRecord, GasLayer> {
public:
    explicit GasMonitor(UnitServices services);
    ~GasMonitor() override;

    // The in-run graph of a unit, null while it has none open.
    const GasMonitorGraph* GraphOf(UnitId id) const;
    MessageNumber WriteResultsLine(int slot) override;
    MessageNumber ReadRunData(WorksId works, RunId run) override;
    MessageNumber ReadInitialTables(WorksId works, RunId run) override;
    MessageNumber ReadEndState(WorksId works, RunId run) override;

private:
    static Declaration Declare(GasMonitor& self);
    void FollowGraphFlag(GasMonitorRecord& unit);
    std::vector<std::pair<UnitId, std::unique_ptr<GasMonitorGraph>>> graphs_;
};

// --- Two-way gas divider ------------------------------------------------------------

namespace gas_divider_link {
inline constexpr std::size_t Inlet = 0;
inline constexpr std::size_t Outlet1 = 1;
inline constexpr std::size_t Outlet2 = 2;
}  // namespace gas_divider_link

struct GasDividerRecord : UnitRecord<3> {};

class GasDivider final : public DeclaredUnitModule<GasDividerRecord, GasLayer> {
public:
    explicit GasDivider(UnitServices services);
    ~GasDivider() override;

private:
    static Declaration Declare(GasDivider& self);
};

// --- Combined heat and power unit and boiler -----------------------------------------

// Both burn gas and heat water, connected as their symbols are drawn: cold water
// in (point 1), fuel gas in (2), hot water out (4), exhaust gas out (5).
namespace burner_link {
inline constexpr std::size_t WaterIn = 0;
inline constexpr std::size_t Fuel = 1;
inline constexpr std::size_t WaterOut = 2;
inline constexpr std::size_t GasOut = 3;
}  // namespace burner_link

struct ChpOperationRow : ScheduleRow {
    float ElectricalDemand = 0;           // kW
    float MinimumWaterTemperature = 80;   // degrees C, kept but not packed
    float MaximumWaterTemperature = 110;  // degrees C, kept but not packed
    float WaterFlowrate = 18.2f;          // m3/h
    float AirTemperature = 15;            // degrees C, kept but not packed
    float RelativeHumidity = 50;          // %
};

struct ChpCurvePoint {
    float Load = 0;              // % of the maximum output
    float RelElectricalEff = 0;  // % of the maximum electrical efficiency
    float RelThermalEff = 0;     // % of the maximum thermal efficiency
};

struct ChpCalibration {
    static constexpr std::size_t MaxPoints = 10;
    float MaximumElectricalOutput = 1112;       // kW
    float MaximumElectricalEfficiency = 36.5f;  // %
    float MaximumThermalEfficiency = 45.3f;     // %
    float AirFuelRatio = 6.363f;
    std::int16_t SiteDemand = 0;          // 1: the unit also meets the site's demand
    std::int16_t MaximiseGeneration = 0;  // 1: it runs for maximum generation
    std::int32_t NumberOfDataPoints = 8;
    std::array<ChpCurvePoint, MaxPoints> EfficiencyCurve{};
};

struct ChpRecord : UnitRecord<4> {
    static constexpr std::size_t OperationRows = 13;
    OperationSchedule<ChpOperationRow> operation;
    std::int16_t CalibUnitDefault = FlagTrue;
    ChpCalibration calibration;
    float GeneratedPower = 0, SiteSurplusPower = 0, GeneratedHotWater = 0, SurplusHotWater = 0;  // kW
    double PreviousImportedGas = 0;  // m3 at the previous results line
    float ImportedGas = 0;           // m3 since the run's start: the unit's engine state
    double ImportedGasHeld = 0;      // the same as the engine holds it, which the results difference
};

// The default curve of a new unit's calibration.
ChpCalibration DefaultChpCalibration();

// The curve as entered in the calibration dialog (values 7 on, three a point):
// it ends at the first point whose load is empty or not a number.
int AcceptChpCurve(const DialogValues& values, std::size_t first,
                   std::array<ChpCurvePoint, ChpCalibration::MaxPoints>& curve);

// The operation slice of a unit with the row in force: 11 values, the curve's
// points (three each), then two places the engine keeps: 13 + 3n values.
std::vector<double> ChpOperationSlice(const ChpRecord& unit, const ChpOperationRow& row, double calorificValue);

class Chp final : public DeclaredUnitModule<ChpRecord, GasLayer> {
public:
    explicit Chp(UnitServices services);
    ~Chp() override;
    MessageNumber RegisterProcesses(EnginePass& pass) override;
    MessageNumber PackOperation(EnginePass& pass) override;
    MessageNumber WriteResultsLine(int slot) override;

private:
    static Declaration Declare(Chp& self);
    bool Defaults(ChpRecord& unit) const;
    int EditOperationGrid(ChpRecord& unit);
};

struct BoilerOperationRow : ScheduleRow {
    float WaterFlowrate = 18.2f;  // m3/h
    float AirTemperature = 15;    // degrees C
    float RelativeHumidity = 50;  // %
};

struct BoilerCalibration {
    float MaximumHeatOutput = 3046.575f;  // kW
    float MaximumThermalEfficiency = 75;  // %
    float AirFuelRatio = 6.363f;
    std::int16_t Mode = 1;         // 1 maximum output, 2 outlet temperature, 3 rise, 4 rise over a reference stream
    float OutletTemperature = 80;  // degrees C
    float TemperatureRise = 30;    // degrees C
    std::int16_t ReferenceStreamID = 0;  // a link (mode 4), kept by a follower of a master
};

struct BoilerRecord : UnitRecord<4> {
    static constexpr std::size_t OperationRows = 13;
    OperationSchedule<BoilerOperationRow> operation;
    std::int16_t CalibUnitDefault = FlagTrue;
    BoilerCalibration calibration;
    double PreviousImportedGas = 0;  // m3
    float ImportedGas = 0;           // m3: the unit's engine state
    double ImportedGasHeld = 0;      // the same as the engine holds it, which the results difference
};

class Boiler final : public DeclaredUnitModule<BoilerRecord, GasLayer> {
public:
    explicit Boiler(UnitServices services);
    ~Boiler() override;
    MessageNumber RegisterProcesses(EnginePass& pass) override;
    MessageNumber PackOperation(EnginePass& pass) override;
    MessageNumber WriteResultsLine(int slot) override;

private:
    static Declaration Declare(Boiler& self);
    bool Defaults(BoilerRecord& unit) const;
    int EditOperationGrid(BoilerRecord& unit);
};

}  // namespace velda::frontend
