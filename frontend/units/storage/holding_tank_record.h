#pragma once
// The unit record of the overflow tank (CSO, process type 20) and the
// balancing tank (BALANCE, 1100): a store pumped forward at a scheduled rate
// that may overflow once full. Quantities are SI in memory: m3, m3/h, mg/l, degC.

#include "units/framework/operation_schedule.h"
#include "units/framework/state_slots.h"
#include "units/framework/unit_records.h"

#include <array>
#include <cstdint>
#include <string>

namespace velda::frontend {

inline constexpr std::size_t HoldingDeterminands = 23;
inline constexpr std::size_t HoldingComponents = 21;
inline constexpr std::size_t HoldingCompounds = 20;

// The 23 determinands in the order of the state set and its stored columns.
inline constexpr const char* HoldingDeterminandNames[HoldingDeterminands] = {
    "VFA",     "SolBOD",       "SolInertCOD", "SolNH3",       "SolNO3",        "SolOrgN",    "SolPO4",     "SolO2",
    "PartBOD", "PartInertCOD", "VolS",        "NonVolS",      "PartOrgN",      "VHet",       "NVHet",      "VAuto",
    "NVAuto",  "VPRem",        "NVPRem",      "PolyPInVPRem", "PolyPInNVPRem", "PHBInVPRem", "PHBInNVPRem"};

// Positions (in HoldingDeterminandNames) of the determinands in the engine's order.
inline constexpr std::size_t HoldingEngineOrder[HoldingDeterminands] = {0, 1,  2,  8,  9,  10, 11, 3,  4,  5,  12, 6,
                                                                        7, 21, 22, 19, 20, 15, 16, 13, 14, 17, 18};

// The results headings of the 23 determinands in the engine's order, which the
// wet well's results share.
inline constexpr const char* HoldingDeterminandHeadings[HoldingDeterminands] = {"BOD of VFA (mg/l)",
                                                                                "Soluble BOD (mg/l)",
                                                                                "Soluble inert COD (mg/l)",
                                                                                "Particulate BOD (mg/l)",
                                                                                "Particulate inert COD (mg/l)",
                                                                                "Volatile solids (mg/l)",
                                                                                "Nonvolatile solids (mg/l)",
                                                                                "Ammonia (mg/l)",
                                                                                "Nitrate (mg/l)",
                                                                                "Soluble organic N (mg/l)",
                                                                                "Particulate organic N (mg/l)",
                                                                                "Phosphate (mg/l)",
                                                                                "Dissolved oxygen (mg/l)",
                                                                                "PHB in viable P removers (mg/l)",
                                                                                "PHB in nonviable P removers (mg/l)",
                                                                                "PolyP in viable P removers (mg/l)",
                                                                                "PolyP in nonviable P removers (mg/l)",
                                                                                "Viable autotrophs (mg/l)",
                                                                                "Nonviable autotrophs (mg/l)",
                                                                                "Viable heterotrophs (mg/l)",
                                                                                "Nonviable heterotrophs (mg/l)",
                                                                                "Viable P removers (mg/l)",
                                                                                "Nonviable P removers (mg/l)"};

namespace holding {
inline constexpr std::size_t VFA = 0, SolBOD = 1, SolInertCOD = 2, SolNH3 = 3, SolNO3 = 4, SolOrgN = 5, SolPO4 = 6,
                             SolO2 = 7, PartBOD = 8, PartInertCOD = 9, VolS = 10, NonVolS = 11, PartOrgN = 12;
}

struct HoldingState {
    float TankVolume = 0;   // m3
    float Temperature = 0;  // degC
    std::array<float, HoldingDeterminands> D{};
    std::array<float, HoldingComponents> Comp{};
    std::array<float, HoldingCompounds> Ind{};
    float MaxVolumeToDate = 0;  // m3, the engine's one output; never stored
    float HydraulicAge = 0;     // h
};

struct HoldingOperationRow : ScheduleRow {
    float PumpRate = 0;  // m3/h
};

struct HoldingCalibration {
    std::int16_t Mode = 0;  // 0 mixing only, 1 pumped, 2 pumped with overflow
    float MaxVolume = 0;    // m3
    float MinVolume = 0;    // m3
};

namespace holding_link {
inline constexpr std::size_t Inlet = 0;
inline constexpr std::size_t Pumped = 1;
inline constexpr std::size_t Overflow = 2;
}  // namespace holding_link

inline constexpr std::size_t HoldingScheduleCapacity = 11;

struct HoldingTankRecord : UnitRecord<3> {
    OperationSchedule<HoldingOperationRow> operation;
    StateSlots<HoldingState> states;
    std::int16_t DefaultCalibration = FlagTrue;
    HoldingCalibration calibration;
    // The balancing tank's pumps as outside coupling sets them; never stored.
    std::array<std::string, 3> PumpStatus;
    std::array<float, 3> PumpCapacity{};
    float PercentFlow = 100;
};

// The states of a model: 26, 47 or 67 (0 for no model).
constexpr int HoldingStateCount(std::int16_t model) { return model == 1 ? 26 : model == 2 ? 47 : model == 3 ? 67 : 0; }

}  // namespace velda::frontend
