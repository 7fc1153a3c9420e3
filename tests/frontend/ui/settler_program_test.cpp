// The final settling tank inside the program, on the offscreen platform: its
// New dialog opens through the real dialog engine and the Qt windows, and its
// results file is written through the services that start-up wired.

#include "app/desktop_shell.h"
#include "results/viewer/ui/results_window.h"
#include "units/secondary/final_settlers.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <fstream>
#include <functional>
#include <sstream>

using namespace velda::frontend;
using namespace velda::frontend::ui;

namespace {

// Returns at once and acts later, from the dialog's own event loop. It must therefore be called
// before the call that opens the dialog, and whatever the action captures by reference must still
// exist when it runs.
void WhenModal(std::function<void(QWidget*)> action)
{
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, action] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr)
            return;
        // The return leaves the timer running, so closing the audit window does not use up the
        // action meant for a later dialog.
        if (modal->objectName() == "frmEditAudit") {  // the audit session of start-up
            modal->close();
            return;
        }
        // Stopped before the action runs: the action may lead to another modal dialog, and a
        // running timer would then fire again and act on that one too.
        timer->stop();
        // Deletion is deferred because the timer is still in the middle of its own signal.
        timer->deleteLater();
        action(modal);
    });
    timer->start(10);
}

std::filesystem::path ProgramFolder() { return qEnvironmentVariable("VELDA_TEST_PROGRAM_FOLDER").toStdString(); }

}  // namespace

class SettlerProgramTest : public QObject {
    Q_OBJECT

private slots:
    // One settler is followed from its dialog to its results file, the viewer and the report. The
    // later steps use the id that NewUnit gives, so their order matters.
    void newSettlerDialogAndResultsFile()
    {
        QTemporaryDir root;
        QVERIFY(root.isValid());
        const std::filesystem::path folder = root.path().toStdString();
        const Locations where{folder / "config" / "velda.ini", folder / "data", ProgramFolder()};
        QTimer audit;
        QObject::connect(&audit, &QTimer::timeout, [] {
            if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->objectName() == "frmEditAudit")
                modal->close();
        });
        audit.start(10);

        DesktopShell shell(where);
        QCOMPARE(shell.Start(""), StartupOutcome::Running);
        // From here on WhenModal closes any audit window itself while it waits.
        audit.stop();
        shell.context().state.editNewProcess = true;
        UnitModules& modules = shell.works().modules();
        UnitModule* settler = modules.registry().Find("SECONDRY");
        QVERIFY(settler != nullptr);

        QString caption;
        QString layers;
        bool grabbed = false;
        // Armed before NewUnit, which does not return until its dialog is closed. What the dialog
        // shows is gathered here and judged afterwards, since a failed check in here would leave
        // before OK is pressed.
        WhenModal([&](QWidget* dialog) {
            caption = dialog->windowTitle();
            // Once layers holds a text, further boxes are passed over.
            for (QLineEdit* box : dialog->findChildren<QLineEdit*>())
                if (box->objectName().startsWith("MhIntInput") && layers.isEmpty())
                    layers = box->text();  // the first: the number of layers
            // The pictures go to the folder named by this variable, or to the temporary folder
            // when it is unset.
            const QString shots = qEnvironmentVariable("VELDA_SCREENSHOT_DIR");
            grabbed = dialog->grab().save(QString::fromStdString(
                (shots.isEmpty() ? folder : std::filesystem::path(shots.toStdString())) / "settler_new_dialog.png"));
            for (QLineEdit* box : dialog->findChildren<QLineEdit*>())
                if (box->objectName().startsWith("txtInput")) {
                    // With the old text selected, the typed name replaces it instead of being
                    // added to it.
                    box->selectAll();
                    QTest::keyClicks(box, "Final tank North");
                }
            QTest::mouseClick(dialog->findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
        });
        UnitId id = 0;
        std::string name;
        QVERIFY(settler->NewUnit(1, id, name, 0));
        QVERIFY2(caption.startsWith(QStringLiteral("New secondary sedimentation tank")), qPrintable(caption));
        QCOMPARE(layers, QStringLiteral("8"));
        QVERIFY(grabbed);
        QCOMPARE(QString::fromStdString(name), QStringLiteral("Final tank North"));

        // A results line after three intervals of half an hour, written through the services' own files.
        shell.context().state.currentWorksId = 1;
        // The works and run numbers set here must match those given to ResultFileName below, or
        // the file looked for is a different one.
        shell.context().state.currentRunId = 1;
        modules.run().clock.inputStep = 0.5;
        modules.run().clock.intervalsDone = 3;
        settler->OpenResultsFiles();
        QCOMPARE(settler->WriteResultsLine(1), MessageNumber{0});
        // Closing writes out what is still buffered, so the file is complete when it is read
        // below.
        modules.run().results.CloseAll();
        const std::filesystem::path file =
            std::filesystem::path(shell.context().settings().userFolder) / SECONDRY::ResultFileName(1, 1, id);
        // The run is not saved: its readers find the file under its temporary name.
        std::ifstream in(ResultsFiles::Readable(file), std::ios::binary);
        QVERIFY2(in.good(), file.string().c_str());
        std::stringstream text;
        text << in.rdbuf();
        const std::string lines = text.str();
        // The one call wrote eight lines, as many as the layers shown in the dialog.
        QCOMPARE(static_cast<int>(std::count(lines.begin(), lines.end(), '\n')), 8);
        // Searching backwards from position 0 can match only at the start. The first field is the
        // time: 3 intervals of 0.5 hours give 1.5.
        QVERIFY(lines.rfind("1.5, 1, 0, ", 0) == 0);
        QCOMPARE(modules.run().currentProcess.model, std::int16_t{2});
        QCOMPARE(modules.run().currentProcess.stages, std::int16_t{8});

        // The results viewer asks for the determinands and the view, then opens a
        // results window whose grid holds the file's records, one per stage.
        QString determinandsTitle, viewTitle;
        // The second dialog comes up after OK in the first, so its action is armed before that
        // click. The outer timer has stopped by then and leaves the second dialog alone.
        WhenModal([&](QWidget* dialog) {
            determinandsTitle = dialog->windowTitle();
            WhenModal([&](QWidget* view) {
                viewTitle = view->windowTitle();
                view->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
            });
            dialog->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
        });
        // Returns once both dialogs have been answered; the titles can be checked from here on.
        QCOMPARE(settler->ShowResults(id), MessageNumber{0});
        QVERIFY2(determinandsTitle.startsWith(QStringLiteral("Final tank North")), qPrintable(determinandsTitle));
        QVERIFY2(viewTitle.startsWith(QStringLiteral("Final tank North results")), qPrintable(viewTitle));
        ui::ResultsWindow* results = nullptr;
        for (QMdiSubWindow* frame : shell.window().mdiArea()->subWindowList())
            if (auto* w = qobject_cast<ui::ResultsWindow*>(frame->widget()))
                results = w;
        QVERIFY(results != nullptr);
        QVERIFY(results->windowTitle().startsWith(QStringLiteral("Final tank North:")));
        // The headings are not counted among the rows, so the eight records give eight. The file's
        // 1.5 hours are shown with two decimals.
        QCOMPARE(results->resultsGrid()->rowCount(), 8);
        QCOMPARE(results->resultsGrid()->item(0, 1)->text(), QStringLiteral("1.50"));
        {
            const QString shots = qEnvironmentVariable("VELDA_SCREENSHOT_DIR");
            results->grab().save(QString::fromStdString(
                (shots.isEmpty() ? folder : std::filesystem::path(shots.toStdString())) / "settler_results.png"));
        }

        // Its report sections go into the process report.
        settler->PrintReport(20);
        // front() below needs at least one line, hence the check for an empty report.
        const std::vector<std::string>& report = modules.run().report.Lines();
        QVERIFY(!report.empty());
        QCOMPARE(QString::fromStdString(report.front()), QStringLiteral("Final tank North"));
    }
};

QTEST_MAIN(SettlerProgramTest)
#include "settler_program_test.moc"
