#pragma once
// DEEPSHAFT: the deep-shaft (tower) reactors of the open works (process type
// 2700), airlift reactors whose liquid path is cut into stages above and below
// the downcomer's air injection, riser stages and two degasser parts, each
// stage running one of eight biological models. The module is its records and
// declarations (deep_shaft_declarations.cpp, deep_shaft_tables.cpp); its own
// rules (defaults, stage map, engine passes, pre-run check, operation grid,
// results line) live in deep_shaft_rules.cpp.

#include "units/framework/declared_unit_module.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace velda::frontend {

// One stage of one state set: the model's components in stored order, and
// what the last interval gave for it (results only, never stored).
struct DeepShaftStage {
    std::array<float, 26> Comp{};  // Comp(1) is Comp[0]
    float KLa = 0;                 // 1/h
    float OxygenDissolved = 0;     // kg/h
    float RespirationRate = 0;     // mg/l.h
    float FM = 0;                  // the unit's F/M ratio when the line was written
    float Temperature = 0;         // the set's temperature, copied for the results line
    float GassedPower = 0;         // kW, the unit's, copied for the results line
};

struct DeepShaftTemperature {
    float Temperature = 0;  // degrees Celsius
};

struct DeepShaftOperationRow : ScheduleRow {
    float WastageFlow = 0;           // m3/h
    float WastagePumpsRunTime = 24;  // h
    float WastageInterval = 24;      // h
    float DowncomerAir = 0;          // m3/h
    float RiserAir = 0;              // m3/h
    float MetalDose = 0;
    float MetalFlow = 0;  // m3/h
};

struct DeepShaftProcessCalibration {
    float O2MoleFraction = 0.21f;
    float OperatingPressure = 1.0f;  // atm
    float Roughness = 0.001f;        // mm
    float BubbleDiameter = 2.5f;     // mm
};

// Connection points in the order of SetLinks: feed, returned sludge, effluent, wastage.
namespace deep_shaft_link {
inline constexpr std::size_t Inlet = 0;
inline constexpr std::size_t Recycle = 1;
inline constexpr std::size_t Outlet = 2;
inline constexpr std::size_t Wastage = 3;
}  // namespace deep_shaft_link

struct DEEPSHAFTRecord : UnitRecord<4> {
    static constexpr int MaxStages = 25;

    float ShaftDepth = 0, DegasserDepth = 0, DowncomerDepth = 0, RiserDepth = 0;
    float CSADowncomer = 0, CSARiser = 0, CSABase = 0, DegasserCSA1 = 0, DegasserCSA2 = 0;
    float DowncomerDiameter = 0, RiserDiameter = 0, BaseDiameter = 0, DegasserDiameter1 = 0, DegasserDiameter2 = 0;
    std::int16_t NumberOfStages = 25;  // the sum of the five counts, never stored
    std::int16_t StagesAboveDowncomer = 3, StagesBelowDowncomer = 7, RiserStages = 10;
    std::int16_t DegasserStages1 = 2, DegasserStages2 = 3;
    StateSlots<DeepShaftTemperature> temperature{};
    float GassedPower = 0;  // kW, the last interval's
    OperationSchedule<DeepShaftOperationRow> operation;
    StagedStates<DeepShaftStage, MaxStages> stages;
    std::int16_t CalibSwgDefault = FlagTrue;
    std::array<float, 80> KineticParameters{};
    std::int16_t CalibUnitDefault = FlagTrue;
    DeepShaftProcessCalibration process;
};

inline constexpr ProcessTypeCode DeepShaftType = 2700;

// The eight models in list order, their components per stage and kinetic parameters.
struct DeepShaftModel {
    std::int16_t model;
    const char* name;
    int components;  // per stage, in the engine's state slice and the results line's leading values
    int kinetics;    // kinetic parameters packed after the 18 of the shaft
    int reported;    // components written in the results line
};
const std::vector<DeepShaftModel>& DeepShaftModels();
const DeepShaftModel* FindDeepShaftModel(std::int16_t model);

// The stages the engine uses: the degasser stages count only with a degasser depth of at least 1e-6 m.
int EngineStageCount(const DEEPSHAFTRecord& unit);
// The five counts added up, as stored and edited.
int StoredStageCount(const DEEPSHAFTRecord& unit);

// Where a model keeps a block of its kinetic parameters (0 sewage calibration,
// 1 switching coefficients, 2 stoichiometry): the item list, the first
// parameter and how many; count 0 when the model has no such block.
struct DeepShaftKineticPlace {
    std::int16_t owner = 0, number = 0;
    int first = 1, count = 0;
};
DeepShaftKineticPlace DeepShaftKinetics(std::int16_t model, int block);

// The results columns' captions and formats of a model, in SI or US units.
void DeepShaftResultsColumns(std::int16_t model, const DialogItems& initialItems, bool usUnits,
                             std::vector<std::string>& captions, std::vector<std::string>& formats);

// The operation grid's rows as entered: Hours, WastageFlow, WastagePumpsRunTime,
// WastageInterval, DowncomerAir, RiserAir, MetalDose, MetalFlow; an empty cell holds nothing.
using DeepShaftGridRow = std::array<std::optional<float>, 8>;
struct DeepShaftGridOutcome {
    std::vector<DeepShaftOperationRow> rows;  // TimeIndex from 0
    bool invalidSequence = false;             // a time not after the one before: that row was dropped (32200)
};
DeepShaftGridOutcome AcceptDeepShaftGrid(const std::vector<DeepShaftGridRow>& grid);

class DEEPSHAFT final : public DeclaredUnitModule<DEEPSHAFTRecord, DeepShaftStage> {
public:
    explicit DEEPSHAFT(UnitServices services);
    ~DEEPSHAFT() override;

    static std::string ResultFileName(WorksId works, RunId run, UnitId unit);
    // The unit and field of the pre-run check's finding.
    std::string CheckFindingPlace(MessageNumber number) const override;
    // Before Go: 12160 for a live unit on the own model while the run's BOD of volatile
    // solids is not above 0, with the unit and value in place; else 0.
    MessageNumber SolidsRatioFinding(float bodOfVolatileSolids, std::string& place) const;
    // Before Go: 12100 for a live unit with an operation row that gives neither downcomer
    // nor riser air, with the unit, the row and the fields in place; else 0.
    MessageNumber AirFinding(std::string& place) const;

    // The results lines carry the unit's F/M ratio of the moment.
    MessageNumber WriteResultsLine(int slot) override;
    // The IAWQ #2 family's switching coefficients and stoichiometry (kinetic parameters 31 on).
    int EditSwitches(UnitId id) override;
    int EditStoic(UnitId id) override;
    // The results window with the model's own captions and the F/M ratio in three decimals.
    MessageNumber ShowResults(UnitId id) override;
    // More schedule rows than a unit holds are refused with the read message, the first 11 kept.
    MessageNumber ReadOperationTables(WorksId works, RunId run) override;
    MessageNumber ReadRunData(WorksId works, RunId run) override;
    // The unit's sections of the process report for a section code.
    std::vector<ReportSection> Report(DEEPSHAFTRecord& unit, std::int16_t sectionCode);

protected:
    bool OffersOwn(UnitRole role) const override;

private:
    static Declaration Declare(DEEPSHAFT& self);
    static UnitTables<DEEPSHAFTRecord> Tables(const DEEPSHAFT& self);

    bool Defaults(DEEPSHAFTRecord& unit) const;
    void PullMasterCalibration(DEEPSHAFTRecord& unit);
    void PushMasterCalibration(const DEEPSHAFTRecord& unit);
    MessageNumber Check() const;
    int EditOperationGrid(DEEPSHAFTRecord& unit);
    int EditInitialState(DEEPSHAFTRecord& unit);
    void SetFM(DEEPSHAFTRecord& unit, int slot);
    // A block of the kinetic parameters as a dialog; -1 when stored.
    enum class KineticBlock { SewageCalibration, Switches, Stoichiometry };
    int EditKinetics(UnitId id, KineticBlock block);
    // The kinetic blocks of the unit's model as one list, in display units.
    void KineticValues(const DEEPSHAFTRecord& unit, DialogItems& items, DialogValues& values);
    bool ResultsView(const DEEPSHAFTRecord& unit, UnitResultsView& view);
};

}  // namespace velda::frontend
