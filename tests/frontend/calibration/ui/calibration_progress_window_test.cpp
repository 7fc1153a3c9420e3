#include "calibration/ui/calibration_progress_window.h"

#include "calibration/catalogue_study_ui.h"
#include "calibration/sensitivity_study.h"
#include "dialogs/scripted_user_interface.h"
#include "frontend/shell/temp_folder.h"

#include <QApplication>
#include <QImage>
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
        CatalogueStudyUi ui(person, [](const std::string&) {});
        CalibrationProgressWindow window;
        window.Attach(ui);
        window.show();
        QCOMPARE(window.windowTitle(), QStringLiteral("Calibration Progress"));
        QCOMPARE(window.text(0)->text(), QStringLiteral("0"));
        ui.ShowProgress(12, 0.25f, 1e37f);
        QCOMPARE(window.text(0)->text(), QStringLiteral("12"));
        QCOMPARE(window.text(1)->text(), QStringLiteral("0.25"));
        QCOMPARE(window.text(2)->text(), QStringLiteral("1e+37"));
        QVERIFY(!ui.StopRequested());
        QTest::mouseClick(window.stopButton(), Qt::LeftButton);
        ui.ProcessEvents();
        QVERIFY(ui.StopRequested());
    }

    void anOptimisationsWindowNamesItsObjectiveAndTrials()
    {
        CalibrationProgressWindow calibration;
        QCOMPARE(calibration.label(0)->text(), QStringLiteral("Number of iterations"));
        QCOMPARE(calibration.label(1)->text(), QStringLiteral("Current calibration function"));
        CalibrationProgressWindow optimisation(nullptr, CalibrationProgressWindow::Study::Optimisation);
        QCOMPARE(optimisation.windowTitle(), QStringLiteral("Optimisation Progress"));
        QCOMPARE(optimisation.label(0)->text(), QStringLiteral("Number of trials"));
        QCOMPARE(optimisation.label(1)->text(), QStringLiteral("Current optimisation function"));
        QCOMPARE(optimisation.label(2)->text(), QStringLiteral("Best optimisation function"));
    }

    void writesTheChartAsAPicture()
    {
        SensitivityTable table;
        table.yTitle = "Unit: Out";
        table.Series(1, "P = 0").points = {{1, 2}, {2, 3}};
        table.Series(2, "P = 1").points = {{1, 1}, {2, 5}};
        velda::frontend::testing::TempFolder folder;
        const QString file = QString::fromStdString((folder.path() / "Unit- Out.png").string());
        QVERIFY(WriteSensitivityChartImage(table, file));
        const QImage image(file);
        QCOMPARE(image.width(), 800);
        // An empty table still gives a picture.
        QVERIFY(WriteSensitivityChartImage(SensitivityTable{}, file));
    }
};

}  // namespace velda::frontend::calibration

QTEST_MAIN(velda::frontend::calibration::CalibrationProgressWindowTest)
#include "calibration_progress_window_test.moc"
