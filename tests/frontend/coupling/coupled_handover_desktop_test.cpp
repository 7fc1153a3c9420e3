// A co-simulation whose run file leaves the start to the person (RUN_ACTION 0),
// handed to the desktop: the coupling prepares its run in the desktop's works,
// the run stays open and ready, and Go from the run toolbar runs it with the
// coupling's output data file written under its name.

#include "app/desktop_shell.h"
#include "coupling/sample_coupling.h"
#include "shell/command_line.h"

#include <QAction>
#include <QTemporaryDir>
#include <QtTest>

#include <fstream>
#include <regex>

using namespace velda::frontend;
using namespace velda::frontend::ui;

namespace {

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

std::string HandOverPfs() { return std::regex_replace(testing::kPfs, std::regex("RUN_ACTION = -1"), "RUN_ACTION = 0"); }

}  // namespace

class CoupledHandOverTest : public QObject {
    Q_OBJECT

private slots:
    void theRunFileSaysWhoStartsTheRun()
    {
        testing::SampleWorks atOnce;
        testing::SampleWorks byHand(HandOverPfs());
        const std::vector<std::string> files{atOnce / "coupling.ini"};
        QCOMPARE(RqmCoupling().RunFileStartsAtOnce(files, "'" + (atOnce / "run.pfs") + "'"), std::optional<bool>(true));
        QCOMPARE(RqmCoupling().RunFileStartsAtOnce({byHand / "coupling.ini"}, "'" + (byHand / "run.pfs") + "'"),
                 std::optional<bool>(false));
        QCOMPARE(RqmCoupling().RunFileStartsAtOnce({atOnce / "none.ini"}, "'" + (atOnce / "run.pfs") + "'"),
                 std::optional<bool>());
    }

    void aRunLeftToThePersonStaysOpenAndGoRunsIt()
    {
        testing::SampleWorks works(HandOverPfs());
        QTemporaryDir root;
        const std::filesystem::path r = root.path().toStdString();
        const std::filesystem::path program = testing::ProgramFolder();
        auto ui = std::make_unique<Person>();
        Person* person = ui.get();
        DesktopShell shell(Locations{r / "velda.ini", r, program}, std::move(ui));
        ShellContext& context = shell.context();
        context.dialogDatabase = DialogDatabase::Open(program / "DIALOG.MDB");
        context.dialogDatabase->OpenCursors();
        shell.works().build().LoadProcessTypes(context.dialogDatabase->db());
        shell.works().build().LoadRunDialogs();

        CommandLineSettings commandLine;
        commandLine.startMode = StartMode::CoupledBatch;
        commandLine.couplingFiles = {works / "coupling.ini"};
        commandLine.couplingRunName = "'" + (works / "run.pfs") + "'";
        const CouplingOutcome outcome = shell.RunCoupling(commandLine);
        QCOMPARE(static_cast<int>(outcome.state), static_cast<int>(CouplingOutcome::State::WaitingForGo));
        SIMULATE& sim = shell.runs().simulate();
        QCOMPARE(shell.works().build().works().ID, 1);
        QVERIFY(sim.run().IsOpen());
        QCOMPARE(sim.run().ID, 2);
        QCOMPARE(sim.run().Name, std::string("RQM run  2"));
        QVERIFY(!sim.run().IsFinished());
        QCOMPARE(sim.run().NumberOfTimesteps, 24);
        QVERIFY(!std::filesystem::exists(works.folder / "effluent.txt"));  // nothing run yet

        shell.runItem(0)->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(!shell.runControl().Busy() && sim.run().IsFinished(), 60000);
        QVERIFY2(std::filesystem::exists(works.folder / "effluent.txt"),
                 person->texts.empty() ? "" : person->texts.back().c_str());
        std::ifstream in(works.folder / "effluent.txt", std::ios::binary);
        int lines = 0;
        for (std::string line; std::getline(in, line);)
            lines += std::regex_search(line, std::regex("^2026-01-01 0[0-6]:00")) ? 1 : 0;
        QCOMPARE(lines, 7);  // 0 to 6 h
        QVERIFY(sim.SaveRun());
        QCOMPARE(sim.StoredRunFinished(2), std::optional<bool>(true));
    }
};

QTEST_MAIN(CoupledHandOverTest)
#include "coupled_handover_desktop_test.moc"
