#pragma once
// The one unit-record layout of the sewer storage tanks: the storm tank, the
// blind storm tank and the in-line and off-line detention tanks each use a
// part of it. Quantities are SI in memory: m3, m2, m3/h, m/h, mg/l, kg, degC.

#include "units/framework/operation_schedule.h"
#include "units/framework/state_slots.h"
#include "units/framework/unit_records.h"

#include <array>
#include <cstdint>
#include <string>

namespace velda::frontend {

// One state set of a tank. Models 1 and 2 use the named values, models 3 and 4
// Value (numbered from 1) with the volume, temperature and hydraulic age.
struct StormState {
    float SolBOD = 0, SolNH3 = 0, SolNO3 = 0, SolOrganicN = 0, SolPO4 = 0, SolO2 = 0, VFA = 0;
    float SettlPartBOD = 0, NonsettlPartBOD = 0, SettlVS = 0, NonsettlVS = 0, SettlNVS = 0, NonsettlNVS = 0;
    float SettlXON = 0, NonsettlXON = 0;
    float SldgPartBOD = 0, SldgVS = 0, SldgNVS = 0, SldgXON = 0;  // kg
    float VolumeInTank = 0;                                       // m3
    float Temperature = 0;                                        // degC
    float HydraulicAge = 0;                                       // h
    float SolCOD = 0, SettlXCOD = 0, NonSettlXCOD = 0, SldgXCOD = 0;
    std::array<float, 120> Value{};  // Value(1) is Value[0]

    float& V(int j) { return Value.at(static_cast<std::size_t>(j - 1)); }
    float V(int j) const { return Value.at(static_cast<std::size_t>(j - 1)); }
};

struct StormOperationRow : ScheduleRow {
    float PumpRate = 0;               // m3/h
    float ControlFlowForReturns = 0;  // m3/h
};

// The sewage calibration block, copied whole between a linked unit and its master.
struct StormSewageCalibration {
    float SettlFractParticBOD = 0.6f, SettlFractVS = 0.75f, SettlFractNVS = 0.75f, SettlFractXON = 0.75f;
    float SettlingVelocityBOD = 2, SettlingVelocityVS = 2, SettlingVelocityNVS = 2, SettlingVelocityXON = 2;
    float RateRemovalPBOD = 0.2f, RateRemovalVS = 0.2f, RateRemovalNVS = 0.2f, RateRemovalXON = 0.2f;
};

// The process calibration block; Spare is the in-line tank's emptying time (h).
struct StormProcessCalibration {
    float MixingPropnFill = 0.5f, MixingPropnDraw = 0.1f, ScouringParameter = 0, Spare = 0;
};

// Connection points in the order of SetLinks.
namespace storm_link {
inline constexpr std::size_t Inlet = 0;
inline constexpr std::size_t Return = 1;  // the in-line and off-line tanks' forward outlet
inline constexpr std::size_t Overflow = 2;
inline constexpr std::size_t Control = 3;  // chosen in the dialog, never by the flowsheet
}  // namespace storm_link

inline constexpr std::size_t StormScheduleCapacity = 11;

struct STORMRecord : UnitRecord<4> {
    float Volume = 0;  // m3
    float Area = 0;    // m2
    OperationSchedule<StormOperationRow> operation;
    StateSlots<StormState> states;
    std::int16_t CalibSwgDefault = FlagTrue;
    StormSewageCalibration sewage;
    std::int16_t CalibUnitDefault = FlagTrue;
    StormProcessCalibration process;
    std::string PumpStatus;  // empty (automatic), "ON", "OFF" or "FAULT"; never stored
};

// The states of a storm or blind storm tank's model, 0 for no model.
constexpr int StormStateCount(std::int16_t model)
{
    return model == 1 ? 17 : model == 2 ? 26 : model == 3 ? 103 : model == 4 ? 123 : 0;
}

}  // namespace velda::frontend
