// The three calculator windows open offscreen, calculate through their buttons
// and show what their models computed.

#include "aeration/ui/aeration_window.h"
#include "common/box_edit.h"
#include "oxsat/ui/oxsat_window.h"
#include "tracer/ui/tracer_window.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QtTest>

using namespace velda::calculators;

// Each slot opens a window of its own, so no typed text or chosen mode carries over from one test
// to the next.
class CalculatorWindowsTest : public QObject {
    Q_OBJECT
private slots:
    void aerationFindsKlaAndAirFlow()
    {
        AerationWindow window;
        window.show();
        // The window opens set to find the air flow, and the box of the quantity being found is
        // disabled; choosing the other option swaps which of the two boxes can be typed in.
        QVERIFY(window.airFlowOption()->isChecked());
        QVERIFY(!window.box(AerationBox::AirFlow)->isEnabled());
        window.klaOption()->click();
        QVERIFY(window.box(AerationBox::AirFlow)->isEnabled());
        QVERIFY(!window.box(AerationBox::Kla)->isEnabled());
        window.calculateButton()->click();
        QVERIFY(!window.klaPanel()->text().isEmpty());
        QCOMPARE(window.alphaPanel()->text(), QString("1"));
        // A round trip: the KLa just shown goes back in as input and must return an air flow near
        // 100. What is fed back is the panel's text, with only the digits shown there, hence a
        // tolerance of 1.0 and not an exact match.
        const QString kla = window.klaPanel()->text();
        window.airFlowOption()->click();
        window.box(AerationBox::Kla)->setText(kla);
        window.calculateButton()->click();
        QVERIFY(qAbs(window.airFlowPanel()->text().toDouble() - 100) < 1.0);
    }

    void tracerCalculatesFromItsGrid()
    {
        TracerWindow window;
        window.show();
        // These three points are set straight into the cells; the fourth, 3 and 0, is typed so
        // that it passes through the grid's own key handling.
        const char* data[][2] = {{"0", "0"}, {"1", "1"}, {"2", "0"}};
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 2; ++c)
                window.grid()->item(r, c)->setText(data[r][c]);
        window.grid()->setFocus();
        window.grid()->setCurrentCell(3, 0);
        QTest::keyClicks(window.grid(), "3");
        window.grid()->setCurrentCell(3, 1);
        QTest::keyClicks(window.grid(), "0");
        QCOMPARE(window.grid()->item(3, 0)->text(), QString("3"));
        // Typed over, a cell takes what is typed (not the old text followed by it); Backspace edits it.
        window.grid()->setCurrentCell(1, 1);
        QTest::keyClicks(window.grid(), "12");
        QCOMPARE(window.grid()->item(1, 1)->text(), QString("12"));
        // Backspace leaves "1", and the next key adds to it, giving "11", because the cell is
        // still being edited. Going to another cell and back ends that edit, yet Backspace must
        // still take off one character and not empty the cell. The "1" left over is also the
        // middle point that the calculation below needs.
        QTest::keyClick(window.grid(), Qt::Key_Backspace);
        QTest::keyClicks(window.grid(), "1");
        window.grid()->setCurrentCell(2, 1);
        window.grid()->setCurrentCell(1, 1);
        QTest::keyClick(window.grid(), Qt::Key_Backspace);
        QCOMPARE(window.grid()->item(1, 1)->text(), QString("1"));
        // Tab goes from a time to its concentration and on to the next row, Shift+Tab back,
        // and neither changes a cell's text.
        window.grid()->setCurrentCell(1, 0);
        QTest::keyClick(window.grid(), Qt::Key_Tab);
        QCOMPARE(window.grid()->currentRow(), 1);
        QCOMPARE(window.grid()->currentColumn(), 1);
        QTest::keyClick(window.grid(), Qt::Key_Tab);
        QCOMPARE(window.grid()->currentRow(), 2);
        QCOMPARE(window.grid()->currentColumn(), 0);
        // Qt reports Shift+Tab as its own key, Key_Backtab, so sending Key_Tab with Shift would
        // not imitate the keyboard.
        QTest::keyClick(window.grid(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(window.grid()->currentRow(), 1);
        QCOMPARE(window.grid()->currentColumn(), 1);
        QCOMPARE(window.grid()->item(1, 0)->text(), QString("1"));
        QCOMPARE(window.grid()->item(1, 1)->text(), QString("1"));
        window.calculateButton()->click();
        // The fourth point only adds a stretch of zero concentration from 2 to 3, so the results
        // are those of the triangle 0, 1, 0 alone.
        QCOMPARE(window.meanTimePanel()->text(), QString("1"));
        QCOMPARE(window.stagesPanel()->text(), QString("4"));
    }

    void oxsatShowsTheSaturation()
    {
        OxsatWindow window;
        window.show();
        // A result is there before any click.
        QCOMPARE(window.resultBox()->text(), QString("9.092"));
        QVERIFY(window.box(OxsatBox::ChlorideMgl)->isEnabled());
        QVERIFY(!window.box(OxsatBox::ChloridePpt)->isEnabled());
        window.pptOption()->click();
        QVERIFY(window.box(OxsatBox::ChloridePpt)->isEnabled());
        window.box(OxsatBox::ChloridePpt)->setText("10");
        // Focus never leaves the box here, so the calculation cannot count on a focus change to
        // take up the typed 10. The mg/l box then follows at 1000 mg/l to the part per thousand.
        window.calculateButton()->click();
        QCOMPARE(window.resultBox()->text(), QString("8.173"));
        QCOMPARE(window.box(OxsatBox::ChlorideMgl)->text(), QString("10000"));
    }

    void oxsatSaysWhyItRefusesATemperatureOutsideItsFormula()
    {
        OxsatWindow window;
        window.show();
        // The checks below hang on focus moving between boxes, so the window has to be up before
        // the first setFocus.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(window.problemLabel()->text().isEmpty());
        BoxEdit* temperature = window.box(OxsatBox::Temperature);
        temperature->setFocus();
        temperature->setText("-10");
        window.box(OxsatBox::Oxygen)->setFocus();  // leaving the box checks it
        QCOMPARE(temperature->text(), QString("-10"));
        // No button was pressed: leaving the box is enough to withdraw the result that was shown
        // on opening.
        QVERIFY(window.resultBox()->text().isEmpty());
        QVERIFY(window.problemLabel()->isVisible());
        QVERIFY(window.problemLabel()->text().contains("from 0 to 40 deg. C"));
        temperature->setFocus();
        temperature->setText("10");
        window.box(OxsatBox::Oxygen)->setFocus();
        QVERIFY(window.problemLabel()->text().isEmpty());
        window.calculateButton()->click();
        QCOMPARE(window.resultBox()->text(), QString("11.288"));
    }
};

// Widgets need the application object that this main creates. The moc file comes after the class
// because Q_OBJECT is used in a source file, not in a header.
QTEST_MAIN(CalculatorWindowsTest)
#include "calculator_windows_test.moc"
