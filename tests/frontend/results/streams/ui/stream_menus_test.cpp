// The stream entries of the flowsheet inside the program, offscreen: with a
// run of the sample works open, the stream's Initial conditions (the grid
// editor, a flow typed in and stored, the run marked changed; Cancel storing
// nothing) and Reporting options, and the outlet's Reporting options on the
// stream that enters it; once the run has finished, the outlet's Results (the
// quantities, then the view) and the stream's Convert.

#include "app/desktop_shell.h"
#include "dialogs/ui/grid_editor_view.h"
#include "flowsheet/unit_switchboard.h"
#include "results/streams/ui/reporting_options_window.h"
#include "results/streams/ui/stream_report_window.h"

#include <SQLiteCpp/Database.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QMdiArea>
#include <QMenu>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>

using namespace velda::frontend;
using namespace velda::frontend::ui;

namespace {

// Boxes are recorded and answered OK; the save dialog answers a file of the test.
class RecordingUi final : public QtUserInterface {
public:
    int messageBox(const MessageBoxRequest& request) override
    {
        texts.push_back(request.text);
        return answer::Ok;
    }
    std::filesystem::path fileDialog(const FileDialogRequest&) override { return saveAs; }
    std::vector<std::string> texts;
    std::filesystem::path saveAs;
};

// Answers the next modal window with the action given, once.
class ModalAnswers : public QObject {
public:
    ModalAnswers()
    {
        connect(&timer_, &QTimer::timeout, this, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal == nullptr || !next_)
                return;
            if (modal->objectName() == "frmEditAudit") {
                modal->close();
                return;
            }
            auto action = std::move(next_);
            next_ = nullptr;
            action(modal);
        });
        timer_.start(10);
    }
    void next(std::function<void(QWidget*)> action) { next_ = std::move(action); }
    bool pending() const { return static_cast<bool>(next_); }

private:
    QTimer timer_;
    std::function<void(QWidget*)> next_;
};

void Click(QWidget* form, const char* name)
{
    auto* button = form->findChild<QPushButton*>(name);
    QVERIFY2(button != nullptr, name);
    button->click();
}

}  // namespace

class StreamMenusTest : public QObject {
    Q_OBJECT
private slots:
    void streamAndOutletEntriesReachTheStreamDialogs();
};

void StreamMenusTest::streamAndOutletEntriesReachTheStreamDialogs()
{
    QTemporaryDir root;
    const std::filesystem::path r = root.path().toStdString();
    const std::filesystem::path program = qEnvironmentVariable("VELDA_TEST_PROGRAM_FOLDER").toStdString();
    std::filesystem::create_directories(r / "data");
    std::filesystem::copy_file(program / "samples" / "SAMPLE.MDB", r / "data" / "sample.mdb");
    std::filesystem::copy_file(program / "samples" / "bsm1_dry_weather.inf", r / "data" / "bsm1_dry_weather.inf");
    {
        // The effluent (link 5) ends at an outlet.
        SQLite::Database db((r / "data" / "sample.mdb").string(), SQLite::OPEN_READWRITE);
        db.exec("CREATE TEMP TABLE outlet AS SELECT * FROM Process WHERE WorksID = 1 AND ID = 1");
        db.exec("UPDATE outlet SET ID = 4, ProcessTypeID = 10900, Name = 'Outfall', X = 700, Out1NodeID = 0");
        db.exec("INSERT INTO Process SELECT * FROM outlet");
        db.exec("UPDATE Link SET ToProcessID = 4, ToProcessInlet = 1 WHERE WorksID = 1 AND ID = 5");
    }
    auto ui = std::make_unique<RecordingUi>();
    RecordingUi& person = *ui;
    person.saveAs = r / "effluent";
    DesktopShell shell(Locations{r / "velda.ini", r / "data", program}, std::move(ui));
    ShellContext& context = shell.context();
    context.settings().userFolder = (r / "data").string();
    context.worksDatabase = WorksDatabase::OpenShared(r / "data" / "sample.mdb");
    context.dialogDatabase = DialogDatabase::Open(program / "DIALOG.MDB");
    context.dialogDatabase->OpenCursors();
    shell.works().build().LoadProcessTypes(context.dialogDatabase->db());
    shell.works().build().OpenWorksById(1);
    SIMULATE& sim = shell.runs().simulate();
    QVERIFY(sim.OpenRunById(1, false));
    sim.run().EndTime = sim.run().StartTime + 2.0 / 24;
    sim.run().RecomputeTimesteps();
    ModalAnswers modals;

    FlowsheetWindow& window = shell.flowsheet();
    FlowsheetEditor& editor = window.editor();
    const Flowsheet& fs = shell.works().build().flowsheet();
    // The outlet and the stream that enters it.
    int outlet = 0;
    for (int p = 1; p <= fs.processes.count(); ++p)
        if (!fs.processes[p].deleted && ObjectKindOf(fs.processes[p].typeCode) == ObjectKind::Effluent)
            outlet = p;
    QVERIFY(outlet > 0);
    std::int16_t effluentLink = 0;
    for (int i = 1; i <= fs.links.count(); ++i)
        if (!fs.links[i].deleted && fs.links[i].toProcessId == fs.processes[outlet].id)
            effluentLink = fs.links[i].id;
    QVERIFY(effluentLink != 0);
    Flowstream* effluent = LiveStreamOfLink(sim.streams().Streams(), effluentLink);
    QVERIFY(effluent != nullptr);
    const std::int16_t feedLink = fs.links[1].id;
    Flowstream* feed = LiveStreamOfLink(sim.streams().Streams(), feedLink);
    QVERIFY(feed != nullptr);

    // An open run: Reporting options and Initial conditions, not yet Convert.
    editor.SelectLink(feedLink);
    window.applyMenuState();
    QVERIFY(window.streamInputItem(2)->isEnabled());
    QVERIFY(window.streamInputItem(2)->statusTip().isEmpty());
    QAction* reporting = window.streamMenu()->findChild<QAction*>("mnuEditLink1");
    QAction* convert = window.streamMenu()->findChild<QAction*>("mnuEditLink3");
    QVERIFY(reporting && convert);
    QVERIFY(reporting->isEnabled());
    QVERIFY(!convert->isEnabled());

    // Initial conditions: the grid editor of the stream's 73 values; a flow typed in.
    sim.SetRunChanged(false);
    int rows = 0;
    modals.next([&rows](QWidget* modal) {
        auto* grid = qobject_cast<GridEditorView*>(modal);
        QVERIFY(grid != nullptr);
        rows = grid->tableModel()->rowCount();
        QVERIFY(grid->tableModel()->setData(grid->tableModel()->index(0, 1), QStringLiteral("432.5"), Qt::EditRole));
        Click(grid, "cmdOK");
    });
    window.streamInputItem(2)->trigger();
    QTRY_VERIFY(!modals.pending());
    QCOMPARE(rows, 73);
    QCOMPARE(feed->Values[InitialValues].Flow, 432.5f);
    QVERIFY(sim.RunChanged());
    // Enter goes down from cell to cell, in an open edit too, and the grid stays open.
    QModelIndex afterCell, afterEdit;
    bool openAfterCell = false, openAfterEdit = false, edited = false;
    modals.next([&](QWidget* modal) {
        auto* grid = qobject_cast<GridEditorView*>(modal);
        if (grid == nullptr)
            return;
        QTableView* table = grid->table();
        table->setFocus();
        table->setCurrentIndex(grid->tableModel()->index(0, 1));
        QTest::keyClick(table, Qt::Key_Return);
        openAfterCell = grid->isVisible();
        afterCell = table->currentIndex();
        table->edit(table->currentIndex());
        if (auto* box = table->findChild<QLineEdit*>(); box != nullptr && box->isVisible()) {
            edited = true;
            QTest::keyClick(box, Qt::Key_Return);
        }
        openAfterEdit = grid->isVisible();
        afterEdit = table->currentIndex();
        Click(grid, "cmdCancel");
    });
    window.streamInputItem(2)->trigger();
    QTRY_VERIFY(!modals.pending());
    QVERIFY(openAfterCell && openAfterEdit && edited);
    QCOMPARE(afterCell.row(), 1);
    QCOMPARE(afterCell.column(), 1);
    QCOMPARE(afterEdit.row(), 2);
    // Cancel stores nothing.
    sim.SetRunChanged(false);
    modals.next([](QWidget* modal) {
        auto* grid = qobject_cast<GridEditorView*>(modal);
        QVERIFY(grid != nullptr);
        grid->tableModel()->setData(grid->tableModel()->index(0, 1), QStringLiteral("1"), Qt::EditRole);
        Click(grid, "cmdCancel");
    });
    window.streamInputItem(2)->trigger();
    QTRY_VERIFY(!modals.pending());
    QCOMPARE(feed->Values[InitialValues].Flow, 432.5f);
    QVERIFY(!sim.RunChanged());

    // Reporting options of the feed: its results no longer saved.
    feed->Report.Profile = -1;
    modals.next([](QWidget* modal) {
        QCOMPARE(modal->objectName(), QStringLiteral("frmReportingOptions"));
        modal->findChild<QCheckBox*>("ck3Profile")->click();
        Click(modal, "cmdClose");
    });
    reporting->trigger();
    QTRY_VERIFY(!modals.pending());
    QCOMPARE(feed->Report.Profile, std::int16_t{0});

    // The outlet's Reporting options are those of the stream that enters it.
    editor.SelectProcess(outlet);
    window.applyMenuState();
    QVERIFY(window.effluentItem(3)->isEnabled());
    QVERIFY(!window.effluentItem(4)->isEnabled());
    effluent->Report.InSimGraph = 0;
    modals.next([](QWidget* modal) {
        QVERIFY(modal->findChild<QCheckBox*>("ck3Profile")->isChecked());
        Click(modal, "cmdClose");
    });
    window.effluentItem(3)->trigger();
    QTRY_VERIFY(!modals.pending());
    QCOMPARE(effluent->Report.Profile, std::int16_t{1});  // stored as the window stores it
    // The entering link is now the selected one, the outlet still the process.
    QCOMPARE(shell.works().build().selection().link, fs.FindLinkIndex(effluentLink));
    QCOMPARE(shell.works().build().selection().process, outlet);

    // Finished: the outlet's Results, the view asked first; the stream's Convert.
    feed->Report.Profile = -1;
    shell.runItem(0)->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(!shell.runControl().Busy() && shell.runControl().State() == RunState::Finished, 20000);
    editor.SelectLink(0);
    editor.SelectProcess(outlet);
    window.applyMenuState();
    QVERIFY(!window.effluentItem(3)->isEnabled());
    QVERIFY(window.effluentItem(4)->isEnabled());
    QVERIFY(window.effluentItem(4)->statusTip().isEmpty());
    // The report's view starts at the fourth choice whatever the stream's own view is.
    effluent->Report.GraphFormView = 1;
    QMdiArea* area = shell.window().mdiArea();
    const int before = static_cast<int>(area->subWindowList().size());
    // The quantities first, as the command presets them; then the view.
    const auto view = [](QWidget* modal) {
        QVERIFY(modal->windowTitle().startsWith(QStringLiteral("Select report view")));
        auto* views = modal->findChild<QComboBox*>("cboInput1");
        QVERIFY(views != nullptr);
        QCOMPARE(views->currentText(), QStringLiteral("Graph and statistics"));
        views->setCurrentIndex(1);  // the time series, as a person picks it
        emit views->activated(1);
        Click(modal, "cmdOK");
    };
    modals.next([&modals, view](QWidget* modal) {
        QVERIFY(modal->windowTitle().startsWith(QStringLiteral("Select determinands to report")));
        modals.next(view);
        Click(modal, "cmdOK");
    });
    window.effluentItem(4)->trigger();
    QTRY_VERIFY(!modals.pending());
    QTRY_COMPARE(static_cast<int>(area->subWindowList().size()), before + 1);
    QCOMPARE(shell.works().build().selection().link, fs.FindLinkIndex(effluentLink));
    auto* report = qobject_cast<StreamReportWindow*>(area->subWindowList().back()->widget());
    QVERIFY(report != nullptr);
    QCOMPARE(report->view(), 2);
    QCOMPARE(effluent->Report.GraphFormView, std::int16_t{1});  // the stream's own view is left as it was

    editor.SelectLink(feedLink);
    window.applyMenuState();
    QVERIFY(convert->isEnabled());
    QVERIFY(!reporting->isEnabled());
    convert->trigger();
    QVERIFY(std::filesystem::exists(r / "effluent.INF"));
    QVERIFY(std::filesystem::file_size(r / "effluent.INF") > 100);
}

QTEST_MAIN(StreamMenusTest)
#include "stream_menus_test.moc"
