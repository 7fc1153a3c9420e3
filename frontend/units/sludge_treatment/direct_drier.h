#pragma once
// DirectDrier: the direct sludge dryers of the open works (process type 3300),
// which dry sludge by contact with a hot gas in 1 to 20 stages (engine code
// 3301). The module is its record and declarations (direct_drier.cpp); the
// stages, grids and slices it shares with the indirect dryer are in drier_stages.h.

#include "units/sludge_treatment/drier_module.h"

namespace velda::frontend {

struct DirectDrierRow : ScheduleRow {
    float Pressure = 1;  // bar
};

struct DirectDrierCalibration {
    float Area = 100;  // heat-transfer surface of the whole dryer, m2
    float Sludge = 1;  // sludge-side volume, m3
    float Gas = 1;     // gas-side volume, m3
    float CSA = 0.5f;  // cross-section of the gas path, m2
    float d = 0.3f;    // hydraulic diameter of the gas path, m
};

// Connection points in the order of SetLinks.
namespace direct_drier_link {
inline constexpr std::size_t SludgeIn = 0;
inline constexpr std::size_t GasIn = 1;
inline constexpr std::size_t SludgeOut = 2;
inline constexpr std::size_t GasOut = 3;
}  // namespace direct_drier_link

struct DirectDrierRecord : UnitRecord<4> {
    std::int16_t Stages = DrierNewStages;
    float WaterEvaporated = 0;  // kg/h, the last interval's
    OperationSchedule<DirectDrierRow> operation;
    StagedStates<DrierStageState, DrierMaxStages> stages;
    std::int16_t CalibUnitDefault = FlagTrue;
    DirectDrierCalibration calib;
};

inline constexpr ProcessTypeCode DirectDrierType = 3300;

namespace direct_drier_message {
inline constexpr MessageNumber ZeroCalibration = 12360;
inline constexpr MessageNumber Unconnected = 12361;
inline constexpr MessageNumber NoStartRow = 12362;
inline constexpr MessageNumber WarmStartMissing = 12363;
inline constexpr MessageNumber Initialise = 12364;
inline constexpr MessageNumber Create = 12374;
inline constexpr MessageNumber ReadRunData = 12377;
inline constexpr MessageNumber ReadUnits = 12380;
inline constexpr MessageNumber UnknownModel = 32057;
}  // namespace direct_drier_message

class DirectDrier final : public DrierModule<DirectDrierRecord, DirectDrierRow> {
public:
    explicit DirectDrier(UnitServices services);
    ~DirectDrier() override;

    static std::string ResultFileName(WorksId works, RunId run, UnitId unit);
    std::string CheckFindingPlace(MessageNumber number) const override;

private:
    static Declaration Declare(DirectDrier& self);
    static UnitTables<DirectDrierRecord> Tables();
    MessageNumber Check() const;
    int EditOperationGrid(DirectDrierRecord& unit);
};

}  // namespace velda::frontend
