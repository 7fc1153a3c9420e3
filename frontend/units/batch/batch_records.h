#pragma once
// The records of the three batch-reactor modules: SBR (sequencing batch
// reactors, process type 1700), CASS (cyclic tanks of mixed and layered
// stages, 2000) and IDEA (intermittent-decant tanks with sloping sides, 2050).
// The three share the sewage-calibration block, the layer (zone) state, the
// volume state and the models; each record adds its dimensions, its schedule
// and (CASS, IDEA) its per-stage settings.

#include "units/framework/operation_schedule.h"
#include "units/framework/state_slots.h"
#include "units/framework/unit_records.h"

#include <array>
#include <cstdint>

namespace velda::frontend {

inline constexpr ProcessTypeCode SbrType = 1700;
inline constexpr ProcessTypeCode CassType = 2000;
inline constexpr ProcessTypeCode IdeaType = 2050;

inline constexpr int BatchComponents = 23;
inline constexpr int IdeaPhases = 8;

// The state of one layer (SBR) or zone (CASS, IDEA): the model's components in
// its state order, and the integral errors of the oxygen controller (CASS one,
// IDEA one per cycle phase; SBR keeps its error with the volume).
struct BatchLayer {
    std::array<float, BatchComponents> Comp{};
    std::array<float, IdeaPhases> DOError{};
};

struct BatchVolume {
    float Volume = 0;       // m3
    float Temperature = 0;  // degrees Celsius
    float DOError = 0;      // SBR only
};

// The shared calibration block: what a linked unit takes from its master, and
// exactly the contents of the module's sewage-calibration table.
struct BatchSewageCalibration {
    float SludgeCutOff = 10;  // IDEA only: per cent by which the sludge blanket is located
    float V0 = 9.15f;
    float Vmax = 8;
    float b1 = 0.00058f;
    float b2 = 0.029f;
    float Hindered = 350;
    float NonSett = 0.001f;
    std::array<float, 80> Kinetics{};  // Kinetics(1) is Kinetics[0]
    std::int16_t SSVIChoice = 1;
    float SSVI = 100;
};

// Connection points in the order of SetLinks.
namespace batch_link {
inline constexpr std::size_t Inlet = 0;
inline constexpr std::size_t Outlet = 1;
inline constexpr std::size_t Waste = 2;
inline constexpr std::size_t Fourth = 3;  // SBR and CASS: the bypass; IDEA: the mixed-liquor recycle
}  // namespace batch_link

// What the three records share.
struct BatchRecordBase : UnitRecord<4> {
    std::int16_t Waste = 0;
    std::int16_t NumberOfStages = 0;
    std::int16_t UseDefCalibSwg = FlagTrue;
    std::int16_t UseDefCalibUnit = FlagTrue;
    BatchSewageCalibration sewage;
    StateSlots<BatchVolume> volume{};
    float SludgeBlanketHeight = 0;  // result (m)
};

// --- SBR -------------------------------------------------------------------------
struct SbrOperationRow : ScheduleRow {
    float KLA1 = 7, KLA2 = 4, MinKLA = 2, MaxKLA = 10, AnoxicKLa = 0, AerobicKLa = 8, DOSetpoint = 2;
    float NO3On = 10, NO3Off = 20, DOOn = 1, DOOff = 3, DOOn1 = 1, DOOn2 = 2, DOOn3 = 3;
    float WasteFlow1 = 0, WasteFlow2 = 0, DecantFlow1 = 0, DecantFlow2 = 0;
    float CMetal = 0, QMetal = 0, StartMetal = 0, StopMetal = 0;
};

struct SbrProcessCalibration {
    float PhaseTime = 0, Idle = 1, AnoxicFill = 1, AerobicFill = 1, React = 6, Settle = 4, Decant = 1, WasteTime = 1;
    float UpflowRatio = 1;
    std::int16_t DOControl = 4;
    float Gain = 0.1f, IntegralTime = 1;
    std::int16_t CalculateSaturationDO = 1;
    float SaturationDO = 10;
    std::int16_t Growth = 1;
};

struct SBRRecord : BatchRecordBase {
    static constexpr int MaxLayers = 20;
    static constexpr int MaxScheduleRows = 11;

    float Area = 0, MaxVolume = 0, MinVolume = 0;
    OperationSchedule<SbrOperationRow> operation;
    StagedStates<BatchLayer, MaxLayers> layers;
    SbrProcessCalibration process;
    float KLa = 0, OxygenDissolved = 0, RespirationRate = 0;  // results
};

// --- CASS ------------------------------------------------------------------------
struct CassDistributionRow {
    float VolumeFraction = 0, MinKLa = 2, MaxKLa = 10, DOSetPoint = 2;
    std::int16_t Controller = 4;
    float KLA1 = 7, KLA2 = 4, NO3on = 5, NO3off = 20, DOon = 1, DOoff = 3, DOOn1 = 1, DOOn2 = 2, DOOn3 = 3;
    float Gain = 1.3f, IntegralTime = 0.5f;
    float AerobicKLa = 4;
};

struct CassOperationRow : ScheduleRow {
    float WasteFlow = 0, DecantFlow = 0, InternalFlow = 0, SettlingInternalFlow = 0, DecantInternalFlow = 0;
    std::int16_t Stage = 1;
    float CMetal = 0, QMetal = 0, StartMetal = 0, StopMetal = 0;
};

struct CassProcessCalibration {
    float PhaseTime = 0, CycleTime = 7, InflowStart = 1, InflowStop = 2, AnoxicFillStart = 1, AnoxicFillStop = 1;
    float AerobicFillStart = 1, AerobicFillStop = 2, SettleStart = 6, SettleStop = 7, DecantStart = 6.5f;
    float DecantStop = 7, WasteStart = 4, WasteStop = 7, UpflowRatio = 0;
    std::int16_t CalculateSaturationDO = 1;
    float SaturationDO = 10;
    std::int16_t Growth = 1;
};

struct CASSRecord : BatchRecordBase {
    static constexpr int MaxStages = 10;
    static constexpr int MaxZones = 100;
    static constexpr int MaxScheduleRows = 11;

    float Area = 0, MaxVolume = 0, MinVolume = 0;
    std::int16_t NumberOfVStages = 0, NumberOfMStages = 0;
    std::array<CassDistributionRow, MaxStages> distribution{};
    OperationSchedule<CassOperationRow> operation;
    StagedStates<BatchLayer, MaxZones> zones;
    CassProcessCalibration process;
    std::array<float, MaxStages> KLa{}, OxygenDissolved{}, RespirationRate{};  // results
};

// --- IDEA ------------------------------------------------------------------------
struct IdeaDistributionRow {
    float VolumeFraction = 0;
    std::array<float, IdeaPhases> MinKLa{}, MaxKLa{}, DOSetPoint{};
    std::array<std::int16_t, IdeaPhases> Controller{};
    std::array<float, IdeaPhases> NO3on{}, NO3off{}, DOon{}, DOoff{}, Gain{}, IntegralTime{};
};

struct IdeaOperationRow : ScheduleRow {
    float WasteFlow = 0, InternalFlow = 0, SettlingInternalFlow = 0, DecantInternalFlow = 0, MLSSFlow = 0;
    std::int16_t Stage = 1;
    float CMetal = 0, QMetal = 0, StartMetal = 0, StopMetal = 0;
};

// One cycle definition: row 0 the wet-weather cycle, rows 1 to 16 the cycles of a day.
struct IdeaCycleRow {
    float FillPhase1 = 0, FillPhase2 = 0, Settle1 = 0, FillPhase3 = 0, FillPhase4 = 0, Settle2 = 0;
    float FillPhase5 = 0, FillPhase6 = 0, Settle3 = 0, FillPhase7 = 0, FillPhase8 = 0, Settle4 = 0;
    float Decant = 0, DecantWait = 0, WasteStart = 0, WasteStop = 0, UpflowRatio = 0;
    std::int16_t CalculateSaturationDO = 1;
    float SaturationDO = 10;
    std::int16_t Growth = 2;
};

struct IDEARecord : BatchRecordBase {
    static constexpr int MaxStages = 10;
    static constexpr int MaxZones = 60;
    static constexpr int MaxScheduleRows = 6;
    static constexpr int Cycles = 17;

    float BaseLength = 0, BaseWidth = 0;
    std::int16_t SidewallShape = 0;
    float SidewallSlope = 0;
    float VolumeAtTWL = 0, VolumeAtBWL = 0, VolumeAtSWL = 0;  // computed, not stored
    float TWL = 0, BWL = 0, SWL = 0, WeirLength = 0;
    std::int16_t MLSS = 0, MLSSLayer = 0;
    std::int16_t NumberOfVStages = 0, NumberOfMStages = 0;
    std::array<IdeaDistributionRow, MaxStages> distribution{};
    OperationSchedule<IdeaOperationRow> operation;
    StagedStates<BatchLayer, MaxZones> zones;
    std::array<IdeaCycleRow, Cycles> cycles{};
    float WaterLevel = 0;  // result (m)
    std::array<float, MaxStages> KLa{}, OxygenDissolved{};
    std::array<float, MaxZones> RespirationRate{};
};

}  // namespace velda::frontend
