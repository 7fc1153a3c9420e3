#pragma once
// ChemicalSed (process type 2400): the chemically assisted sedimentation tanks
// of the open works, upflow floc-blanket clarifiers dosed with a coagulant, a
// polyelectrolyte and a pH adjuster. Model 1 ("Standard", engine code 2401)
// carries the 44 standard determinands, model 2 (2402) also the 20 industrial
// components. A state set is Comp1 to CompK (K = 2 layers + 48, or + 68): the
// temperature, the pH, the bulk determinands, the non-settleable volatile and
// non-volatile solids, then per layer from the floor the free floc and the
// blanket solids; the pH controller's integral goes first to the engine. The
// module is its declarations (sedimentation.cpp) and its own rules
// (sedimentation_rules.cpp).

#include "units/framework/declared_unit_module.h"

#include <array>
#include <memory>
#include <string>

namespace velda::frontend {

inline constexpr ProcessTypeCode ChemSedType = 2400;
inline constexpr std::size_t ChemSedScheduleCapacity = 11;
inline constexpr int ChemSedMaxLayers = 20;
inline constexpr int ChemSedStateValues = 108;
inline constexpr int ChemSedParameters = 8;
inline constexpr int ChemSedOperations = 34;

struct ChemSedRow : ScheduleRow {
    float CoagulantDose = 0;   // mg/l
    float PolyDose = 0;        // mg/l
    float TargetpH = 7.0f;     // with pH control
    float pHAdjusterDose = 0;  // mg/l, without pH control
    float MaximumpHDose = 0;   // mg/l
    float DesludgeRate = 0;    // % of the feed flow
};

struct ChemSedState {
    std::array<float, ChemSedStateValues> Comp{};
    float Integral = 0;  // the pH controller's integral
};

// A layer's two values (free floc, blanket solids) within its state set. The
// view is pointed at them whenever the layer is reached, so a copied record
// never uses another record's values.
struct ChemSedLayer {
    float* values = nullptr;
};

struct ChemSedSewageCalibration {
    float Alpha = 0.017f, Beta = 0.076f;
    float A1 = 0.5237f, A2 = 0.826f, B1 = 0.1479f, B2 = 0.867f, C1 = 0.0062f, C2 = 0.998f;
    float NonSettFraction = 0;
    float MaxVel = 7.0f;  // m/h
    float RefTemp = 15.0f;
    float FLocFactor = 8.0f;
    float Shape = 1.2f;
    float ExpFactor = 6.0f;
    float FlocRho = 1005.0f;  // kg/m3
    float WetToDry = 150.0f;
    float MinBlanketConc = 5.0f;  // %
};

struct ChemSedProcessCalibration {
    std::int16_t CoagType = 1;       // 1 to 5: engine chemicals 8 to 12
    std::int16_t UsePoly = 1;        // 1: dosed
    std::int16_t pHType = 1;         // 1 none, 2 to 8: engine chemicals 1 to 7
    std::int16_t UsepHControl = 1;   // 1: controlled to the target pH, else a fixed dose
    std::int16_t ControlMethod = 1;  // 1 ideal dosing, 2 PI controller
    float pHTolerance = 0.5f;
    float Gain = 1.0f;
    float IntegralTime = 1.0f;        // h
    std::int16_t DesludgeMethod = 1;  // 1 continuous, 2 on blanket level, 3 timed
    float DesludgeFrequency = 1.0f;   // per day
    float DesludgeDuration = 1.0f;    // h
};

namespace chemsed_link {
inline constexpr std::size_t Inlet = 0;
inline constexpr std::size_t Outlet = 1;
inline constexpr std::size_t Sludge = 2;
}  // namespace chemsed_link

namespace chemsed_message {
inline constexpr MessageNumber TakeOffAboveDepth = 12477;
inline constexpr MessageNumber ZeroArea = 12478;
inline constexpr MessageNumber ZeroDepth = 12479;
inline constexpr MessageNumber LinkMissing = 12480;
inline constexpr MessageNumber NoStartRow = 12481;
inline constexpr MessageNumber WarmStartMissing = 12482;
inline constexpr MessageNumber Initialise = 12483;
inline constexpr MessageNumber Create = 12484;
inline constexpr MessageNumber UnknownModel = 12486;
inline constexpr MessageNumber ReadRunData = 12487;
inline constexpr MessageNumber ReadUnits = 12490;
}  // namespace chemsed_message

struct ChemSedRecord : UnitRecord<3> {
    float Area = 0;     // m2
    float Depth = 0;    // m
    float TakeOff = 0;  // m above the floor
    std::int16_t NumberOfStages = 10;
    OperationSchedule<ChemSedRow> operation;
    StateSlots<ChemSedState> state{};
    std::array<float, 3> DoseRates{};  // kg/h of coagulant, pH adjuster and polyelectrolyte
    std::int16_t CalibSwgDefault = FlagTrue;
    ChemSedSewageCalibration sewage;
    std::int16_t CalibUnitDefault = FlagTrue;
    ChemSedProcessCalibration process;
    std::array<std::array<ChemSedLayer, ChemSedMaxLayers>, SlotCount> layerViews{};
};

// The determinands of a model (44 or 64), 0 for none; the values before the layers; K.
constexpr int ChemSedDeterminands(std::int16_t model) { return model == 1 ? 44 : model == 2 ? 64 : 0; }
constexpr int ChemSedBulkValues(std::int16_t model) { return ChemSedDeterminands(model) + 4; }
int ChemSedStates(const ChemSedRecord& unit);

class ChemicalSed final : public DeclaredUnitModule<ChemSedRecord, ChemSedLayer> {
public:
    explicit ChemicalSed(UnitServices services);
    ~ChemicalSed() override;

    static std::string ResultFileName(WorksId works, RunId run, UnitId unit);

    // One line per reporting unit: the hours, Comp1 to CompK, the three dose rates; no stage.
    MessageNumber WriteResultsLine(int slot) override;
    MessageNumber ShowResults(UnitId id) override;
    std::string CheckFindingPlace(MessageNumber number) const override;

    bool Defaults(ChemSedRecord& unit) const;

private:
    static Declaration Declare(ChemicalSed& self);
    static UnitTables<ChemSedRecord> Tables();

    // Rules of the module's own (sedimentation_rules.cpp).
    MessageNumber Check() const;
    int EditInitialState(ChemSedRecord& unit);
    int EditOperationGrid(ChemSedRecord& unit);
};

std::unique_ptr<ChemicalSed> MakeChemicalSed(UnitServices services);

}  // namespace velda::frontend
