#pragma once
// The Tools menu's study commands on the open run: Sensitivity, Calibration
// and Optimise each show their window modally and, on OK, run the study with
// the progress window (calibration and optimisation) and the chart images.

#include "calibration/ui/study_grids.h"
#include "results/viewer/ui/unit_results_commands.h"
#include "shell/menus/command_ports.h"
#include "units/framework/unit_ids.h"

#include <filesystem>
#include <functional>
#include <string>

class QWidget;

namespace SQLite {
class Database;
}

namespace velda::frontend {
class SIMULATE;
class UnitModuleRegistry;
class UserInterface;
}  // namespace velda::frontend

namespace velda::frontend::calibration {

struct StudyCommandSources {
    std::function<QWidget*()> parent;
    std::function<SIMULATE&()> simulate;
    std::function<UnitModuleRegistry&()> registry;
    std::function<WorksId()> worksId;
    std::function<SQLite::Database*()> database;  // none while no works database is open
    std::function<StudyWorks()> works;
    std::function<const bool&()> usUnits;
    std::function<UserInterface&()> person;
    std::function<std::filesystem::path()> userFolder;
    std::function<std::string()> dateFormat;
    std::function<void(const std::string&)> log;
    std::function<void(int topic)> help;
    // The results windows in which a sensitivity study shows its tables as they grow.
    std::function<ui::ViewerWindows()> graphWindows;
};

// Fills the three slots; the window offers them while a run is open.
void InstallStudyCommands(CommandPorts& ports, StudyCommandSources sources);

}  // namespace velda::frontend::calibration
