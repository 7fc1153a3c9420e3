/*
 * Fills the three study slots of the command ports with closures that share one Commands object. A
 * command does nothing without an open works database; otherwise it shows its set-up window
 * modally and goes on to the study after OK. Calibration and optimisation reuse a kept window
 * while database, works and run stay the same, and run under a progress window. Sensitivity starts
 * from a new window and passes its growing tables to graph windows through callbacks.
 */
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
    OpenStudies(const StudyCommandSources& s, SQLite::Database& database, CalibrationProgressWindow::Study study)
        : progress(s.parent(), study), studies{s.simulate(), s.registry(), database, s.worksId(),
                                               s.usUnits(),  s.person(),   s.log}
    {
        // The callback holds this object's address, so an OpenStudies must stay where it was
        // built; the commands keep it as a local until the study returns.
        studies.attachProgress = [this](CatalogueStudyUi& ui) { progress.Attach(ui); };
    }
    // Declared before the studies so that it is built first and destroyed last: the callback in
    // the studies refers to it.
    CalibrationProgressWindow progress;
    OpenRunStudies studies;
};

// The commands' sources, and the study windows of the last command of each kind:
// they come back on the same works and run with what the person last entered
// (settings, parameter rows, data or constraints), whether the study ran, was
// refused or was cancelled.
struct Commands {
    StudyCommandSources sources;
    struct Kept {
        // Turns null by itself if the parent widget destroys the window, so the test in Window
        // never follows a dangling pointer.
        QPointer<StudySettingsWindow> window;
        // Compared by address only, never read through.
        const SQLite::Database* database = nullptr;
        WorksId works = 0;
        // The window kind's numeric value is the index here, so a kind passed to Window or Discard
        // must be 0 or 1.
        RunId run = 0;
    } kept[2];

    StudyWorks Works() const
    {
        StudyWorks works = sources.works();
        // Captures this object, so the works handed to a window must not be asked through once the
        // Commands is gone. The interface is made afresh for each question, with a log that does
        // nothing where none was given.
        works.ask = [this](MessageNumber number) {
            CatalogueStudyUi ui(
                sources.person(), sources.log ? sources.log : [](const std::string&) {});
            return ui.Ask(number);
        };
        works.help = sources.help;
        return works;
    }

    // The kept window of the kind when it was kept on this database, works and run; else a new one.
    StudySettingsWindow* Window(StudySettingsWindow::Kind kind)
    {
        Kept& k = kept[static_cast<int>(kind)];
        if (k.window && k.database == sources.database() && k.works == sources.worksId() &&
            k.run == sources.simulate().run().ID)
            return k.window;
        // Assigning to the pointer would not delete the old window, so it goes first. Opening
        // another run of the same works, say run 5 after run 4, is enough to come here and lose
        // the entries.
        Discard(kind);
        k.window = new StudySettingsWindow(Works(), kind, sources.parent());
        k.database = sources.database();
        k.works = sources.worksId();
        k.run = sources.simulate().run().ID;
        return k.window;
    }

    void Discard(StudySettingsWindow::Kind kind)
    {
        Kept& k = kept[static_cast<int>(kind)];
        // Deleting null does nothing, so this also serves a kind that has no window yet.
        delete k.window.data();
        k.window = nullptr;
    }
};

}  // namespace

void InstallStudyCommands(CommandPorts& ports, StudyCommandSources sources)
{
    // The closures hold this by shared pointer, so the kept windows' records last as long as one
    // of the slots does.
    auto s = std::make_shared<Commands>();
    s->sources = std::move(sources);
    ports.calibration = [s] {
        // Asked for at each call, as the open works may have changed since the slots were filled.
        SQLite::Database* database = s->sources.database();
        if (database == nullptr)
            return;
        constexpr auto kind = StudySettingsWindow::Kind::Calibration;
        StudySettingsWindow* window = s->Window(kind);
        if (window->exec() != QDialog::Accepted)
            return;
        // The window is only hidden by OK, not destroyed, so its rows can still be read here and
        // again at the next command.
        CalibrationInput input = window->CalibrationRows();
        input.logFolder = s->sources.userFolder();
        OpenStudies open(s->sources, *database, CalibrationProgressWindow::Study::Calibration);
        CalibrateOpenRun(open.studies, input);
    };
    ports.optimise = [s] {
        SQLite::Database* database = s->sources.database();
        if (database == nullptr)
            return;
        constexpr auto kind = StudySettingsWindow::Kind::Optimisation;
        StudySettingsWindow* window = s->Window(kind);
        if (window->exec() != QDialog::Accepted)
            return;
        const OptimisationInput input = window->OptimisationRows();
        OpenStudies open(s->sources, *database, CalibrationProgressWindow::Study::Optimisation);
        OptimiseOpenRun(open.studies, input);
    };
    ports.sensitivity = [s] {
        const StudyCommandSources& sources = s->sources;
        SQLite::Database* database = sources.database();
        if (database == nullptr)
            return;
        // A local window, so unlike the other two studies nothing entered is kept for the next
        // time.
        SensitivityWindow window(s->Works(), sources.parent());
        if (window.exec() != QDialog::Accepted)
            return;
        SensitivityInput input = window.Input();
        // With no parameter set there is nothing to step, and the command ends without a message.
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
        // Both callbacks share the graph windows object, which therefore lives until the last copy
        // of them is gone.
        input.tableChanged = [graphs](std::size_t output, const SensitivityTable& table) {
            graphs->Show(output, table);
        };
        input.tablesComplete = [graphs](const std::vector<SensitivityTable>& tables) { graphs->Finish(tables); };
        // Built directly rather than through OpenStudies, so no progress window is attached.
        OpenRunStudies studies{sources.simulate(), sources.registry(), *database,  sources.worksId(),
                               sources.usUnits(),  sources.person(),   sources.log};
        SensitivityOnOpenRun(studies, input);
    };
}

}  // namespace velda::frontend::calibration
