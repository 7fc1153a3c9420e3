#pragma once
// SECONDRY: the final settling tanks of the open works (process type 700),
// layered settlers that take the mixed liquor of an aeration tank, return
// sludge to it and waste surplus sludge. The module is its records and its
// declarations (final_settlers_declarations.cpp, final_settlers_tables.cpp); the rules
// that are its own live in final_settlers_rules.cpp: the grids' checks, the settling
// calibration and its master, the pump and scraper statuses, the blanket, and
// the report.

#include "units/framework/declared_unit_module.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace velda::frontend {

// The 68 values of one layer, named after the columns of SecondaryTankInitial.
struct SettlerLayerState {
    float SolVFA = 0, SolBOD = 0, SolCOD = 0, SolNH3 = 0, SolNO3 = 0, SolOrgN = 0, SolPO4 = 0, SolO2 = 0;
    float XBOD = 0, XCOD = 0, XPO4 = 0, PartOrgN = 0, MLSS = 0, NonSettlSolids = 0;
    float VHets = 0, NVHets = 0, VAuto = 0, NVAuto = 0, XVIP = 0, XNVP = 0;
    float PolyP1 = 0, PolyP2 = 0, PHB1 = 0, PHB2 = 0, VolSol = 0, NonVolSol = 0;
    float Temperature = 0;         // degrees Celsius
    std::array<float, 41> Comp{};  // Comp1 is Comp[0]
};

struct SettlingCalibration {
    float Settleability = 1.0f;
    float VesilindVelocity = 9.15f;  // m/h
    float MaximumVelocity = 8.0f;    // m/h
    float HinderedParam = 0.00058f;
    float DiscreteParam = 0.029f;
    float FlocOnset = 350;
    float NSettlFraction = 0.001f;
    std::int16_t SSVIChoice = 1;
    float SSVI = 100;  // ml/g
    std::int16_t NH3 = 2;
    float P = 3.0f;
    float kh1 = 0.125f;
    float kh2 = 0.03f;
};

struct SecondaryTankOperationRow : ScheduleRow {
    float RASFlow = 0;  // m3/h
    float RASRatio = 0;
    float WastageFlow = 0;         // m3/h
    float WastagePumpRunTime = 0;  // h
    float WastageInterval = 0;     // h
    float MLSSSetpoint = 0;        // mg/l
};

struct WastageState {
    float IntegralWastageError = 0;
};

// Connection points in the order of SetLinks: inlet, clarified effluent, return sludge, surplus sludge.
namespace secondary_link {
inline constexpr std::size_t Inlet = 0;
inline constexpr std::size_t Outlet = 1;
inline constexpr std::size_t Recycle = 2;
inline constexpr std::size_t Waste = 3;
}  // namespace secondary_link

struct SECONDRYRecord : UnitRecord<4> {
    static constexpr int MaxLayers = 10;

    float Area = 0;           // m2
    float Depth = 0;          // m
    float FeedDepth = 0;      // m below the surface
    std::int16_t ASorOX = 0;  // 0 activated-sludge tank, 1 oxidation ditch, 5 deep shaft; 2 to 4 from stored data only
    static constexpr std::int16_t DeepShaft = 5;
    std::int16_t NumberOfStages = 8;
    std::int16_t RecycleRateOrRatio = 0;  // 0 flow, 1 ratio to the feed
    std::int16_t AerationTankID = 1;
    std::int16_t AerationStage = 1;
    std::int16_t WastageMethod = 1;
    StateSlots<WastageState> wastage{};
    float WastageCntrlPG = 0.01f;
    float WastageCntrlIT = 24;
    OperationSchedule<SecondaryTankOperationRow> operation;
    StagedStates<SettlerLayerState, MaxLayers> layers;
    std::int16_t CalibSwgDefault = FlagTrue;
    std::int16_t CalibUnitDefault = FlagTrue;
    SettlingCalibration calibration;
    std::string ScraperStatus;
    std::string RASPumpStatus;
    std::string SASPumpStatus;
};

inline constexpr ProcessTypeCode SecondaryTankType = 700;

// The model numbers of the module, with their labels; an empty text for other numbers.
std::string SecondaryModelName(std::int16_t model);
// The model of a label (any case); model 2 for a label not in the list.
std::int16_t SecondaryModelOfLabel(const std::string& label);

// The operation grid's rows as entered: Hours, RASFlow, RASRatio, WastageFlow,
// WastagePumpRunTime, WastageInterval, MLSSSetpoint; an empty cell holds nothing.
using OperationGridRow = std::array<std::optional<float>, 7>;

struct OperationGridOutcome {
    std::vector<SecondaryTankOperationRow> rows;  // the schedule to store, TimeIndex from 0
    bool invalidSequence = false;                 // a time not after the one before: that row was dropped (32200)
    bool pumpingConflict = false;                 // a pump run time longer than its interval (32633)
};

// The accepted grid: the first row at 0 hours, rows without a time dropped, empty
// cells of the rows kept filled with their defaults (in the grid too, which is
// shown again on a conflict), and the rows whose times do not increase dropped.
OperationGridOutcome AcceptOperationGrid(std::vector<OperationGridRow>& grid);

class SECONDRY final : public DeclaredUnitModule<SECONDRYRecord, SettlerLayerState> {
public:
    explicit SECONDRY(UnitServices services);
    ~SECONDRY() override;

    // The warnings of the pre-run check about units without sludge flows, one text per warning.
    std::vector<std::string> WarnNoSludgeFlows() const;
    std::vector<std::string> GoWarnings() const override { return WarnNoSludgeFlows(); }
    // Before an interactive Go: for each settler that returns no sludge at the start,
    // whether to run so; 1 when the person answers No (the run stops to set it), else 0.
    int AskAboutNoReturnFlow();
    // The unit and field of the pre-run check's finding.
    std::string CheckFindingPlace(MessageNumber number) const override;
    // The name of a unit's results file, empty when a number is too large for its field.
    static std::string ResultFileName(WorksId works, RunId run, UnitId unit);

    // The names a settler gives: its SSVI among them also while it reads "-999" (a settling
    // curve whose velocity stands for no SSVI), as it is still the unit's SSVI.
    std::vector<std::string> NamedValueNames(UnitId id, std::int16_t stage, bool input) override;

    // SetParameterText's number for the wastage interval, which the parameter list lacks.
    static constexpr std::int16_t WastageIntervalNumber = 17;

private:
    static Declaration Declare(SECONDRY& self, ProgramState* state);
    static UnitTables<SECONDRYRecord> Tables(ProgramState* state);

    // Rules of the module's own (final_settlers_rules.cpp).
    bool Defaults(SECONDRYRecord& unit) const;
    void CopyCalibrationFromMaster(SECONDRYRecord& unit);
    void CopyCalibrationToMaster(const SECONDRYRecord& unit);
    double CurrentSSVI(const SECONDRYRecord& unit) const;
    double BlanketHeight(const SECONDRYRecord& unit) const;
    std::string PumpStatus(const std::string& status, LinkId link) const;
    void SetScraper(SECONDRYRecord& unit, const std::string& text) const;
    void SetPump(std::string& status, const std::string& text) const;
    void SetRASFlowInForce(SECONDRYRecord& unit, const std::string& text) const;
    void SetSSVI(SECONDRYRecord& unit, const std::string& text) const;
    bool SetNamed(SECONDRYRecord& unit, std::int16_t stage, std::string_view name, std::string& text, bool read);
    MessageNumber Check() const;
    int EditOperationGrid(SECONDRYRecord& unit);
    int EditInitialState(SECONDRYRecord& unit);
    int EditSettling(SECONDRYRecord& unit);
    std::vector<ReportSection> Report(SECONDRYRecord& unit, std::int16_t sectionCode);
    DialogValues CalibrationValues(const SECONDRYRecord& unit, const SettlingCalibration& c);
    void ProposeAerationTank(SECONDRYRecord& unit) const;
    void TakeModel(SECONDRYRecord& unit, const std::string& label) const;

public:
    // The works' determinand basis follows the model of the settler made, read or edited last.
    static void TakeBasis(const SECONDRYRecord& unit, ProgramState* state);
};

// The basis a settler model sets: COD (true), BOD (false), or none for the models that leave it alone.
std::optional<bool> SecondaryModelCodBasis(std::int16_t model);

}  // namespace velda::frontend
