// The unit results viewer drawn into a real results window.

#include "units/framework/chart_writing.h"
#include "results/viewer/ui/results_document_view.h"
#include "results/viewer/ui/results_window_captions.h"
#include "results/viewer/ui/unit_results_commands.h"
#include "shell/menus/results_registry.h"
#include "results/viewer/unit_results_viewer.h"
#include "results/viewer/ui/results_window.h"
#include "shell/menus/ui/window_printing.h"
#include "results/viewer/ui/stage_surface_chart.h"

#include "dialogs/dialog_dates.h"
#include "dialogs/scripted_user_interface.h"
#include "run/current_run.h"
#include "run/run_lifecycle.h"
#include "run/unattended_session.h"
#include "units/framework/run_services.h"
#include "units/framework/unit_modules.h"
#include "works/works_lifecycle.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QChartView>
#include <QHeaderView>
#include <QLineSeries>
#include <Q3DSurface>
#include <QPrinter>
#include <QPainter>
#include <QSurface3DSeries>
#include <QSurfaceDataProxy>
#include <QValue3DAxis>
#include <QMdiArea>
#include <QMenu>
#include <QPointer>
#include <QMdiSubWindow>
#include <QTabWidget>
#include <QTableWidget>
#include <QFileInfo>
#include <QSet>
#include <QSplitter>
#include <QSplitterHandle>
#include <QTemporaryDir>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>

using namespace velda::frontend;
using velda::frontend::ui::ResultsWindow;

// Run in a real X window (VELDA_EXPECT_SURFACES set), a staged unit's chart must
// be the surface itself: a fallback to lines there would leave the surface untested.
static void ExpectSurface(const ui::StageSurfaceChart& chart)
{
    if (qEnvironmentVariableIsSet("VELDA_EXPECT_SURFACES"))
        QVERIFY2(chart.drawsSurface(), "no OpenGL surface in the X window: the flat fallback was drawn");
}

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
        auto* mlss = qobject_cast<ui::StageSurfaceChart*>(tabs->widget(0));
        QVERIFY(mlss != nullptr);
        QCOMPARE(mlss->drawsSurface(), ui::StageSurfacesDrawn());
        ExpectSurface(*mlss);
        if (mlss->drawsSurface()) {
            // A row of the surface per reported time, a point per stage; the value upwards.
            const QSurfaceDataProxy* proxy = mlss->graph()->seriesList().front()->dataProxy();
            QCOMPARE(proxy->rowCount(), 5);
            QCOMPARE(proxy->columnCount(), 3);
            QCOMPARE(proxy->itemAt(4, 2)->y(), 3004.0f);
            QCOMPARE(proxy->itemAt(4, 2)->x(), 3.0f);
            QCOMPARE(proxy->itemAt(4, 2)->z(), 4.0f);  // along the time axis in hours: the fifth report, at 4 h
        } else {
            // Without OpenGL: a line per stage over the reported times.
            auto* lines = mlss->findChild<QChartView*>();
            QVERIFY(lines != nullptr);
            QCOMPARE(lines->chart()->series().size(), 3);
            QCOMPARE(qobject_cast<QLineSeries*>(lines->chart()->series().at(2))->at(4).y(), 3004.0);
            QCOMPARE(qobject_cast<QLineSeries*>(lines->chart()->series().at(2))->at(4).x(), 4.0);  // hours, not rows
        }
        QCOMPARE(window->resultsGrid()->horizontalHeaderItem(2)->text(), QStringLiteral("Stage"));

        view.layout = UnitResultsView::Layout::StageLayer;
        view.layers = 1;
        std::unique_ptr<ResultsWindow> layered = Show(view, 2);
        QVERIFY(layered);
        QVERIFY(!layered->viewItem(1)->isEnabled());
        QVERIFY(!layered->viewItem(4)->isEnabled());
        QVERIFY(layered->viewItem(2)->isEnabled());
    }

    // A trickling filter of four stages on model 1: each determinand's surface
    // over stage and reported time, its axes named as the chart's, shown in the
    // window, captured into its printed picture and saved as one.
    // The surfaces' time axis ticks at round hours whatever the run's length:
    // 48 h in steps of 6 h, not 9.6, 19.2 ... h.
    void theSurfaceTimeAxisTicksAtRoundHours()
    {
        const struct {
            double first, last;
            int segments;
        } cases[] = {{0, 12, 6}, {0, 48, 8}, {0, 1, 4}, {0, 672, 7}, {24, 72, 8}, {0, 10, 10}, {0, 13, 0}};
        for (const auto& c : cases)
            QCOMPARE(ui::SurfaceTimeSegments(ui::TimeRange{c.first, c.last}), c.segments);
    }

    void aStagedFilterDrawsASurfacePerDeterminandThatPrintsAndSaves()
    {
        QTemporaryDir folder;
        UnitResultsView view;
        view.typeCode = 300;
        view.unitName = "Filter";
        view.stages = 4;
        view.file = std::filesystem::path(folder.path().toStdString()) / "00101001.TRK";
        {
            std::ofstream out(view.file, std::ios::binary);
            for (int t = 0; t <= 12; ++t)
                for (int s = 1; s <= 4; ++s)
                    out << t << ", " << s << ", " << 120 - 20 * s + (t % 4) << ", " << 1.5 * s + 0.1 * t << "\r\n";
        }
        view.columnNames = {"COD (mg/l)", "Ammonia (mg/l)"};
        view.formats = {"0.0", "0.00"};
        std::unique_ptr<ResultsWindow> window = Show(view, 1);
        QVERIFY(window);
        window->resize(720, 520);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        auto* tabs = window->chart()->findChild<QTabWidget*>(QStringLiteral("gph3dResults"));
        QVERIFY(tabs != nullptr);
        QCOMPARE(tabs->count(), 2);
        auto* cod = qobject_cast<ui::StageSurfaceChart*>(tabs->widget(0));
        QVERIFY(cod != nullptr);
        ExpectSurface(*cod);
        if (cod->drawsSurface()) {
            Q3DSurface* graph = cod->graph();
            QCOMPARE(graph->axisX()->title(), QStringLiteral("Stage"));
            QCOMPARE(graph->axisZ()->title(), QStringLiteral("Elapsed time"));
            QCOMPARE(graph->axisY()->title(), QStringLiteral("COD (mg/l)"));
            // The stages numbered under their title (side by side, "Stage 1" to "Stage 4" overlap),
            // the values at round steps from and to round numbers (COD 40 to 103: 40, 50 ... 110),
            // every title and label turned to the camera, none mirrored.
            QCOMPARE(graph->axisX()->labels().front(), QStringLiteral("1"));
            QCOMPARE(graph->axisX()->labels().back(), QStringLiteral("4"));
            // The value labels stand off by blanks either side, so that the axis title
            // beside them clears them.
            QCOMPARE(graph->axisY()->labels().front().trimmed(), QStringLiteral("40"));
            QCOMPARE(graph->axisY()->labels().back().trimmed(), QStringLiteral("110"));
            for (QAbstract3DAxis* axis : {graph->axisX(), graph->axisY(), graph->axisZ()}) {
                QVERIFY(!axis->isTitleFixed());
                QCOMPARE(axis->labelAutoRotation(), 90.0f);
            }
            QCOMPARE(graph->axisZ()->max(), 12.0f);  // the last report's hours, not the row count 13
            QCOMPARE(graph->axisZ()->labels().back(), QStringLiteral("12 h"));
            QCOMPARE(graph->axisZ()->labels().at(1), QStringLiteral("2 h"));  // round hours
            const QSurfaceDataProxy* proxy = graph->seriesList().front()->dataProxy();
            QCOMPARE(proxy->rowCount(), 13);
            QCOMPARE(proxy->columnCount(), 4);
            QCOMPARE(proxy->itemAt(5, 3)->y(), 41.0f);               // stage 4 at 5 h: 120 - 80 + 1
            QCOMPARE(graph->activeInputHandler() != nullptr, true);  // turned and zoomed by the mouse
        }
        QTest::qWait(200);
        // The window's printed picture holds the surface: it is not one colour where the chart is.
        QPixmap shot = ui::GrabWithSelfDrawn(window.get());
        QVERIFY(!shot.isNull());
        const QImage image = shot.toImage();
        const QPoint at = cod->mapTo(window.get(), QPoint(0, 0));
        QSet<QRgb> colours;
        for (int y = at.y() + cod->height() / 4; y < at.y() + cod->height() * 3 / 4; y += 4)
            for (int x = at.x() + cod->width() / 4; x < at.x() + cod->width() * 3 / 4; x += 4)
                colours.insert(image.pixel(x, y));
        QVERIFY2(colours.size() > 3, "the chart's place is drawn");
        QString shots = QString::fromLocal8Bit(qgetenv("VELDA_SHOT_FOLDER"));
        if (shots.isEmpty())
            shots = folder.path();
        const QString picture =
            shots + (cod->drawsSurface() ? QStringLiteral("/staged_surface.png") : QStringLiteral("/staged_lines.png"));
        QVERIFY(shot.save(picture));
        QVERIFY(QFileInfo(picture).size() > 1000);
        // Printed as the File menu prints a results window: its picture on the page.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        const QString pdf = folder.path() + QStringLiteral("/staged.pdf");
        printer.setOutputFileName(pdf);
        QPainter painter;
        QVERIFY(painter.begin(&printer));
        QVERIFY(ui::PrintFormImage(painter, printer, window.get()));
        // And as File / Print prints the graph view: the chart in front alone, which is the
        // surface itself (its screen grab an empty box where it draws through OpenGL).
        printer.newPage();
        QCOMPARE(window->shownChart(), static_cast<QWidget*>(cod));
        QVERIFY(ui::PrintFormImage(painter, printer, window->shownChart()));
        QVERIFY(painter.end());
        QVERIFY(QFileInfo(pdf).size() > 2000);
        const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
        QVERIFY2(!pdftoppm.isEmpty(), "poppler-utils (scripts/install-deps.sh) reads the PDF back");
        QProcess pages;
        pages.start(pdftoppm, {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("30"), QStringLiteral("-f"),
                               QStringLiteral("2"), QStringLiteral("-l"), QStringLiteral("2"), pdf,
                               folder.path() + QStringLiteral("/printed")});
        QVERIFY(pages.waitForFinished(30000));
        const QStringList printed = QDir(folder.path()).entryList({QStringLiteral("printed*.png")});
        QCOMPARE(printed.size(), 1);
        const QImage page(folder.path() + QLatin1Char('/') + printed.front());
        // The chart's place on the page (its upper part, across the width) is drawn, not one grey.
        QSet<QRgb> printedColours;
        for (int y = page.height() / 20; y < page.height() / 3; y += 2)
            for (int x = page.width() / 10; x < page.width() * 9 / 10; x += 2)
                printedColours.insert(page.pixel(x, y));
        QVERIFY2(printedColours.size() > 8, qPrintable(QString("%1 colours printed").arg(printedColours.size())));
        if (!QString::fromLocal8Bit(qgetenv("VELDA_SHOT_FOLDER")).isEmpty())
            QFile::copy(folder.path() + QLatin1Char('/') + printed.front(),
                        shots + QStringLiteral("/staged_print.png"));
    }

    // "Graph and statistics" of a staged unit, in its area at the size a results
    // window opens at: the surfaces get half the room or more over the long
    // statistics grid, and the bar between them can be seen.
    void aStagedChartOverItsStatisticsGetsAReadableShare()
    {
        QTemporaryDir folder;
        UnitResultsView view;
        view.typeCode = 500;
        view.unitName = "Lane";
        view.stages = 4;
        view.file = std::filesystem::path(folder.path().toStdString()) / "0010100B.ASA";
        {
            std::ofstream out(view.file, std::ios::binary);
            for (int t = 0; t <= 6; ++t)
                for (int s = 1; s <= 4; ++s)
                    out << t << ", " << s << ", " << 1000 * s + t << ", " << 2.0 / s << "\r\n";
        }
        view.columnNames = {"MLSS", "DO"};
        view.formats = {"0", "0.00"};
        QMdiArea area;
        area.resize(1000, 760);
        area.show();
        std::unique_ptr<ResultsWindow> shown = Show(view, 4);
        QVERIFY(shown);
        ResultsWindow* window = shown.release();
        QMdiSubWindow* frame = area.addSubWindow(window);
        frame->resize(760, 520);  // as the main window opens a results window
        frame->show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        window->arrange(4);
        QApplication::processEvents();
        QVERIFY(window->statsGrid()->rowCount() >= 12);
        auto* splitter = window->findChild<QSplitter*>(QStringLiteral("splGraph"));
        QVERIFY(splitter != nullptr);
        const int chart = window->chart()->height();
        const int stats = window->statsGrid()->height();
        QVERIFY2(chart >= stats && chart >= 200,
                 qPrintable(QStringLiteral("chart %1, statistics %2").arg(chart).arg(stats)));
        // The handle between them: a band of its own colour, a few pixels high.
        QSplitterHandle* handle = splitter->handle(2);
        QVERIFY(handle != nullptr);
        QVERIFY(handle->isVisible());
        QVERIFY(handle->height() >= 5);
        const QImage bar = handle->grab().toImage();
        QVERIFY(bar.pixel(2, bar.height() / 2) != window->palette().color(QPalette::Window).rgb());
        if (const QByteArray shots = qgetenv("VELDA_SHOT_FOLDER"); !shots.isEmpty())
            area.grab().save(QString::fromLocal8Bit(shots) + QStringLiteral("/staged_graph_and_statistics.png"));
    }

    // A window lower than its statistics grid still gives both grids of view 5 a share of its height.
    void noViewGivesANegativeHeight()
    {
        ResultsWindow window(1);
        window.prepare(QStringLiteral("w"), QString(), QString(), QString());
        window.statsGrid()->setRowCount(40);
        window.resultsGrid()->setRowCount(40);
        window.resize(300, 90);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        for (int view = 1; view <= 5; ++view) {
            window.arrange(view);
            QApplication::processEvents();
            for (QWidget* part : {window.chart(), static_cast<QWidget*>(window.resultsGrid()),
                                  static_cast<QWidget*>(window.statsGrid())})
                QVERIFY(part->height() >= 0);
        }
        QVERIFY(window.resultsGrid()->isVisible());
        QVERIFY(window.statsGrid()->isVisible());
        QVERIFY(window.resultsGrid()->height() > 0);
        QVERIFY(window.statsGrid()->height() > 0);
    }

    // In an area, a window too low for its statistics grows (views 3 to 5),
    // the statistics keep their height under the chart, the icon follows the
    // view; a comparison window shows a tab per chart and keeps its view.
    void aLowWindowGrowsForItsStatisticsAndCompareTabsShow()
    {
        QMdiArea area;
        area.resize(900, 800);
        area.show();
        auto* window = new ResultsWindow(1);
        QMdiSubWindow* frame = area.addSubWindow(window);
        window->prepare(QStringLiteral("w"), QString(), QString(), QString());
        window->statsGrid()->setRowCount(6);
        frame->resize(400, 200);
        frame->show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        window->arrange(4);
        QApplication::processEvents();
        QVERIFY(frame->height() > 200);
        // Every row of the statistics in view, the headings too.
        QVERIFY(window->statisticsHeight() > 6 * window->statsGrid()->rowHeight(0));
        QCOMPARE(window->statsGrid()->height(), window->statisticsHeight());
        QVERIFY(window->chart()->isVisible());
        QVERIFY(window->chart()->height() >= 120);
        if (const QByteArray shots = qgetenv("VELDA_SHOT_FOLDER"); !shots.isEmpty())
            area.grab().save(QString::fromLocal8Bit(shots) + QStringLiteral("/view4_grown.png"));
        const QImage chartIcon = frame->windowIcon().pixmap(16, 16).toImage();
        window->arrange(5);
        QApplication::processEvents();
        QVERIFY(window->resultsGrid()->isVisible());
        QCOMPARE(window->statsGrid()->height(), window->statisticsHeight());
        QVERIFY(frame->windowIcon().pixmap(16, 16).toImage() != chartIcon);
        // Maximised and lower than its statistics: the grids share the room.
        window->statsGrid()->setRowCount(60);
        area.resize(500, 300);
        frame->showMaximized();
        QApplication::processEvents();
        window->arrange(5);
        QApplication::processEvents();
        QVERIFY(window->resultsGrid()->height() > 0);
        QVERIFY(window->statsGrid()->height() > 0);

        ResultsDocument document;
        BGRAPH::AddCompareTabs(document, {"", "COD", "SS"}, {"", "Measured COD", "Measured SS"},
                               {"", "Predicted COD", "Predicted SS"});
        BGRAPH::SetSeries(document.compareCharts[0], 1.0, {0, 10, 20}, {0, 12, 18}, "COD", false);
        ui::PresentResultsDocument(*window, document);
        window->arrange(document.view);
        auto* tabs = window->findChild<QTabWidget*>(QStringLiteral("gphCompare"));
        QVERIFY(tabs != nullptr);
        QCOMPARE(tabs->count(), 2);
        QCOMPARE(tabs->tabText(1), QStringLiteral("SS"));
        QVERIFY(!window->windowItem(7)->isEnabled());

        // The Window menu lists the area's windows when it opens; choosing one brings it forward.
        auto* other = new ResultsWindow(2);
        other->setWindowTitle(QStringLiteral("second"));
        QMdiSubWindow* otherFrame = area.addSubWindow(other);
        otherFrame->show();
        area.setActiveSubWindow(otherFrame);
        QMenu* windowMenu = window->menuTitle(QStringLiteral("Window"))->menu();
        for (int twice = 0; twice < 2; ++twice)
            emit windowMenu->aboutToShow();
        QList<QAction*> entries = windowMenu->actions();
        entries.erase(
            std::remove_if(entries.begin(), entries.end(),
                           [](QAction* a) { return !a->property("openWindowEntry").toBool() || a->isSeparator(); }),
            entries.end());
        QCOMPARE(entries.size(), 2);
        QCOMPARE(entries[0]->text(), QStringLiteral("&1 w"));
        QCOMPARE(entries[1]->text(), QStringLiteral("&2 second"));
        QVERIFY(entries[1]->isChecked());
        entries[0]->trigger();
        QCOMPARE(area.activeSubWindow(), frame);
        if (const QByteArray shots = qgetenv("VELDA_SHOT_FOLDER"); !shots.isEmpty()) {
            frame->showNormal();
            area.resize(900, 700);
            frame->resize(640, 480);
            QApplication::processEvents();
            area.grab().save(QString::fromLocal8Bit(shots) + QStringLiteral("/compare_tabs.png"));
        }
    }

    // A document its owner fills (a monitor's comparison) gets a window of
    // the registry, drawn again as points come, its owner told when it closes.
    void documentWindowsOpenRedrawAndDetach()
    {
        struct Host : GraphWindowHost {
            std::map<std::int16_t, QPointer<ResultsWindow>> windows;
            ResultsRegistry* registry = nullptr;
            void CreateGraphWindow(std::int16_t slot) override
            {
                auto* w = new ResultsWindow(slot);
                QObject::connect(w, &ResultsWindow::unloaded,
                                 [this](int s) { registry->GraphWindowClosed(static_cast<std::int16_t>(s)); });
                windows[slot] = w;
            }
            void PrepareGraphWindow(std::int16_t slot, const std::string& caption, const std::string&,
                                    const std::string&, const std::string&) override
            {
                windows[slot]->prepare(QString::fromStdString(caption), {}, {}, {});
            }
            void BringToFront(std::int16_t) override {}
            void UnloadGraphWindow(std::int16_t slot) override
            {
                if (windows[slot])
                    windows[slot]->close();
            }
            void ArrangeWindow(std::int16_t slot) override
            {
                if (windows[slot])
                    windows[slot]->arrange(registry->slot(slot)->view);
            }
        } host;
        ResultsRegistry registry(host);
        host.registry = &registry;
        ui::ViewerWindows windows;
        windows.newWindow = [&registry](const std::string& caption) {
            return registry.NewGraphWindow(caption, "", "", "");
        };
        windows.window = [&host](std::int16_t slot) { return host.windows[slot].data(); };
        windows.setView = [&registry](std::int16_t slot, std::int16_t view) { registry.SetGraphView(slot, view); };
        windows.attachOwner = [&registry](std::int16_t slot, std::function<void(std::int16_t)> detach) {
            registry.AttachOwner(slot, std::move(detach));
        };
        ResultsDocument document;
        document.caption = "Monitor 1";
        BGRAPH::AddCompareTabs(document, {"", "Flow"}, {"", "Measured Flow"}, {"", "Predicted Flow"});
        int detached = 0;
        const std::int16_t slot = ui::OpenDocumentWindow(windows, document, [&detached] { ++detached; });
        QCOMPARE(slot, std::int16_t{1});
        ResultsWindow* window = host.windows[slot];
        QCOMPARE(window->windowTitle(), QStringLiteral("Monitor 1"));
        QCOMPARE(registry.slot(slot)->view, std::int16_t{1});
        BGRAPH::SetPoint(document.compareCharts[0], 1, 1, 10, 11);
        QVERIFY(ui::RedrawDocumentWindow(windows, slot, document));
        QApplication::processEvents();
        auto* tabs = window->findChild<QTabWidget*>(QStringLiteral("gphCompare"));
        QVERIFY(tabs != nullptr);
        auto* view = qobject_cast<QChartView*>(tabs->widget(0));
        QVERIFY(view != nullptr);
        QCOMPARE(static_cast<QXYSeries*>(view->chart()->series().front())->count(), 1);
        QVERIFY(window->close());
        QCOMPARE(detached, 1);
        QTRY_VERIFY(host.windows[slot].isNull());
        QVERIFY(!ui::RedrawDocumentWindow(windows, slot, document));
    }

    // A new results window reads by meaning in the language in force.
    void captionsFollowTheLanguage()
    {
        ResultsWindow swedish(1);
        ui::ApplyResultsWindowCaptions(swedish, "SWEDISH");
        QCOMPARE(swedish.menuTitle(QStringLiteral("File"))->text(), QStringLiteral("&Arkiv"));
        QCOMPARE(swedish.fileItem(1)->text(), QStringLiteral("&Nytt verk"));
        QCOMPARE(swedish.fileItem(9)->text(), QString::fromUtf8("Öppna beräkning"));
        QCOMPARE(swedish.fileItem(20)->text(), QStringLiteral("Avsluta"));
        QCOMPARE(swedish.menuTitle(QStringLiteral("Edit"))->text(), QStringLiteral("&Redigera"));
        QCOMPARE(swedish.menuTitle(QStringLiteral("Help"))->text(), QString::fromUtf8("&Hjälp"));
        // Items without a Swedish caption keep the English one.
        QCOMPARE(swedish.viewItem(4)->text(), QStringLiteral("Graph &and statistics"));
        ResultsWindow chinese(2);
        ui::ApplyResultsWindowCaptions(chinese, "CHINESE");
        QCOMPARE(chinese.viewItem(5)->text(), QString::fromUtf8("时间序列结果和统计数据"));
        QCOMPARE(chinese.tileItem(2)->text(), QString::fromUtf8("纵向平铺"));
        // The Edit menu's Copy, Select All and Graph with its two formats.
        const std::pair<QAction*, const char*> edit[] = {{chinese.editItem(0), "复制"},
                                                         {chinese.editItem(1), "全选"},
                                                         {chinese.editItem(3), "图表"},
                                                         {chinese.copyFormatItem(1), "Meta文件"},
                                                         {chinese.copyFormatItem(2), "Bitmap 文件"}};
        for (const auto& [item, caption] : edit)
            QCOMPARE(item->text(), QString::fromUtf8(caption));
        ResultsWindow english(3);
        ui::ApplyResultsWindowCaptions(english, "ENGLISH");
        QCOMPARE(english.fileItem(1)->text(), QStringLiteral("&New works..."));
    }

    // A run of the sample works through the real engine: every unit's Results
    // opens the viewer on its own results file.
    void everyUnitOfASampleRunOpensTheViewer()
    {
        const auto env = [](const char* name) {
            const char* value = std::getenv(name);
            return value != nullptr ? std::filesystem::path(value) : std::filesystem::path();
        };
        const std::filesystem::path program = env("VELDA_TEST_PROGRAM_FOLDER");
        QVERIFY(!program.empty());
        QTemporaryDir dir;
        const std::filesystem::path user(dir.path().toStdString());
        std::filesystem::copy_file(program / "samples" / "SAMPLE.MDB", user / "sample.mdb");
        std::filesystem::copy_file(program / "samples" / "bsm1_dry_weather.inf", user / "bsm1_dry_weather.inf");
        ScriptedUserInterface person;
        UnattendedSession session(user / "sample.mdb", user, program, {env("VELDA_TEST_ENGINE_DIR")}, nullptr, &person);
        QVERIFY(session.OpenWorksById(1));
        SIMULATE& sim = session.simulate();
        QVERIFY(sim.OpenRunById(1, false));
        sim.run().EndTime = sim.run().StartTime + 0.25;
        sim.run().OutputTimestep = 1;
        sim.run().RecomputeTimesteps();
        QCOMPARE(sim.Go(), 0);
        QVERIFY(sim.run().IsFinished());

        std::vector<ResultsDocument> shown;
        std::vector<UnitResultsView> asked;
        ResultsViewerPorts ports;
        ports.showDialog = [](const std::string&, const DialogItems& items, DialogValues& values) {
            if (items.size() == 1 && items.front().ControlType == "COMBOBOX")
                values = {DialogValue("Timeseries and statistics")};
            else
                for (DialogValue& v : values)
                    v = DialogValue(1);
            return std::int16_t{1};
        };
        ports.newWindow = [](const std::string&) { return std::int16_t{1}; };
        ports.present = [&shown](std::int16_t, const ResultsDocument& doc) { shown.push_back(doc); };
        ports.runStart = sim.run().StartTime;
        ports.numberOfTimesteps = sim.run().NumberOfTimesteps;
        ports.inputTimestep = sim.run().InputTimestep;
        ports.outputTimestep = sim.run().OutputTimestep;
        session.modules().run().resultsWindow = [&](const UnitResultsView& view) {
            asked.push_back(view);
            return ShowResults(view, ports);
        };
        const Flowsheet& fs = session.build().flowsheet();
        int units = 0;
        for (int p = 1; p <= fs.processes.count(); ++p) {
            const FlowsheetProcess& process = fs.processes[p];
            UnitModule* module = session.modules().registry().FindByTypeCode(process.typeCode);
            if (process.deleted || module == nullptr || !module->Offers(UnitRole::ShowResults))
                continue;
            ++units;
            QCOMPARE(module->ShowResults(process.index), MessageNumber{0});
        }
        QVERIFY(units >= 2);  // the tank and the settler
        QCOMPARE(static_cast<int>(shown.size()), units);
        for (std::size_t i = 0; i < shown.size(); ++i) {
            const ResultsDocument& doc = shown[i];
            const UnitResultsView& view = asked[i];
            // The file's records, one row per interval of 1 h over 6 h, each stage's in a staged unit.
            std::ifstream in(ResultsFiles::Readable(view.file), std::ios::binary);
            int lines = 0;
            for (std::string line; std::getline(in, line);)
                ++lines;
            const int stages = std::max(view.stages, 1);
            QCOMPARE(lines, 7 * stages);
            QCOMPARE(doc.results.cell(0, 1), std::string("Elapsed time (h)"));
            QCOMPARE(doc.results.cell(lines, 1), std::string("6.00"));
            QCOMPARE(doc.results.cell(lines, 0), ElapsedDateText(sim.run().StartTime, 6, ports.dateFormat));
            if (stages > 1) {
                QVERIFY(doc.show3D);
                QCOMPARE(doc.charts3d.size(), view.columnNames.size());
                QCOMPARE(doc.charts3d.front().columns, 7);
            } else {
                QCOMPARE(doc.chart.seriesCount, static_cast<int>(view.columnNames.size()));
                QCOMPARE(doc.chart.pointCount, 7);
            }
        }
    }
};

QTEST_MAIN(ResultsViewerWindowTest)
#include "results_viewer_window_test.moc"
