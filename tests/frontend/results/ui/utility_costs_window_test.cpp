// The "Electricity Charges" window on the offscreen platform: it opens with
// the tariffs, OK hands back what was typed, and Cancel changes nothing.

#include "results/costs/ui/utility_costs_window.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>

namespace velda::frontend::ui {

// Runs two edits on one UtilityCosts object, the first accepted and the second cancelled.
// ShowUtilityCostsWindow's dialog is modal, so the clicks and cell checks sit in a zero-delay
// timer queued before each Edit, and the stored fields are examined only once Edit has returned.
class UtilityCostsWindowTest : public QObject {
    Q_OBJECT
private slots:
    void okTakesTheTypedTariffsAndCancelNone()
    {
        UtilityCosts tariffs([]() -> SQLite::Database& { throw std::logic_error("no database"); });
        QTimer::singleShot(0, [] {
            auto* window = dynamic_cast<UtilityCostsWindow*>(QApplication::activeModalWidget());
            QVERIFY(window != nullptr);
            QCOMPARE(window->windowTitle(), QString("Electricity Charges"));
            QTableWidget* grid = window->table();
            QCOMPARE(grid->rowCount(), TariffRows);
            QCOMPARE(grid->horizontalHeaderItem(1)->text(), QString("Winter"));
            QCOMPARE(grid->item(18, 0)->text(), QString("Gas price (CU/GJ)"));
            QCOMPARE(grid->item(18, 1)->text(), QString("6"));
            // Not every cell takes typing: the one in row 19, column 2 is read-only.
            QVERIFY(!(grid->item(19, 2)->flags() & Qt::ItemIsEditable));
            // The column picks the season: row 18, column 2 ends up in GasSummer as 7.5, while
            // column 1 of that row is under the Winter heading.
            grid->item(18, 2)->setText("7.5");
            grid->item(0, 1)->setText("GBP");
            window->okButton()->click();
        });
        QVERIFY(tariffs.Edit(ShowUtilityCostsWindow(nullptr), [](MessageNumber, const std::string&) {}));
        QCOMPARE(tariffs.fields.GasSummer, 7.5);
        QCOMPARE(tariffs.fields.CurrencyUnit, std::string("GBP"));

        // Copied after the accepted edit, so the cancelled one must keep 7.5 and GBP, not go back
        // to the starting tariffs.
        const UtilityTariffs before = tariffs.fields;
        QTimer::singleShot(0, [] {
            auto* window = dynamic_cast<UtilityCostsWindow*>(QApplication::activeModalWidget());
            QVERIFY(window != nullptr);
            window->table()->item(12, 1)->setText("0.9");
            window->cancelButton()->click();
            // Read inside the callback, while the dialog is still there to be asked.
            QVERIFY(window->Cancel);
        });
        QVERIFY(!tariffs.Edit(ShowUtilityCostsWindow(nullptr), [](MessageNumber, const std::string&) {}));
        QVERIFY(tariffs.fields == before);
    }
};

}  // namespace velda::frontend::ui

QTEST_MAIN(velda::frontend::ui::UtilityCostsWindowTest)
#include "utility_costs_window_test.moc"
