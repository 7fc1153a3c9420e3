// The unit results viewer drawn into a real results window.

#include "results/viewer/ui/results_document_view.h"
#include "results/viewer/unit_results_viewer.h"
#include "shell/menus/ui/results_window.h"

#include "dialogs/dialog_dates.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QChartView>
#include <QHeaderView>
#include <QLineSeries>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <fstream>
#include <memory>

using namespace velda::frontend;
using velda::frontend::ui::ResultsWindow;

class ResultsViewerWindowTest : public QObject {
    Q_OBJECT

    // Runs the viewer over the records into a new window, every determinand ticked.
    std::unique_ptr<ResultsWindow> Show(const UnitResultsView& view, std::int16_t mode)
    {
        auto window = std::make_unique<ResultsWindow>(1);
        ResultsViewerPorts ports;
        ports.showDialog = [mode](const std::string&, const DialogItems& items, DialogValues& values) {
            if (items.size() == 1 && items.front().ControlType == "COMBOBOX")
                values = {items.front().AllowableValues[static_cast<std::size_t>(mode)]};
            else
                for (DialogValue& v : values)
                    v = DialogValue(1);
            return std::int16_t{1};
        };
        DialogItem item;
        item.ControlType = "COMBOBOX";
        item.NumberOfAllowableValues = 5;
        const char* names[] = {"Graph", "Timeseries data", "Statistics", "Graph and statistics",
                               "Timeseries and statistics"};
        for (int i = 1; i <= 5; ++i)
            item.AllowableValues[static_cast<std::size_t>(i)] = DialogValue(std::string(names[i - 1]));
        ports.viewItems = {item};
        ports.newWindow = [&window](const std::string& caption) {
            window->prepare(QString::fromStdString(caption), QString(), QString(), QString());
            return std::int16_t{1};
        };
        ports.present = [&window](std::int16_t, const ResultsDocument& doc) {
            ui::PresentResultsDocument(*window, doc);
            window->arrange(doc.view);
        };
        ports.runName = "Run";
        ports.worksName = "Works";
        ports.runStart = *DateSerial(2021, 3, 1);
        if (ShowResults(view, ports) != 0)
            return nullptr;
        return window;
    }

private slots:
    void gridsAndChartShowTheRecords()
    {
        QTemporaryDir folder;
        UnitResultsView view;
        view.typeCode = 200;
        view.unitName = "Primary";
        view.file = std::filesystem::path(folder.path().toStdString()) / "0010100A.PSD";
        {
            std::ofstream out(view.file, std::ios::binary);
            for (int t = 0; t <= 24; ++t)
                out << t << ", 1, " << 200 + 10 * (t % 6) << ", " << 80 - t << "\r\n";
        }
        view.columnNames = {"COD (mg/l)", "SS (mg/l)"};
        view.formats = {"0.0", "0.0"};
        std::unique_ptr<ResultsWindow> window = Show(view, 4);
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), QStringLiteral("Primary:Run:Works"));
        QTableWidget* grid = window->resultsGrid();
        QCOMPARE(grid->rowCount(), 25);
        QCOMPARE(grid->horizontalHeaderItem(2)->text(), QStringLiteral("COD (mg/l)"));
        QCOMPARE(grid->item(24, 0)->text(), QStringLiteral("02/03/2021 00:00"));
        QCOMPARE(window->statsGrid()->item(0, 0)->text(), QStringLiteral("Mean"));
        auto* chart = window->chart()->findChild<QChartView*>();
        QVERIFY(chart != nullptr);
        QCOMPARE(chart->chart()->series().size(), 2);
        auto* cod = qobject_cast<QLineSeries*>(chart->chart()->series().front());
        QCOMPARE(cod->count(), 25);
        QCOMPARE(cod->name(), QStringLiteral("COD (mg/l)"));
        QCOMPARE(cod->at(7).y(), 210.0);
        window->resize(900, 600);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QVERIFY(window->chart()->isVisible());
        QVERIFY(window->statsGrid()->isVisible());
        QVERIFY(!window->resultsGrid()->isVisible());
        // The copy format ticked is the one in force: a bitmap, and the chart is copied as an image.
        QVERIFY(window->copyFormatItem(2)->isChecked());
        QVERIFY(!window->copyFormatItem(1)->isChecked());
        QVERIFY(!window->metafileMode());
        QGuiApplication::clipboard()->clear();
        window->chart()->setFocus();
        window->editItem(0)->trigger();
        QVERIFY(!QGuiApplication::clipboard()->image().isNull());
        window->copyFormatItem(1)->trigger();
        QVERIFY(window->metafileMode());
        QVERIFY(!window->copyFormatItem(2)->isChecked());
        // The grid's copy: the whole grid when nothing is selected, else the block, headings first.
        const QString all = ResultsWindow::GridCopyText(*window->statsGrid());
        QVERIFY(all.startsWith(QStringLiteral("\tCOD (mg/l)\tSS (mg/l)\t\r\nMean\t224.0\t68.0\t\r\n")));
        window->statsGrid()->setFocus();
        window->editItem(1)->trigger();
        window->editItem(0)->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), all);
        window->statsGrid()->clearSelection();
        window->statsGrid()->setRangeSelected(QTableWidgetSelectionRange(1, 1, 2, 1), true);
        QCOMPARE(ResultsWindow::GridCopyText(*window->statsGrid()),
                 QStringLiteral("COD (mg/l)\t\r\n200.0\t\r\n250.0\t\r\n"));
        if (const QByteArray shots = qgetenv("VELDA_SHOT_FOLDER"); !shots.isEmpty())
            window->grab().save(QString::fromLocal8Bit(shots) + QStringLiteral("/unit_results.png"));
    }

    void stagedUnitsGetATabPerDeterminandAndLayeredViewsNoGraph()
    {
        QTemporaryDir folder;
        UnitResultsView view;
        view.typeCode = 500;
        view.unitName = "Lane";
        view.stages = 3;
        view.file = std::filesystem::path(folder.path().toStdString()) / "0010100B.ASA";
        {
            std::ofstream out(view.file, std::ios::binary);
            for (int t = 0; t <= 4; ++t)
                for (int s = 1; s <= 3; ++s)
                    out << t << ", " << s << ", " << 1000 * s + t << ", " << 2.0 / s << "\r\n";
        }
        view.columnNames = {"MLSS", "DO"};
        view.formats = {"0", "0.00"};
        std::unique_ptr<ResultsWindow> window = Show(view, 1);
        QVERIFY(window);
        auto* tabs = window->chart()->findChild<QTabWidget*>();
        QVERIFY(tabs != nullptr);
        QCOMPARE(tabs->count(), 2);
        QCOMPARE(tabs->tabText(1), QStringLiteral("DO"));
        auto* mlss = qobject_cast<QChartView*>(tabs->widget(0));
        QCOMPARE(mlss->chart()->series().size(), 3);
        QCOMPARE(qobject_cast<QLineSeries*>(mlss->chart()->series().at(2))->at(4).y(), 3004.0);
        QCOMPARE(window->resultsGrid()->horizontalHeaderItem(2)->text(), QStringLiteral("Stage"));

        view.layout = UnitResultsView::Layout::StageLayer;
        view.layers = 1;
        std::unique_ptr<ResultsWindow> layered = Show(view, 2);
        QVERIFY(layered);
        QVERIFY(!layered->viewItem(1)->isEnabled());
        QVERIFY(!layered->viewItem(4)->isEnabled());
        QVERIFY(layered->viewItem(2)->isEnabled());
    }
};

QTEST_MAIN(ResultsViewerWindowTest)
#include "results_viewer_window_test.moc"
