// The copy utility's options window and selection list, offscreen.

#include "ui/copy_windows.h"

#include <QItemSelectionModel>
#include <QListWidget>
#include <QRadioButton>
#include <QtTest>

using namespace velda::dbcopy;

class CopyWindowsTest : public QObject {
    Q_OBJECT
private slots:
    void optionsOfferWorksAndPatternsOnly()
    {
        OptionsWindow window;
        window.show();
        QVERIFY(!window.option(0)->isVisible());
        QVERIFY(window.option(1)->isChecked());
        QCOMPARE(window.mode(), CopyMode::Works);
        window.option(2)->click();
        QCOMPARE(window.mode(), CopyMode::InfluentPatterns);
    }

    // Results copied runs over every works of the copy: three results files of one works
    // and one of the next (whose own count starts again at 1) show 4; the two influent
    // profiles copied after them are not results and show on their own line.
    void filesCopiedCountOverTheWholeCopy()
    {
        DesktopCopyInterface ui;
        for (int k = 1; k <= 3; ++k)
            ui.filesCopied(k);
        ui.filesCopied(1);
        for (int k = 1; k <= 2; ++k)
            ui.influentsCopied(k);
        QVERIFY(ui.progressWindow() != nullptr);
        QCOMPARE(ui.progressWindow()->filesText(), QStringLiteral("4"));
        QCOMPARE(ui.progressWindow()->influentsText(), QStringLiteral("2"));
    }

    void selectionStartsOnTheFirstEntryAndTakesSeveral()
    {
        SelectionWindow window("Select works to copy", {"A", "B", "C", "D", "E"});
        window.show();
        std::vector<int> rows = window.selectedRows();
        QCOMPARE(rows, std::vector<int>{0});
        QItemSelectionModel* model = window.list()->selectionModel();
        model->clearSelection();
        for (int row : {2, 0, 4})
            model->select(window.list()->model()->index(row, 0), QItemSelectionModel::Select);
        const std::vector<ListedItem> items = {{1, "A"}, {2, "B"}, {3, "C"}, {4, "D"}, {5, "E"}};
        const std::vector<ListedItem> chosen = ChosenInListOrder(items, window.selectedRows());
        QCOMPARE(chosen.size(), std::size_t(3));
        QCOMPARE(chosen[0].id, 1);
        QCOMPARE(chosen[1].id, 3);
        QCOMPARE(chosen[2].id, 5);
    }
};

QTEST_MAIN(CopyWindowsTest)
#include "copy_windows_test.moc"
