/*
 * Drives the window that shows a running study's progress, through the same study interface that
 * the study itself reports to. Once attached, the window appears when the study begins, shows each
 * reported count, current and best value, and passes a click on its stop button back as a stop
 * request. A second test checks the wording for the two kinds of study.
 */
#include "calibration/ui/calibration_progress_window.h"

#include "calibration/catalogue_study_ui.h"
#include "dialogs/scripted_user_interface.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace velda::frontend::calibration {

class CalibrationProgressWindowTest : public QObject {
    Q_OBJECT
private slots:
    void showsTheProgressAndHearsStop()
    {
        ScriptedUserInterface person;
        // Objects are destroyed in reverse order, so the window goes before the ui it is attached
        // to, and the ui before the person.
        CatalogueStudyUi ui(person, [](const std::string&) {});
        CalibrationProgressWindow window;
        window.Attach(ui);
        // Out of sight until the study begins.
        QVERIFY(!window.isVisible());
        ui.StudyBegins();
        QVERIFY(window.isVisible());
        QCOMPARE(window.windowTitle(), QStringLiteral("Calibration Progress"));
        QCOMPARE(window.text(0)->text(), QStringLiteral("0"));
        QCOMPARE(window.text(1)->text(), QStringLiteral("none yet"));
        QCOMPARE(window.text(2)->text(), QStringLiteral("none yet"));
        // The rejection mark is shown as no value: the trial was not scored, no best yet.
        ui.ShowProgress(12, 1e37f, 1e37f);
        QCOMPARE(window.text(1)->text(), QStringLiteral("not evaluated"));
        QCOMPARE(window.text(2)->text(), QStringLiteral("none yet"));
        ui.ShowProgress(12, 0.25f, 1e37f);
        QCOMPARE(window.text(0)->text(), QStringLiteral("12"));
        QCOMPARE(window.text(1)->text(), QStringLiteral("0.25"));
        // The current value is 0.25, yet the best stays empty: the window shows the best it is
        // given and doesn't work one out.
        QCOMPARE(window.text(2)->text(), QStringLiteral("none yet"));
        ui.ShowProgress(13, 1e37f, 0.25f);
        QCOMPARE(window.text(1)->text(), QStringLiteral("not evaluated"));
        QCOMPARE(window.text(2)->text(), QStringLiteral("0.25"));
        // Checked before the click, so that the request seen afterwards can only come from the
        // button.
        QVERIFY(!ui.StopRequested());
        QTest::mouseClick(window.stopButton(), Qt::LeftButton);
        ui.ProcessEvents();
        QVERIFY(ui.StopRequested());
    }

    void anOptimisationsWindowNamesItsObjectiveAndTrials()
    {
        // Without a study argument the window takes the calibration wording. Labels are set on
        // construction, with no ui attached.
        CalibrationProgressWindow calibration;
        QCOMPARE(calibration.label(0)->text(), QStringLiteral("Number of iterations"));
        QCOMPARE(calibration.label(1)->text(), QStringLiteral("Current calibration function"));
        CalibrationProgressWindow optimisation(nullptr, CalibrationProgressWindow::Study::Optimisation);
        QCOMPARE(optimisation.windowTitle(), QStringLiteral("Optimisation Progress"));
        QCOMPARE(optimisation.label(0)->text(), QStringLiteral("Number of trials"));
        QCOMPARE(optimisation.label(1)->text(), QStringLiteral("Current optimisation function"));
        QCOMPARE(optimisation.label(2)->text(), QStringLiteral("Best optimisation function"));
    }
};

}  // namespace velda::frontend::calibration

// Supplies main with the application object that widgets need before they are built, and runs each
// private slot as a test.
QTEST_MAIN(velda::frontend::calibration::CalibrationProgressWindowTest)
#include "calibration_progress_window_test.moc"
