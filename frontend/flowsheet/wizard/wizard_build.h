#pragma once
// The works generation behind the wizard's Finish: the chosen scheme's template
// works copied from the wizard's template database under the next free works ID,
// its influent, a 31-day hourly profile, run 1 with its ambient data, and the unit
// rows of the scheme. All of it in one transaction: a failure anywhere leaves no
// works and no profile file behind.

#include "flowsheet/wizard/wizard_inputs.h"

#include <SQLiteCpp/Database.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace velda::frontend {

// The template database beside the program's dialog databases.
inline constexpr const char* kWizardTemplateFile = "WIZARD.MDB";

struct WizardBuildResult {
    std::int32_t worksId = 0;  // 0 when nothing was made
    std::string failure;       // what failed, when nothing was made
    std::filesystem::path profile;
    bool codModelsInUse = false;
};

// Makes the works; the caller opens it (works ID, run 1) when it succeeded.
WizardBuildResult BuildWizardWorks(SQLite::Database& works, const std::filesystem::path& templatePath,
                                   const std::filesystem::path& userFolder, const WizardInputs& inputs, bool usUnits);

// The profile's lines, hour 0 to 743, and the run's BOD of volatile solids.
std::vector<std::string> WizardProfileLines(const WizardInputs& inputs);
float WizardBodOfVolatileSolids(const WizardInputs& inputs);

}  // namespace velda::frontend
