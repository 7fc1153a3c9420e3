#pragma once
// One unit of a user-defined model (process type 4000). Unlike the other
// kinds of unit, whose records are fixed, it carries whatever its model's
// definition declares: unit specification, calibration, stoichiometry and
// switching values, states and flow distribution per stage, internal
// recycles, an operation schedule and the derived outputs of the engine.

#include "units/user/user_catalogue.h"
#include "units/user/user_definition.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace velda::frontend::user_model {

inline constexpr int ScheduleRows = 11;  // rows 0..10
inline constexpr MessageNumber NoRecyclesFault = 12559;
inline constexpr MessageNumber NoModelFault = 12561;
inline constexpr MessageNumber RecycleStageFault = 12563;

struct UserRecycle {
    std::int16_t fromStage = 0;
    std::int16_t toStage = 0;
    float stageFlow = 0;  // m3/h
};

struct UserScheduleRow {
    float timeIndex = 0;
    float hours = 0;
    std::vector<float> values;  // one per operation column
};

// The process-menu entries a user unit shows.
struct UserMenu {
    bool nameAndDimensions = true;
    bool connectivity = true;
    bool stageData = false;
    bool recycles = false;
    bool operation = false;
    bool initialConditions = false;
    bool sewageCalibration = false;
    bool processCalibration = false;
    bool switches = false;
    bool stoichiometry = false;
    bool sendToBack = false;  // never for user units
};

class UserUnit {
public:
    std::int16_t id = 0;
    std::string name;
    std::int16_t model = 0;  // catalogue code; 0 none chosen; -1 placed without its New dialog
    bool created = true;
    bool report = false;
    MessageNumber error = 0;
    std::int16_t channel = 0;
    // -1 not offered by the model, 0 free, positive the link's ID.
    std::array<std::int32_t, 3> inletLink{0, 0, 0};
    std::array<std::int32_t, 3> outletLink{0, 0, 0};

    std::int16_t numberOfStages = 0;
    std::int16_t numberOfRecycles = 0;
    bool recyclesEnabled = false;
    bool hasDefinition = false;
    UserModelDefinition definition;

    std::vector<float> unitSpecification;  // 1 = stages, 2 = recycles, 3.. the model's items
    std::vector<float> kineticsCalibration;
    std::vector<float> stoichiometry;
    std::vector<float> switchingParameters;
    // [stage][state][column]: column 0 the start values, 1 the current values.
    std::vector<std::vector<std::array<float, 2>>> stateValues;
    std::vector<std::vector<float>> distributionValues;  // [stage][item]
    std::vector<std::vector<float>> derivedValues;       // [stage][item]
    std::vector<UserRecycle> recycles;
    std::vector<UserScheduleRow> schedule;  // ScheduleRows rows
    int scheduleRowCount = 0;
    int operationColumnCount = 0;

    // A unit placed without its New dialog, or pasted: "User " and the ID, model -1.
    void CreateWithoutDialog(std::int16_t unitId);
    // A unit whose New dialog answered a name and a model name. False (model
    // left as it was) when the name is no model of the catalogue.
    bool ChooseModel(const UserModelCatalogue& catalogue, std::string_view modelName, bool usUnits = false);
    // Reads the definition of the catalogue entry and takes its defaults.
    void InitialiseDialogs(const UserModelCatalogue& catalogue, int position, bool usUnits = false);
    // Sizes and fills the per-stage values from the definition's defaults.
    void DimensionMe();
    // The connection slots from the catalogue entry: free where the point is offered, -1 where not.
    void SetConnectionSlots(const CatalogueEntry& entry);
    // After a change of model: a point the new model still offers keeps its
    // link, one it no longer offers becomes -1 (and its old link comes back in
    // the list of links to free).
    std::vector<std::int32_t> ApplyConnectionSlots(const CatalogueEntry& entry);
    // Stores each value other than -1 into its slot (inlets then outlets).
    void SetLinks(const std::array<std::int32_t, 6>& links);

    // After the stages or recycles of the unit specification changed.
    void ResizeStages(std::int16_t stages);
    void ResizeRecycles(std::int16_t count);

    // The number of columns of the operation schedule: an item per column, a
    // staged item one per stage.
    int OperationColumns() const;
    // The operation values in force at row 0 when no schedule was entered.
    const UserScheduleRow& RowInForce(double hours) const;

    UserMenu MenuSetup() const;
    // The pre-run check of the unit: 12561 when it has no model.
    MessageNumber Validate() const;
};

// The values of one grid row as the person entered them: the time and then a
// value per operation column, an empty cell holding nothing.
using UserGridRow = std::vector<std::optional<float>>;

struct UserGridOutcome {
    std::vector<UserScheduleRow> rows;
    bool invalidSequence = false;         // 32200: a time was set to 0; the grid shows again
    MessageNumber sumFault = 0;           // 12560: shown, the rows are stored anyway
    std::vector<UserGridRow> shownAgain;  // the grid with the corrected times
};

// The operation grid after OK.
UserGridOutcome AcceptOperationGrid(const UserUnit& unit, const std::vector<UserGridRow>& grid);

}  // namespace velda::frontend::user_model
