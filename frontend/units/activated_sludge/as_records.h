#pragma once
// The records of the activated-sludge units: multi-stage aeration tanks
// (ACTSLDGE), two-feed tanks (ACTSLDGE2), oxidation ditches (OXIDITCH) and
// pure-oxygen tanks (VITOX, VITOX2).
// The three share one layout, told apart by their sizes: the links they
// connect, the component states and auxiliary outputs of a stage's state
// block, the MLSS recycles and the kinetic parameters they hold.

#include "units/framework/operation_schedule.h"
#include "units/framework/state_slots.h"
#include "units/framework/unit_records.h"

#include <array>
#include <cstdint>
#include <string>

namespace velda::frontend {

inline constexpr int MaxAerationStages = 12;
// The wastage (MLSS) controller's gain and integral time (h) of a new unit.
inline constexpr float AerationDefaultGain = 0.01f;
inline constexpr float AerationDefaultIntegralTime = 24;

// One stage's share of the volume, feed and returned sludge, and its aeration control.
struct StageData {
    float FractionalVolumeOfStage = 0;
    float FractionOfFeedToStage = 0;
    float FractionOfRASToStage = 0;
    float MinimumKLaOfStage = 0;
    float MaximumKLaOfStage = 0;
    float DOSetPoint = 0;
    std::int16_t DOControlStage = 0;
    std::int16_t Controller = 0;
    float KLA1 = 0, KLA2 = 0;
    float NO3on = 0, NO3off = 0;
    float DOon = 0, DOoff = 0;
    float DO1 = 0, DO2 = 0, DO3 = 0;
    float TimeOn = 0, CycleTime = 0;
    float Gain = 0, IntegralTime = 0;
};

// MLSS pumped from one stage of the unit to another.
struct MLSSRecycleData {
    std::int16_t FromStage = 0;
    std::int16_t ToStage = 0;
    float StageFlow = 0;
};

struct AerationOperationRow : ScheduleRow {
    float MLSSSetPoint = 0;
    float WastageFlow = 0;
    float WastagePumpsRunTime = 0;
    float WastageInterval = 0;
    std::int16_t DoseType = 0;  // tanks on model 41 only
    std::int16_t Stage = 0;     // the stage that receives the metal dose
    float Dose = 0;             // tanks on model 41 only
    float CMetal = 0;
    float QMetal = 0;
};

// The state of one stage in one slot: the fifteen named values, the engine's
// auxiliary outputs after KLa and oxygen demand, and the model's components.
template <std::size_t Auxiliary, std::size_t Components>
struct StageStateBlock {
    float BOD = 0, NH3 = 0, NO3 = 0, PO4 = 0, O2 = 0, MLSS = 0;
    float XVIA = 0, XNVA = 0, XVIH = 0, XNVH = 0, XBOD = 0, XPO4 = 0;
    float DOError = 0, KLa = 0, OxygenDemand = 0;
    std::array<float, Auxiliary> AuxiliaryOutputs{};
    std::array<float, Components> Comp{};  // Comp1 is Comp[0]
};

// LinkCount connection points in the order of SetLinks; Recycles MLSS recycle
// slots; Kinetics kinetic parameters (KineticParameters[0] is parameter 1).
template <std::size_t LinkCount, std::size_t Auxiliary, std::size_t Components, std::size_t Recycles,
          std::size_t Kinetics>
struct ActivatedSludgeRecord : UnitRecord<LinkCount> {
    using State = StageStateBlock<Auxiliary, Components>;
    static constexpr std::size_t RecycleSlots = Recycles;
    static constexpr std::size_t KineticCount = Kinetics;
    static constexpr std::size_t ComponentCount = Components;

    float Volume = 0;  // m3
    std::int16_t NumberOfStages = 1;
    std::int16_t NumberOfMLSSRecycles = 0;  // tanks only
    std::int16_t WastageMethod = 0;         // position (from 0) among the four methods offered
    std::int16_t WastageTank = 1;
    std::int16_t MLSSControlTank = 1;
    std::array<float, SlotCount> IntegralWastageError{};
    std::array<float, SlotCount> Temperature{};
    float RecirculationFlow = 0;  // ditches only, m3/h
    std::array<StageData, MaxAerationStages> Stages{};
    std::array<MLSSRecycleData, Recycles> MLSSRecycles{};
    OperationSchedule<AerationOperationRow> Operation;
    StagedStates<State, MaxAerationStages> StageState;
    std::int16_t MLSSResultsFileNumber = 0;

    std::int16_t DefaultSewageCalibration = FlagTrue;
    std::int16_t NitrificationRate = 2;
    float SolidsDegradationRate = 0.125f;
    float SolidsHalfRateConstant = 0.03f;
    float PercPInBiomass = 3;
    std::array<float, Kinetics> KineticParameters{};
    std::int16_t DefaultProcessCalibration = FlagTrue;
    std::int16_t CalculateSaturationDO = FlagTrue;
    float SaturationDO = 0;
    float Gain = AerationDefaultGain;
    float IntegralTime = AerationDefaultIntegralTime;

    // Coupling statuses; empty reads as "RUNNING". Only the first tank carries the blowers'.
    std::string MixerStatus;
    std::array<std::string, 3> BlowerStatus;
    // The DO set point each stage had when manual KLa took it over (0: none), which manual KLa
    // switched off gives back; not stored.
    std::array<float, MaxAerationStages> SetPointsBeforeManualKLa{};
};

// Connection points: inlet, returned sludge, outlet, wastage (the two-feed tank
// has its second feed after the inlet).
namespace aeration_link {
inline constexpr std::size_t Inlet = 0;
inline constexpr std::size_t Recycle = 1;
inline constexpr std::size_t Outlet = 2;
inline constexpr std::size_t Wastage = 3;
}  // namespace aeration_link
namespace two_feed_link {
inline constexpr std::size_t Inlet = 0;
inline constexpr std::size_t SecondFeed = 1;
inline constexpr std::size_t Recycle = 2;
inline constexpr std::size_t Outlet = 3;
inline constexpr std::size_t Wastage = 4;
}  // namespace two_feed_link

using ACTSLDGERecord = ActivatedSludgeRecord<4, 4, 39, 66, 133>;
using ACTSLDGE2Record = ActivatedSludgeRecord<5, 1, 26, 144, 78>;
// A ditch's blocks have the tank's size; only Comp1 to Comp26 are used.
using OXIDITCHRecord = ActivatedSludgeRecord<4, 4, 39, 0, 133>;
// The pure-oxygen tanks (both modules): the respiration rate is their one further output.
using VITOXRecord = ActivatedSludgeRecord<4, 1, 26, 144, 80>;

}  // namespace velda::frontend
