#pragma once
// WETWELL: the wet well (process type 1300), a sump with one inlet and one
// outlet that stores what flows in and empties through two pumps, each started
// above its start volume and stopped at its stop volume. The schedule may change
// the six pump values during a run. Quantities are SI in memory: m3, m3/h, degC, mg/l.

#include "units/framework/flow_element.h"
#include "units/framework/state_slots.h"

#include <array>
#include <cstdint>
#include <string>

namespace velda::frontend {

inline constexpr ProcessTypeCode WetWellType = 1300;
inline constexpr std::size_t WetWellScheduleCapacity = 11;
inline constexpr std::size_t WetWellComponents = 23;
inline constexpr std::size_t WetWellFurther = 21;

// The 23 components in the order of the state set and its stored columns.
inline constexpr const char* WetWellComponentNames[WetWellComponents] = {
    "VFA",     "SolBOD",       "SolInertCOD", "SolNH3",       "SolNO3",        "SolOrgN",    "SolPO4",     "DO",
    "PartBOD", "PartInertCOD", "PartVS",      "PartNVS",      "PartOrgN",      "VHet",       "NVHet",      "VAuto",
    "NVAuto",  "VPRem",        "NVPRem",      "PolyPInVPRem", "PolyPInNVPRem", "PHBInVPRem", "PHBInNVPRem"};

namespace wet_well {
inline constexpr std::size_t SolBOD = 1, SolInertCOD = 2, SolNH3 = 3, SolNO3 = 4, SolOrgN = 5, SolPO4 = 6, PartBOD = 8,
                             PartInertCOD = 9, PartVS = 10, PartNVS = 11, PartOrgN = 12;
}

struct WetWellRow : ScheduleRow {
    float RatePump1 = 0;      // m3/h
    float VolStartPump1 = 0;  // m3
    float VolStopPump1 = 0;
    float RatePump2 = 0;
    float VolStartPump2 = 0;
    float VolStopPump2 = 0;
};

struct WetWellState {
    std::int16_t StatusPump1 = 0;  // non-zero: running
    std::int16_t StatusPump2 = 0;
    float Volume = 0;       // m3
    float Temperature = 0;  // degC
    std::array<float, WetWellComponents> D{};
    std::array<float, WetWellFurther> Comp{};  // model 2 only
};

struct WETWELLRecord : UnitRecord<2> {
    OperationSchedule<WetWellRow> operation;
    StateSlots<WetWellState> states;
};

// The states of a model in the engine's order: the components in component
// order, the further ones for model 2, the volume, the temperature (25 or 46).
int WetWellStateCount(std::int16_t model);
// The four pump switching times a unit starts a run with: a running pump's
// running time half an hour after its stopped time, a stopped pump's half an hour before.
std::array<double, 4> WetWellSwitchingTimes(const WetWellState& state, double hours);
// Whether a pump runs by its two switching times, as the engine judges it.
std::int16_t WetWellPumpRunning(double lastRunning, double lastStopped);

class WETWELL final : public FlowElementModule<WETWELLRecord> {
public:
    explicit WETWELL(UnitServices services);
    ~WETWELL() override;

    // The states, and the pump statuses from the engine's switching times.
    MessageNumber UnpackResults(EnginePass& pass) override;
    MessageNumber WriteResultsLine(int slot) override;
    MessageNumber ShowResults(UnitId id) override;

    std::string ResultsValues(const WETWELLRecord& unit, int slot, double hours) const;
    std::string ResultFileName(WorksId works, RunId run, UnitId unit) const;
    // The pump schedule's grid: blanks filled, times in order, the volume checks (32333, 32332, 32331).
    int EditPumpSchedule(WETWELLRecord& unit);
    bool UsUnitsOn() const { return this->UsUnits(); }
    float AmbientTemperature() const { return this->Services().ambientTemperature(); }
    std::int16_t ReportOption() const { return this->ProcessResultsOption(); }

protected:
    bool OffersOwn(UnitRole role) const override
    {
        switch (role) {
        case UnitRole::WriteResultsLine:
        case UnitRole::ShowResults: return true;
        default: return FlowElementModule<WETWELLRecord>::OffersOwn(role);
        }
    }
};

std::unique_ptr<WETWELL> MakeWETWELL(UnitServices services);

}  // namespace velda::frontend
