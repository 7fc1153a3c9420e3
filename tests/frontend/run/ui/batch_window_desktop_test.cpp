// The batch window from the flowsheet window's Tools / Batch / Edit against the
// sample works: the jobs it offers and edits, the file OK writes and Cancel
// leaves, the warm-start choice, and Tools / Batch / Run on the jobs written.

#include "app/command_line_runs.h"
#include "app/desktop_shell.h"
#include "run/ui/batch_window.h"

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <fstream>
#include <functional>
#include <memory>
#include <sstream>

using namespace velda::frontend;
using namespace velda::frontend::ui;

namespace {

// Answers in the person's place, so no box holds a test up. Boxes are recorded in the order shown,
// so texts.back() is the latest one. The shell owns the object, and the tests read it through
// person_.
class Person final : public QtUserInterface {
public:
    int messageBox(const MessageBoxRequest& request) override
    {
        texts.push_back(request.text);
        return answer::Ok;
    }
    // A generated dialog is cancelled at once, so a test cannot stall inside one.
    void runGeneratedDialog(GeneratedDialog& dialog) override { dialog.press(DialogButton::Cancel); }
    std::vector<std::string> texts;
};

// Replaces the list's selection with the given rows; an empty list of rows just clears it. The
// rows must exist, because item() gives null for a row out of range and the result is used
// unchecked.
void Choose(QListWidget* list, std::initializer_list<int> rows)
{
    list->clearSelection();
    for (int row : rows)
        list->item(row)->setSelected(true);
    // The Select flag moves the current row without touching the rest of the selection. In an
    // extended-selection list the plain call would clear it, and {0, 2} would shrink to row 0.
    if (rows.size() > 0)
        list->setCurrentRow(*rows.begin(), QItemSelectionModel::Select);
}

// Hands the first modal window of the kind to the steps once it shows (the
// busy pointer may let events through before it does).
template <class Window>
void WhenShownAgain(const std::function<void(Window&)>& steps, std::weak_ptr<bool> waiting, int left)
{
    // The timer fires inside the modal window's own event loop, which is how the steps get to run
    // while the code that opened the window is still blocked.
    QTimer::singleShot(5, [steps, waiting, left] {
        // The steps hold references to the caller's locals, so a late timer must not run them once
        // the handle has gone.
        if (waiting.expired())
            return;
        // A modal widget of another kind counts as not yet shown and uses up a try. Once the steps
        // have run, no new timer is set, so they run at most once per wait.
        if (auto* window = qobject_cast<Window*>(QApplication::activeModalWidget()))
            steps(*window);
        else if (left > 0)
            WhenShownAgain<Window>(steps, waiting, left - 1);
    });
}

// The wait ends when the handle it answers goes.
template <class Window>
[[nodiscard]] std::shared_ptr<bool> WhenShown(const std::function<void(Window&)>& steps, int tries = 400)
{
    // The value is not read; what matters is how long the object lives. Timers hold it weakly, so
    // the caller must keep the returned handle for as long as the steps may run.
    auto waiting = std::make_shared<bool>(true);
    WhenShownAgain<Window>(steps, waiting, tries);
    return waiting;
}

QStringList Lines(const QListWidget* list)
{
    QStringList lines;
    for (int row = 0; row < list->count(); ++row)
        lines << list->item(row)->text();
    return lines;
}

}  // namespace

class BatchWindowDesktopTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> root_;
    // Declared after root_, so when the fixture is destroyed the shell and its databases go before
    // the temporary folder is deleted.
    std::unique_ptr<DesktopShell> shell_;
    // Not owned: valid while shell_ lives, and dangling after shell_.reset().
    Person* person_ = nullptr;
    std::filesystem::path file_;

    // Builds a shell on a fresh copy of the sample works and opens works 1, so a test may alter
    // the database freely.
    void open()
    {
        root_ = std::make_unique<QTemporaryDir>();
        const std::filesystem::path r = root_->path().toStdString();
        // This folder must hold DIALOG.MDB and the samples. With the variable unset the path is
        // empty, the copies below look under the working directory, and copy_file throws if the
        // files are not there.
        const std::filesystem::path program = qEnvironmentVariable("VELDA_TEST_PROGRAM_FOLDER").toStdString();
        std::filesystem::create_directories(r / "data");
        std::filesystem::copy_file(program / "samples" / "SAMPLE.MDB", r / "data" / "sample.mdb");
        std::filesystem::copy_file(program / "samples" / "bsm1_dry_weather.inf", r / "data" / "bsm1_dry_weather.inf");
        auto ui = std::make_unique<Person>();
        person_ = ui.get();
        shell_ = std::make_unique<DesktopShell>(Locations{r / "velda.ini", r / "data", program}, std::move(ui));
        ShellContext& context = shell_->context();
        context.settings().userFolder = (r / "data").string();
        context.worksDatabase = WorksDatabase::OpenShared(r / "data" / "sample.mdb");
        context.dialogDatabase = DialogDatabase::Open(program / "DIALOG.MDB");
        context.dialogDatabase->OpenCursors();
        shell_->works().build().LoadProcessTypes(context.dialogDatabase->db());
        shell_->works().build().OpenWorksById(1);
        shell_->runs().RefreshMenus();
        // withWindow gives up on a greyed item, so the bar's state is brought up to date here,
        // after the works is open.
        shell_->flowsheet().applyMenuState();
        file_ = r / "data" / BatchFileName;
    }

    // Read in binary so that the \r\n line ends can be compared exactly. A file that is not there
    // reads as an empty string.
    std::string fileText() const
    {
        std::ifstream in(file_, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Opens the batch window by its menu item and hands it to the steps given;
    // whatever they leave open is cancelled.
    bool withWindow(const std::function<void(BatchRunWindow&)>& steps)
    {
        bool shown = false;
        QAction* item = shell_->flowsheet().barItem(QStringLiteral("mnuToolBatchEdit"));
        if (!item->isEnabled())
            return false;
        // Set up before the trigger, which does not return until the window closes. Forty tries 5
        // ms apart take a little over 200 ms, which the 300 ms wait below outlasts.
        const auto waiting = WhenShown<BatchRunWindow>(
            [&](BatchRunWindow& window) {
                shown = true;
                steps(window);
                // A failed QVERIFY or QCOMPARE in the steps returns from the steps alone and
                // leaves the window open. Without this reject, trigger() would not come back.
                if (window.isVisible())
                    window.reject();
            },
            40);
        item->trigger();
        // A box instead of the window: the wait runs out.
        if (!shown)
            QTest::qWait(300);
        return shown;
    }

private slots:
    void withoutAnUnfinishedRunTheBoxShowsAndTheFileIsLeftAlone()
    {
        open();
        // There is no WHERE, so all runs count as finished and none is left to offer.
        shell_->context().worksDatabase->db().exec("UPDATE Run SET Finished = -1");
        QVERIFY(!withWindow([](BatchRunWindow&) {}));
        // withWindow also returns false for a greyed item; the recorded text shows that the
        // command ran and put up its box.
        QCOMPARE(person_->texts.back(), std::string(NoBatchRuns));
        QVERIFY(!std::filesystem::exists(file_));
        // The main window's item reaches the same command.
        person_->texts.clear();
        shell_->window().toolBatchEdit()->trigger();
        QCOMPARE(person_->texts.size(), 1u);
    }

    void theWindowEditsTheJobsAndTheBatchRunsThem()
    {
        open();
        // Two unfinished runs of an hour each: run 1, and run 2 saved from it.
        SIMULATE& sim = shell_->runs().simulate();
        QVERIFY(sim.OpenRunById(1, false));
        // Times are in days, so 1.0 / 24 is one hour, or four of the sample's quarter-hour
        // intervals. The timestep counts follow from the end time and have to be recomputed after
        // it changes.
        sim.run().EndTime = sim.run().StartTime + 1.0 / 24;
        sim.run().RecomputeTimesteps();
        QVERIFY(sim.SaveRun());
        QVERIFY(sim.SaveRunAs("Second"));
        // The copy is now the open run. Its ID is checked because the batch file and the queries
        // below name run 2 outright.
        QCOMPARE(sim.run().ID, 2);
        QVERIFY(sim.CloseRun(false));

        const bool shown = withWindow([&](BatchRunWindow& w) {
            QCOMPARE(w.windowTitle(), QStringLiteral("Works and Run Selection"));
            QCOMPARE(Lines(w.worksList()), QStringList{QStringLiteral("Benchmark plant")});
            QCOMPARE(w.runsList()->count(), 2);  // the finished run 3 is not offered
            QCOMPARE(w.runsList()->item(1)->text(), QStringLiteral("Second"));
            QVERIFY(!w.warmStartButton()->isEnabled());
            const QString first = QStringLiteral("Benchmark plant: ") + w.runsList()->item(0)->text();
            const QString second = QStringLiteral("Benchmark plant: Second");
            // Jobs 2, 1, 2, 2; then the first and the third go.
            for (int run : {1, 0, 1, 1}) {
                Choose(w.runsList(), {run});
                w.selectButton()->click();
            }
            QVERIFY(w.warmStartButton()->isEnabled());
            // Rows 0 and 2 of 2, 1, 2, 2 are both run 2, which leaves run 1 followed by run 2.
            Choose(w.jobsList(), {0, 2});
            w.removeButton()->click();
            QCOMPARE(Lines(w.jobsList()), (QStringList{first, second}));

            // The first job of its works has no earlier run to start from.
            person_->texts.clear();
            w.jobsList()->setCurrentRow(0);
            w.warmStartButton()->click();
            QCOMPARE(person_->texts, std::vector<std::string>{NoPreviousRuns});

            // The choice window: OK with no line chosen keeps the job; then the first line.
            for (const bool pickLine : {false, true}) {
                QStringList offered;
                QString title;
                // The handle belongs to one pass and is declared after title and offered, so it
                // goes before they do and no timer can write to them afterwards.
                const auto waiting = WhenShown<WarmStartRunsDialog>([&](WarmStartRunsDialog& choice) {
                    title = choice.windowTitle();
                    offered = Lines(choice.runs());
                    if (pickLine)
                        Choose(choice.runs(), {0});
                    choice.okButton()->click();
                });
                w.jobsList()->setCurrentRow(1);
                w.warmStartButton()->click();
                QCOMPARE(title, QStringLiteral("Select Warm Start"));
                QCOMPARE(offered, QStringList{first});
                // source holds the ID of the run to start from, or -1 for none: the pass without a
                // choice leaves -1, and picking the first line gives 1.
                QCOMPARE(w.editor().Jobs()[1].source, pickLine ? 1 : -1);
            }
            w.okButton()->click();
        });
        QVERIFY2(shown, person_->texts.empty() ? "no box" : person_->texts.back().c_str());
        // Each line holds works, run and warm-start source: run 1 starts cold, run 2 starts from
        // run 1.
        QCOMPARE(fileText(), std::string(" 1 ,  1 , -1 \r\n 1 ,  2 ,  1 \r\n"));

        // The window reads the file again; Cancel leaves it as it was.
        QVERIFY(withWindow([&](BatchRunWindow& w) {
            QCOMPARE(w.jobsList()->count(), 2);
            Choose(w.jobsList(), {0});
            w.removeButton()->click();
            w.cancelButton()->click();
        }));
        QCOMPARE(fileText(), std::string(" 1 ,  1 , -1 \r\n 1 ,  2 ,  1 \r\n"));

        // Tools / Batch / Run: run 1, then run 2 warm-started from it, both saved finished.
        person_->texts.clear();
        shell_->flowsheet().barItem(QStringLiteral("mnuToolBatchRun"))->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(!shell_->runControl().Busy(), 60000);
        QVERIFY(!person_->texts.empty());
        QCOMPARE(person_->texts.back(), std::string("Batch runs completed."));
        QCOMPARE(sim.StoredRunFinished(1), std::optional<bool>(true));
        QCOMPARE(sim.StoredRunFinished(2), std::optional<bool>(true));
        SQLite::Statement name(shell_->context().worksDatabase->db(),
                               "SELECT Name FROM Run WHERE WorksID = 1 AND ID = 2");
        QVERIFY(name.executeStep());
        // The run was saved as "Second"; the new name shows that the warm start took place.
        QCOMPARE(name.getColumn(0).getString(), std::string("Warm start from run 1"));
    }

    // After a start on a database elsewhere (DATABASE=), the batch set up in the
    // window is written where velda --batch on that database reads it: the
    // settings' user folder.
    void aBatchSetUpAfterADatabaseStartIsTheOneTheCommandLineRuns()
    {
        root_ = std::make_unique<QTemporaryDir>();
        const std::filesystem::path r = root_->path().toStdString();
        const std::filesystem::path program = qEnvironmentVariable("VELDA_TEST_PROGRAM_FOLDER").toStdString();
        // The user folder and the database's folder are kept apart, so that the place the batch
        // file lands in tells which of them was used.
        const std::filesystem::path user = r / "user";
        const std::filesystem::path elsewhere = r / "elsewhere";
        std::filesystem::create_directories(user);
        std::filesystem::create_directories(elsewhere);
        std::filesystem::copy_file(program / "samples" / "SAMPLE.MDB", elsewhere / "sample.mdb");
        std::filesystem::copy_file(program / "samples" / "bsm1_dry_weather.inf", elsewhere / "bsm1_dry_weather.inf");
        // The unnamed stream closes at the end of this statement, so the settings are on disk
        // before ReadIniSettings reads them.
        std::ofstream(r / "velda.ini", std::ios::binary)
            << "[Velda filing system]\r\nVELDA_USER_DIR=" << user.string() << "\r\nVELDA_MDB_USER=velda.mdb\r\n";
        const Locations locations{r / "velda.ini", r / "default", program};
        auto ui = std::make_unique<Person>();
        person_ = ui.get();
        shell_ = std::make_unique<DesktopShell>(locations, std::move(ui));
        ShellContext& context = shell_->context();
        context.ini.ReadIniSettings();
        context.utils.OpenWorksDatabase(elsewhere / "sample.mdb");
        // Opening the database has moved the current user folder to the database's own, yet the
        // batch file is expected in the folder the ini names.
        QCOMPARE(context.settings().userFolder, elsewhere.string());
        context.dialogDatabase = DialogDatabase::Open(program / "DIALOG.MDB");
        context.dialogDatabase->OpenCursors();
        shell_->works().build().LoadProcessTypes(context.dialogDatabase->db());
        shell_->works().build().OpenWorksById(1);
        SIMULATE& sim = shell_->runs().simulate();
        QVERIFY(sim.OpenRunById(1, false));
        sim.run().EndTime = sim.run().StartTime + 1.0 / 24;
        sim.run().RecomputeTimesteps();
        QVERIFY(sim.SaveRun());
        QVERIFY(sim.CloseRun(false));
        shell_->runs().RefreshMenus();
        shell_->flowsheet().applyMenuState();

        QVERIFY(withWindow([&](BatchRunWindow& w) {
            Choose(w.runsList(), {0});
            w.selectButton()->click();
            w.okButton()->click();
        }));
        file_ = user / BatchFileName;
        QCOMPARE(fileText(), std::string(" 1 ,  1 , -1 \r\n"));
        QVERIFY(!std::filesystem::exists(elsewhere / BatchFileName));
        // Lets go of the desktop's hold on the database before the command line opens the same
        // file.
        shell_.reset();

        std::ostringstream out;
        std::ostringstream err;
        const std::optional<int> code =
            RunFromCommandLine({"--batch", (elsewhere / "sample.mdb").string()}, locations, out, err);
        // Checked before *code is read, since the result may hold no exit code.
        QVERIFY(code.has_value());
        QVERIFY2(*code == 0, (out.str() + err.str()).c_str());
        QVERIFY2(out.str().find("Job 1 of 1: works 1, run 1: saved") != std::string::npos, out.str().c_str());
    }
};

// The windows need the QApplication this macro creates. The test slots run in the order they are
// declared.
QTEST_MAIN(BatchWindowDesktopTest)
#include "batch_window_desktop_test.moc"
