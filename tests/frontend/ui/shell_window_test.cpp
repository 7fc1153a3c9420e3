// The windows of the shell, started on the offscreen platform.

#include "shell/profile_file.h"
#include "app/desktop_shell.h"
#include "shell/ui/diagnostics_window.h"
#include "shell/ui/input_box.h"
#include "shell/ui/splash_window.h"
#include "shell/ui/table_widget_grid.h"
#include "shell/utilities.h"
#include "shell/velda_error.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QtTest>

#include <deque>
#include <fstream>
#include <functional>

using namespace velda::frontend;
using namespace velda::frontend::ui;

namespace {

// The Qt user interface with its boxes answered from a script.
class ScriptedQtUserInterface : public QtUserInterface {
public:
    // The whole request is kept, not just its text, and no real box opens.
    int messageBox(const MessageBoxRequest& request) override
    {
        boxes.push_back(request);
        // With nothing queued a box counts as answered with OK, so a test queues answers just for
        // the questions where another one matters.
        if (answers.empty())
            return answer::Ok;
        int a = answers.front();
        answers.pop_front();
        return a;
    }
    // Reports success without opening anything on the machine that runs the tests.
    bool openDocument(const std::filesystem::path&) override { return true; }

    std::deque<int> answers;
    std::vector<MessageBoxRequest> boxes;
};

// Runs the action on the modal window once it is up (the box's own event loop runs it).
void WhenModal(std::function<void(QWidget*)> action)
{
    auto* timer = new QTimer;
    // While no modal window is up the timer simply fires again 10 ms later.
    QObject::connect(timer, &QTimer::timeout, [timer, action] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            // The timer stops before the action runs, so a modal window that comes up during the
            // action does not set it off a second time.
            timer->stop();
            timer->deleteLater();
            action(modal);
        }
    });
    timer->start(10);
}

std::filesystem::path ProgramFolder() { return qEnvironmentVariable("VELDA_TEST_PROGRAM_FOLDER").toStdString(); }

}  // namespace

// Qt Test calls init before and cleanup after each test function, so each one gets a new temporary
// folder and starts from the same working folder.
class ShellWindowTest : public QObject {
    Q_OBJECT

private:
    // Held by pointer so that init can put a new folder in its place; the former one is removed at
    // that moment, not in cleanup.
    std::unique_ptr<QTemporaryDir> root_;
    std::filesystem::path savedFolder_;
    std::unique_ptr<QTimer> auditAnswer_;

    // Builds the paths without creating anything. Within one test, repeated calls name the same
    // places; it is init that makes them fresh.
    Locations FreshLocations() const
    {
        std::filesystem::path root = root_->path().toStdString();
        return Locations{root / "config" / "velda" / "velda.ini", root / "data" / "velda", ProgramFolder()};
    }

private slots:
    void init()
    {
        // Checked first, so that a missing variable is reported here and not as a failed start-up.
        QVERIFY(!ProgramFolder().empty());
        root_ = std::make_unique<QTemporaryDir>();
        QVERIFY(root_->isValid());
        savedFolder_ = std::filesystem::current_path();
        // While auditing is on, start-up and exit hold an audit session; its window is answered with OK.
        auditAnswer_ = std::make_unique<QTimer>();
        QObject::connect(auditAnswer_.get(), &QTimer::timeout, [] {
            if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->objectName() == "frmEditAudit")
                modal->close();
        });
        auditAnswer_->start(10);
    }
    // Runs after the test function has returned and its shells are gone. The timer has to last
    // until then, because leaving the program can open the audit window too.
    void cleanup()
    {
        auditAnswer_.reset();
        std::filesystem::current_path(savedFolder_);
    }

    // Works in two halves: the inner block runs the program from start to confirmed exit, then the
    // files it left are read with no shell alive.
    void startsAndClosesLeavingValidSettingsAndDatabase()
    {
        const Locations where = FreshLocations();
        auto scripted = std::make_unique<ScriptedQtUserInterface>();
        // Valid inside the block below, as the shell there takes over the interface.
        ScriptedQtUserInterface* ui = scripted.get();
        {
            DesktopShell shell(where, std::move(scripted));
            QCOMPARE(shell.Start(""), StartupOutcome::Running);
            MainWindow& window = shell.window();
            QVERIFY(window.isVisible());
            QVERIFY(window.windowTitle().startsWith(QStringLiteral("Zem VELDA (version 5.0) - ")));
            QVERIFY(window.windowTitle().endsWith(QStringLiteral("velda.mdb")));
            QCOMPARE(window.statusPanelText(), QStringLiteral("Ready "));
            QVERIFY(ui->boxes.empty());

            // Menus as start-up leaves them.
            QVERIFY(window.fileItem(1)->isEnabled() && window.fileItem(1)->isVisible());
            QVERIFY(!window.fileItem(3)->isVisible());
            QVERIFY(window.fileItem(20)->isVisible());
            QVERIFY(!window.databaseItem(4)->isVisible());
            QVERIFY(window.optionAudit()->isChecked());
            QVERIFY(!window.optionUsUnits()->isChecked());
            QVERIFY(!window.runToolbar()->isVisible());

            // The splash shows the version and closes on a click.
            SplashWindow* splash = window.splash();
            QVERIFY(splash != nullptr);
            QVERIFY(splash->isVisible());
            QCOMPARE(splash->versionText(), QStringLiteral("Version 5.0.551 (April 2013)"));
            QTest::mouseClick(splash, Qt::LeftButton);
            // No event loop runs between the click and the next check, so the deferred deletion of
            // the splash is carried out by hand.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY(window.splash() == nullptr);

            // Counted rather than flagged, so that an end announced twice would fail.
            int ends = 0;
            QObject::connect(&window, &MainWindow::programEnds, [&ends] { ++ends; });
            // Queued after start-up, so that the exit question is the box that receives it.
            ui->answers = {answer::Yes};
            window.fileItem(20)->trigger();
            QCOMPARE(ends, 1);
            QCOMPARE(ui->boxes.size(), std::size_t(1));
            QCOMPARE(QString::fromStdString(ui->boxes[0].text),
                     QStringLiteral("EXIT VELDA\n\nAre you sure you want to exit VELDA?"));
            QVERIFY(!window.isVisible());
            // The database is given up at the exit itself, while the shell object still exists.
            QVERIFY(shell.context().worksDatabase == nullptr);
            QVERIFY(shell.context().state.exitRequested);
            // A close that follows the confirmed exit asks nothing more.
            window.close();
            QCOMPARE(ui->boxes.size(), std::size_t(1));
        }

        ProfileFile settings(where.settingsFile);
        QVERIFY(settings.Exists());
        QCOMPARE(settings.GetString("Velda filing system", "VELDA_USER_DIR", ""), where.defaultUserFolder.string());
        QCOMPARE(settings.GetString("Velda filing system", "VELDA_MDB_USER", ""), std::string("velda.mdb"));
        // Opened without flags, the connection is read-only and does not create a file, so a
        // database that start-up had not made would throw here.
        SQLite::Database db((where.defaultUserFolder / "velda.mdb").string());
        // SQLite answers this with the single row "ok" when it finds nothing wrong, and otherwise
        // with rows that describe the problems.
        SQLite::Statement check(db, "PRAGMA integrity_check");
        QVERIFY(check.executeStep());
        QCOMPARE(check.getColumn(0).getString(), std::string("ok"));
        QVERIFY(db.tableExists("AuditTrail"));
    }

    // A refused exit must leave the program as it was: window shown, both databases open and no
    // exit noted.
    void closingAnsweredNoKeepsTheProgram()
    {
        auto scripted = std::make_unique<ScriptedQtUserInterface>();
        ScriptedQtUserInterface* ui = scripted.get();
        DesktopShell shell(FreshLocations(), std::move(scripted));
        QCOMPARE(shell.Start(""), StartupOutcome::Running);
        ui->answers = {answer::No};
        shell.window().close();
        QVERIFY(shell.window().isVisible());
        QVERIFY(shell.context().worksDatabase != nullptr);
        QVERIFY(shell.context().dialogDatabase != nullptr);
        QVERIFY(!shell.context().state.exitRequested);
    }

    void withoutWorksDatabaseTheFileMenuIsReduced()
    {
        const Locations where = FreshLocations();
        // The settings are written before the shell exists, because start-up reads them. They name
        // a works database that was not created.
        ProfileFile settings(where.settingsFile);
        settings.WriteString("Velda filing system", "VELDA_USER_DIR", where.defaultUserFolder.string());
        settings.WriteString("Velda filing system", "VELDA_MDB_USER", "missing.mdb");
        settings.WriteString("Velda filing system", "VELDA_MDB_DIALOG", "DIALOG.MDB");
        settings.WriteString("Velda filing system", "AMERICAN_MDB_DIALOG", "DIALOGUS.MDB");
        auto scripted = std::make_unique<ScriptedQtUserInterface>();
        ScriptedQtUserInterface* ui = scripted.get();
        DesktopShell shell(where, std::move(scripted));
        QCOMPARE(shell.Start(""), StartupOutcome::Running);
        // The user is told in one box, and start-up still ends as Running.
        QCOMPARE(ui->boxes.size(), std::size_t(1));
        MainWindow& w = shell.window();
        // The items are addressed by their menu index, not by their position.
        for (int disabled : {1, 2, 6})
            QVERIFY(!w.fileItem(disabled)->isEnabled());
        for (int enabled : {16, 18, 20})
            QVERIFY(w.fileItem(enabled)->isEnabled());
        QVERIFY(!w.databaseItem(1)->isEnabled());
        QVERIFY(w.databaseItem(2)->isEnabled());
        QVERIFY(w.databaseItem(3)->isEnabled());
    }

    // Uses the real interface instead of the scripted one, so an actual QMessageBox opens and is
    // clicked.
    void messageBoxesShowCaptionTextIconAndButtons()
    {
        QtUserInterface ui;
        MessageBoxRequest request;
        // The text mixes both kinds of line end; the box is expected to show "\r\n" as a plain
        // "\n".
        request.text = "EXIT VELDA\n\nAre you sure?\r\nReally";
        request.icon = box_style::Question;
        request.buttons = box_style::YesNo;
        // Of Yes and No the second button is No, which the box must then have as its default.
        request.secondButtonDefault = true;
        QString title, text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        bool noIsDefault = false;
        // Armed before messageBox is called, which blocks until a button is clicked. The values
        // are copied out because the box is not available afterwards.
        WhenModal([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            QVERIFY(box != nullptr);
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            noIsDefault = box->defaultButton() == box->button(QMessageBox::No);
            box->button(QMessageBox::No)->click();
        });
        QCOMPARE(ui.messageBox(request), answer::No);
        QCOMPARE(title, QStringLiteral("VELDA"));
        QCOMPARE(text, QStringLiteral("EXIT VELDA\n\nAre you sure?\nReally"));
        QCOMPARE(icon, QMessageBox::Question);
        QVERIFY(noIsDefault);

        // The same request is used again, so its text and its default on the second button still
        // stand.
        request.buttons = box_style::RetryCancel;
        request.icon = box_style::Exclamation;
        WhenModal([](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            QVERIFY(box != nullptr);
            // A missing OK button shows that the button set was changed and not just extended.
            QVERIFY(box->button(QMessageBox::Ok) == nullptr);
            box->button(QMessageBox::Retry)->click();
        });
        QCOMPARE(ui.messageBox(request), answer::Retry);
    }

    // Cancelling gives an empty string and not the suggested "Works 1", so a caller can tell it
    // from an accepted suggestion.
    void inputBoxAnswersOrEmptiesOnCancel()
    {
        InputBoxRequest request = MakeInputBoxRequest("Name", "New works", "Works 1", "ENGLISH");
        {
            InputBox box(request);
            QCOMPARE(box.windowTitle(), QStringLiteral("New works"));
            QCOMPARE(box.okButton()->text(), QStringLiteral("&OK"));
            // The click comes from inside ask(), which keeps the box alive while the action uses
            // it by reference.
            WhenModal([&box](QWidget*) { box.cancelButton()->click(); });
            QCOMPARE(box.ask(), QString());
        }
        {
            InputBox box(request);
            WhenModal([&box](QWidget*) {
                // Replaces the suggested text, so the answer holds the new name alone.
                box.answerBox()->setText(QStringLiteral("Aalborg East"));
                box.okButton()->click();
            });
            QCOMPARE(box.ask(), QStringLiteral("Aalborg East"));
        }
        // The labels are set on construction, so they can be read without showing the box. The
        // last argument chooses the language.
        InputBox chinese(MakeInputBoxRequest("Name", "", "", "CHINESE"));
        QCOMPARE(chinese.okButton()->text(), QStringLiteral("确定"));
        QCOMPARE(chinese.cancelButton()->text(), QStringLiteral("取消"));
    }

    void diagnosticsWindowFollowsTheLog()
    {
        auto scripted = std::make_unique<ScriptedQtUserInterface>();
        DesktopShell shell(FreshLocations(), std::move(scripted));
        ShellContext& context = shell.context();
        shell.window().show();
        // Logged before the diagnostics window is opened, so the first comparison shows that the
        // window takes up earlier messages.
        context.errors.ShowErrorMessage(32289, false, true);
        shell.window().showDiagnostics();
        DiagnosticsWindow* window = shell.window().diagnosticsWindow();
        QVERIFY(window != nullptr && window->isVisible());
        QCOMPARE(window->shownText(), QStringLiteral("WORKS VALIDATION ERROR\n\nMissing influent stream"));
        // Written while the window is open: it must appear at once, on a line of its own below the
        // earlier text.
        context.diagnostics.WriteMessage("second");
        QCOMPARE(window->shownText(), QStringLiteral("WORKS VALIDATION ERROR\n\nMissing influent stream\nsecond"));
        // Closing hides the window and empties it but must not delete it, as the same pointer is
        // used in the checks that follow.
        context.diagnostics.CloseWindow();
        QVERIFY(!window->isVisible());
        QCOMPARE(window->shownText(), QString());
    }

    // UTILS::SetGridCell on a Qt table: row 0 is the headings, the table grows to
    // the cell, the limits are refused without a write, and repainting comes back.
    void setGridCellWritesATableWidget()
    {
        QTableWidget table;
        TableWidgetGrid grid(table);
        QCOMPARE(UTILS::SetGridCell(grid, "Hours", 0, 0), std::int16_t{0});
        // Grid row 3 is table row 2 because the headings take row 0, while columns count from 0 in
        // both. The table therefore grows to 3 rows and 3 columns.
        QCOMPARE(UTILS::SetGridCell(grid, "12.5", 3, 2), std::int16_t{0});
        QCOMPARE(table.rowCount(), 3);
        QCOMPARE(table.columnCount(), 3);
        QCOMPARE(table.horizontalHeaderItem(0)->text(), QStringLiteral("Hours"));
        QCOMPARE(table.item(2, 2)->text(), QStringLiteral("12.5"));
        // Column 400 and row 2097152 lie beyond the limits, and each is refused with its own
        // message number. Had the table grown before the check, the counts below would no longer
        // be 3.
        QCOMPARE(UTILS::SetGridCell(grid, "x", 1, 400), std::int16_t{32162});
        QCOMPARE(UTILS::SetGridCell(grid, "x", 2097152, 0), std::int16_t{32163});
        QCOMPARE(table.columnCount(), 3);
        QCOMPARE(table.rowCount(), 3);
        // Repainting must be on again even though the last two calls were refused.
        QVERIFY(table.updatesEnabled());
    }
};

QTEST_MAIN(ShellWindowTest)
#include "shell_window_test.moc"
