// The "Ambient conditions" window on the offscreen platform: it opens with the
// run's records under the seven headings, and OK hands back what was typed.

#include "results/ambient/ui/ambient_window.h"

#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>

namespace velda::frontend::ui {

// Drives the modal window from inside its own event loop. Each Edit call blocks until the window
// closes, so a zero-delay timer is queued first, and its callback finds the active modal widget,
// checks or types into the grid and clicks a button. Both halves share one AmbientConditions
// object, so the cancelled edit starts from the thirteen records that the accepted one left.
class AmbientWindowTest : public QObject {
    Q_OBJECT
private slots:
    void opensWithTheRecordsAndTakesBackWhatWasTyped()
    {
        // The accessor throws, so an edit that reached for the database would raise an exception
        // instead of passing.
        AmbientConditions ambient([]() -> SQLite::Database& { throw std::logic_error("no database"); });
        bool edited = false;
        QTimer::singleShot(0, [&] {
            auto* window = qobject_cast<AmbientWindow*>(QApplication::activeModalWidget());
            QVERIFY(window != nullptr);
            QCOMPARE(window->windowTitle(), QString("Ambient conditions"));
            QTableWidget* grid = window->table();
            QCOMPARE(grid->horizontalHeaderItem(0)->text(), QString("Time (h)"));
            QCOMPARE(grid->horizontalHeaderItem(6)->text(), QString("Max ground temp (C)"));
            QCOMPARE(grid->rowCount(), 12 + AmbientWindow::SpareRows);
            QCOMPARE(grid->item(4, 5)->text(), QString("12.1"));
            // A thirteenth record typed into the first spare row.
            const char* values[] = {"8700", "1", "2", "3", "4", "5", "6"};
            // Rows count from 0, so the twelve records fill rows 0 to 11 and row 12 is the first
            // spare one. Its last column, 6, receives "6", which is read back below as
            // GroundTempMax 6.0.
            for (int c = 0; c < AmbientColumns; ++c)
                grid->setItem(12, c, new QTableWidgetItem(values[c]));
            window->okButton()->click();
        });
        edited = ambient.Edit(ShowAmbientWindow(nullptr), [](MessageNumber) {});
        QVERIFY(edited);
        QCOMPARE(ambient.Count(), 13);
        QCOMPARE(ambient.Records()[12].GroundTempMax, 6.0);

        QTimer::singleShot(0, [] {
            auto* window = qobject_cast<AmbientWindow*>(QApplication::activeModalWidget());
            QVERIFY(window != nullptr);
            window->table()->item(0, 0)->setText("1");
            window->cancelButton()->click();
        });
        QVERIFY(!ambient.Edit(ShowAmbientWindow(nullptr), [](MessageNumber) {}));
        // The "1" typed over the first record's time is dropped.
        QCOMPARE(ambient.Records()[0].ElapsedHours, 372.0);
    }
};

}  // namespace velda::frontend::ui

QTEST_MAIN(velda::frontend::ui::AmbientWindowTest)
#include "ambient_window_test.moc"
