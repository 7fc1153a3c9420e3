#pragma once
// FST: the FST sedimentation tanks of the open works (process type 750),
// layered final settlers on the 64-determinand stream set (the standard
// determinands and the 20 industrial compounds), optionally with lamella
// plates in their upper layers (model 32; 31 without). A tank has one feed and
// three outlets (overflow, return and waste sludge), and its wastage can be
// controlled on the MLSS of a stage of an aeration tank. Its layers are the
// final settling tank's (SettlerLayerState). The module is its declarations
// (fst_declarations.cpp, fst_tables.cpp), its layer geometry
// (fst_geometry.cpp) and its own rules (fst_rules.cpp).

#include "units/framework/declared_unit_module.h"
#include "units/secondary/final_settlers.h"

#include <cstdint>
#include <string>
#include <vector>

namespace velda::frontend {

struct FSTOperationRow : SecondaryTankOperationRow {
    std::int16_t DoseType = 0;  // 1 a dose, 2 a dosing flow
    float Dose = 0;
    float DoseFlow = 0;  // m3/h
    float DoseConc = 0;
};

// The calibration block, copied whole between a follower and its master.
struct FSTCalibration {
    float Settleability = 1.0f;
    float VesilindVelocity = 9.15f;  // m/h
    float MaximumVelocity = 8.0f;    // m/h
    float HinderedParam = 0.00058f;
    float DiscreteParam = 0.029f;
    float FlocOnset = 350;
    float NSettlFraction = 0.001f;
    std::int16_t SSVIChoice = 1;
    float SSVI = 100;  // ml/g
    float Coag1 = 0, Coag2 = 0, Coag3 = 0;
};

// Connection points in the order of SetLinks: inlet, overflow, return sludge, waste sludge.
namespace fst_link {
inline constexpr std::size_t Inlet = 0;
inline constexpr std::size_t Outlet = 1;
inline constexpr std::size_t Recycle = 2;
inline constexpr std::size_t Waste = 3;
}  // namespace fst_link

// The layer geometry of a tank.
enum class FSTShape : std::int16_t { Sloped = 1, Conical = 2, Wedge = 3 };

struct FSTRecord : UnitRecord<4> {
    static constexpr int MaxLayers = 10;
    static constexpr std::size_t MaxOperationRows = 193;

    std::int16_t Shape = 1;
    float Area = 0;           // m2, plan area (Sloped and Conical)
    float Depth = 0;          // m
    float FeedDepth = 0;      // m below the surface
    float SWD = 0;            // m, side-water depth
    float GeometryDepth = 0;  // m, the depth the Sloped and Conical layers use: the depth
    float InnerDiam = 0, OuterDiam = 0, BaseOuter = 0, BaseInner = 0;  // m, of a Wedge tank
    float ConeDepth = 0;                                               // m, of a Wedge tank's sloping part
    float CylinderHeight = 0;                                          // m, of a Wedge tank's vertical part
    std::int16_t IncludeLamella = FlagFalse;
    float PlateAngle = 60;  // degrees
    float PlateSpacing = 0.05f;
    float PlateFraction = 1;
    float PlateArea = 1;
    std::int32_t PlateStart = 4;  // layers 1 to PlateStart hold plates
    std::int16_t ASorOX = 0;      // 0 activated-sludge tank, 1 oxidation ditch
    std::int16_t NumberOfStages = 8;
    std::int16_t RecycleRateOrRatio = 0;  // 0 flow, 1 ratio to the feed
    std::int16_t AerationTankID = 1;
    std::int16_t AerationStage = 1;
    std::int16_t WastageMethod = 1;
    StateSlots<WastageState> wastage{};
    float WastageCntrlPG = 0.01f;
    float WastageCntrlIT = 24;
    OperationSchedule<FSTOperationRow> operation;
    StagedStates<SettlerLayerState, MaxLayers> layers;
    std::int16_t CalibSwgDefault = FlagTrue;
    std::int16_t CalibUnitDefault = FlagTrue;
    FSTCalibration calibration;
};

inline constexpr ProcessTypeCode FSTTankType = 750;

// The layer geometry, layer 1 at the top of n (single precision): the layers
// span equal parts of the depth that the shape uses.
float FSTLayerArea(const FSTRecord& unit, int layer);
float FSTLayerVolume(const FSTRecord& unit, int layer);
// The integral from a Wedge tank's base up to height x of the annulus's
// squared-diameter difference.
float FSTAnnularHopperIntegral(const FSTRecord& unit, float x);
// The layer that the feed enters: the nearest of n to the feed depth, never 0.
int FSTFeedLayer(const FSTRecord& unit);
// The geometry fields brought into line with the shape, as a save keeps them.
void AlignFSTGeometry(FSTRecord& unit);

class FST final : public DeclaredUnitModule<FSTRecord, SettlerLayerState> {
public:
    explicit FST(UnitServices services);
    ~FST() override;

    // A save first brings every unit's geometry into line with its shape.
    void WriteUnits(WorksId works) override;
    // Deletes pass over a table the works does not hold (an older works) and
    // raise every other failure with nothing of the delete kept.
    void DeleteWorksData(WorksId works) override;
    void DeleteRunData(WorksId works, RunId run) override;

    // The warnings of the pre-run check about units without sludge flows, one text per warning.
    std::vector<std::string> WarnNoSludgeFlows() const;
    std::vector<std::string> GoWarnings() const override { return WarnNoSludgeFlows(); }
    std::string CheckFindingPlace(MessageNumber number) const override;
    static std::string ResultFileName(WorksId works, RunId run, UnitId unit);

private:
    static Declaration Declare(FST& self);
    static UnitTables<FSTRecord> Tables(const FST& self);
    // Deletes the rows that match the keys from every table of the module the works holds, as one step.
    void DeleteRows(const std::vector<std::string>& keys, WorksId works, RunId run) const;

    // Rules of the module's own (fst_rules.cpp).
    bool Defaults(FSTRecord& unit) const;
    void PullMasterCalibration(FSTRecord& unit);
    void PushMasterCalibration(const FSTRecord& unit);
    MessageNumber Check() const;
    int EditOperationGrid(FSTRecord& unit);
    int EditInitialState(FSTRecord& unit);
    int EditSettling(FSTRecord& unit);
    // The prompts of the last 20 compounds of the initial grid are the works' industrial compounds.
    void CompoundPrompts(DialogItems& items) const;
};

}  // namespace velda::frontend
