#pragma once
// The unit records of the five biofilm modules: trickling filters (process
// type 300), biological aerated filters (2800 upflow, 2900 downflow), fluidised
// beds (3000), rotating (3100) and submerged (3200) biological contactors.
// The filters, beds and contactors share one layout and each module uses the
// fields its kind of unit needs; the trickling filter has its own.

#include "units/framework/operation_schedule.h"
#include "units/framework/state_slots.h"
#include "units/framework/unit_records.h"

#include <array>
#include <cstdint>
#include <string>

namespace velda::frontend {

inline constexpr ProcessTypeCode TricklingFilterType = 300;
inline constexpr ProcessTypeCode UpflowBafType = 2800;
inline constexpr ProcessTypeCode DownflowBafType = 2900;
inline constexpr ProcessTypeCode FluidBedType = 3000;
inline constexpr ProcessTypeCode RbcType = 3100;
inline constexpr ProcessTypeCode SbcType = 3200;

// The five modules; the BAF serves both of its palette entries.
enum class BiofilmKind { TricklingFilter, Baf, FluidBed, Rbc, Sbc };

inline constexpr int BiofilmMaxStages = 10;
inline constexpr int BiofilmMaxLayers = 10;
// Every film model divides by the layer count less one: a film needs two layers.
inline constexpr int BiofilmMinLayers = 2;

// Connection points in the order of SetLinks: inlet, outlet.
namespace biofilm_link {
inline constexpr std::size_t Inlet = 0;
inline constexpr std::size_t Outlet = 1;
}  // namespace biofilm_link

// One trickling-filter stage in one state slot. Model 1 uses the named bulk
// values, the film models Comp, Biofilm and the layer values.
struct BiofilterStageState {
    float SolBOD = 0, O2 = 0, FeedSolids = 0, BiomassSolids = 0, InertSolids = 0, NH3 = 0, NO3 = 0;
    float Heterotrophs = 0, Autotrophs = 0;
    std::array<float, 17> Comp{};  // Comp(1) is Comp[0]
    float Biofilm = 50;
    std::array<float, 17 * BiofilmMaxLayers> Layer{};  // 17 values of layer 1, then layer 2, ...

    float& C(int n) { return Comp.at(static_cast<std::size_t>(n - 1)); }
    float C(int n) const { return Comp.at(static_cast<std::size_t>(n - 1)); }
    float& L(int layer, int n) { return Layer.at(static_cast<std::size_t>((layer - 1) * 17 + n - 1)); }
    float L(int layer, int n) const { return Layer.at(static_cast<std::size_t>((layer - 1) * 17 + n - 1)); }
};

struct TricklingFilterRecord : UnitRecord<2> {
    float Depth = 0;  // m
    float Area = 0;   // m2
    std::int16_t NumberOfStages = 1;
    std::int16_t NumberOfLayers = 1;
    StagedStates<BiofilterStageState, BiofilmMaxStages> stages;

    std::int16_t CalibSwgDefault = FlagTrue;
    // The named sewage-calibration constants of model 1.
    float RefTemperature = 0, MaxSpHetGrowthRate = 0, TempCoeffForHetGrowth = 0, MaxSpAutoGrowthRate = 0,
          TempCoeffForAutoGrowth = 0, DegradRateSolids = 0, AdsorpCoeffK = 0, AdsorpCoeffh = 0, HalfRateHetBOD = 0,
          HalfRateHetO2 = 0, HalfRateAutoNH3 = 0, HalfRateAutoO2 = 0, ViabHets = 0, ViabAuto = 0, YieldHetsPerBOD = 0,
          YieldAutoPerNH3 = 0, O2PerBOD = 0, O2PerNH3 = 0, NO3PerNH3 = 0;
    std::int16_t CalculateEquilibriumDO = FlagFalse;
    float EquilibriumDO = 0;                // mg/l
    std::array<float, 85> CalibSwgParam{};  // Param1 is [0]

    std::int16_t CalibUnitDefault = FlagTrue;
    float MediaDimension = 0;
    std::int16_t MediaSpecificSurfaceArea = 0;
    std::int16_t MediaEffectiveSurfaceArea = 0;
    float LiquidDepthInEachStage = 0;
    std::array<float, 19> CalibUnitParam{};
    std::string DriveState = "RUNNING";

    float& Swg(int n) { return CalibSwgParam.at(static_cast<std::size_t>(n - 1)); }
    float Swg(int n) const { return CalibSwgParam.at(static_cast<std::size_t>(n - 1)); }
    float& Unit(int n) { return CalibUnitParam.at(static_cast<std::size_t>(n - 1)); }
    float Unit(int n) const { return CalibUnitParam.at(static_cast<std::size_t>(n - 1)); }
};

// One stage (for the contactors one stage-and-sector compartment) in one state slot.
struct BiofilmStageState {
    std::array<float, 13> Comp{};  // Comp(1) is Comp[0]
    float Biofilm = 50;
    std::array<float, 13 * BiofilmMaxLayers> Layer{};  // 13 values of layer 1, then layer 2, ...
    float Temperature = 0;                             // °C: the contactors' stages only

    float& C(int n) { return Comp.at(static_cast<std::size_t>(n - 1)); }
    float C(int n) const { return Comp.at(static_cast<std::size_t>(n - 1)); }
    float& L(int layer, int n) { return Layer.at(static_cast<std::size_t>((layer - 1) * 13 + n - 1)); }
    float L(int layer, int n) const { return Layer.at(static_cast<std::size_t>((layer - 1) * 13 + n - 1)); }
};

struct BiofilmOperationRow : ScheduleRow {
    float AirFlow = 0;       // BAF
    float O2MoleFn = 0.21f;  // BAF
    float RPM = 0;           // contactors
    float KLa = 0;           // SBC
    float MetalDose = 0;
    float MetalFlow = 0;
};

// The shared layout of the BAF, the fluidised bed and the two contactors.
struct BiofilmRecord : UnitRecord<2> {
    std::int16_t Upflow = FlagTrue;  // BAF: made from the 2800 entry
    float Area = 0;                  // BAF, fluidised bed: bed area; contactors: DiscArea, m2
    float PackedDepth = 0;           // m
    float DepthBelow = 0;            // m
    float DepthAbove = 0;            // BAF: above the packing; fluidised bed: Depth, the total, m
    float Diameter = 0;              // m
    float Submergence = 0;           // entered and stored as it stands
    float TroughVolume = 0;          // m3
    float TroughArea = 0;            // m2
    std::int16_t NumberOfStages = 1;
    std::int16_t PackedStages = 1;
    std::int16_t StagesAbove = 0;
    std::int16_t StagesBelow = 0;
    std::int16_t BiofilmLayers = 5;
    std::int16_t DiscsPerStage = 1;
    std::int16_t SectorsPerDisc = 1;
    std::array<float, SlotCount> BulkTemperature{};
    float PressureDrop = 0, BedDepth = 0, BedVoidage = 0;  // results
    OperationSchedule<BiofilmOperationRow> operation;
    StagedStates<BiofilmStageState, BiofilmMaxStages> stages;

    std::int16_t CalibSwgDefault = FlagTrue;
    std::array<float, 78> CalibSwgParam{};
    std::int16_t CalibUnitDefault = FlagTrue;
    std::array<float, 30> CalibUnitParam{};
    std::string DriveState = "RUNNING";

    float& Swg(int n) { return CalibSwgParam.at(static_cast<std::size_t>(n - 1)); }
    float Swg(int n) const { return CalibSwgParam.at(static_cast<std::size_t>(n - 1)); }
    float& Unit(int n) { return CalibUnitParam.at(static_cast<std::size_t>(n - 1)); }
    float Unit(int n) const { return CalibUnitParam.at(static_cast<std::size_t>(n - 1)); }
};

}  // namespace velda::frontend
