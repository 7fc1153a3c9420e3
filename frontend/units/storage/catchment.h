#pragma once
// SURFACE: the catchment area (process type 50), an urban surface and the sewer
// store below it. Its inlets are the foul sewage and a rainfall stream (the
// flow carries the intensity in mm/h, the first determinand the wetness
// index); rain becomes runoff by a factor of the impermeable share and the
// soil, pollutants build up between storms and are washed off and eroded from
// two stores in them. There is no schedule: the calibration is packed afresh
// every interval. Quantities are SI in memory: ha, m3, degC, kg, mm/h.

#include "units/framework/flow_element.h"
#include "units/framework/state_slots.h"

#include <array>
#include <cstdint>
#include <string>

namespace velda::frontend {

inline constexpr ProcessTypeCode CatchmentType = 50;
inline constexpr std::size_t CatchmentLiquids = 44;
inline constexpr std::size_t CatchmentResults = 16;

struct SurfaceState {
    std::array<float, CatchmentLiquids> Liquid{};  // mg/l, stream order
    std::array<float, 3> Sludge{};                 // BOD, VS, NVS in store 1, kg
    float Volume = 0;                              // m3
    float Temperature = 0;                         // degC
};

// The sewage calibration: the rainfall regimes and the build-up and erosion of pollutants.
struct SurfaceSewage {
    float Rain1 = 0, Rain2 = 0, Rain3 = 0;  // mm/h
    float BODTau = 0, VSRatio = 0, NVSRatio = 0;
    float BOD1 = 0, BOD2 = 0, VS2 = 0, NVS2 = 0;
};

// The process calibration: the store's attenuation and the surface.
struct SurfaceProcess {
    float A = 1, B = 1;
    float Holdup = 0;  // m3
    float Impermeable = 40;
    float Soil = 0.3f;
    float MaxBOD = 30;  // kg/ha
    float EmptyTime = 1;
};

namespace catchment_link {
inline constexpr std::size_t FoulIn = 0;
inline constexpr std::size_t Rain = 1;
inline constexpr std::size_t FoulOut = 2;
}  // namespace catchment_link

struct SURFACERecord : UnitRecord<3> {
    float Area = 0;  // ha
    StateSlots<SurfaceState> states;
    std::int16_t CalibSwgDefault = FlagTrue;
    SurfaceSewage sewage;
    std::int16_t CalibUnitDefault = FlagTrue;
    SurfaceProcess process;
    // The engine's latest results: runoff factor; runoff, foul inflow and outflow (m3/h);
    // BOD, VS, NVS in store 1 (kg); erosion from stores 1 and 2 and deposition (kg/h).
    std::array<float, CatchmentResults> Results{};
};

// The states of a model (28 or 49; 0 for none).
int CatchmentStateCount(std::int16_t model);

class SURFACE final : public FlowElementModule<SURFACERecord> {
public:
    explicit SURFACE(UnitServices services);
    ~SURFACE() override;

    // An area not above 0 (10028), else a missing link (10030); the last unit that fails decides.
    MessageNumber CheckConnections() override { return DeclaredUnitModule<SURFACERecord, NoLayer>::CheckConnections(); }
    // A store without water starts with a third of its hold-up.
    MessageNumber RegisterProcesses(EnginePass& pass) override;
    MessageNumber UnpackResults(EnginePass& pass) override;
    MessageNumber WriteResultsLine(int slot) override;
    MessageNumber ShowResults(UnitId id) override;
    // A linked unit's master takes the values set.
    void SetParameter(UnitId id, std::int16_t stage, std::int16_t number, float value) override;

    std::string ResultsValues(const SURFACERecord& unit, int slot, double hours) const;
    std::string ResultFileName(WorksId works, RunId run, UnitId unit) const;
    int EditInitialGrid(SURFACERecord& unit);
    // A linked unit shares both calibration blocks with its master.
    void CopyFromMaster(SURFACERecord& unit);
    void CopyToMaster(const SURFACERecord& unit);
    bool UsUnitsOn() const { return this->UsUnits(); }
    float AmbientTemperature() const { return this->Services().ambientTemperature(); }
    std::int16_t ReportOption() const { return this->ProcessResultsOption(); }
    // The unit a calibration dialog was opened for, while it is shown.
    SURFACERecord* calibrating = nullptr;

protected:
    bool OffersOwn(UnitRole role) const override
    {
        switch (role) {
        case UnitRole::WriteResultsLine:
        case UnitRole::ShowResults: return true;
        case UnitRole::SetNamedValue: return false;
        default: return FlowElementModule<SURFACERecord>::OffersOwn(role);
        }
    }
};

std::unique_ptr<SURFACE> MakeSURFACE(UnitServices services);

}  // namespace velda::frontend
