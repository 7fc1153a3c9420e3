/*
 * Drives the calibration, optimisation and sensitivity windows, and the setter's parameters
 * window, against a small works held in memory, so no run or database is opened. A test fills the
 * windows' lists and cells as a person would, then checks the plain rows, records or targets the
 * window hands on. Messages, Help topics and graph windows reach the windows as callbacks, which
 * the tests replace with ones that record the request. The windows hold pointers and callbacks
 * into these local objects, so the works and the recorder are declared before the window that uses
 * them.
 */
#include "calibration/ui/data_entry_window.h"
#include "calibration/ui/parameters_window.h"
#include "calibration/ui/sensitivity_window.h"
#include "calibration/ui/study_windows.h"

#include "units/framework/parameter_catalogue.h"
#include "dialogs/ui/number_keys.h"
#include "calibration/ui/sensitivity_graph_windows.h"
#include "results/viewer/ui/results_window.h"
#include "units/control/setter_target_form.h"
#include "frontend/shell/temp_folder.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QTimer>
#include <QListWidget>
#include <QPushButton>
#include <QLineEdit>
#include <QStyle>
#include <QTableWidget>
#include <QRadioButton>
#include <QTest>

#include <QChartView>
#include <QLineSeries>

#include <fstream>
#include <map>
#include <memory>

namespace velda::frontend::calibration {

namespace {

// An influent feeding a three-stage tank, a second tank and an outlet.
struct SmallWorks {
    // Every StudyWorks made from this object points at these two lists, so a process a test
    // appends before it builds a window shows up in that window's unit lists.
    PositionList<FlowsheetProcess> processes;
    PositionList<FlowstreamLink> links;
    // Index counts the units within their type: Tank A is tank 1 and Tank B tank 2, although their
    // ids are 2 and 3. The streams name processes by id, so "Feed" runs from 1 (Crude) to 2 (Tank
    // A). The tests rely on this layout: Crude is the only unit of its type, and Feed is the only
    // stream that leaves it.
    SmallWorks()
    {
        const struct {
            std::int16_t id, type, stages, index;
            const char* name;
        } units[] = {{1, 0, 0, 1, "Crude"}, {2, 500, 3, 1, "Tank A"}, {3, 500, 1, 2, "Tank B"}, {4, 100, 0, 1, "Out"}};
        for (const auto& u : units) {
            FlowsheetProcess p;
            p.id = u.id, p.typeCode = u.type, p.numberOfStages = u.stages, p.index = u.index, p.name = u.name;
            // Both tanks run model 11 and so can mirror each other's parameters. The number also
            // chooses the kinetic set in their parameter lists, so changing it changes the counts
            // the tests expect.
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
    // Hands out pointers to this object's own lists, not copies, so the SmallWorks must outlive
    // every window built from the result.
    StudyWorks Works() const
    {
        StudyWorks works;
        works.processes = &processes;
        works.links = &links;
        return works;
    }
};

// The messages and Help topics a window asks for.
struct Asked {
    // Both lists keep their entries in the order asked. Tests compare the whole list where exactly
    // one request is allowed, and its last entry where earlier ones may precede it.
    std::vector<int> messages, topics;
    // Takes the works by value, so only the returned copy reports here. The callbacks capture this
    // object's address: an Asked has to live as long as the window that got them. Every message is
    // answered with 0 and the window goes on at once, without a box for the test to close.
    StudyWorks With(StudyWorks works)
    {
        works.ask = [this](MessageNumber n) {
            messages.push_back(n);
            return 0;
        };
        works.help = [this](int topic) { topics.push_back(topic); };
        return works;
    }
};

// Gives null where the cell holds no combo box. Callers use the result unchecked, so it is meant
// for list columns only: 0 to 2 of the parameter grid, 5, 6 and 8 of the data grid, 0 to 3 of the
// constraints.
QComboBox* List(QTableWidget& grid, int row, int column)
{
    return qobject_cast<QComboBox*>(grid.cellWidget(row, column));
}

}  // namespace

// Qt Test runs each private slot as a test of its own. The class has no fields and every test
// builds its works and windows afresh, so no test depends on what another left behind.
class StudyWindowsTest : public QObject {
    Q_OBJECT
private slots:
    void calibrationWindowHandsItsRowsToTheStudy()
    {
        SmallWorks works;
        StudySettingsWindow window(works.Works(), StudySettingsWindow::Kind::Calibration);
        QCOMPARE(window.windowTitle(), QStringLiteral("Calibration"));
        // These are the values the window opens with; the first box is the iteration limit, which
        // the test later changes from 500 to 40.
        QCOMPARE(window.text(0)->text(), QStringLiteral("500"));
        QCOMPARE(window.text(1)->text(), QStringLiteral("0.001"));
        ParameterGrid& grid = window.parameters().grid();
        // A row's stage and parameter lists follow its unit.
        List(grid, 0, 0)->setCurrentText(QStringLiteral("Tank A"));
        // Tank A has three stages, so choosing it has refilled the stage list. The unit has to be
        // chosen before the stage and the parameter, since their lists are empty until then.
        QCOMPARE(List(grid, 0, 1)->count(), 3);
        const auto parameters = CalibrationParameterList(500, 11, false);
        QCOMPARE(List(grid, 0, 2)->count(), static_cast<int>(parameters.size()));
        // List positions count from 0: position 2 is stage 3 and position 1 the second parameter.
        // The rows below carry these positions unchanged as stageIndex and parameterIndex.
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

        // Takes the rows as they stand in the grids, with numbers still as text. Parameter rows
        // left blank are dropped, so one remains, while blank data rows are kept: the second one
        // exists with an empty time.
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
        // Both readers return something that tests false when the rows are accepted. They add to
        // the same records, and the blank data rows are passed over, which leaves one point.
        QVERIFY(!ReadParameterRows(input.parameters, StudyKind::Calibration, input.names, records));
        QCOMPARE(records.parameters.size(), std::size_t{1});
        QVERIFY(!ReadDataRows(input.data, input.names, records));
        QCOMPARE(records.points.size(), std::size_t{1});
    }

    // The benchmark's tank (model 11) runs on the ASM1 kinetic set: both windows offer
    // the set after the tank's eight, the autotrophs' growth rate at number 11.
    void theTanksKineticSetIsOfferedInBothWindows()
    {
        SmallWorks works;
        StudySettingsWindow window(works.Works(), StudySettingsWindow::Kind::Calibration);
        ParameterGrid& grid = window.parameters().grid();
        List(grid, 0, 0)->setCurrentText(QStringLiteral("Tank A"));
        // 34 entries are the tank's own eight and 26 of the kinetic set. Positions count from 0,
        // so the set fills 8 to 33 and position 10 is parameter number 11.
        QCOMPARE(List(grid, 0, 2)->count(), 34);
        QCOMPARE(List(grid, 0, 2)->itemText(8), QStringLiteral("Heterotroph growth rate @ 15°C"));
        QCOMPARE(List(grid, 0, 2)->itemText(10), QStringLiteral("Autotroph growth rate @ 15°C"));
        QCOMPARE(List(grid, 0, 2)->itemText(33), QStringLiteral("Endogenous fraction of biomass"));
        Asked asked;
        SensitivityWindow sensitivity(asked.With(works.Works()));
        // The third option makes a unit's parameter the input and fills the name list with units.
        // The influent is left out of it, so Tank A comes first and its parameters are listed
        // without a further choice.
        sensitivity.typeOption(2)->click();
        QCOMPARE(sensitivity.inputName()->itemText(0), QStringLiteral("Tank A"));
        QCOMPARE(sensitivity.inputValue()->count(), 34);
        QCOMPARE(sensitivity.inputValue()->itemText(10), QStringLiteral("Autotroph growth rate @ 15°C"));
    }

    void rowsBelowTakeTheListsAboveAndDeleteEmptiesARow()
    {
        SmallWorks works;
        StudySettingsWindow window(works.Works(), StudySettingsWindow::Kind::Calibration);
        ParameterGrid& grid = window.parameters().grid();
        List(grid, 0, 0)->setCurrentText(QStringLiteral("Tank A"));
        List(grid, 0, 1)->setCurrentIndex(2);
        List(grid, 0, 2)->setCurrentIndex(1);
        SetCellText(grid, 0, 4, "2");
        // The grid has to be on screen before keys and clicks are sent to it: the clicks below are
        // aimed with visualRect, which needs the cells laid out.
        window.parameters().show();
        QVERIFY(QTest::qWaitForWindowExposed(&window.parameters()));
        // Tab out of the upper bound passes into the row below and copies nothing into it.
        grid.setCurrentCell(0, 4);
        // Column 4 is the last one Tab visits in a calibration row, so the key moves to the start
        // of row 1. Merely entering a row must not fill it, or tabbing through the grid would add
        // parameters nobody asked for.
        QTest::keyClick(&grid, Qt::Key_Tab);
        QCOMPARE(grid.currentRow(), 1);
        QVERIFY(CellText(grid, 1, 0).empty());
        // Typing in it starts editing, which takes the row above's lists.
        QTest::keyClick(&grid, Qt::Key_Right);
        // Three steps right lead from column 0 to column 3, the lower bound, where a typed key
        // opens an editor. In columns 0 to 2 the cells hold lists instead.
        QTest::keyClick(&grid, Qt::Key_Right);
        QTest::keyClick(&grid, Qt::Key_Right);
        QTest::keyClicks(&grid, "1");
        QCOMPARE(CellText(grid, 1, 0), std::string("Tank A"));
        grid.setCurrentCell(1, 1);
        // Delete empties the row because the current cell is in a list column. It also gives the
        // click that follows a blank row to fill.
        QTest::keyClick(&grid, Qt::Key_Delete);
        QVERIFY(CellText(grid, 1, 0).empty());
        // A click in the row does so too.
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(grid.model()->index(1, 3)).center());
        QCOMPARE(CellText(grid, 1, 0), std::string("Tank A"));
        // The stage and parameter positions come along with the unit. They can only be set once
        // the unit has filled their lists, so a copy in another order would lose them.
        QCOMPARE(CellIndex(grid, 1, 1), 2);
        QCOMPARE(CellIndex(grid, 1, 2), 1);
        QVERIFY(CellText(grid, 1, 4).empty());  // the bounds are not copied
        // No row above in use: nothing copied.
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(grid.model()->index(3, 3)).center());
        // Only the row directly above counts. Row 3 looks at row 2, which is blank, and does not
        // reach back to row 1, although that one holds Tank A.
        QVERIFY(CellText(grid, 3, 0).empty());
        grid.setCurrentCell(1, 1);
        QTest::keyClick(&grid, Qt::Key_Delete);
        QVERIFY(CellText(grid, 1, 0).empty());
        // Emptying a row clears its dependent lists as well as their choice: without a unit there
        // is no stage to offer.
        QCOMPARE(List(grid, 1, 1)->count(), 0);

        OutputGrid& data = window.outputs().grid();
        SetCellText(data, 0, 0, "1");
        List(data, 0, 6)->setCurrentText(QStringLiteral("Effluent"));
        List(data, 0, 8)->setCurrentIndex(3);
        window.outputs().show();
        QVERIFY(QTest::qWaitForWindowExposed(&window.outputs()));
        // The data grid follows the same rule as the parameter grid: a click in a blank row takes
        // the output lists of the row above.
        QTest::mouseClick(data.viewport(), Qt::LeftButton, {}, data.visualRect(data.model()->index(1, 0)).center());
        QCOMPARE(CellText(data, 1, 6), std::string("Effluent"));
        QCOMPARE(CellIndex(data, 1, 8), 3);
        // Delete in a number column leaves the row; in its lists it empties it.
        data.setCurrentCell(0, 0);
        QTest::keyClick(&data, Qt::Key_Delete);
        QCOMPARE(CellText(data, 0, 0), std::string("1"));
        data.setCurrentCell(0, 6);
        QTest::keyClick(&data, Qt::Key_Delete);
        QVERIFY(CellText(data, 0, 0).empty());
        // An emptied data row does not go blank like a parameter row. Its lists fall back to their
        // first entries, the stream Feed and determinand 0, and only its empty time marks it as
        // unused.
        QCOMPARE(CellText(data, 0, 6), std::string("Feed"));
        QCOMPARE(CellIndex(data, 0, 8), 0);
    }

    void optimisationOffersCostItemsAndConstraints()
    {
        SmallWorks works;
        StudySettingsWindow window(works.Works(), StudySettingsWindow::Kind::Optimisation);
        QCOMPARE(window.windowTitle(), QStringLiteral("Optimisation"));
        // Optimisation has no fitting criterion, so the accessor returns null here. Code that
        // serves both kinds of window must test the pointer before using it.
        QVERIFY(window.criterion(0) == nullptr);
        ParameterGrid& grid = window.parameters().grid();
        // The sixth column, number 5, holds the cost of the parameter.
        QCOMPARE(grid.columnCount(), 6);
        List(grid, 0, 0)->setCurrentText(QStringLiteral("Tank B"));
        // The cost items follow the unit's own parameters, so the positions of the parameters are
        // the same in both kinds of study.
        QCOMPARE(List(grid, 0, 2)->itemText(List(grid, 0, 2)->count() - 1), QStringLiteral("Net present cost"));
        OutputGrid& constraints = window.outputs().grid();
        // The kind has to be set first, because it fills the name list, and the name in turn fills
        // the stage list. Choosing Tank A before the kind would find no such entry.
        List(constraints, 0, 0)->setCurrentIndex(1);  // Process
        List(constraints, 0, 1)->setCurrentText(QStringLiteral("Tank A"));
        QCOMPARE(List(constraints, 0, 2)->itemText(0), QStringLiteral(" 1"));
        SetCellText(constraints, 0, 4, "1");
        SetCellText(constraints, 0, 5, "3");
        const OptimisationInput input = window.OptimisationRows();
        QCOMPARE(input.constraints[0].kind, 1);
        QCOMPARE(input.constraints[0].lower, std::string("1"));
        QCOMPARE(input.constraints[0].upper, std::string("3"));
        // A constraint may be left without a time. The empty text is passed on as it is and not
        // turned into 0, so the study can still tell the two apart.
        QVERIFY(input.constraints[0].time.empty());
    }

    void calFileRoundTripAndDataImport()
    {
        SmallWorks works;
        velda::frontend::testing::TempFolder folder;
        DataEntryWindow window(works.Works(), OutputGridFor::Data);
        QCOMPARE(window.windowTitle(), QStringLiteral("Data entry"));
        std::vector<CalRecord> records(2);
        // Names, stages and outputs are stored as positions from 0, not as ids. Here 2 is the
        // third stream (Feed, Mid, Effluent) and 3 the fourth determinand. In the next record 0 is
        // Tank A, since the process list starts after the influent, and its 2 is stage 3.
        records[0] = {1.5f, 4.25f, 1, 0, 10, 0, 2, 0, 3};  // stream "Effluent", determinand 4
        records[1] = {3, 7, 2, 1, 9, 1, 0, 2, 5};          // process "Tank A" stage 3
        window.SetRecords(records);
        const auto file = folder.path() / "points.cal";
        std::string failure;
        QVERIFY(window.SaveCalFile(file, failure));
        // A second window reads the file, so whatever it shows can only have come from there and
        // not from rows left in the first window.
        DataEntryWindow other(works.Works(), OutputGridFor::Data);
        QVERIFY(other.OpenCalFile(file, failure));
        QCOMPARE(other.Records(), records);
        QCOMPARE(other.grid().Rows()[1].name, std::string("Tank A"));
        // The missing file must be noticed before the grid is cleared: the call returns false,
        // fills in the reason and leaves the rows already loaded alone.
        QVERIFY(!other.OpenCalFile(folder.path() / "missing.cal", failure));
        QVERIFY(!failure.empty());
        QCOMPARE(other.Records(), records);  // a failed open loses nothing

        // A data file's lines fill times and values from row 2 on, with row 1's output.
        std::ofstream(folder.path() / "points.dat") << "2, 5.5 ; first\r\n\r\n4 6.5 1\r\n";
        // Row 1 counts from 0, so the import starts at the second row and overwrites the Tank A
        // record. "2, 5.5 ; first" gives time 2 and value 5.5: comma and space both separate, and
        // the words after the semicolon do no harm. The empty line uses up no row. "4 6.5 1" gives
        // time 4, value 6.5 and weight 1. With the first row kept, that makes three records.
        QVERIFY(other.ImportDataFile(folder.path() / "points.dat", 1, failure));
        const std::vector<CalRecord> imported = other.Records();
        QCOMPARE(imported.size(), std::size_t{3});
        QCOMPARE(imported[1].time, 2.0f);
        QCOMPARE(imported[1].value, 5.5f);
        QCOMPARE(imported[2].time, 4.0f);
        QCOMPARE(imported[2].weight, 1.0f);
        // The output comes from the first row and not from the one overwritten, so both imported
        // points belong to the stream Effluent although Tank A stood in the second row before.
        QCOMPARE(imported[2].name, records[0].name);
        QCOMPARE(imported[2].output, records[0].output);
    }

    // A name entered in the Open box loads the file once; an Enter that then reaches the data
    // window (its Open button has the focus again) does not open the box a second time.
    void aCalFileEnteredInItsBoxLoadsOnce()
    {
        SmallWorks works;
        velda::frontend::testing::TempFolder folder;
        // The inner block writes this file with a window of its own, which is gone before the
        // window under test opens.
        const auto file = folder.path() / "points.cal";
        {
            DataEntryWindow source(works.Works(), OutputGridFor::Data);
            std::vector<CalRecord> records(1);
            records[0] = {1.5f, 4.25f, 1, 0, 10, 0, 2, 0, 3};
            source.SetRecords(records);
            std::string failure;
            QVERIFY(source.SaveCalFile(file, failure));
        }
        DataEntryWindow window(works.Works(), OutputGridFor::Data);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* open = window.findChild<QPushButton*>(QStringLiteral("cmdOpen"));
        QVERIFY(open != nullptr);
        int boxes = 0;
        // Must be called before the key that opens the box. The box runs its own event loop and
        // the key click returns only when it closes, so the timer is what reaches it from inside
        // that loop. The flag is captured by value because this call has ended by the time the
        // timer fires; the counter and the file are captured by reference.
        const auto answer = [&](bool enterName) {
            QTimer::singleShot(0, [&, enterName] {
                // Without an open box this is null and the timer ends without counting, which is
                // the expected outcome of the second round.
                auto* box = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                if (box == nullptr)
                    return;
                ++boxes;
                // The name is the one Qt gives the line edit in its own file dialog. If the edit
                // is not found, the box is rejected, so that the test fails on its checks and does
                // not hang in an open dialog.
                auto* name = box->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                if (!enterName || name == nullptr) {
                    box->reject();
                    return;
                }
                name->setText(QString::fromStdString(file.string()));
                QTest::keyClick(name, Qt::Key_Return);
            });
        };
        answer(true);
        open->setFocus();
        QTest::keyClick(open, Qt::Key_Space);
        QCOMPARE(boxes, 1);
        QCOMPARE(window.Records().size(), std::size_t{1});
        QCOMPARE(CellText(window.grid(), 0, 0), std::string("1.5"));
        // Arms a second timer that would count and reject another box. Had Return opened one, the
        // counter would stand at 2 and the test would still go on.
        answer(false);
        QTest::keyClick(open, Qt::Key_Return);
        QCOMPARE(boxes, 1);
        // Lets the second timer fire while the counter and the file it refers to still exist. Left
        // pending, it could run in a later test with references to locals that are gone.
        QCoreApplication::processEvents();
    }

    void linksCountEachMirrorAndStageOnce()
    {
        SmallWorks works;
        ParametersWindow window(works.Works(), UnitListFor::Calibration);
        // Builds the list of units that can mirror Tank A. Tank B shares its type and model, so
        // there is something to link.
        SlavedParametersWindow mirrors(works.Works(), *works.Works().Names().Process("Tank A"));
        QVERIFY(!mirrors.noSlaves());
        for (int row = 0; row < 2; ++row)
            List(mirrors.grid(), row, 0)->setCurrentText(QStringLiteral("Tank B"));
        // Tank B was chosen in both rows with the same stage, which makes one link and not two.
        const std::vector<LinkRow> chosen = mirrors.Chosen(1);
        QCOMPARE(chosen.size(), std::size_t{1});
        window.AddLinks(1, chosen);
        // Adding the same links to the same master row again changes nothing. The call after it
        // names master row 2, and that number replaces the one the rows were chosen with, so it
        // does add a link: two in all, the second with masterRow 2.
        window.AddLinks(1, chosen);
        window.AddLinks(2, chosen);
        QCOMPARE(window.links().size(), std::size_t{2});
        QCOMPARE(window.links()[1].masterRow, 2);
        SlavedParametersWindow lonely(works.Works(), *works.Works().Names().Process("Crude"));
        QVERIFY(lonely.noSlaves());
    }

    void linksOfferUnitsOfTheSameTypeAndModel()
    {
        SmallWorks works;
        FlowsheetProcess other;
        // Same type code as the other tanks but model 10 in place of 11, so its parameter list
        // need not match theirs position by position.
        other.id = 5, other.typeCode = 500, other.model = 10, other.index = 3, other.name = "Tank C";
        works.processes.append(other);
        SlavedParametersWindow mirrors(works.Works(), *works.Works().Names().Process("Tank A"));
        QCOMPARE(mirrors.windowTitle(), QStringLiteral("Linked Calibration Parameters"));
        QComboBox* unit = List(mirrors.grid(), 0, 0);
        QCOMPARE(unit->count(), 2);  // a blank, then Tank B; Tank C runs another model
        QCOMPARE(unit->itemText(1), QStringLiteral("Tank B"));
        // With no mirror the Link command says so through the catalogue and links nothing.
        Asked asked;
        ParametersWindow window(asked.With(works.Works()), UnitListFor::Calibration);
        QCOMPARE(window.windowTitle(), QStringLiteral("Calibration Parameters"));
        // Tank C is the only unit with model 10 and so has no mirror. The Link command works on
        // the current row, which is why the cell is selected before the click.
        List(window.grid(), 0, 0)->setCurrentText(QStringLiteral("Tank C"));
        window.grid().setCurrentCell(0, 0);
        window.findChild<QPushButton*>(QStringLiteral("cmdLink"))->click();
        QCOMPARE(asked.messages, std::vector<int>{study_message::NoMirrorUnits});
        QVERIFY(window.links().empty());
        window.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Help)->click();
        QCOMPARE(asked.topics, std::vector<int>{5910});
    }

    void numberCellsAndBoxesDropKeysThatCannotMakeANumber()
    {
        SmallWorks works;
        ParametersWindow window(works.Works(), UnitListFor::Optimisation);
        QCOMPARE(window.windowTitle(), QStringLiteral("Optimisation Parameters"));
        ParameterGrid& grid = window.grid();
        for (int column : {3, 4, 5}) {
            // Calling the delegate directly yields the editor without showing the window or
            // opening a cell. The view does not know of this editor, so the test deletes it
            // itself.
            QWidget* editor =
                grid.itemDelegateForColumn(column)->createEditor(grid.viewport(), {}, grid.model()->index(0, column));
            auto* box = qobject_cast<QLineEdit*>(editor);
            QVERIFY(box != nullptr);
            QTest::keyClicks(box, QStringLiteral("-1x.5e+2q"));
            // Only x and q are dropped. The text is checked as the beginning of a number, not as a
            // finished one: "-1.5e" on the way is no number yet but has to be let through, or no
            // exponent could be typed.
            QCOMPARE(box->text(), QStringLiteral("-1.5e+2"));
            delete editor;
        }
        QVERIFY(grid.itemDelegateForColumn(2) == nullptr);  // the parameter list is no number
        DataEntryWindow constraints(works.Works(), OutputGridFor::Constraint);
        QCOMPARE(constraints.windowTitle(), QStringLiteral("Optimisation Constraints"));
        // In the constraints grid column 6 takes numbers, while column 1 is the list of names and
        // must keep the view's default handling.
        QVERIFY(constraints.grid().itemDelegateForColumn(6) != nullptr);
        QVERIFY(constraints.grid().itemDelegateForColumn(1) == nullptr);
        // No row of the constraints looks chosen before it is filled in; a kind picked fills its names.
        for (int row : {0, constraints.grid().rowCount() - 1})
            for (int column = 0; column < 4; ++column)
                QVERIFY2(List(constraints.grid(), row, column)->currentText().isEmpty(),
                         qPrintable(QString::number(column)));
        // The lists start with nothing selected, so this first choice is already a change. Going
        // on to Process then has to fill the names for the new kind.
        List(constraints.grid(), 0, 0)->setCurrentIndex(0);
        List(constraints.grid(), 0, 0)->setCurrentIndex(1);  // Process
        QVERIFY(!List(constraints.grid(), 0, 1)->currentText().isEmpty());
        // Reads the number at the front, past leading spaces, and ignores what follows: " 2.5 h"
        // is 2.5. Text without a number gives 0 and no error, so a caller cannot tell it from a
        // typed 0.
        QCOMPARE(LeadingValue(QStringLiteral(" 2.5 h")), 2.5f);
        QCOMPARE(LeadingValue(QStringLiteral("h")), 0.0f);
    }

    // Times typed into the data grid as a person types them, one key at a time with the
    // window's events between, are taken whole and shown whole in the box they are typed
    // in: its first key opens the box and stays the first digit. A cell opened again by a
    // double click is selected whole, so that typing replaces it.
    void theDataGridTakesAndShowsEveryTimeWhole()
    {
        SmallWorks works;
        DataEntryWindow window(works.Works(), OutputGridFor::Data);
        window.show();
        // The window must be active, not just visible, because the keys go to the widget that has
        // the focus and an inactive window may have none.
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTableWidget& grid = window.grid();
        // Looks up the focus anew for every key. The first key goes to the grid and opens the box;
        // the next ones go to the box. Sending them all to the grid would miss a box that loses or
        // reselects its first digit. The events run between keys let the box open and take the
        // focus as it would for a person.
        const auto typeInto = [&grid](int row, const QString& text) {
            grid.setFocus();
            grid.setCurrentCell(row, 0);
            for (const QChar key : text) {
                QWidget* focus = QApplication::focusWidget();
                QTest::keyClick(focus != nullptr ? focus : &grid, key.toLatin1());
                QCoreApplication::processEvents();
            }
        };
        for (const QString& time : {QStringLiteral("168.25"), QStringLiteral("1234.5678"), QStringLiteral("24")}) {
            typeInto(0, time);
            auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            QVERIFY(box != nullptr);
            QCOMPARE(box->text(), time);
            // Room to leave free on either side of the text: with a style frame of 1 px this is 3,
            // so the text must fit in the box width less 6 px. A narrower box would scroll and
            // hide the first digits.
            const int frame = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) + 2;
            QVERIFY2(box->fontMetrics().horizontalAdvance(time) <= box->width() - 2 * frame,
                     qPrintable(QStringLiteral("%1 in a box %2 px wide").arg(time).arg(box->width())));
            QTest::keyClick(box, Qt::Key_Return);
            QTRY_VERIFY(grid.item(0, 0) != nullptr && grid.item(0, 0)->text() == time);  // taken once the box closes
        }
        // The three times went into the same cell one after another, each replacing the one
        // before, so the last is what remains.
        QCOMPARE(window.Records().front().time, 24.0f);
        grid.setCurrentCell(0, 0);
        // Opens the cell with its text 24 in it. Had the box not selected the text, the typed 3.5
        // would be joined to it and not replace it.
        grid.editItem(grid.item(0, 0));
        auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(box != nullptr);
        QTest::keyClicks(box, QStringLiteral("3.5"));
        QTest::keyClick(box, Qt::Key_Return);
        QTRY_COMPARE(grid.item(0, 0)->text(), QStringLiteral("3.5"));
    }

    void outputWindowsListTheirOwnUnits()
    {
        SmallWorks works;
        FlowsheetProcess pipe;
        pipe.id = 5, pipe.typeCode = 1800, pipe.name = "Pipe";
        works.processes.append(pipe);
        DataEntryWindow data(works.Works(), OutputGridFor::Data);
        // Switching the kind from stream to process refills the name list; before that a search
        // for any process would fail, and the check below would prove nothing.
        List(data.grid(), 0, 5)->setCurrentIndex(1);  // Process
        QCOMPARE(List(data.grid(), 0, 6)->findText(QStringLiteral("Pipe")), -1);
        SensitivityWindow sensitivity(works.Works());
        sensitivity.variableOption(1)->click();
        // The same pipe is offered here, so its absence above is a rule of the data window's list
        // and not a fault of the works.
        QVERIFY(sensitivity.outputName()->findText(QStringLiteral("Pipe")) >= 0);
    }

    void sensitivityKeepsEachSlotAndReadsTheDisplayByName()
    {
        SmallWorks works;
        Asked asked;
        SensitivityWindow window(asked.With(works.Works()));
        QCOMPARE(window.windowTitle(), QStringLiteral("Sensitivity Analysis"));
        QVERIFY(window.slotOption(0)->isChecked());
        QVERIFY(window.typeOption(0)->isChecked());
        QVERIFY(!window.inputName()->isEnabled());
        // Compared as text: the first slot opens with ".5", while the second shows "0.5" when it
        // is first selected.
        QCOMPARE(window.valueBox(1)->text(), QStringLiteral(".5"));
        // Slot 1: a unit's parameter, values that leave only the start value.
        window.typeOption(2)->click();
        // The three are Tank A, Tank B and Out.
        QCOMPARE(window.inputName()->count(), 3);  // the process list leaves out the influent
        QCOMPARE(window.inputName()->itemText(0), QStringLiteral("Tank A"));
        QCOMPARE(window.inputStage()->count(), 3);
        window.inputStage()->setCurrentIndex(2);
        window.inputValue()->setCurrentIndex(4);
        // The boxes hold start, step and stop. From 0 a step of 2 passes the stop of 1 at once, so
        // only the start value would be run.
        window.valueBox(0)->setText(QStringLiteral("0"));
        window.valueBox(1)->setText(QStringLiteral("2"));
        window.valueBox(2)->setText(QStringLiteral("1"));
        // Slot 2 warns of them, then shows its own: only the second slot's stream temperature.
        window.slotOption(1)->click();
        // A slot is checked and stored as it is left, before the next one is shown. The warning
        // does not hold the change back.
        QCOMPARE(asked.messages, std::vector<int>{study_message::OnlyStartValue});
        QVERIFY(window.typeOption(0)->isChecked());
        QCOMPARE(window.valueBox(1)->text(), QStringLiteral("0.5"));
        window.typeOption(1)->click();
        // Feed is the only stream that leaves Crude; Mid and Effluent are results of the run and
        // cannot be varied.
        QCOMPARE(window.inputName()->count(), 1);  // only the stream leaving the influent
        QCOMPARE(window.inputValue()->itemText(1), QStringLiteral("Temperature"));
        window.inputValue()->setCurrentIndex(1);
        window.valueBox(0)->setText(QStringLiteral("10"));
        window.valueBox(1)->setText(QStringLiteral("5"));
        window.valueBox(2)->setText(QStringLiteral("20"));
        // Back to slot 1: its unit, stage, parameter and values come back.
        window.slotOption(0)->click();
        QCOMPARE(asked.messages.size(), std::size_t{1});  // 10, 5, 20 raise no warning
        QVERIFY(window.typeOption(2)->isChecked());
        QCOMPARE(window.inputStage()->currentIndex(), 2);
        QCOMPARE(window.inputValue()->currentIndex(), 4);
        QCOMPARE(window.valueBox(1)->text(), QStringLiteral("2"));
        // Gathers both slots, including the one not on display. Stages and numbers count from 1
        // here, unlike list positions: position 2 becomes stage 3 and position 4 number 5.
        // Elements are given by id, so Feed is 1.
        SensitivityInput input = window.Input();
        QCOMPARE(input.parameters.size(), std::size_t{2});
        QCOMPARE(input.parameters[0].kind, std::int16_t{kProcessElement});
        QCOMPARE(input.parameters[0].stage, std::int16_t{3});
        QCOMPARE(input.parameters[0].number, std::int16_t{5});
        QCOMPARE(input.parameters[0].parameterText, CalibrationParameterList(500, 11, false)[4]);
        QCOMPARE(input.parameters[1].kind, std::int16_t{kStreamElement});
        QCOMPARE(input.parameters[1].elementId, std::int16_t{1});
        QCOMPARE(input.parameters[1].number, std::int16_t{2});
        QCOMPARE(input.parameters[1].parameterText, std::string("Temperature"));
        QCOMPARE(input.parameters[1].start, 10.0f);
        QCOMPARE(input.parameters[1].stop, 20.0f);
        // Slot 1 back to None: the second slot alone runs as the only parameter.
        window.typeOption(0)->click();
        // A slot set to None is left out and the rest move up, so the second slot's stream now
        // stands first. An index into the parameters is therefore not a slot number.
        input = window.Input();
        QCOMPARE(input.parameters.size(), std::size_t{1});
        QCOMPARE(input.parameters[0].kind, std::int16_t{kStreamElement});

        // The outputs: OK with none added says so and stays open.
        window.show();
        // The window is shown first so that staying open can be told from never having been
        // visible.
        window.accept();
        QCOMPARE(asked.messages.back(), int{study_message::NothingToView});
        QVERIFY(window.isVisible());
        window.variableOption(1)->click();
        window.outputName()->setCurrentText(QStringLiteral("Tank A"));
        // Position 1 is stage 2, which is how both the line in the list and the output record give
        // it.
        window.outputStage()->setCurrentIndex(1);
        window.addButton()->click();
        window.variableOption(0)->click();
        window.outputName()->setCurrentText(QStringLiteral("Effluent"));
        const QString determinand = window.outputValue()->currentText();
        QVERIFY(!determinand.isEmpty());
        window.addButton()->click();
        QCOMPARE(window.choices()->count(), 2);
        QVERIFY(window.choices()->item(0)->text().startsWith(QStringLiteral("Tank A, 2, ")));
        // A stream has no stage: its line has no empty field.
        QCOMPARE(window.choices()->item(1)->text(), QStringLiteral("Effluent, ") + determinand);
        input = window.Input();
        QCOMPARE(input.outputs.size(), std::size_t{2});
        QCOMPARE(input.outputs[0].stage, std::int16_t{2});
        QVERIFY(QString::fromStdString(input.outputs[0].label).startsWith("Tank A: "));
        QVERIFY(QString::fromStdString(input.outputs[0].label).endsWith(" (stage 2)"));
        QCOMPARE(input.outputs[1].kind, std::int16_t{kStreamElement});
        QCOMPARE(input.outputs[1].elementId, std::int16_t{3});
        // Remove takes the chosen line and its output.
        window.choices()->setCurrentRow(0);
        window.removeButton()->click();
        QCOMPARE(window.Input().outputs.size(), std::size_t{1});
        QCOMPARE(window.Input().outputs[0].kind, std::int16_t{kStreamElement});
        QCOMPARE(window.Input().mode, DisplayMode::TimeSeries);
        window.display(1)->setChecked(true);
        QCOMPARE(window.Input().mode, DisplayMode::PhasePlot);
        // OK closes, then warns of a stop value not above the start.
        window.slotOption(1)->click();
        // Gives the second slot a start of 5 and a stop of 1. Unlike a missing output, this does
        // not keep the window open: it is accepted and only then warns.
        window.valueBox(0)->setText(QStringLiteral("5"));
        window.valueBox(2)->setText(QStringLiteral("1"));
        window.accept();
        QVERIFY(!window.isVisible());
        QCOMPARE(window.result(), int{QDialog::Accepted});
        QCOMPARE(asked.messages.back(), int{study_message::StopBelowStart});
        window.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Help)->click();
        QCOMPARE(asked.topics, std::vector<int>{5905});
    }

    void sensitivityGraphWindowsFollowTheirTables()
    {
        // Owns the graph windows for the whole test and is declared before the graphs that look
        // them up, so it outlives them.
        std::map<std::int16_t, std::unique_ptr<ui::ResultsWindow>> windows;
        std::function<void(std::int16_t)> detach;
        ui::ViewerWindows ports;
        // Slots are numbered from 1, because 0 stands for a graph without a window. Nothing is
        // erased from the map, so its size gives an unused number each time.
        ports.newWindow = [&windows](const std::string&) {
            const auto slot = static_cast<std::int16_t>(windows.size() + 1);
            windows[slot] = std::make_unique<ui::ResultsWindow>(slot);
            return slot;
        };
        // Uses find and not the index operator, which would add an empty entry for an unknown slot
        // and upset the numbering above.
        ports.window = [&windows](std::int16_t slot) -> ui::ResultsWindow* {
            const auto found = windows.find(slot);
            return found == windows.end() ? nullptr : found->second.get();
        };
        // Keeps the callback that tells the graphs their window has gone, so that the test can
        // play the person closing it.
        ports.attachOwner = [&detach](std::int16_t, std::function<void(std::int16_t)> d) { detach = std::move(d); };
        SensitivityGraphWindows graphs(ports, 0.0, "dd/mm/yyyy hh:nn");
        SensitivityTable table;
        table.yTitle = "Effluent: Ammonia (mg/l)";
        table.footer = "Effluent: Ammonia (mg/l)\r\nvarying P = Tank A: Rate";
        // Laid out: the window opens before the first point.
        graphs.Show(0, table);
        QCOMPARE(graphs.Slot(0), std::int16_t{1});
        ui::ResultsWindow& window = *windows[1];
        QCOMPARE(window.windowTitle(), QStringLiteral("Sensitivity analysis"));
        QCOMPARE(window.axisTitle('Y'), QStringLiteral("Effluent: Ammonia (mg/l)"));
        // Two points of one run: the grids and the line grow, the statistics follow.
        table.Series(1, "P = 1").points = {{0.25, 4}, {0.5, 6}};
        // The arguments are value, row, run, heading and elapsed time. Rows and runs count from 1,
        // so this point lands in grid row 0, column 2, after the date and time columns.
        table.Tabulate(4, 1, 1, "Sens: P = 1", 0.25);
        table.Tabulate(6, 2, 1, "Sens: P = 1", 0.5);
        graphs.Finish({table});
        QCOMPARE(window.resultsGrid()->rowCount(), 2);
        QCOMPARE(window.resultsGrid()->columnCount(), 3);
        QCOMPARE(window.resultsGrid()->horizontalHeaderItem(2)->text(), QStringLiteral("Sens: P = 1"));
        QCOMPARE(window.resultsGrid()->item(1, 1)->text(), QStringLiteral("0.50"));
        QCOMPARE(window.resultsGrid()->item(1, 2)->text().toDouble(), 6.0);
        QCOMPARE(window.statsGrid()->item(0, 0)->text(), QStringLiteral("Mean"));
        QCOMPARE(window.statsGrid()->item(0, 1)->text().toDouble(), 5.0);
        // The deviation divides by n - 1: for 4 and 6 about the mean 5 it is the root of (1 + 1) /
        // 1, about 1.414. Dividing by n would give 1.
        QVERIFY(std::abs(window.statsGrid()->item(3, 1)->text().toDouble() - std::sqrt(2.0)) < 1e-9);
        const auto* view = window.chart()->findChild<QChartView*>(QStringLiteral("gphResultsView"));
        QVERIFY(view != nullptr);
        QCOMPARE(view->chart()->series().size(), 1);
        QCOMPARE(static_cast<QLineSeries*>(view->chart()->series()[0])->count(), 2);
        QVERIFY(view->chart()->title().contains(QStringLiteral("varying P = Tank A: Rate")));
        // Closed by the person: the window is no longer written to.
        detach(1);
        // The table goes on growing after the window is detached. The map still owns the window,
        // so the test can see that it kept its two rows, and the slot is back at 0.
        table.Tabulate(8, 3, 1, "Sens: P = 1", 0.75);
        graphs.Finish({table});
        QCOMPARE(window.resultsGrid()->rowCount(), 2);
        QCOMPARE(graphs.Slot(0), std::int16_t{0});
    }

    void parameterSetterUsesItsOwnParametersWindow()
    {
        Flowsheet works;
        FlowsheetProcess tank;
        // Index 4 differs from id 1 on purpose of the check below: the targets name a unit by its
        // index, and equal numbers would hide a mix-up.
        tank.id = 1, tank.typeCode = 500, tank.index = 4, tank.model = 10, tank.numberOfStages = 3;
        tank.name = "Lane 1";
        works.processes.append(tank);
        FlowsheetProcess setter;
        setter.id = 2, setter.typeCode = 5400, setter.index = 1, setter.name = "Setter";
        works.processes.append(setter);
        SetterTargetForm form(works, SetterTargets{}, false, false);
        // The window edits the form's rows directly, so the form has to outlive it and there is no
        // separate step to hand the choices over.
        ParametersWindow window(form);
        ParameterGrid& grid = window.grid();
        QCOMPARE(grid.rowCount(), 10);
        QCOMPARE(grid.columnCount(), 3);
        QVERIFY(window.findChild<QPushButton*>(QStringLiteral("cmdLink")) == nullptr);
        QVERIFY(window.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Help) == nullptr);
        QCOMPARE(List(grid, 2, 0)->count(), 2);  // a blank, then the tank: never a setter
        List(grid, 2, 0)->setCurrentIndex(1);
        QCOMPARE(List(grid, 2, 1)->count(), 3);
        List(grid, 2, 1)->setCurrentIndex(2);
        List(grid, 2, 2)->setCurrentIndex(3);
        // The form counts units without the blank entry at the top of the list, so list position 1
        // is process 0.
        QCOMPARE(form.Row(2).process, 0);
        // Converts list positions to the stored numbers: the unit becomes its index 4, stage
        // position 2 becomes 3 and parameter position 3 becomes 4.
        const SetterTargets targets = form.Result(SetterTargets{});
        QCOMPARE(targets.slot[2].InUnit, std::int16_t{4});
        QCOMPARE(targets.slot[2].InStage, std::int16_t{3});
        QCOMPARE(targets.slot[2].InDet, std::int16_t{4});
        // A read-only form shows its rows without letting them change.
        SetterTargetForm shown(works, targets, false, true);
        ParametersWindow readOnly(shown);
        // The stored numbers are turned back into positions: unit 4 is found again at position 1,
        // after the blank, and stage 3 at position 2.
        QCOMPARE(List(readOnly.grid(), 2, 0)->currentIndex(), 1);
        QCOMPARE(List(readOnly.grid(), 2, 1)->currentIndex(), 2);
        QVERIFY(!List(readOnly.grid(), 2, 0)->isEnabled());
    }
};

}  // namespace velda::frontend::calibration

// Supplies main with the application object the widgets need. The class is defined in a source
// file, so its generated meta-object code has to be included after it.
QTEST_MAIN(velda::frontend::calibration::StudyWindowsTest)
#include "study_windows_test.moc"
