#pragma once
// The studies on the open works and run of the program: what the study
// dialogs call on OK. Each checks the run as the dialogs do (the influent
// profile files, the overflows' spill warning), binds the engine's minimisers,
// and runs its study with the messages of the catalogue; a message of a unit
// module that arises while the runs repeat goes to the log.

#include "calibration/calibration_study.h"
#include "calibration/catalogue_study_ui.h"
#include "calibration/sensitivity_study.h"

#include <functional>

namespace SQLite {
class Database;
}

namespace velda::frontend {
class SIMULATE;
class UnitModuleRegistry;
}  // namespace velda::frontend

namespace velda::frontend::calibration {

struct OpenRunStudies {
    SIMULATE& simulate;
    UnitModuleRegistry& registry;
    SQLite::Database& database;  // the works database, for the next free run ID
    WorksId works = 0;
    const bool& usUnits;
    UserInterface& person;
    std::function<void(const std::string&)> log = [](const std::string&) {};
    // Plugs the progress window into the studies' person; nothing in a batch.
    std::function<void(CatalogueStudyUi&)> attachProgress = [](CatalogueStudyUi&) {};
};

StudyResult CalibrateOpenRun(OpenRunStudies& studies, const CalibrationInput& input);
StudyResult OptimiseOpenRun(OpenRunStudies& studies, const OptimisationInput& input);
SensitivityResult SensitivityOnOpenRun(OpenRunStudies& studies, const SensitivityInput& input);

}  // namespace velda::frontend::calibration
