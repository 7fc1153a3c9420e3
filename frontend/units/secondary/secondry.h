#pragma once
// SECONDRY: the final settling tanks of the open works (process type 700),
// layered settlers that take the mixed liquor of an aeration tank, return
// sludge to it and waste surplus sludge. The shared machinery keeps the unit
// array and the tables; what is the module's own lives here: its defaults, new
// and copied units, the engine slices, the results lines and the parameters.

#include "dialogs/dialog_item.h"
#include "units/table_unit_module.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace velda::frontend {

// The 68 values of one layer, named after the columns of SecondaryTankInitial.
struct SettlerLayerState {
    float SolVFA = 0, SolBOD = 0, SolCOD = 0, SolNH3 = 0, SolNO3 = 0, SolOrgN = 0, SolPO4 = 0, SolO2 = 0;
    float XBOD = 0, XCOD = 0, XPO4 = 0, PartOrgN = 0, MLSS = 0, NonSettlSolids = 0;
    float VHets = 0, NVHets = 0, VAuto = 0, NVAuto = 0, XVIP = 0, XNVP = 0;
    float PolyP1 = 0, PolyP2 = 0, PHB1 = 0, PHB2 = 0, VolSol = 0, NonVolSol = 0;
    float Temperature = 0;  // degrees Celsius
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
    float RASFlow = 0;   // m3/h
    float RASRatio = 0;
    float WastageFlow = 0;  // m3/h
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

    float Area = 0;       // m2
    float Depth = 0;      // m
    float FeedDepth = 0;  // m below the surface
    std::int16_t ASorOX = 0;  // 0 activated-sludge tank, 1 oxidation ditch; 2 to 4 from stored data only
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
// True for the models of the list.
bool IsSecondaryModel(std::int16_t model);

// The engine's values of one layer for the model, in slice order, as pointers
// into the layer (empty for a model outside the list).
std::vector<float*> LayerSliceFields(SettlerLayerState& layer, std::int16_t model);
// Values per layer and whole state slice length of a unit.
int LayerSliceLength(std::int16_t model);
int StateSliceLength(std::int16_t model, int layers);
// The unit's share of the parameter array: 15, 16 or 17 slots.
int ParameterSlots(std::int16_t model);

// The operation grid's rows as entered: Hours, RASFlow, RASRatio, WastageFlow,
// WastagePumpRunTime, WastageInterval, MLSSSetpoint; an empty cell holds nothing.
using OperationGridRow = std::array<std::optional<float>, 7>;

struct OperationGridOutcome {
    std::vector<SecondaryTankOperationRow> rows;  // the schedule to store, TimeIndex from 0
    bool invalidSequence = false;  // a time not after the one before: that row was dropped (32200)
    bool pumpingConflict = false;  // a pump run time longer than its interval (32633)
};

// The accepted grid: the first row at 0 hours, rows without a time dropped, empty
// cells of the rows kept filled with their defaults (in the grid too, which is
// shown again on a conflict), and the rows whose times do not increase dropped.
OperationGridOutcome AcceptOperationGrid(std::vector<OperationGridRow>& grid);

// What the module takes from the rest of the works besides the common services.
struct SecondaryHooks {
    // Units in the activated-sludge tank (500) and oxidation ditch (600) modules,
    // deleted ones included; the New dialog's aeration tank is proposed from them.
    std::function<int(ProcessTypeCode)> unitCount = [](ProcessTypeCode) { return 0; };
    // The current flow of a link (value set 1), for the pump statuses.
    std::function<double(LinkId)> linkFlow = [](LinkId) { return 0.0; };
    // The run's elapsed hours, at which the operation row in force is taken.
    std::function<double()> elapsedHours = [] { return 0.0; };
    // Opens a results file (created or emptied) by its name in the user folder:
    // its file number, 0 when it could not be opened.
    std::function<std::int16_t(const std::string&)> openResultsFile = [](const std::string&) {
        return std::int16_t{0};
    };
    // The stream of an open results file; none for a number not open.
    std::function<std::ostream*(std::int16_t)> resultsFile = [](std::int16_t) -> std::ostream* { return nullptr; };
    // The dialog engine: reads a description, and shows a generated dialog
    // (title, items, values, items per column, columns, help context, read-only)
    // answering 1 OK with changes, 2 OK without, 0 Cancel.
    std::function<bool(std::int16_t owner, std::int16_t number, DialogItems&)> readDialogItems =
        [](std::int16_t, std::int16_t, DialogItems&) { return false; };
    std::function<std::int16_t(const std::string&, const DialogItems&, DialogValues&, std::int16_t, std::int16_t,
                               std::int16_t, bool)>
        showDialog = [](const std::string&, const DialogItems&, DialogValues&, std::int16_t, std::int16_t,
                        std::int16_t, bool) { return std::int16_t{0}; };
    // True once the current run has finished: its data are then read-only.
    std::function<bool()> runFinished = [] { return false; };
    // The model and number of stages of the flowsheet process being created or edited.
    std::function<void(std::int16_t model, std::int16_t stages)> setCurrentProcess = [](std::int16_t, std::int16_t) {};
    // The unit ID of the master whose settling calibration a unit shares, 0 or less when it has none.
    std::function<UnitId(UnitId)> masterOf = [](UnitId) { return UnitId{-1}; };
};

class SECONDRY final : public TableUnitModule<SECONDRYRecord> {
public:
    explicit SECONDRY(UnitServices services, SecondaryHooks hooks = {});

    // Reading units also loads the module's dialog descriptions, once.
    MessageNumber ReadUnits(WorksId works) override;
    std::string ModelName(std::int16_t model) const override { return SecondaryModelName(model); }
    bool NewUnit(WorksId works, UnitId& unit, std::string& name, UnitId source) override;
    // -1 when new values were stored, 0 otherwise; the name comes back either way.
    int EditStaticData(UnitId unit, std::string& name) override;
    // The settling calibration (of the master when the unit is linked); -1 when stored.
    int EditCalibSwg(UnitId unit) override;
    // The wastage controller's gain and integral time; -1 when stored.
    int EditCalibUnit(UnitId unit) override;
    // The unit's results-file flag, in the reporting dialog that every unit shares; -1 when stored.
    int EditReporting(UnitId unit) override;
    // The four links, shown read-only.
    void ShowConnections(UnitId unit) override;
    // Reads the module's dialog descriptions; true when all were read.
    bool LoadDialogs();

    MessageNumber RegisterProcesses(EnginePass& pass) override;
    MessageNumber PackOperation(EnginePass& pass) override;
    MessageNumber UnpackResults(EnginePass& pass) override;
    MessageNumber CheckConnections() override;
    // The warnings of the pre-run check about units without sludge flows, one text per warning.
    std::vector<std::string> WarnNoSludgeFlows() const;

    void OpenResultsFiles() override;
    MessageNumber WriteResultsLine(int slot) override;
    // The name of a unit's results file, empty when a number is too large for its field.
    static std::string ResultFileName(WorksId works, RunId run, UnitId unit);

    // The results line of one layer from a state slot; elapsed hours first.
    std::string ResultsLineText(const SECONDRYRecord& unit, int layer, int slot, double elapsedHours) const;

    ParameterValue GetParameter(UnitId unit, std::int16_t stage, std::int16_t number) override;
    std::string GetNamedValue(UnitId unit, std::int16_t stage, std::string_view name) override;
    // The optimiser's setter, numbered as its parameter list for the type.
    void SetParameter(UnitId unit, std::int16_t stage, std::int16_t number, float value) override;
    void SetParameterText(UnitId unit, std::int16_t stage, std::int16_t number, std::string& text,
                          bool read) override;
    void SetNamedValue(UnitId unit, std::int16_t stage, std::string_view name, float value, std::string& text,
                       bool read) override;

    // SetParameterText's number for the wastage interval, which the parameter list lacks.
    static constexpr std::int16_t WastageIntervalNumber = 17;

    bool SetDefaults(SECONDRYRecord& unit) override;

protected:
    bool OffersOwn(UnitRole role) const override;

private:
    void CopyCalibrationFromMaster(SECONDRYRecord& unit);
    void CopyCalibrationToMaster(const SECONDRYRecord& unit);
    double CurrentSSVI(const SECONDRYRecord& unit) const;
    double BlanketHeight(const SECONDRYRecord& unit) const;

    DialogValues StaticDataValues(SECONDRYRecord& unit) const;
    void TakeStaticData(SECONDRYRecord& unit, const DialogValues& values) const;

    SecondaryHooks hooks_;
    bool dialogsLoaded_ = false;
    DialogItems staticItems_;  // description 700, 0
    DialogItems calibSwgItems_;  // 700, 30
    DialogItems calibUnitItems_;  // 700, 40
    DialogItems connectionItems_;  // 700, 50
};

}  // namespace velda::frontend
