#pragma once
// The definition of one user-defined model as its definition file declares
// it: the items of its nine dialog sections, their defaults and marks, and
// the values a new unit of the model starts with.

#include "dialogs/dialog_item.h"
#include "shell/message_catalogue.h"

#include <cstdint>
#include <filesystem>
#include <vector>

namespace velda::frontend::user_model {

// The selectors of the sections, in the numbering of the unit's dialogs.
enum class Section : int {
    Operation = 10,
    InitialConditions = 20,
    KineticsCalibration = 30,
    UnitSpecification = 40,
    Distribution = 60,
    Recycles = 70,
    SwitchingParameters = 80,
    Stoichiometry = 90,
    DerivedParameters = 100,
};

inline constexpr MessageNumber StagedSumFault = 12560;
inline constexpr MessageNumber DistributionSumFault = 12562;

struct UserModelDefinition {
    DialogItems operationItems;
    int operationCount = 0;
    std::vector<float> operationDefaults;
    std::vector<bool> operationStaged;
    // The total that the stage values of a staged item must reach; 0 for none.
    std::vector<float> operationSum;

    DialogItems stateItems;
    int stateCount = 0;
    std::vector<float> stateDefaults;

    DialogItems kineticsItems;
    int kineticsCount = 0;
    std::vector<float> kineticValues;

    // Items 1 and 2 are the number of stages and the number of recycles.
    DialogItems unitSpecItems;
    int unitSpecCount = 2;
    std::vector<float> unitSpecValues{1.0f, 0.0f};
    std::int16_t numberOfStages = 1;
    std::int16_t numberOfRecycles = 0;

    DialogItems distributionItems;
    int distributionCount = 0;
    std::vector<float> distributionDefaults;
    // Items whose stage values are fractions that must add up to 1.
    std::vector<bool> distributionSum;

    DialogItems recycleItems;
    bool recyclesAllowed = false;
    std::int16_t defaultRecycles = 0;

    DialogItems switchingItems;
    int switchingCount = 0;
    std::vector<float> switchingValues;

    DialogItems stoichiometryItems;
    int stoichiometryCount = 0;
    std::vector<float> stoichiometryValues;

    DialogItems derivedItems;
    int derivedCount = 0;
};

// Reads one dialog section of the definition file into the definition.
// Raises UserModelFileError when the file cannot be opened or a value is not a number.
void ParseSection(const std::filesystem::path& file, Section section, UserModelDefinition& definition,
                  bool usUnits = false);

// Reads all nine sections in the order the unit needs them and settles the
// number of recycles. Raises UserModelFileError.
UserModelDefinition ReadDefinition(const std::filesystem::path& file, bool usUnits = false);

// The sum tests of the stage-wise grids. values[item][stage] for the items of
// the section. 0 when every marked item totals what it must.
MessageNumber CheckStagedSums(const UserModelDefinition& definition,
                              const std::vector<std::vector<float>>& operationValues);
MessageNumber CheckDistributionSums(const UserModelDefinition& definition,
                                    const std::vector<std::vector<float>>& distributionValues);

}  // namespace velda::frontend::user_model
