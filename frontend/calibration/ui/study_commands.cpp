#include "calibration/ui/study_commands.h"

#include "calibration/open_run_studies.h"
#include "calibration/ui/calibration_progress_window.h"
#include "calibration/ui/sensitivity_window.h"
#include "calibration/ui/study_windows.h"
#include "run/run_lifecycle.h"

#include <QString>

#include <memory>

namespace velda::frontend::calibration {

namespace {

// The studies' parts on the open works and run, with the progress window
// shown while the study lasts.
struct OpenStudies {
    OpenStudies(const StudyCommandSources& s, SQLite::Database& database, const QString& caption)
        : progress(s.parent()), studies{s.simulate(), s.registry(), database, s.worksId(),
                                        s.usUnits(),  s.person(),   s.log}
    {
        progress.setWindowTitle(caption);
        studies.attachProgress = [this](CatalogueStudyUi& ui) {
            progress.Attach(ui);
            progress.show();
        };
    }
    CalibrationProgressWindow progress;
    OpenRunStudies studies;
};

}  // namespace

void InstallStudyCommands(CommandPorts& ports, StudyCommandSources sources)
{
    auto s = std::make_shared<StudyCommandSources>(std::move(sources));
    ports.calibration = [s] {
        SQLite::Database* database = s->database();
        if (database == nullptr)
            return;
        StudySettingsWindow window(s->works(), StudySettingsWindow::Kind::Calibration, s->parent());
        if (window.exec() != QDialog::Accepted)
            return;
        CalibrationInput input = window.CalibrationRows();
        input.logFolder = s->userFolder();
        OpenStudies open(*s, *database, QStringLiteral("Calibration Progress"));
        CalibrateOpenRun(open.studies, input);
    };
    ports.optimise = [s] {
        SQLite::Database* database = s->database();
        if (database == nullptr)
            return;
        StudySettingsWindow window(s->works(), StudySettingsWindow::Kind::Optimisation, s->parent());
        if (window.exec() != QDialog::Accepted)
            return;
        const OptimisationInput input = window.OptimisationRows();
        OpenStudies open(*s, *database, QStringLiteral("Optimisation Progress"));
        OptimiseOpenRun(open.studies, input);
    };
    ports.sensitivity = [s] {
        SQLite::Database* database = s->database();
        if (database == nullptr)
            return;
        SensitivityWindow window(s->works(), s->parent());
        if (window.exec() != QDialog::Accepted)
            return;
        SensitivityInput input = window.Input();
        if (input.parameters.empty())
            return;
        input.userFolder = s->userFolder();
        input.dateFormat = s->dateFormat();
        input.writeChartImage = [](const SensitivityTable& table, const std::filesystem::path& file) {
            WriteSensitivityChartImage(table, QString::fromStdString(file.string()));
        };
        OpenRunStudies studies{s->simulate(), s->registry(), *database, s->worksId(),
                               s->usUnits(),  s->person(),   s->log};
        SensitivityOnOpenRun(studies, input);
    };
}

}  // namespace velda::frontend::calibration
