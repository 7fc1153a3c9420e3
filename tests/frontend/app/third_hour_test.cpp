// A new user's third hour on the sample works, through the real windows on the
// offscreen platform: the flowsheet printed to a PDF file holds its drawing; an
// optimisation leaves the run it was started from as it was; a unit's results
// open in front of a maximised flowsheet; a drag whose release a box took ends
// where it stood; a finished run whose results files are not there says so once; the mass
// balance leaves the run's progress shown.

#include "first_hour_fixture.h"

#include "calibration/ui/study_grids.h"
#include "calibration/ui/study_windows.h"
#include "calibration/ui/parameters_window.h"
#include "results/viewer/ui/results_window.h"
#include "shell/menus/results_registry.h"
#include "run/run_table.h"
#include "shell/menus/print_geometry.h"
#include "shell/menus/ui/window_printing.h"
#include "shell/ui/print_jobs.h"
#include "shell/ui/self_drawn_picture.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QSplitter>

#include <sstream>

using namespace first_hour;

namespace {

// Everything the works database keeps of one run: its row and every row of its data
// (not the stamp that marks its last save).
std::string RunRecords(SQLite::Database& db, RunId id)
{
    std::string text;
    const auto dump = [&](const std::string& sql) {
        SQLite::Statement rows(db, sql);
        rows.bind(1, id);
        while (rows.executeStep()) {
            for (int c = 0; c < rows.getColumnCount(); ++c)
                text += rows.getColumn(c).getString() + "|";
            text += "\n";
        }
    };
    dump("SELECT * FROM \"Run\" WHERE \"WorksID\" = 1 AND \"ID\" = ?");
    SQLite::Statement tables(db, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name");
    std::vector<std::string> names;
    while (tables.executeStep())
        names.push_back(tables.getColumn(0).getString());
    for (const std::string& table : names) {
        // The stamp of a save changes with every save, the study's first save of the run too.
        if (table == "RunSaveStamp")
            continue;
        SQLite::Statement columns(db, "SELECT name FROM pragma_table_info(?) WHERE name = 'RunID'");
        columns.bind(1, table);
        if (columns.executeStep()) {
            text += table + ":\n";
            dump("SELECT * FROM \"" + table + "\" WHERE \"RunID\" = ? ORDER BY rowid");
        }
    }
    return text;
}

// The first line where two dumps differ, for the failure message.
std::string FirstDifference(const std::string& a, const std::string& b)
{
    std::istringstream left(a), right(b);
    std::string l, r, table;
    while (true) {
        const bool more = static_cast<bool>(std::getline(left, l)), further = static_cast<bool>(std::getline(right, r));
        if (!more && !further)
            return {};
        if (!more || !further || l != r)
            return table + " was: " + (more ? l : std::string("(end)")) +
                   "\nnow: " + (further ? r : std::string("(end)"));
        if (!l.empty() && l.back() == ':')
            table = l;
    }
}

int Count(const QByteArray& text, const char* part) { return static_cast<int>(text.count(part)); }

}  // namespace

class ThirdHourTest : public QObject {
    Q_OBJECT

    using Sample = SampleWorks;

private slots:
    // File / Print of the flowsheet to a PDF file: a page that holds every unit's
    // picture, painted where the units stand (the same painting, read back on an image).
    void theFlowsheetPrintsItsDrawing()
    {
        Sample s;
        QVERIFY(s.Start());
        QApplication::processEvents();
        const int units = s.Units();
        QVERIFY(units >= 3);
        PrintJobs& jobs = s.shell->menus().printJobs();
        const QString file = QString::fromStdString((s.folder / "flowsheet.pdf").string());
        jobs.chooseTarget = [](const QString&, bool) { return PrintTarget::PdfFile; };
        jobs.chooseFile = [&file](const QString&) { return file; };
        s.shell->flowsheet().fileItem(file_item::Print)->trigger();
        QFile pdf(file);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        const QByteArray bytes = pdf.readAll();
        QVERIFY2(Count(bytes, "/Subtype /Image") >= units,
                 qPrintable(QString::number(Count(bytes, "/Subtype /Image"))));

        const FlowsheetPrintSource source = s.shell->menus().flowsheetSource();
        QVERIFY(static_cast<int>(source.drawing.icons.size()) >= units);
        QVERIFY(!source.drawing.segments.empty());
        QVERIFY(!source.drawing.labels.empty());
        const DrawingBox box = FlowsheetBox(source.drawing);
        const bool landscape = FlowsheetPrintsLandscape(box, 1240, 1754);
        const QSize page = landscape ? QSize(1754, 1240) : QSize(1240, 1754);  // A4 at 150 dpi
        QImage image(page, QImage::Format_ARGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            PaintFlowsheet(painter, image, QSizeF(page), source);
        }
        const FlowsheetPrintLayout layout = LayoutFlowsheetPrint(source.drawing, box, page.width(), page.height(), 0);
        QCOMPARE(layout.icons.size(), source.drawing.icons.size());
        for (const PlacedIcon& icon : layout.icons) {
            const QRect place =
                QRectF(icon.rect.left, icon.rect.top, icon.rect.width, icon.rect.height).toAlignedRect() & image.rect();
            QVERIFY(!place.isEmpty());
            int ink = 0;
            for (int y = place.top(); y <= place.bottom(); ++y)
                for (int x = place.left(); x <= place.right(); ++x)
                    ink += image.pixel(x, y) != qRgb(255, 255, 255) ? 1 : 0;
            QVERIFY2(
                ink > 20 && ink * 100 > place.width() * place.height(),
                qPrintable(
                    QStringLiteral("icon %1: %2 of %3").arg(icon.index).arg(ink).arg(place.width() * place.height())));
        }
        QVERIFY(image.save(ShotFolder(s.root) + QStringLiteral("/third_hour_printed_flowsheet.png")));
    }

    // Optimise on a run that has been advanced and not finished: the trials and the
    // run with the best values run as a run of their own; the person's run keeps
    // every stored record and is open again, unfinished, afterwards.
    void anOptimisationLeavesTheRunItStartedFromAsItWas()
    {
        Sample s;
        QVERIFY(s.Start());
        SIMULATE& sim = s.sim();
        SQLite::Database& db = s.shell->context().worksDatabase->db();
        const RunId id = NextFreeRunId(db, 1);
        QVERIFY(sim.RepeatRunFrom(1, id, "Study base"));
        sim.run().EndTime = sim.run().StartTime + 3.0 / 24;
        sim.run().RecomputeTimesteps();
        QCOMPARE(sim.Interval(), MessageNumber{0});
        QVERIFY(sim.SaveRun());
        QVERIFY(!sim.run().IsFinished() && sim.run().IntervalsDone > 0);
        const std::string before = RunRecords(db, id);
        s.shell->runs().RefreshMenus();
        s.shell->flowsheet().applyMenuState();
        QAction* optimise = s.shell->flowsheet().barItem(QStringLiteral("mnuOptimise"));
        QVERIFY(optimise != nullptr && optimise->isEnabled());
        QTimer::singleShot(0, [] {
            auto* window = dynamic_cast<calibration::StudySettingsWindow*>(QApplication::activeModalWidget());
            QVERIFY(window != nullptr);
            window->text(0)->setText(QStringLiteral("3"));
            auto& grid = window->parameters().grid();
            qobject_cast<QComboBox*>(grid.cellWidget(0, 0))->setCurrentText(QStringLiteral("Biological reactor"));
            qobject_cast<QComboBox*>(grid.cellWidget(0, 2))->setCurrentIndex(10);
            calibration::SetCellText(grid, 0, 3, "0.02");
            calibration::SetCellText(grid, 0, 4, "0.05");
            calibration::SetCellText(grid, 0, 5, "1");
            window->accept();
        });
        s.ui->texts.clear();
        optimise->trigger();
        QVERIFY2(s.ui->said("The optimisation study has been completed."), Told(*s.ui).c_str());
        QVERIFY2(s.ui->said("The run the study was started from is as it was."), Told(*s.ui).c_str());
        const std::string after = RunRecords(db, id);
        QVERIFY2(after == before, FirstDifference(before, after).c_str());
        QCOMPARE(sim.run().ID, id);
        QVERIFY(!sim.run().IsFinished());
        // The study's own run, finished with the best values.
        const RunId study = NextFreeRunId(db, 1) - 1;
        QVERIFY(study > id);
        CurrentRun row;
        QVERIFY(ReadRunRow(db, 1, study, row));
        QCOMPARE(QString::fromStdString(row.Name), QStringLiteral("Optimisation: Study base"));
        QVERIFY(row.Finished != FlagFalse);
    }

    // The sample's settling-in run is finished but its results files were never
    // written beside the database: a unit's Results says so once, naming the file.
    void aFinishedRunWithoutResultsFilesSaysSoOnce()
    {
        Sample s;
        QVERIFY(s.Start());
        QVERIFY(s.sim().OpenRunById(3, false));
        QVERIFY(s.sim().run().IsFinished());
        s.shell->runs().RefreshMenus();
        FlowsheetWindow& flowsheet = s.shell->flowsheet();
        flowsheet.editor().SelectProcess(2);
        flowsheet.applyMenuState();
        QAction* results = flowsheet.processItem(3);
        QVERIFY(results != nullptr && results->isEnabled());
        s.ui->texts.clear();
        results->trigger();
        const auto boxes = std::count_if(s.ui->texts.begin(), s.ui->texts.end(), [](const std::string& t) {
            return t.find("Unable to open results profile file.") != std::string::npos;
        });
        QVERIFY2(boxes == 1, Told(*s.ui).c_str());
        QVERIFY2(s.ui->said("This run's results have not been produced: there is no results file"),
                 Told(*s.ui).c_str());
    }

    // The mass balance reads the run's profiles with the run toolbar's bar: once
    // its window is open the bar shows the finished run's 100 % again.
    void theMassBalanceLeavesTheRunsProgressShown()
    {
        Sample s;
        QVERIFY(s.Start());
        QVERIFY(s.RunAnHour());
        QApplication::processEvents();
        QCOMPARE(s.shell->window().progressValue(), 100);
        auto* massBalance = s.shell->flowsheet().findChild<QAction*>(QStringLiteral("mnuStreamSummary"));
        QVERIFY(massBalance != nullptr);
        QVERIFY2(massBalance->isEnabled(), qPrintable(massBalance->toolTip()));
        massBalance->trigger();
        QApplication::processEvents();
        QCOMPARE(s.shell->window().progressValue(), 100);
    }

    // A unit's results chosen over a maximised flowsheet come up in front, active,
    // and wholly inside the main window's area.
    void unitResultsOpenInFrontOfAMaximisedFlowsheet()
    {
        Sample s;
        QVERIFY(s.Start());
        QVERIFY(s.RunAnHour());
        FlowsheetWindow& flowsheet = s.shell->flowsheet();
        flowsheet.frame()->showMaximized();
        QApplication::processEvents();
        flowsheet.editor().SelectProcess(2);
        flowsheet.applyMenuState();
        QAction* results = flowsheet.processItem(3);
        QVERIFY(results != nullptr && results->isEnabled());
        // Three of the unit's results chosen.
        s.ui->dialogCaptions.clear();
        s.ui->onDialog = [](GeneratedDialog& d) {
            for (int i = 1; i <= d.positions() && i <= 3; ++i)
                d.setChecked(i, true);
        };
        results->trigger();
        s.ui->onDialog = nullptr;
        QApplication::processEvents();
        QMdiArea* area = s.shell->window().mdiArea();
        QMdiSubWindow* front = area->activeSubWindow();
        QVERIFY(front != nullptr);
        QVERIFY2(qobject_cast<ResultsWindow*>(front->widget()) != nullptr, qPrintable(front->windowTitle()));
        QCOMPARE(area->subWindowList(QMdiArea::StackingOrder).constLast(), front);
        QVERIFY(QRect(QPoint(0, 0), area->viewport()->size()).contains(front->geometry()));
        QVERIFY(s.shell->window().grab().save(ShotFolder(s.root) + QStringLiteral("/third_hour_unit_results.png")));

        // The flowsheet's Window menu lists the open windows; Cascade keeps the results in front.
        QMenu* windowMenu = nullptr;
        for (QAction* top : flowsheet.menus()->actions())
            if (top->objectName() == QLatin1String("mnuWindowMenu"))
                windowMenu = top->menu();
        QVERIFY(windowMenu != nullptr);
        emit windowMenu->aboutToShow();
        QStringList listed;
        for (QAction* entry : windowMenu->actions())
            if (entry->property("openWindowEntry").toBool() && !entry->isSeparator())
                listed << entry->text();
        QVERIFY2(listed.filter(front->windowTitle()).size() == 1, qPrintable(listed.join(QStringLiteral(", "))));
        QVERIFY2(listed.filter(flowsheet.windowTitle()).size() >= 1, qPrintable(listed.join(QStringLiteral(", "))));
        flowsheet.barItem(QStringLiteral("mnuWindow1"))->trigger();
        QApplication::processEvents();
        QCOMPARE(area->activeSubWindow(), front);
        QCOMPARE(area->subWindowList(QMdiArea::StackingOrder).constLast(), front);
        for (QMdiSubWindow* frame : area->subWindowList())
            if (frame->isVisible())
                QVERIFY(QRect(QPoint(0, 0), area->viewport()->size()).contains(frame->geometry()));

        // Graph and statistics: the stages' charts (at least the window's 160 px of upper room)
        // over their statistics, the two shared by a splitter.
        auto* window = qobject_cast<ResultsWindow*>(front->widget());
        window->viewItem(graph_view::GraphAndStatistics)->trigger();
        QApplication::processEvents();
        QVERIFY(window->chart()->isVisible() && window->statsGrid()->isVisible());
        QVERIFY2(window->chart()->height() >= 160, qPrintable(QString::number(window->chart()->height())));
        auto* splitter = window->findChild<QSplitter*>(QStringLiteral("splGraph"));
        QVERIFY(splitter != nullptr);
        const QList<int> sizes = splitter->sizes();
        splitter->setSizes({sizes[0] + 60, sizes[1], sizes[2] - 60});
        QApplication::processEvents();
        QVERIFY(window->statsGrid()->height() < sizes[2]);
        QVERIFY(GrabWithSelfDrawn(window).save(ShotFolder(s.root) +
                                               QStringLiteral("/third_hour_graph_and_statistics.png")));
    }

    // A box shown during a drag takes its release: the next move of the free
    // pointer ends the drag where it stood, and the unit no longer follows.
    void aDragWhoseReleaseABoxTookEndsWhereItStood()
    {
        Sample s;
        QVERIFY(s.Start());
        FlowsheetWindow& flowsheet = s.shell->flowsheet();
        flowsheet.frame()->resize(1100, 750);
        QApplication::processEvents();
        FlowsheetCanvas& canvas = flowsheet.canvas();
        Mouse mouse(canvas);
        const FlowsheetProcess& unit = s.shell->works().build().flowsheet().processes[1];
        const QPointF grip(unit.x + 8, unit.y + 8);
        const QPointF start(unit.x, unit.y);
        QTest::mousePress(canvas.viewport(), Qt::LeftButton, {}, mouse.At(grip));
        QTest::mouseMove(canvas.viewport(), mouse.At(grip + QPointF(20, 15)));
        QTest::mouseMove(canvas.viewport(), mouse.At(grip + QPointF(40, 30)));
        QVERIFY(flowsheet.editor().dragKind() == DragKind::Process);
        const QPointF dragged(unit.x, unit.y);
        QVERIFY(dragged != start);
        // The release went to a box; the pointer then moves on with no button held.
        for (const QPointF far : {grip + QPointF(240, 180), grip + QPointF(300, 220)}) {
            QMouseEvent free(QEvent::MouseMove, QPointF(mouse.At(far)),
                             canvas.viewport()->mapToGlobal(QPointF(mouse.At(far))), Qt::NoButton, Qt::NoButton,
                             Qt::NoModifier);
            QApplication::sendEvent(canvas.viewport(), &free);
        }
        QVERIFY(flowsheet.editor().dragKind() == DragKind::None);
        QCOMPARE(QPointF(unit.x, unit.y), dragged);
        QTest::mouseRelease(canvas.viewport(), Qt::LeftButton, {}, mouse.At(grip + QPointF(300, 220)));
        QCOMPARE(QPointF(unit.x, unit.y), dragged);
    }
};

QTEST_MAIN(ThirdHourTest)
#include "third_hour_test.moc"
