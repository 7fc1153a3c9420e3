#pragma once
// IndirectDrier: the indirect sludge dryers of the open works (process type
// 3400), which dry sludge by heat passed through a wall from thermal oil or
// saturated steam in 1 to 20 stages (engine code 3401); the water driven off
// leaves as vapour. Built like the direct dryer on the stages of drier_stages.h.

#include "units/sludge_treatment/drier_module.h"

namespace velda::frontend {

struct IndirectDrierRow : ScheduleRow {
    float Pressure = 1;        // dryer pressure, bar
    float OilTemp = 400;       // oil inlet temperature, degrees C
    float SteamPressure = 10;  // heating-steam pressure, bar
    float MassFlow = 10;       // heating-medium mass flow, kg/h
};

inline constexpr std::int16_t IndirectDrierOil = 1;
inline constexpr std::int16_t IndirectDrierSteam = 2;

struct IndirectDrierCalibration {
    float U = 200;     // heating-wall coefficient, W/(m2 K)
    float Area = 100;  // heat-transfer surface of the whole dryer, m2
    float Sludge = 1;  // sludge-side volume, m3
    float Heat = 1;    // heating-side volume, m3
    float Cp = 2;      // heating oil, kJ/(kg K)
    float Rho = 876;   // heating oil, kg/m3
    std::int16_t Medium = IndirectDrierOil;
};

// Connection points in the order of SetLinks.
namespace indirect_drier_link {
inline constexpr std::size_t SludgeIn = 0;
inline constexpr std::size_t SludgeOut = 1;
inline constexpr std::size_t GasOut = 2;
}  // namespace indirect_drier_link

struct IndirectDrierRecord : UnitRecord<3> {
    std::int16_t Stages = DrierNewStages;
    float WaterEvaporated = 0;  // kg/h, the last interval's
    OperationSchedule<IndirectDrierRow> operation;
    StagedStates<DrierStageState, DrierMaxStages> stages;
    std::int16_t CalibUnitDefault = FlagTrue;
    IndirectDrierCalibration calib;
};

inline constexpr ProcessTypeCode IndirectDrierType = 3400;

// The engine's operation slice of a unit at a row: medium (0 oil, 1 steam), mass
// flow, oil inlet temperature, oil specific heat or steam pressure, dryer pressure,
// oil density - the order in which the engine's dryer reads them.
std::array<double, 6> IndirectDrierOperation(const IndirectDrierCalibration& calib, const IndirectDrierRow& row);

// The indirect dryer's failures have numbers of their own; 12344 to 12350 are its
// database failures, 12373 and 32056 as the catalogue gives them.
namespace indirect_drier_message {
inline constexpr MessageNumber Unconnected = 12340;
inline constexpr MessageNumber NoStartRow = 12341;
inline constexpr MessageNumber WarmStartMissing = 12342;
inline constexpr MessageNumber Create = 12343;
inline constexpr MessageNumber Initialise = 12344;
inline constexpr MessageNumber ZeroCalibration = 12346;
inline constexpr MessageNumber ReadRunData = 12347;
inline constexpr MessageNumber ReadUnits = 12350;
inline constexpr MessageNumber UnknownModel = 32056;
}  // namespace indirect_drier_message

class IndirectDrier final : public DrierModule<IndirectDrierRecord, IndirectDrierRow> {
public:
    explicit IndirectDrier(UnitServices services);
    ~IndirectDrier() override;

    static std::string ResultFileName(WorksId works, RunId run, UnitId unit);
    std::string CheckFindingPlace(MessageNumber number) const override;

private:
    static Declaration Declare(IndirectDrier& self);
    static UnitTables<IndirectDrierRecord> Tables();
    MessageNumber Check() const;
    int EditOperationGrid(IndirectDrierRecord& unit);
};

}  // namespace velda::frontend
