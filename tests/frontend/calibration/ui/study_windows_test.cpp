#include "calibration/ui/data_entry_window.h"
#include "calibration/ui/parameters_window.h"
#include "calibration/ui/sensitivity_window.h"
#include "calibration/ui/study_windows.h"

#include "calibration/parameter_catalogue.h"
#include "frontend/shell/temp_folder.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <fstream>

namespace velda::frontend::calibration {

namespace {

// An influent feeding a three-stage tank, a second tank and an outlet.
struct SmallWorks {
    PositionList<FlowsheetProcess> processes;
    PositionList<FlowstreamLink> links;
    SmallWorks()
    {
        const struct {
            std::int16_t id, type, stages, index;
            const char* name;
        } units[] = {{1, 0, 0, 1, "Crude"}, {2, 500, 3, 1, "Tank A"}, {3, 500, 1, 2, "Tank B"}, {4, 100, 0, 1, "Out"}};
        for (const auto& u : units) {
            FlowsheetProcess p;
            p.id = u.id, p.typeCode = u.type, p.numberOfStages = u.stages, p.index = u.index, p.name = u.name;
            p.model = u.type == 500 ? 11 : 0;
            processes.append(p);
        }
        const struct {
            std::int16_t id, from, to;
            const char* name;
        } streams[] = {{1, 1, 2, "Feed"}, {2, 2, 3, "Mid"}, {3, 3, 4, "Effluent"}};
        for (const auto& s : streams) {
            FlowstreamLink l;
            l.id = s.id, l.fromProcessId = s.from, l.toProcessId = s.to, l.name = s.name;
            links.append(l);
        }
    }
    StudyWorks Works() const { return {&processes, &links, false}; }
};

QComboBox* List(QTableWidget& grid, int row, int column)
{
    return qobject_cast<QComboBox*>(grid.cellWidget(row, column));
}

}  // namespace

class StudyWindowsTest : public QObject {
    Q_OBJECT
private slots:
    void calibrationWindowHandsItsRowsToTheStudy()
    {
        SmallWorks works;
        StudySettingsWindow window(works.Works(), StudySettingsWindow::Kind::Calibration);
        QCOMPARE(window.windowTitle(), QStringLiteral("Calibration"));
        QCOMPARE(window.text(0)->text(), QStringLiteral("500"));
        QCOMPARE(window.text(1)->text(), QStringLiteral("0.001"));
        ParameterGrid& grid = window.parameters().grid();
        // A row's stage and parameter lists follow its unit.
        List(grid, 0, 0)->setCurrentText(QStringLiteral("Tank A"));
        QCOMPARE(List(grid, 0, 1)->count(), 3);
        const auto parameters = CalibrationParameterList(500, 11, false);
        QCOMPARE(List(grid, 0, 2)->count(), static_cast<int>(parameters.size()));
        List(grid, 0, 1)->setCurrentIndex(2);
        List(grid, 0, 2)->setCurrentIndex(1);
        SetCellText(grid, 0, 3, "0.5");
        SetCellText(grid, 0, 4, "2");
        OutputGrid& data = window.outputs().grid();
        SetCellText(data, 0, 0, "1");
        SetCellText(data, 0, 1, "4.5");
        List(data, 0, 6)->setCurrentText(QStringLiteral("Effluent"));
        List(data, 0, 8)->setCurrentIndex(3);
        window.algorithm(1)->setChecked(true);
        window.criterion(3)->setChecked(true);
        window.text(0)->setText(QStringLiteral("40"));

        const CalibrationInput input = window.CalibrationRows();
        QCOMPARE(input.settings.algorithm, Algorithm::Praxis);
        QCOMPARE(input.settings.maxIterations, 40);
        QCOMPARE(input.criterion, 3);
        QCOMPARE(input.parameters.size(), std::size_t{1});
        QCOMPARE(input.parameters[0].unit, std::string("Tank A"));
        QCOMPARE(input.parameters[0].stageIndex, 2);
        QCOMPARE(input.parameters[0].parameterIndex, 1);
        QCOMPARE(input.parameters[0].parameterText, parameters[1]);
        QCOMPARE(input.parameters[0].upper, std::string("2"));
        QCOMPARE(input.data[0].time, std::string("1"));
        QCOMPARE(input.data[0].observed, std::string("4.5"));
        QCOMPARE(input.data[0].kind, 0);
        QCOMPARE(input.data[0].name, std::string("Effluent"));
        QCOMPARE(input.data[0].outputIndex, 3);
        QVERIFY(input.data[1].time.empty());
        // The rows read back through the study's row reader.
        StudyRecords records;
        QVERIFY(!ReadParameterRows(input.parameters, StudyKind::Calibration, input.names, records));
        QCOMPARE(records.parameters.size(), std::size_t{1});
        QVERIFY(!ReadDataRows(input.data, input.names, records));
        QCOMPARE(records.points.size(), std::size_t{1});
    }

    void optimisationOffersCostItemsAndConstraints()
    {
        SmallWorks works;
        StudySettingsWindow window(works.Works(), StudySettingsWindow::Kind::Optimisation);
        QCOMPARE(window.windowTitle(), QStringLiteral("Optimisation"));
        QVERIFY(window.criterion(0) == nullptr);
        ParameterGrid& grid = window.parameters().grid();
        QCOMPARE(grid.columnCount(), 6);
        List(grid, 0, 0)->setCurrentText(QStringLiteral("Tank B"));
        QCOMPARE(List(grid, 0, 2)->itemText(List(grid, 0, 2)->count() - 1), QStringLiteral("Net present cost"));
        OutputGrid& constraints = window.outputs().grid();
        List(constraints, 0, 0)->setCurrentIndex(1);  // Process
        List(constraints, 0, 1)->setCurrentText(QStringLiteral("Tank A"));
        QCOMPARE(List(constraints, 0, 2)->itemText(0), QStringLiteral(" 1"));
        SetCellText(constraints, 0, 4, "1");
        SetCellText(constraints, 0, 5, "3");
        const OptimisationInput input = window.OptimisationRows();
        QCOMPARE(input.constraints[0].kind, 1);
        QCOMPARE(input.constraints[0].lower, std::string("1"));
        QCOMPARE(input.constraints[0].upper, std::string("3"));
        QVERIFY(input.constraints[0].time.empty());
    }

    void calFileRoundTripAndDataImport()
    {
        SmallWorks works;
        velda::frontend::testing::TempFolder folder;
        DataEntryWindow window(works.Works(), OutputGridFor::Data);
        QCOMPARE(window.windowTitle(), QStringLiteral("Data entry"));
        std::vector<CalRecord> records(2);
        records[0] = {1.5f, 4.25f, 1, 0, 10, 0, 2, 0, 3};  // stream "Effluent", determinand 4
        records[1] = {3, 7, 2, 1, 9, 1, 0, 2, 5};          // process "Tank A" stage 3
        window.SetRecords(records);
        const auto file = folder.path() / "points.cal";
        std::string failure;
        QVERIFY(window.SaveCalFile(file, failure));
        DataEntryWindow other(works.Works(), OutputGridFor::Data);
        QVERIFY(other.OpenCalFile(file, failure));
        QCOMPARE(other.Records(), records);
        QCOMPARE(other.grid().Rows()[1].name, std::string("Tank A"));
        QVERIFY(!other.OpenCalFile(folder.path() / "missing.cal", failure));
        QVERIFY(!failure.empty());
        QCOMPARE(other.Records(), records);  // a failed open loses nothing

        // A data file's lines fill times and values from row 2 on, with row 1's output.
        std::ofstream(folder.path() / "points.dat") << "2, 5.5 ; first\r\n\r\n4 6.5 1\r\n";
        QVERIFY(other.ImportDataFile(folder.path() / "points.dat", 1, failure));
        const std::vector<CalRecord> imported = other.Records();
        QCOMPARE(imported.size(), std::size_t{3});
        QCOMPARE(imported[1].time, 2.0f);
        QCOMPARE(imported[1].value, 5.5f);
        QCOMPARE(imported[2].time, 4.0f);
        QCOMPARE(imported[2].weight, 1.0f);
        QCOMPARE(imported[2].name, records[0].name);
        QCOMPARE(imported[2].output, records[0].output);
    }

    void linksCountEachMirrorAndStageOnce()
    {
        SmallWorks works;
        ParametersWindow window(works.Works(), UnitListFor::Calibration);
        SlavedParametersWindow mirrors(works.Works(), *works.Works().Names().Process("Tank A"));
        QVERIFY(!mirrors.noSlaves());
        for (int row = 0; row < 2; ++row)
            List(mirrors.grid(), row, 0)->setCurrentText(QStringLiteral("Tank B"));
        const std::vector<LinkRow> chosen = mirrors.Chosen(1);
        QCOMPARE(chosen.size(), std::size_t{1});
        window.AddLinks(1, chosen);
        window.AddLinks(1, chosen);
        window.AddLinks(2, chosen);
        QCOMPARE(window.links().size(), std::size_t{2});
        QCOMPARE(window.links()[1].masterRow, 2);
        SlavedParametersWindow lonely(works.Works(), *works.Works().Names().Process("Crude"));
        QVERIFY(lonely.noSlaves());
    }

    void sensitivityReadsTheDisplayByNameAndTheChosenSlots()
    {
        SmallWorks works;
        SensitivityWindow window(works.Works());
        QCOMPARE(window.windowTitle(), QStringLiteral("Sensitivity Analysis"));
        QTableWidget& inputs = window.inputs();
        // Only the second slot chosen: the study runs with that one parameter.
        List(inputs, 1, 0)->setCurrentIndex(1);  // Stream
        QCOMPARE(List(inputs, 1, 1)->count(), 1);  // only the stream leaving the influent
        QCOMPARE(List(inputs, 1, 3)->itemText(1), QStringLiteral("Temperature"));
        List(inputs, 1, 3)->setCurrentIndex(1);
        SetCellText(inputs, 1, 4, "10");
        SetCellText(inputs, 1, 5, "5");
        SetCellText(inputs, 1, 6, "20");
        List(window.outputs(), 0, 0)->setCurrentIndex(1);
        List(window.outputs(), 0, 1)->setCurrentText(QStringLiteral("Tank A"));
        List(window.outputs(), 0, 2)->setCurrentIndex(1);
        SensitivityInput input = window.Input();
        QCOMPARE(input.mode, DisplayMode::TimeSeries);
        QCOMPARE(input.parameters.size(), std::size_t{1});
        QCOMPARE(input.parameters[0].kind, std::int16_t{kStreamElement});
        QCOMPARE(input.parameters[0].elementId, std::int16_t{1});
        QCOMPARE(input.parameters[0].number, std::int16_t{2});
        QCOMPARE(input.parameters[0].start, 10.0f);
        QCOMPARE(input.parameters[0].stop, 20.0f);
        QCOMPARE(input.outputs.size(), std::size_t{1});
        QCOMPARE(input.outputs[0].stage, std::int16_t{2});
        QVERIFY(QString::fromStdString(input.outputs[0].label).startsWith("Tank A: "));
        QVERIFY(QString::fromStdString(input.outputs[0].label).endsWith(" (stage 2)"));
        window.display(1)->setChecked(true);
        QCOMPARE(window.Input().mode, DisplayMode::PhasePlot);
        // The process list leaves out the influent.
        List(inputs, 0, 0)->setCurrentIndex(2);
        QCOMPARE(List(inputs, 0, 1)->count(), 3);
        QCOMPARE(List(inputs, 0, 1)->itemText(0), QStringLiteral("Tank A"));
        QCOMPARE(window.Input().parameters.size(), std::size_t{2});
    }
};

}  // namespace velda::frontend::calibration

QTEST_MAIN(velda::frontend::calibration::StudyWindowsTest)
#include "study_windows_test.moc"
