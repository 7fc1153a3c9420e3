#pragma once
// Two small unit modules for the tests of the framework, described only by
// their tables: a settling tank with a schedule, one state per slot and two
// calibration sets (standing in for SECONDRY in the dispatch orders), and a
// staged ditch with per-stage states and distribution (standing in for
// OXIDITCH, which the orders call before SECONDRY). Their tables are real
// SQLite tables of a test database.

#include "units/framework/table_unit_module.h"

#include <memory>
#include <string>

namespace velda::frontend::testing {

// --- The settling tank --------------------------------------------------------
struct SettlerOperationRow : ScheduleRow {
    float RASFlow = 0;
};
struct SettlerState {
    float MLSS = 0;
    float Temperature = 0;
};
struct SettlerCalibration {
    float Settle = 0;
};
struct SettlerRecord : UnitRecord<2> {
    float Area = 0;
    float Gain = 0;
    OperationSchedule<SettlerOperationRow> operation;
    StateSlots<SettlerState> state;
    SettlerCalibration calibration;
    std::int16_t CalibSwgDefault = FlagTrue;
    std::int16_t CalibUnitDefault = FlagTrue;
};

inline constexpr ProcessTypeCode TestSettlerType = 9700;
inline constexpr ModuleMessages TestSettlerMessages = ModuleMessages::Block(32640, 32632, 32631, 32630);

class TestSettler : public TableUnitModule<SettlerRecord> {
public:
    // A module whose master table an older database may lack reads no units from such a database.
    explicit TestSettler(UnitServices services, std::string name = "SECONDRY", bool masterMayBeMissing = false);

    static constexpr float DefaultRASFlow = 100;
    static constexpr float DefaultTemperature = 15;
    static constexpr float DefaultSettle = 9.15f;
    static constexpr float DefaultGain = 0.01f;

protected:
    bool SetDefaults(SettlerRecord& unit) override;
};

// --- The staged ditch -----------------------------------------------------------
struct DitchOperationRow : ScheduleRow {
    float Aeration = 0;
};
struct DitchState {
    float NH3 = 0;
    float NO3 = 0;
};
struct DitchStage {
    float VolumeFraction = 0;
};
struct DitchRecord : UnitRecord<4> {
    static constexpr int MaxStages = 4;
    float Volume = 0;
    std::int16_t NumberOfStages = 1;
    float Yield = 0;
    float Decay = 0;
    OperationSchedule<DitchOperationRow> operation;
    StagedStates<DitchState, MaxStages> states;
    std::array<DitchStage, MaxStages> stages{};
    std::int16_t CalibSwgDefault = FlagTrue;
    std::int16_t CalibUnitDefault = FlagTrue;
};

inline constexpr ProcessTypeCode TestDitchType = 9600;
inline constexpr ModuleMessages TestDitchMessages = ModuleMessages::Block(32660, 32652, 32651, 32650);

class TestDitch final : public TableUnitModule<DitchRecord> {
public:
    explicit TestDitch(UnitServices services, std::string name = "OXIDITCH");

    static constexpr float DefaultAeration = 5;
    static constexpr float DefaultNH3 = 25;
    static constexpr float DefaultYield = 0.6f;
    static constexpr float DefaultDecay = 0.08f;

protected:
    bool SetDefaults(DitchRecord& unit) override;
};

// The tables of both modules and the shared ProcessReport table.
extern const char* const TestModuleSchema;

}  // namespace velda::frontend::testing
