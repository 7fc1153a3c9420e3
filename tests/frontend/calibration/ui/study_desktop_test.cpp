// The studies from the flowsheet window's Tools menu against the sample works:
// the items follow the open run; a calibration filled in its window runs to
// the end and writes its progress log, a refused one keeps its rows for the
// next command, and its window keeps its rows and settings for the next
// command on the run; an optimisation runs to its completion message, and one
// of a cost row alone is refused before its progress box opens; a sensitivity
// study fills its graph window, whole before its completion message, writes its
// files and leaves the run open.

#include "app/desktop_shell.h"
#include "calibration/ui/sensitivity_window.h"
#include "calibration/ui/study_windows.h"
#include "results/viewer/ui/results_window.h"
#include "run/stream_results.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>

#include <QChartView>
#include <QXYSeries>

#include <algorithm>
#include <functional>
#include <fstream>

using namespace velda::frontend;
using namespace velda::frontend::ui;

namespace {

constexpr RunId kStudyRun = 2;

class Person final : public QtUserInterface {
public:
    int messageBox(const MessageBoxRequest& request) override
    {
        texts.push_back(request.text);
        if (onBox)
            onBox(request);
        return answer::No;
    }
    void runGeneratedDialog(GeneratedDialog&) override {}
    std::vector<std::string> texts;
    // Looks at the windows while a box stands over them.
    std::function<void(const MessageBoxRequest&)> onBox;
};

}  // namespace

class StudyDesktopTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> root_;
    std::unique_ptr<DesktopShell> shell_;
    Person* person_ = nullptr;
    std::filesystem::path data_;

    QAction* bar(const char* name) { return shell_->flowsheet().barItem(QString::fromLatin1(name)); }

    // The study run open and unfinished (a study before may have saved it finished), as the studies need it.
    void openRun()
    {
        if (shell_->runs().simulate().run().ID != 0)
            shell_->runs().simulate().CloseRun(false);
        QVERIFY(shell_->runs().simulate().OpenRunById(kStudyRun, true));
        shell_->runs().RefreshMenus();
        shell_->flowsheet().applyMenuState();
    }

    // The window the item opens, handed to fill and closed by it.
    template <typename Window, typename Fill>
    void withWindow(const char* item, Fill fill)
    {
        bool seen = false;
        QTimer::singleShot(0, [&seen, &fill] {
            auto* window = dynamic_cast<Window*>(QApplication::activeModalWidget());
            QVERIFY(window != nullptr);
            seen = true;
            fill(*window);
        });
        bar(item)->trigger();
        QVERIFY(seen);
    }

    bool told(const std::string& text) const
    {
        return std::find(person_->texts.begin(), person_->texts.end(), text) != person_->texts.end();
    }

private slots:
    void initTestCase()
    {
        root_ = std::make_unique<QTemporaryDir>();
        const std::filesystem::path r = root_->path().toStdString();
        const std::filesystem::path program = qEnvironmentVariable("VELDA_TEST_PROGRAM_FOLDER").toStdString();
        data_ = r / "data";
        std::filesystem::create_directories(data_);
        std::filesystem::copy_file(program / "samples" / "SAMPLE.MDB", data_ / "sample.mdb");
        std::filesystem::copy_file(program / "samples" / "bsm1_dry_weather.inf", data_ / "bsm1_dry_weather.inf");
        auto ui = std::make_unique<Person>();
        person_ = ui.get();
        shell_ = std::make_unique<DesktopShell>(Locations{r / "velda.ini", data_, program}, std::move(ui));
        ShellContext& context = shell_->context();
        context.settings().userFolder = data_.string();
        context.worksDatabase = WorksDatabase::OpenShared(data_ / "sample.mdb");
        context.dialogDatabase = DialogDatabase::Open(program / "DIALOG.MDB");
        context.dialogDatabase->OpenCursors();
        shell_->works().build().LoadProcessTypes(context.dialogDatabase->db());
        shell_->works().build().OpenWorksById(1);
        // A three-hour repeat of the dry-weather run, saved, as the studies' run.
        SIMULATE& simulate = shell_->runs().simulate();
        QVERIFY(simulate.RepeatRunFrom(1, kStudyRun, "Study base"));
        simulate.run().EndTime = simulate.run().StartTime + 3.0 / 24;
        simulate.run().RecomputeTimesteps();
        QVERIFY(simulate.SaveRun());
        simulate.CloseRun(false);
        shell_->runs().RefreshMenus();
        shell_->flowsheet().applyMenuState();
    }

    void calibrationRunsFromTheToolsMenu()
    {
        for (const char* item : {"mnuSensitivity", "mnuCalibration", "mnuOptimise"})
            QVERIFY(!bar(item)->isEnabled());
        QVERIFY(shell_->runs().simulate().OpenRunById(kStudyRun, false));
        for (const char* item : {"mnuSensitivity", "mnuCalibration", "mnuOptimise"})
            QVERIFY(bar(item)->isEnabled());

        // Cancel starts nothing.
        QString shown;
        QTimer::singleShot(0, [&shown] {
            if (QWidget* window = QApplication::activeModalWidget()) {
                shown = window->windowTitle();
                window->close();
            }
        });
        bar("mnuCalibration")->trigger();
        QCOMPARE(shown, QStringLiteral("Calibration"));
        QVERIFY(!std::filesystem::exists(data_ / "progress.log"));

        // One parameter, three measured points, one iteration.
        QTimer::singleShot(0, [] {
            auto* window = dynamic_cast<calibration::StudySettingsWindow*>(QApplication::activeModalWidget());
            QVERIFY(window != nullptr);
            window->text(0)->setText(QStringLiteral("1"));
            auto& grid = window->parameters().grid();
            qobject_cast<QComboBox*>(grid.cellWidget(0, 0))->setCurrentText(QStringLiteral("Biological reactor"));
            calibration::SetCellText(grid, 0, 3, "0.1");
            calibration::SetCellText(grid, 0, 4, "2");
            auto& data = window->outputs().grid();
            for (int row = 0; row < 3; ++row) {
                calibration::SetCellText(data, row, 0, std::to_string(row + 1));
                calibration::SetCellText(data, row, 1, "5");
                calibration::SetCellText(data, row, 2, "1");
                qobject_cast<QComboBox*>(data.cellWidget(row, 6))->setCurrentText(QStringLiteral("Effluent"));
                qobject_cast<QComboBox*>(data.cellWidget(row, 8))->setCurrentIndex(3);
            }
            window->accept();
        });
        bar("mnuCalibration")->trigger();
        QVERIFY(std::filesystem::exists(data_ / "progress.log"));
        QVERIFY(std::filesystem::file_size(data_ / "progress.log") > 0);
    }

    void aRefusedCalibrationKeepsItsRows()
    {
        openRun();
        using calibration::StudySettingsWindow;
        // An upper bound that is no number refuses the study before it starts.
        withWindow<StudySettingsWindow>("mnuCalibration", [](StudySettingsWindow& window) {
            window.text(0)->setText(QStringLiteral("7"));
            auto& grid = window.parameters().grid();
            qobject_cast<QComboBox*>(grid.cellWidget(0, 0))->setCurrentText(QStringLiteral("Biological reactor"));
            calibration::SetCellText(grid, 0, 3, "0.1");
            calibration::SetCellText(grid, 0, 4, "two");
            calibration::SetCellText(window.outputs().grid(), 0, 0, "1");
            window.accept();
        });
        QVERIFY(!person_->texts.empty());
        QVERIFY(
            QString::fromStdString(person_->texts.back()).endsWith(QStringLiteral("The study has not been started.")));
        // The next command shows the rows and the settings as they were left; after Cancel too.
        for (int k = 0; k < 2; ++k)
            withWindow<StudySettingsWindow>("mnuCalibration", [](StudySettingsWindow& window) {
                QCOMPARE(window.text(0)->text(), QStringLiteral("7"));
                QCOMPARE(calibration::CellText(window.parameters().grid(), 0, 0), std::string("Biological reactor"));
                QCOMPARE(calibration::CellText(window.parameters().grid(), 0, 4), std::string("two"));
                QCOMPARE(calibration::CellText(window.outputs().grid(), 0, 0), std::string("1"));
                window.reject();
            });
    }

    void optimisationRunsFromTheToolsMenu()
    {
        openRun();
        using calibration::StudySettingsWindow;
        // The tank's autotroph growth rate as the decision, at a cost of its value: one iteration.
        withWindow<StudySettingsWindow>("mnuOptimise", [](StudySettingsWindow& window) {
            QCOMPARE(window.windowTitle(), QStringLiteral("Optimisation"));
            window.text(0)->setText(QStringLiteral("1"));
            auto& grid = window.parameters().grid();
            qobject_cast<QComboBox*>(grid.cellWidget(0, 0))->setCurrentText(QStringLiteral("Biological reactor"));
            qobject_cast<QComboBox*>(grid.cellWidget(0, 2))->setCurrentIndex(10);
            calibration::SetCellText(grid, 0, 3, "0.02");
            calibration::SetCellText(grid, 0, 4, "0.05");
            calibration::SetCellText(grid, 0, 5, "1");
            window.accept();
        });
        // The study ends at its limit of one iteration (the person declines to go on) and says so,
        // then the optimum, its objective and the trials.
        const auto done = std::find_if(person_->texts.begin(), person_->texts.end(), [](const std::string& t) {
            return t.rfind("The optimisation study ended at its iteration limit without converging.\r\n\r\nBest "
                           "objective: ",
                           0) == 0;
        });
        QVERIFY(done != person_->texts.end());
        QVERIFY(done->find("Biological reactor, stage 1: ") != std::string::npos);
        // The run is open again, and the window comes back with what was entered in it.
        QCOMPARE(shell_->runs().simulate().run().ID, kStudyRun);
        withWindow<StudySettingsWindow>("mnuOptimise", [](StudySettingsWindow& window) {
            QCOMPARE(window.text(0)->text(), QStringLiteral("1"));
            QCOMPARE(calibration::CellText(window.parameters().grid(), 0, 0), std::string("Biological reactor"));
            QCOMPARE(calibration::CellText(window.parameters().grid(), 0, 5), std::string("1"));
            window.reject();
        });
    }

    // A cost row alone is refused before the study begins: no progress box stands under the message.
    void aCostRowAloneIsRefusedBeforeTheProgressBoxOpens()
    {
        openRun();
        using calibration::StudySettingsWindow;
        bool progressShown = false, refused = false;
        person_->onBox = [&](const MessageBoxRequest& request) {
            if (request.text != "You must select at least one parameter for optimisation")
                return;
            refused = true;
            for (QWidget* w : QApplication::topLevelWidgets())
                progressShown = progressShown || (w->objectName() == "frmCalibProgress" && w->isVisible());
        };
        withWindow<StudySettingsWindow>("mnuOptimise", [](StudySettingsWindow& window) {
            auto& grid = window.parameters().grid();
            qobject_cast<QComboBox*>(grid.cellWidget(0, 0))->setCurrentText(QStringLiteral("Final settler"));
            auto* parameter = qobject_cast<QComboBox*>(grid.cellWidget(0, 2));
            parameter->setCurrentText(QStringLiteral("Operating cost"));
            QCOMPARE(parameter->currentText(), QStringLiteral("Operating cost"));
            calibration::SetCellText(grid, 0, 3, "0");
            calibration::SetCellText(grid, 0, 4, "10");
            calibration::SetCellText(grid, 0, 5, "1");
            window.accept();
        });
        person_->onBox = nullptr;
        QVERIFY(refused);
        QVERIFY(!progressShown);
    }

    void sensitivityFillsItsGraphWindowFromTheToolsMenu()
    {
        openRun();
        using calibration::SensitivityWindow;
        // The points of each line the graph window showed when the completion message stood over it.
        std::vector<qsizetype> drawn;
        person_->onBox = [this, &drawn](const MessageBoxRequest& request) {
            if (request.text != "Sensitivity analysis completed.")
                return;
            for (std::int16_t slot : shell_->menus().registry().openSlots())
                if (ResultsWindow* w = shell_->menus().resultsWindow(slot);
                    w && w->windowTitle() == "Sensitivity analysis")
                    if (const auto* v = w->chart()->findChild<QChartView*>(QStringLiteral("gphResultsView")))
                        for (QAbstractSeries* series : v->chart()->series())
                            drawn.push_back(static_cast<QXYSeries*>(series)->count());
        };
        // The tank's autotroph growth rate at 0.02 and 0.03; the effluent's ammonia collected.
        withWindow<SensitivityWindow>("mnuSensitivity", [](SensitivityWindow& window) {
            window.typeOption(2)->click();
            window.inputName()->setCurrentText(QStringLiteral("Biological reactor"));
            window.inputValue()->setCurrentIndex(10);
            window.valueBox(0)->setText(QStringLiteral("0.02"));
            window.valueBox(1)->setText(QStringLiteral("0.01"));
            window.valueBox(2)->setText(QStringLiteral("0.0301"));
            window.outputName()->setCurrentText(QStringLiteral("Effluent"));
            window.outputValue()->setCurrentIndex(3);
            window.addButton()->click();
            QCOMPARE(window.choices()->count(), 1);
            window.accept();
        });
        QVERIFY(told("Sensitivity analysis completed."));
        // The run the study started from is open again, and the studies are offered on it.
        QCOMPARE(shell_->runs().simulate().run().ID, kStudyRun);
        QVERIFY(!shell_->runs().simulate().run().IsFinished());
        for (const char* item : {"mnuSensitivity", "mnuCalibration", "mnuOptimise"})
            QVERIFY(bar(item)->isEnabled());
        // Its graph window stays with a column and a line per run.
        ResultsWindow* graph = nullptr;
        for (std::int16_t slot : shell_->menus().registry().openSlots())
            if (ResultsWindow* w = shell_->menus().resultsWindow(slot); w && w->windowTitle() == "Sensitivity analysis")
                graph = w;
        QVERIFY(graph != nullptr);
        QCOMPARE(graph->resultsGrid()->columnCount(), 4);  // date, elapsed time, two runs
        QVERIFY(graph->resultsGrid()->rowCount() > 1);
        QCOMPARE(graph->resultsGrid()->horizontalHeaderItem(2)->text(), QStringLiteral("Sens: P = 0.02"));
        QCOMPARE(graph->statsGrid()->item(3, 0)->text(), QStringLiteral("Standard deviation"));
        QCOMPARE(graph->axisTitle('Y'), QStringLiteral("Effluent: Ammonia (mg/l)"));
        const auto* view = graph->chart()->findChild<QChartView*>(QStringLiteral("gphResultsView"));
        QVERIFY(view != nullptr);
        QCOMPARE(view->chart()->series().size(), 2);
        // Both lines were whole, a point for each row of the grid, before the message came.
        person_->onBox = nullptr;
        QCOMPARE(drawn.size(), std::size_t{2});
        for (qsizetype points : drawn)
            QCOMPARE(points, qsizetype{graph->resultsGrid()->rowCount()});
        QVERIFY(std::filesystem::exists(data_ / "Effluent- Ammonia (mgl).txt"));
        QVERIFY(std::filesystem::exists(data_ / "Effluent- Ammonia (mgl).png"));

        // Every point stands at its own time, the run's start first: the three hours in
        // steps of 0.25 h are 13 rows, 0 to 3 h, in the grid, its text file, the chart's
        // numbers and the chart itself; the start's line holds the effluent's ammonia of
        // the first run's own results step at 0 h, its next line that of 0.25 h.
        QCOMPARE(graph->resultsGrid()->rowCount(), 13);
        for (int row = 0; row < 13; ++row)
            QCOMPARE(graph->resultsGrid()->item(row, 1)->text(), QString::number(0.25 * row, 'f', 2));
        for (QAbstractSeries* series : view->chart()->series()) {
            const QList<QPointF> points = static_cast<QXYSeries*>(series)->points();
            QCOMPARE(points.size(), qsizetype{13});
            QCOMPARE(points.front().x(), 0.0);
            QCOMPARE(points.back().x(), 3.0);
        }
        std::ifstream text(data_ / "Effluent- Ammonia (mgl).txt");
        std::string header, line;
        std::getline(text, header);
        std::vector<std::string> elapsed;
        while (std::getline(text, line))
            elapsed.push_back(QString::fromStdString(line).split(u'\t').at(1).toStdString());
        QCOMPARE(elapsed.size(), std::size_t{13});
        QCOMPARE(elapsed.front(), std::string("0.00"));
        QCOMPARE(elapsed.back(), std::string("3.00"));
        std::ifstream csv(data_ / "Effluent- Ammonia (mgl).csv");
        std::getline(csv, header);
        std::getline(csv, line);
        QCOMPARE(QString::fromStdString(line).split(u',').at(1), QStringLiteral("0"));

        const Flowsheet& fs = shell_->works().build().flowsheet();
        LinkId effluent = 0;
        for (int l = 1; l <= fs.links.count(); ++l)
            if (!fs.links[l].deleted && fs.links[l].name == "Effluent")
                effluent = fs.links[l].id;
        QVERIFY(effluent != 0);
        SQLite::Statement named(shell_->context().worksDatabase->db(),
                                "SELECT ID FROM Run WHERE WorksID = 1 AND Name = 'Sens: P = 0.02'");
        QVERIFY(named.executeStep());
        const RunId first = static_cast<RunId>(named.getColumn(0).getInt());
        std::ifstream stream(data_ / StreamResultsFileName(1, first, effluent));
        for (int row = 0; row < 2; ++row) {
            QVERIFY(std::getline(stream, line));
            const QStringList fields = QString::fromStdString(line).split(u',');
            QCOMPARE(fields.at(0).trimmed().toDouble(), 0.25 * row);
            const double ammonia = fields.at(11).trimmed().toDouble();  // hours, flow, temperature, pH, then N8
            QVERIFY2(std::abs(graph->resultsGrid()->item(row, 2)->text().toDouble() - ammonia) <= 1e-3 * ammonia + 1e-4,
                     qPrintable(graph->resultsGrid()->item(row, 2)->text() + QStringLiteral(" against ") +
                                QString::number(ammonia)));
        }
    }
};

QTEST_MAIN(StudyDesktopTest)
#include "study_desktop_test.moc"
