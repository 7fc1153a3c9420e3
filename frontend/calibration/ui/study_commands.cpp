#include "calibration/ui/study_commands.h"

#include "calibration/open_run_studies.h"
#include "calibration/ui/calibration_progress_window.h"
#include "calibration/ui/sensitivity_graph_windows.h"
#include "calibration/ui/sensitivity_window.h"
#include "calibration/ui/study_windows.h"
#include "run/run_lifecycle.h"

#include <QPointer>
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
        studies.attachProgress = [this](CatalogueStudyUi& ui) { progress.Attach(ui); };
    }
    CalibrationProgressWindow progress;
    OpenRunStudies studies;
};

// The commands' sources, and the study windows whose study was refused: their
// rows wait for the next command on the same run, as the person left them.
struct Commands {
    StudyCommandSources sources;
    struct Kept {
        QPointer<StudySettingsWindow> window;
        WorksId works = 0;
        RunId run = 0;
    } kept[2];

    StudyWorks Works() const
    {
        StudyWorks works = sources.works();
        works.ask = [this](MessageNumber number) {
            CatalogueStudyUi ui(
                sources.person(), sources.log ? sources.log : [](const std::string&) {});
            return ui.Ask(number);
        };
        works.help = sources.help;
        return works;
    }

    // The kept window of the kind when it was kept on this works and run, its settings as at first; else a new one.
    StudySettingsWindow* Window(StudySettingsWindow::Kind kind)
    {
        Kept& k = kept[static_cast<int>(kind)];
        if (k.window && k.works == sources.worksId() && k.run == sources.simulate().run().ID) {
            k.window->ResetSettings();
            return k.window;
        }
        Discard(kind);
        k.window = new StudySettingsWindow(Works(), kind, sources.parent());
        return k.window;
    }

    // After the command: the rows stay only when the study was refused before it began.
    void Finish(StudySettingsWindow::Kind kind, bool keep)
    {
        Kept& k = kept[static_cast<int>(kind)];
        if (keep) {
            k.works = sources.worksId();
            k.run = sources.simulate().run().ID;
        } else {
            Discard(kind);
        }
    }

    void Discard(StudySettingsWindow::Kind kind)
    {
        Kept& k = kept[static_cast<int>(kind)];
        delete k.window.data();
        k.window = nullptr;
    }
};

}  // namespace

void InstallStudyCommands(CommandPorts& ports, StudyCommandSources sources)
{
    auto s = std::make_shared<Commands>();
    s->sources = std::move(sources);
    ports.calibration = [s] {
        SQLite::Database* database = s->sources.database();
        if (database == nullptr)
            return;
        constexpr auto kind = StudySettingsWindow::Kind::Calibration;
        StudySettingsWindow* window = s->Window(kind);
        if (window->exec() != QDialog::Accepted) {
            s->Finish(kind, false);
            return;
        }
        CalibrationInput input = window->CalibrationRows();
        input.logFolder = s->sources.userFolder();
        OpenStudies open(s->sources, *database, QStringLiteral("Calibration Progress"));
        const StudyResult result = CalibrateOpenRun(open.studies, input);
        s->Finish(kind, result.outcome == StudyOutcome::Refused);
    };
    ports.optimise = [s] {
        SQLite::Database* database = s->sources.database();
        if (database == nullptr)
            return;
        constexpr auto kind = StudySettingsWindow::Kind::Optimisation;
        StudySettingsWindow* window = s->Window(kind);
        if (window->exec() != QDialog::Accepted) {
            s->Finish(kind, false);
            return;
        }
        const OptimisationInput input = window->OptimisationRows();
        OpenStudies open(s->sources, *database, QStringLiteral("Optimisation Progress"));
        const StudyResult result = OptimiseOpenRun(open.studies, input);
        s->Finish(kind, result.outcome == StudyOutcome::Refused);
    };
    ports.sensitivity = [s] {
        const StudyCommandSources& sources = s->sources;
        SQLite::Database* database = sources.database();
        if (database == nullptr)
            return;
        SensitivityWindow window(s->Works(), sources.parent());
        if (window.exec() != QDialog::Accepted)
            return;
        SensitivityInput input = window.Input();
        if (input.parameters.empty())
            return;
        input.userFolder = sources.userFolder();
        input.dateFormat = sources.dateFormat();
        input.writeChartImage = [](const SensitivityTable& table, const std::filesystem::path& file) {
            return WriteSensitivityChartImage(table, QString::fromStdString(file.string()));
        };
        // Every run of the series starts when the open run starts.
        auto graphs = std::make_shared<SensitivityGraphWindows>(sources.graphWindows ? sources.graphWindows()
                                                                                     : ui::ViewerWindows{},
                                                                sources.simulate().run().StartTime, input.dateFormat);
        input.tableChanged = [graphs](std::size_t output, const SensitivityTable& table) {
            graphs->Show(output, table);
        };
        input.tablesComplete = [graphs](const std::vector<SensitivityTable>& tables) { graphs->Finish(tables); };
        OpenRunStudies studies{sources.simulate(), sources.registry(), *database,  sources.worksId(),
                               sources.usUnits(),  sources.person(),   sources.log};
        SensitivityOnOpenRun(studies, input);
    };
}

}  // namespace velda::frontend::calibration
