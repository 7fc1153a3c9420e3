// A co-simulation whose run file leaves the start to the person (RUN_ACTION 0),
// handed to the desktop: the coupling prepares its run in the desktop's works,
// the run stays open and ready, and Go from the run toolbar runs it with the
// coupling's output data file written under its name.

#include "app/desktop_shell.h"
#include "coupling/sample_coupling.h"
#include "shell/command_line.h"

#include <QAction>
#include <QSignalSpy>
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <QTemporaryDir>
#include <QtTest>

#include <fstream>
#include <regex>

using namespace velda::frontend;
using namespace velda::frontend::ui;

namespace {

// Stands in for the user, so that no window waits for a click: message boxes are answered with Ok
// and their texts kept, generated dialogs are cancelled. The tests read the texts to see whether
// anyone was told something.
class Person final : public QtUserInterface {
public:
    int messageBox(const MessageBoxRequest& request) override
    {
        texts.push_back(request.text);
        return answer::Ok;
    }
    void runGeneratedDialog(GeneratedDialog& dialog) override { dialog.press(DialogButton::Cancel); }
    std::vector<std::string> texts;
};

// RUN_ACTION 0; CLOSE_ACTION 0 leaves the program open after the run, -1 ends it.
std::string HandOverPfs(bool closeOnCompletion = false)
{
    // A pattern that matches nothing leaves the text as it is without any error, so the spelling
    // here has to follow the one in kPfs. The same holds for CLOSE_ACTION below.
    const std::string pfs = std::regex_replace(testing::kPfs, std::regex("RUN_ACTION = -1"), "RUN_ACTION = 0");
    return closeOnCompletion ? pfs : std::regex_replace(pfs, std::regex("CLOSE_ACTION = -1"), "CLOSE_ACTION = 0");
}

// One works folder with its run file and a desktop shell to take it over. Building it only sets
// the shell up; Prepare hands the coupling over, and the test then triggers Go itself.
struct HandOver {
    explicit HandOver(bool closeOnCompletion) : works(HandOverPfs(closeOnCompletion))
    {
        const std::filesystem::path r = root.path().toStdString();
        const std::filesystem::path program = testing::ProgramFolder();
        auto ui = std::make_unique<Person>();
        // Taken before the move, which leaves ui empty. The shell is given the ownership, so this
        // pointer is for looking only.
        person = ui.get();
        shell = std::make_unique<DesktopShell>(Locations{r / "velda.ini", r, program}, std::move(ui));
        ShellContext& context = shell->context();
        // Opened first, because the process types below are loaded out of this database.
        context.dialogDatabase = DialogDatabase::Open(program / "DIALOG.MDB");
        context.dialogDatabase->OpenCursors();
        shell->works().build().LoadProcessTypes(context.dialogDatabase->db());
        shell->works().build().LoadRunDialogs();
    }
    CouplingOutcome Prepare()
    {
        CommandLineSettings commandLine;
        commandLine.startMode = StartMode::CoupledBatch;
        commandLine.couplingFiles = {works / "coupling.ini"};
        // The run file's path is passed in single quotes, the coupling file's path above without
        // them.
        commandLine.couplingRunName = "'" + (works / "run.pfs") + "'";
        return shell->RunCoupling(commandLine);
    }
    int EffluentLines() const
    {
        std::ifstream in(works.folder / "effluent.txt", std::ios::binary);
        int lines = 0;
        // Counts only rows that begin with a full hour from 00:00 to 06:00: 06:00 counts, 06:15
        // does not, nor does a heading. A missing file gives 0, as the first getline fails.
        for (std::string line; std::getline(in, line);)
            lines += std::regex_search(line, std::regex("^2026-01-01 0[0-6]:00")) ? 1 : 0;
        return lines;
    }

    // Members are destroyed in reverse order, so the shell goes before the two folders it works
    // in.
    testing::SampleWorks works;
    QTemporaryDir root;
    Person* person = nullptr;
    std::unique_ptr<DesktopShell> shell;
};

}  // namespace

class CoupledHandOverTest : public QObject {
    Q_OBJECT

private slots:
    void theRunFileSaysWhoStartsTheRun()
    {
        testing::SampleWorks atOnce;
        testing::SampleWorks byHand(HandOverPfs());
        // The third call below expects an empty optional, which is distinct from false: no answer
        // must not pass for a run left to the person.
        const std::vector<std::string> files{atOnce / "coupling.ini"};
        QCOMPARE(RqmCoupling().RunFileStartsAtOnce(files, "'" + (atOnce / "run.pfs") + "'"), std::optional<bool>(true));
        QCOMPARE(RqmCoupling().RunFileStartsAtOnce({byHand / "coupling.ini"}, "'" + (byHand / "run.pfs") + "'"),
                 std::optional<bool>(false));
        QCOMPARE(RqmCoupling().RunFileStartsAtOnce({atOnce / "none.ini"}, "'" + (atOnce / "run.pfs") + "'"),
                 std::optional<bool>());
    }

    void aRunLeftToThePersonStaysOpenAndGoRunsIt()
    {
        HandOver h(false);
        const CouplingOutcome outcome = h.Prepare();
        QCOMPARE(static_cast<int>(outcome.state), static_cast<int>(CouplingOutcome::State::WaitingForGo));
        DesktopShell& shell = *h.shell;
        SIMULATE& sim = shell.runs().simulate();
        QCOMPARE(shell.works().build().works().ID, 1);
        QVERIFY(sim.run().IsOpen());
        QCOMPARE(sim.run().ID, 2);
        // The two spaces before the number belong to the name; the stored name is compared in the
        // same form in the next test.
        QCOMPARE(sim.run().Name, std::string("RQM run  2"));
        QVERIFY(!sim.run().IsFinished());
        QCOMPARE(sim.run().NumberOfTimesteps, 24);
        QVERIFY(!std::filesystem::exists(h.works.folder / "effluent.txt"));  // nothing run yet

        // Connected before Go is triggered, so a signal sent during the run is not missed.
        QSignalSpy ends(&shell.window(), &MainWindow::programEnds);
        shell.runItem(0)->trigger();
        // Both conditions are needed: the control is also idle before the run gets going, and only
        // a finished run tells the two apart. The macro keeps the event loop turning for up to 60
        // seconds.
        QTRY_VERIFY_WITH_TIMEOUT(!shell.runControl().Busy() && sim.run().IsFinished(), 60000);
        // The output data file, complete, waits for the run's save, as its results files do.
        QVERIFY2(std::filesystem::exists(h.works.folder / "effluent.txt.part"),
                 h.person->texts.empty() ? "" : h.person->texts.back().c_str());
        // The final name appears only with SaveRun below, which also makes the .part file
        // disappear.
        QVERIFY(!std::filesystem::exists(h.works.folder / "effluent.txt"));
        // CLOSE_ACTION 0: the person is told, and the program and the run stay open.
        QTRY_VERIFY(!h.person->texts.empty());
        // Leaves time for a late signal to arrive; a count of 0 taken at once would prove little.
        QTest::qWait(100);
        QCOMPARE(ends.count(), 0);
        QVERIFY(sim.run().IsOpen());
        QVERIFY(sim.SaveRun());
        QCOMPARE(sim.StoredRunFinished(2), std::optional<bool>(true));
        // Hourly rows with both ends counted, hence 7 and not 6.
        QCOMPARE(h.EffluentLines(), 7);  // 0 to 6 h
        QVERIFY(!std::filesystem::exists(h.works.folder / "effluent.txt.part"));
    }

    void aRunFileThatClosesOnCompletionSavesTheRunAndEndsTheProgram()
    {
        HandOver h(true);
        QCOMPARE(static_cast<int>(h.Prepare().state), static_cast<int>(CouplingOutcome::State::WaitingForGo));
        DesktopShell& shell = *h.shell;
        SIMULATE& sim = shell.runs().simulate();
        QVERIFY(sim.run().IsOpen());
        QSignalSpy ends(&shell.window(), &MainWindow::programEnds);
        shell.runItem(0)->trigger();
        // Waits for the signal rather than for an idle control, because the save and the closing
        // of the works must be over before the checks below.
        QTRY_COMPARE_WITH_TIMEOUT(ends.count(), 1, 60000);
        // The test never calls SaveRun here, so full rows under the final name show that the
        // program saved by itself.
        QCOMPARE(h.EffluentLines(), 7);
        // Nobody was asked or told anything: the run was saved finished and the works closed.
        QVERIFY2(h.person->texts.empty(), h.person->texts.empty() ? "" : h.person->texts.front().c_str());
        // The signal does not destroy the shell, which h owns, so sim can still be asked.
        QVERIFY(!sim.run().IsOpen());
        // Reads the stored row through a separate connection, so the check does not rest on what
        // the program holds in memory.
        SQLite::Database db((h.works.folder / "SAMPLE.MDB").string(), SQLite::OPEN_READONLY);
        SQLite::Statement stored(db, "SELECT Finished, Name FROM Run WHERE WorksID = 1 AND ID = 2");
        QVERIFY(stored.executeStep());
        // True is stored as -1 in this column, so a comparison with 1 would fail.
        QCOMPARE(stored.getColumn(0).getInt(), -1);
        QCOMPARE(stored.getColumn(1).getString(), std::string("RQM run  2"));
    }
};

// Supplies main with the application object that the shell's window needs. The moc output is
// included after it because a Q_OBJECT class defined in a .cpp file has its generated code
// compiled here.
QTEST_MAIN(CoupledHandOverTest)
#include "coupled_handover_desktop_test.moc"
