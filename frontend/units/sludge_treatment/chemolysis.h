#pragma once
// CHEMOLYSIS: the chemolysis units of the open works (process type 5000), in
// which sludge on the 64-determinand stream set is heated with steam and dosed
// with hydrochloric acid so that its particulate matter is hydrolysed. Three
// models: 1 ("Simple", engine code 5001) splits by an efficiency, 2 (5002)
// hydrolyses over the unit volume by temperature and dose, both in the output
// pass with no states; 3 (5003) is 1 to 10 mixed stages of 66 states each. The
// module is its declarations (chemolysis.cpp) and its own rules
// (chemolysis_rules.cpp).

#include "units/framework/declared_unit_module.h"

#include <array>

namespace velda::frontend {

struct ChemolysisRow : ScheduleRow {
    float SteamFlow = 0;      // kg/h
    float SteamPressure = 0;  // bar
    float HClFlow = 0;        // m3/h
    float HClConc = 0;        // mol/l
};

// One stage: its temperature, pH and the 44 standard and 20 industrial determinands.
struct ChemolysisStage {
    float Temperature = 0;  // degrees C
    float pH = 0;
    std::array<float, 64> Comp{};
};

// The ten calibration values: the block a linked unit shares with its master.
struct ChemolysisCalibration {
    float a = 1.1f;     // order term of the decay (models 2 and 3)
    float b = 0;        // exponent of the acid dose
    float k = 4.6e8f;   // rate coefficient
    float E_R = 8000;   // activation temperature, K
    float bio = 1.0f;   // biodegradable share of what is hydrolysed
    float eff = 0.78f;  // efficiency (model 1)
    float fSI = 0.1f;   // soluble inert fraction
    float fXI = 0.5f;   // particulate inert fraction
    float fNc = 0.5f;   // share of the soluble organic nitrogen turned to ammonia
    float NContent = 0.086f;
};

namespace chemolysis_link {
inline constexpr std::size_t Inlet = 0;
inline constexpr std::size_t Outlet = 1;
}  // namespace chemolysis_link

inline constexpr int ChemolysisMaxStages = 10;
inline constexpr int ChemolysisModels = 3;
inline constexpr int ChemolysisParameterSlots = 11;
inline constexpr int ChemolysisStageStates = 66;

struct ChemolysisRecord : UnitRecord<2> {
    float Volume = 0;  // m3
    std::int16_t NumberOfStages = 1;
    OperationSchedule<ChemolysisRow> operation;
    StagedStates<ChemolysisStage, ChemolysisMaxStages> stages;
    std::int16_t CalibSwgDefault = FlagTrue;
    ChemolysisCalibration calib;
};

inline constexpr ProcessTypeCode ChemolysisType = 5000;

// The module's own failures, one number each.
namespace chemolysis_message {
inline constexpr MessageNumber Unconnected = 12571;
inline constexpr MessageNumber NoVolume = 12572;
inline constexpr MessageNumber UnknownModel = 12573;
inline constexpr MessageNumber NoStartRow = 12574;
inline constexpr MessageNumber WarmStartMissing = 12575;
inline constexpr MessageNumber Initialise = 12576;
inline constexpr MessageNumber DeleteRunData = 12577;
inline constexpr MessageNumber Create = 12578;
inline constexpr MessageNumber NoStageResults = 12579;
inline constexpr MessageNumber ReadRunData = 12581;
inline constexpr MessageNumber DeleteWorksData = 12582;
inline constexpr MessageNumber WriteUnits = 12583;
inline constexpr MessageNumber ReadUnits = 12584;
}  // namespace chemolysis_message

// Whether a model keeps stage states (the staged form, model 3).
inline bool ChemolysisHasStates(std::int16_t model) { return model == 3; }

class CHEMOLYSIS final : public DeclaredUnitModule<ChemolysisRecord, ChemolysisStage> {
public:
    explicit CHEMOLYSIS(UnitServices services);
    ~CHEMOLYSIS() override;

    static std::string ResultFileName(WorksId works, RunId run, UnitId unit);

    MessageNumber ReadUnits(WorksId works) override;
    // A unit of model 1 or 2 reaches no stage state: it says so and shows nothing.
    MessageNumber ShowResults(UnitId id) override;
    // Both ignore every error, table by table (a works saved before the unit existed has none of them).
    void DeleteWorksData(WorksId works) override;
    void DeleteRunData(WorksId works, RunId run) override;

private:
    static Declaration Declare(CHEMOLYSIS& self);
    static UnitTables<ChemolysisRecord> Tables();

    // Rules of the module's own (chemolysis_rules.cpp).
    static bool Defaults(ChemolysisRecord& unit, float ambient, std::int16_t report);
    static MessageNumber Check(const UnitArray<ChemolysisRecord>& units);
    void AdjustGrid(DialogItems& items) const;
};

}  // namespace velda::frontend
