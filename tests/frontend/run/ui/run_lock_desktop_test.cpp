// A run is run by one program or session at a time: the desktop's New run, Open
// run and batch take the same lock as the runs without a window, refuse a run
// held elsewhere with a box that says so and change nothing, and a lock left by
// a process that died holds nothing.

#include "app/desktop_shell.h"
#include "run/batch_runs.h"
#include "units/framework/run_lock.h"
#include "run/run_table.h"
#include "run/unattended_session.h"
#include "shell/menus/menu_tables.h"

#include <QAction>
#include <QApplication>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <fstream>
#include <iterator>
#include <sstream>

#include <sys/wait.h>
#include <unistd.h>

using namespace velda::frontend;
using namespace velda::frontend::ui;

namespace {

// Boxes are recorded and answered OK, so that nothing waits on a person.
class RecordingUi final : public QtUserInterface {
public:
    int messageBox(const MessageBoxRequest& request) override
    {
        texts.push_back(request.text);
        return answer::Ok;
    }
    std::vector<std::string> texts;
};

std::string FileBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Another program holding run (1, run) of the database until it is killed.
struct OtherProgram {
    pid_t pid = -1;
    bool Start(const std::filesystem::path& database, RunId run)
    {
        int ready[2];
        if (::pipe(ready) != 0)
            return false;
        pid = ::fork();
        if (pid == 0) {
            ::close(ready[0]);
            RunLock lock;
            std::string why;
            const char held = lock.Acquire(database, 1, run, why) ? 'y' : 'n';
            (void)!::write(ready[1], &held, 1);
            for (;;)
                ::pause();
        }
        ::close(ready[1]);
        char held = 0;
        const bool ok = pid > 0 && ::read(ready[0], &held, 1) == 1 && held == 'y';
        ::close(ready[0]);
        return ok;
    }
    void Kill()
    {
        if (pid <= 0)
            return;
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        pid = -1;
    }
    ~OtherProgram() { Kill(); }
};

}  // namespace

class RunLockDesktopTest : public QObject {
    Q_OBJECT

    std::filesystem::path r_;
    std::filesystem::path program_;
    std::filesystem::path database_;

    std::unique_ptr<DesktopShell> OpenSample(RecordingUi*& boxes)
    {
        auto ui = std::make_unique<RecordingUi>();
        boxes = ui.get();
        auto shell = std::make_unique<DesktopShell>(Locations{r_ / "velda.ini", r_ / "data", program_}, std::move(ui));
        ShellContext& context = shell->context();
        context.settings().userFolder = (r_ / "data").string();
        context.worksDatabase = WorksDatabase::OpenShared(database_);
        context.dialogDatabase = DialogDatabase::Open(program_ / "DIALOG.MDB");
        shell->works().build().LoadProcessTypes(context.dialogDatabase->db());
        shell->works().build().OpenWorksById(1);
        shell->runs().RefreshMenus();
        return shell;
    }

private slots:
    void init()
    {
        static QTemporaryDir root;
        static int n = 0;
        r_ = std::filesystem::path(root.path().toStdString()) / std::to_string(++n);
        program_ = qEnvironmentVariable("VELDA_TEST_PROGRAM_FOLDER").toStdString();
        std::filesystem::create_directories(r_ / "data");
        database_ = r_ / "data" / "sample.mdb";
        std::filesystem::copy_file(program_ / "samples" / "SAMPLE.MDB", database_);
        std::filesystem::copy_file(program_ / "samples" / "bsm1_dry_weather.inf", r_ / "data" / "bsm1_dry_weather.inf");
    }

    // Open run, New run and Save run as, each on a run another session holds.
    void aRunHeldElsewhereIsRefusedWithABoxAndNothingChanges()
    {
        RecordingUi* boxes = nullptr;
        auto shell = OpenSample(boxes);
        SIMULATE& sim = shell->runs().simulate();
        const RunId next = NextFreeRunId(shell->context().worksDatabase->db(), 1);
        RunLock other;
        std::string why;
        QVERIFY2(other.Acquire(database_, 1, 1, why), why.c_str());
        const std::string before = FileBytes(database_);

        QVERIFY(!sim.OpenRunById(1, false));
        QVERIFY(!sim.run().IsOpen());
        QVERIFY(!boxes->texts.empty());
        QCOMPARE(QString::fromStdString(boxes->texts.back()),
                 QStringLiteral("RUN IN USE\r\n\r\nRun 1 cannot be opened: run 1 of works 1 is being run by another "
                                "program or session on this database.\r\n\r\nNothing was changed here. Close the run "
                                "there first, then try again."));

        // New run: refused before its dialog while the next run's ID is being made elsewhere.
        QVERIFY(other.Acquire(database_, 1, next, why));
        const std::size_t shown = boxes->texts.size();
        shell->window().fileItem(file_item::NewRun)->trigger();
        QCOMPARE(boxes->texts.size(), shown + 1);
        QVERIFY2(QString::fromStdString(boxes->texts.back())
                     .contains(QStringLiteral("Run %1 cannot be started: run %1 of works 1 is being run").arg(next)),
                 boxes->texts.back().c_str());
        QVERIFY(!sim.run().IsOpen());
        QVERIFY(FileBytes(database_) == before);

        // Nor is a run deleted under the session that runs it.
        QVERIFY(other.Acquire(database_, 1, 1, why));
        QVERIFY(!sim.DeleteRunById(1, 1));
        QVERIFY(QString::fromStdString(boxes->texts.back())
                    .contains(QStringLiteral("Run 1 cannot be deleted: run 1 of works 1 is being run by another")));
        QVERIFY(FileBytes(database_) == before);
        QVERIFY(other.Acquire(database_, 1, next, why));

        // Run 1 opens once it is free; Save run as onto the held ID is refused, run 1 stays open and held.
        QVERIFY(sim.OpenRunById(1, false));
        QVERIFY(!sim.SaveRunAs("Copy"));
        QVERIFY(QString::fromStdString(boxes->texts.back()).contains(QStringLiteral("cannot be saved")));
        QVERIFY(sim.run().IsOpen());
        QCOMPARE(sim.run().ID, RunId{1});
        RunLock probe;
        QVERIFY(!probe.Acquire(database_, 1, 1, why));
        QVERIFY(FileBytes(database_) == before);
        shell->window().fileItem(file_item::CloseRun)->trigger();
        QVERIFY2(probe.Acquire(database_, 1, 1, why), why.c_str());  // a closed run is free again
    }

    // A run open on the desktop is refused to the batch without a window, and the other way round in Tools > Batch.
    void theDesktopAndTheCommandLineNeverRunOneRunTogether()
    {
        QVERIFY(WriteBatchFile(r_ / "data" / BatchFileName, {{1, 1, -1}}));
        RecordingUi* boxes = nullptr;
        auto shell = OpenSample(boxes);
        SIMULATE& sim = shell->runs().simulate();
        QVERIFY(sim.OpenRunById(1, false));
        {
            UnattendedSession session(database_, r_ / "data", program_);
            std::vector<std::string> log;
            const BatchOutcome outcome = RunBatchFile(
                r_ / "data" / BatchFileName, session.Batch([&log](const std::string& line) { log.push_back(line); }));
            QVERIFY(!outcome.completed);
            QVERIFY2(QString::fromStdString(outcome.reason)
                         .contains(QStringLiteral("Run 1 cannot be opened: run 1 of works 1 is being run by another")),
                     outcome.reason.c_str());
        }
        QVERIFY(sim.run().IsOpen());
        shell->window().fileItem(file_item::CloseRun)->trigger();

        RunLock other;
        std::string why;
        QVERIFY(other.Acquire(database_, 1, 1, why));
        const std::string before = FileBytes(database_);
        shell->window().toolBatchRun()->trigger();
        const QString box = QString::fromStdString(boxes->texts.back());
        QVERIFY2(box.startsWith(QStringLiteral("Batch runs ended: 1 of 1 jobs")), qPrintable(box));
        QVERIFY2(box.contains(QStringLiteral("Job 1 of 1: works 1, run 1: the run could not be opened: Run 1 cannot be "
                                             "opened: run 1 of works 1 is being run by another program or session")),
                 qPrintable(box));
        QVERIFY(FileBytes(database_) == before);
        QVERIFY(!sim.run().IsOpen());
    }

    // A lock file that cannot be made refuses the run with the reason; a read-only works
    // database (an archive) opens its runs without one, since none of them can be saved.
    void aLockFileThatCannotBeMadeRefusesAllButReadOnlyDatabases()
    {
        std::filesystem::create_directory(RunLock::LockFileOf(database_));  // no file can be opened there
        RecordingUi* boxes = nullptr;
        auto shell = OpenSample(boxes);
        SIMULATE& sim = shell->runs().simulate();
        QVERIFY(!sim.OpenRunById(1, false));
        QVERIFY2(QString::fromStdString(boxes->texts.back())
                     .contains(QStringLiteral("the lock file ") +
                               QString::fromStdString(RunLock::LockFileOf(database_).string()) +
                               QStringLiteral(" is a folder, not a lock file")),
                 boxes->texts.back().c_str());

        shell->context().worksDatabase = WorksDatabase::OpenReadOnly(database_);
        QVERIFY(sim.OpenRunById(1, false));
        QCOMPARE(sim.run().ID, RunId{1});
    }

    // The lock goes with the process that held it: once it is killed the run opens.
    void aLockOfAProcessThatDiedHoldsNothing()
    {
        OtherProgram other;  // started before any thread of the shell
        QVERIFY(other.Start(database_, 1));
        RecordingUi* boxes = nullptr;
        auto shell = OpenSample(boxes);
        SIMULATE& sim = shell->runs().simulate();
        QVERIFY(!sim.OpenRunById(1, false));
        QVERIFY(QString::fromStdString(boxes->texts.back()).contains(QStringLiteral("being run by another program")));
        other.Kill();
        QVERIFY(std::filesystem::exists(RunLock::LockFileOf(database_)));  // the file stays, its lock does not
        QVERIFY(sim.OpenRunById(1, false));
        QCOMPARE(sim.run().ID, RunId{1});
    }
};

QTEST_MAIN(RunLockDesktopTest)
#include "run_lock_desktop_test.moc"
