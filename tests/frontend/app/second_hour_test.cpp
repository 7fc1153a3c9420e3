// A new user's second hour, through the real windows on the offscreen
// platform: the sample and its finished run, then a new works whose dialogs
// are editable (a storm tank's control-link list says what each new stream
// joins); an optimisation that shows its optimum; a repeat run that
// keeps the source's exact factors; and the fourteen-day effluent chart of
// eight determinands, drawn to the run's end and remembered; and a new run in
// the Swedish setting, whose end draws the open results windows again.

#include "first_hour_fixture.h"

#include "calibration/ui/study_grids.h"
#include "calibration/ui/study_windows.h"
#include "calibration/ui/parameters_window.h"
#include "results/streams/ui/stream_report_window.h"
#include "run/run_table.h"
#include "results/viewer/ui/results_window.h"
#include "shell/menus/results_registry.h"
#include "units/secondary/final_settlers.h"

#include <QAction>
#include <QPointer>
#include <QMenuBar>
#include <QGuiApplication>
#include <QGraphicsView>
#include <QClipboard>
#include <QChart>
#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>
#include <QLineSeries>
#include <QMdiArea>
#include <QMenu>
#include <QMdiSubWindow>
#include <QSet>
#include <QTableWidget>

using namespace first_hour;

namespace {

constexpr std::int16_t kEffluent = 5;  // the sample's settler outlet

}  // namespace

class SecondHourTest : public QObject {
    Q_OBJECT

    // The sample works, open, and what its unit dialogs show.
    struct Sample : SampleWorks {
        // Whether the first unit dialog the input command of the unit at a position shows is read-only.
        std::optional<bool> DialogReadOnly(int position)
        {
            FlowsheetWindow& flowsheet = shell->flowsheet();
            flowsheet.editor().SelectProcess(position);
            flowsheet.applyMenuState();
            std::optional<bool> readOnly;
            ui->onDialog = [&readOnly](GeneratedDialog& d) {
                if (!readOnly)
                    readOnly = d.readOnly();
                d.press(DialogButton::Cancel);
            };
            if (QAction* input = flowsheet.inputItem(1); input != nullptr && input->isEnabled())
                input->trigger();
            ui->onDialog = nullptr;
            return readOnly;
        }
        StreamReportWindow* OpenReport(std::int16_t linkId)
        {
            shell->flowsheet().editor().SelectLink(linkId);
            shell->flowsheet().applyMenuState();
            QAction* results = nullptr;
            for (QAction* item : shell->flowsheet().streamMenu()->actions())
                if (item->text() == QLatin1String("&Results..."))
                    results = item;
            if (results == nullptr || !results->isEnabled())
                return nullptr;
            results->trigger();
            QApplication::processEvents();
            QMdiSubWindow* front = shell->window().mdiArea()->activeSubWindow();
            return front != nullptr ? qobject_cast<StreamReportWindow*>(front->widget()) : nullptr;
        }
    };

private slots:
    // The sample's finished run makes its dialogs read-only; closed, nothing of it
    // reaches a new works: the trickling filter placed there edits as it should.
    void noDialogIsReadOnlyOnceTheFinishedRunIsClosed()
    {
        Sample s;
        QVERIFY(s.Start());
        QVERIFY(s.sim().OpenRunById(3, false));
        QVERIFY(s.sim().run().IsFinished());
        s.shell->runs().RefreshMenus();
        QCOMPARE(s.DialogReadOnly(2), std::optional<bool>(true));

        s.shell->runs().RefreshMenus();
        s.shell->window().fileItem(file_item::CloseRun)->trigger();
        QVERIFY(!s.sim().run().IsOpen());
        QCOMPARE(s.DialogReadOnly(2), std::optional<bool>(false));

        s.ui->names = "Second hour";
        s.shell->window().fileItem(file_item::NewWorks)->trigger();
        BUILD& build = s.shell->works().build();
        QCOMPARE(QString::fromStdString(build.works().Name), QStringLiteral("Second hour"));
        FlowsheetWindow& flowsheet = s.shell->flowsheet();
        flowsheet.frame()->resize(1000, 650);
        QApplication::processEvents();
        Mouse mouse(flowsheet.canvas());
        QVERIFY(flowsheet.palette() != nullptr);
        QVERIFY(mouse.drop(*flowsheet.palette(), 300, 300, 200));
        QCOMPARE(build.flowsheet().processes.count(), 1);
        QCOMPARE(build.flowsheet().processes[1].typeCode, std::int16_t{300});
        QCOMPARE(s.DialogReadOnly(1), std::optional<bool>(false));

        // A double-click on the filter edits its data too.
        std::optional<bool> readOnly;
        s.ui->onDialog = [&readOnly](GeneratedDialog& d) {
            if (!readOnly)
                readOnly = d.readOnly();
            d.press(DialogButton::Cancel);
        };
        const FlowsheetProcess& filter = build.flowsheet().processes[1];
        QTest::mouseDClick(flowsheet.canvas().viewport(), Qt::LeftButton, {},
                           mouse.At(QPointF(filter.x + 10, filter.y + 10)));
        QTRY_VERIFY(readOnly.has_value());
        s.ui->onDialog = nullptr;
        QCOMPARE(readOnly, std::optional<bool>(false));
    }

    // A settler placed after a deep shaft is offered the shaft in its aeration-tank
    // list, in the real dialog window; chosen there, the settler follows the shaft.
    void aSettlerAfterADeepShaftIsOfferedTheShaft()
    {
        Sample s;
        QVERIFY(s.Start());
        s.ui->names = "Shaft works";
        s.shell->window().fileItem(file_item::NewWorks)->trigger();
        BUILD& build = s.shell->works().build();
        FlowsheetWindow& flowsheet = s.shell->flowsheet();
        flowsheet.frame()->resize(1000, 650);
        QApplication::processEvents();
        Mouse mouse(flowsheet.canvas());
        QVERIFY(mouse.drop(*flowsheet.palette(), 2700, 200, 200));
        QVERIFY(mouse.drop(*flowsheet.palette(), 700, 450, 200));
        QCOMPARE(build.flowsheet().processes.count(), 2);
        const std::string shaftName = build.flowsheet().processes[1].name;

        QStringList offered;
        bool grabbed = false;
        QTimer answer;
        QObject::connect(&answer, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            auto* list = modal != nullptr ? modal->findChild<QComboBox*>(QStringLiteral("cboInput9")) : nullptr;
            if (list == nullptr)
                return;
            answer.stop();
            // The list stands on the dialog's second page.
            QTest::mouseClick(modal->findChild<QPushButton*>(QStringLiteral("cmdMore")), Qt::LeftButton);
            QVERIFY(list->isVisible());
            for (int k = 0; k < list->count(); ++k)
                offered << list->itemText(k);
            const int shaft = list->findText(QString::fromStdString(shaftName));
            if (shaft >= 0) {
                list->setCurrentIndex(shaft);
                emit list->activated(shaft);
            }
            grabbed = modal->grab().save(ShotFolder(s.root) + QStringLiteral("/settler_after_shaft.png"));
            modal->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
        });
        answer.start(20);
        s.ui->realWindows = true;
        flowsheet.editor().SelectProcess(2);
        flowsheet.applyMenuState();
        flowsheet.inputItem(1)->trigger();
        s.ui->realWindows = false;
        QVERIFY2(offered.contains(QString::fromStdString(shaftName)), qPrintable(offered.join(QLatin1Char('|'))));
        QVERIFY(grabbed);
        auto* settlers = dynamic_cast<SECONDRY*>(s.shell->works().modules().registry().Find("SECONDRY"));
        QVERIFY(settlers != nullptr);
        const SECONDRYRecord& settler = settlers->Units().At(1);
        QCOMPARE(settler.ASorOX, SECONDRYRecord::DeepShaft);
        QCOMPARE(settler.AerationTankID, build.flowsheet().processes[1].index);

        // A PID controller's Connectivity is greyed outside a run and says why.
        QVERIFY(mouse.drop(*flowsheet.palette(), 1000, 200, 400));
        flowsheet.editor().SelectProcess(build.flowsheet().processes.count());
        flowsheet.applyMenuState();
        QAction* connectivity = flowsheet.inputItem(2);
        QVERIFY(!connectivity->isEnabled());
        QVERIFY2(connectivity->toolTip().contains(QStringLiteral("open a run")), qPrintable(connectivity->toolTip()));
        QCOMPARE(connectivity->statusTip(), connectivity->toolTip());
        QVERIFY(flowsheet.inputItem(1)->statusTip().isEmpty());  // what can be done says nothing
    }

    // The storm tank's control-link list tells apart the streams still under the
    // name every new one gets by what they join; their names stay as they are.
    void aStormTanksControlLinkListSaysWhatEachNewStreamJoins()
    {
        Sample s;
        QVERIFY(s.Start());
        s.ui->names = "Storm works";
        s.shell->window().fileItem(file_item::NewWorks)->trigger();
        BUILD& build = s.shell->works().build();
        FlowsheetWindow& flowsheet = s.shell->flowsheet();
        flowsheet.frame()->resize(1000, 650);
        QApplication::processEvents();
        Mouse mouse(flowsheet.canvas());
        QVERIFY(mouse.drop(*flowsheet.palette(), 0, 100, 200));
        QVERIFY(mouse.drop(*flowsheet.palette(), 100, 350, 200));
        const Flowsheet& fs = build.flowsheet();
        QCOMPARE(fs.processes.count(), 2);
        mouse.drag(mouse.port(build, 1, 4), mouse.port(build, 2, 1));  // the influent into the tank
        mouse.drag(mouse.port(build, 2, 4), QPointF(650, 200));        // its forward flow, left open
        QCOMPARE(fs.links.count(), 2);
        QCOMPARE(fs.links[1].name, std::string("stream 1"));

        std::vector<std::string> offered;
        s.ui->onDialog = [&offered](GeneratedDialog& d) {
            if (offered.empty() && d.positions() >= 5)
                offered = d.control(5).list;
            d.press(DialogButton::Cancel);
        };
        flowsheet.editor().SelectProcess(2);
        flowsheet.applyMenuState();
        flowsheet.inputItem(1)->trigger();
        s.ui->onDialog = nullptr;
        const std::string influent = fs.processes[1].name, tank = fs.processes[2].name;
        const auto has = [&offered](const std::string& text) {
            return std::find(offered.begin(), offered.end(), text) != offered.end();
        };
        std::string all;
        for (const std::string& text : offered)
            all += text + "|";
        QVERIFY2(has("stream 1 (" + influent + " to " + tank + ")"), all.c_str());
        QVERIFY2(has("stream 2 (" + tank + " to open end)"), all.c_str());
        QCOMPARE(fs.links[1].name, std::string("stream 1"));
    }

    // Tools, Optimise on a short run of the sample: the study ends with its optimum,
    // objective and trials shown.
    void anOptimisationShowsItsOptimum()
    {
        Sample s;
        QVERIFY(s.Start());
        SIMULATE& sim = s.sim();
        SQLite::Database& db = s.shell->context().worksDatabase->db();
        const RunId id = NextFreeRunId(db, 1);
        QVERIFY(sim.RepeatRunFrom(1, id, "Study base"));
        sim.run().EndTime = sim.run().StartTime + 3.0 / 24;
        sim.run().RecomputeTimesteps();
        QVERIFY(sim.SaveRun());
        s.shell->runs().RefreshMenus();
        s.shell->flowsheet().applyMenuState();
        QAction* optimise = s.shell->flowsheet().barItem(QStringLiteral("mnuOptimise"));
        QVERIFY(optimise != nullptr && optimise->isEnabled());
        bool seen = false;
        QTimer::singleShot(0, [&seen] {
            auto* window = dynamic_cast<calibration::StudySettingsWindow*>(QApplication::activeModalWidget());
            QVERIFY(window != nullptr);
            seen = true;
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
        QVERIFY(seen);
        const auto done = std::find_if(s.ui->texts.begin(), s.ui->texts.end(), [](const std::string& t) {
            return t.rfind("The optimisation study has been completed.", 0) == 0;
        });
        QVERIFY2(done != s.ui->texts.end(), Told(*s.ui).c_str());
        QVERIFY2(done->find("Best objective: ") != std::string::npos, done->c_str());
        QVERIFY2(done->find(" trial") != std::string::npos, done->c_str());
        QVERIFY2(done->find("Biological reactor, stage 1: ") != std::string::npos, done->c_str());
    }

    // In the Swedish setting File / New run offers "Beräkning " and the next free
    // run number (the sample holds runs 1 and 3); a short run of it, with a results
    // window open, lays that window out and draws it again at the run's end.
    void aSwedishNewRunIsBerakningAndItsEndRedrawsTheOpenGraphs()
    {
        Sample s;
        QVERIFY(s.Start());
        SIMULATE& sim = s.sim();
        s.shell->context().settings().language = "SWEDISH";
        std::string offered;
        s.ui->onDialog = [&offered](GeneratedDialog& d) {
            if (offered.empty())
                offered = d.control(1).text;
        };
        s.shell->runs().RefreshMenus();
        s.shell->window().fileItem(file_item::NewRun)->trigger();
        s.ui->onDialog = nullptr;
        QCOMPARE(QString::fromStdString(offered), QStringLiteral("Beräkning 2"));
        QVERIFY2(sim.run().IsOpen(), Told(*s.ui).c_str());
        QCOMPARE(sim.run().ID, RunId{2});
        QCOMPARE(QString::fromStdString(sim.run().Name), QStringLiteral("Beräkning 2"));

        ResultsRegistry& registry = s.shell->menus().registry();
        const std::int16_t slot = registry.NewGraphWindow("Effluent", "Effluent COD", "Time (h)", "mg/l");
        QVERIFY(registry.isOpen(slot));
        int whileRunning = 0;
        int atTheEnd = 0;
        s.shell->menus().arrangeWindow = [&](std::int16_t arranged, ResultsWindow& window) {
            if (arranged == slot)
                ++(sim.run().IsFinished() ? atTheEnd : whileRunning);
            window.arrange(registry.slot(arranged)->view);
        };
        sim.run().EndTime = sim.run().StartTime + 1.0 / 24;
        sim.run().RecomputeTimesteps();
        s.shell->runs().RefreshMenus();
        s.shell->window().runButton(0)->click();
        QTRY_VERIFY_WITH_TIMEOUT(!s.shell->runControl().Busy() && sim.run().IsFinished(), 60000);
        QTRY_COMPARE(atTheEnd, 1);
        QCOMPARE(whileRunning, 0);
        QVERIFY(registry.isOpen(slot));
        s.shell->menus().arrangeWindow = nullptr;
    }

    // A repeat run of the sample's run keeps its factors to the last bit; run for
    // fourteen days, its effluent chart of eight determinands reaches 336 h.
    // A stream's results window has the menus of every results window, as a unit's has:
    // Edit's Copy of the grid in focus or of the chart and its Select All, the copy
    // formats, Window / View, Tile, Close results and Close All results, each doing
    // what it does in a unit's window.
    void aStreamsResultsWindowHasTheMenusOfAResultsWindow()
    {
        Sample s;
        QVERIFY(s.Start());
        QVERIFY(s.RunAnHour());
        StreamReportWindow* report = s.OpenReport(kEffluent);
        QVERIFY2(report != nullptr, Told(*s.ui).c_str());
        QPointer<StreamReportWindow> first = report;
        const auto item = [](QWidget* window, const QString& path) -> QAction* {
            QList<QAction*> actions = window->findChild<QMenuBar*>()->actions();
            QAction* found = nullptr;
            for (const QString& caption : path.split(QLatin1Char('/'))) {
                found = nullptr;
                for (QAction* a : actions)
                    if (a->text() == caption)
                        found = a;
                if (found == nullptr)
                    return nullptr;
                actions = found->menu() != nullptr ? found->menu()->actions() : QList<QAction*>{};
            }
            return found;
        };
        for (const char* path : {"&Edit/&Copy", "&Edit/Select &All", "&Edit/&Graph/&Metafile", "&Edit/&Graph/&Bitmap",
                                 "&Window/&View/&Timeseries data", "&Window/C&lose results",
                                 "&Window/Clos&e All results", "&Window/&Tile/&Horizontal"})
            QVERIFY2(item(report, QString::fromLatin1(path)) != nullptr, path);
        QVERIFY(item(report, QStringLiteral("&Edit/&Graph/&Bitmap"))->isChecked());

        // Copy: the statistics in focus, selected or whole; else the chart shown, as a picture.
        QTableWidget* statistics = report->statisticsTable();
        statistics->setFocus();
        item(report, QStringLiteral("&Edit/Select &All"))->trigger();
        QCOMPARE(
            statistics->selectedItems().size(), statistics->rowCount() * statistics->columnCount() - [statistics] {
                int empty = 0;
                for (int r = 0; r < statistics->rowCount(); ++r)
                    for (int c = 0; c < statistics->columnCount(); ++c)
                        empty += statistics->item(r, c) == nullptr;
                return empty;
            }());
        item(report, QStringLiteral("&Edit/&Copy"))->trigger();
        const QString copied = QGuiApplication::clipboard()->text();
        QVERIFY2(copied.startsWith(statistics->horizontalHeaderItem(0)->text() + QLatin1Char('\t')),
                 qPrintable(copied));
        QVERIFY(copied.contains(statistics->item(0, 0)->text() + QLatin1Char('\t')));
        QCOMPARE(copied.count(QStringLiteral("\r\n")), statistics->rowCount() + 1);
        report->chart()->scene()->views().front()->setFocus();
        QGuiApplication::clipboard()->clear();
        item(report, QStringLiteral("&Edit/&Copy"))->trigger();
        QVERIFY(!QGuiApplication::clipboard()->image().isNull());

        // View: the time series alone, remembered by the stream's slot.
        item(report, QStringLiteral("&Window/&View/&Timeseries data"))->trigger();
        QVERIFY(report->timeSeries()->isVisible());
        QVERIFY(!statistics->isVisible() && !report->chart()->scene()->views().front()->isVisible());
        QVERIFY(item(report, QStringLiteral("&Window/&View/&Timeseries data"))->isChecked());
        ResultsRegistry& registry = s.shell->menus().registry();
        QCOMPARE(registry.slot(report->slot())->view, graph_view::Timeseries);

        // Tile: the flowsheet and the report across the area, one above the other, then side by side.
        QMdiArea* area = s.shell->window().mdiArea();
        QMdiSubWindow* flowsheet = s.shell->flowsheet().frame();
        auto* frame = qobject_cast<QMdiSubWindow*>(report->parentWidget());
        item(report, QStringLiteral("&Window/&Tile/&Horizontal"))->trigger();
        QCOMPARE(frame->width(), area->viewport()->width());
        QCOMPARE(flowsheet->width(), area->viewport()->width());
        QVERIFY(frame->y() != flowsheet->y());
        item(report, QStringLiteral("&Window/&Tile/&Vertical"))->trigger();
        QCOMPARE(frame->height(), area->viewport()->height());
        QCOMPARE(flowsheet->height(), area->viewport()->height());
        QVERIFY(frame->x() != flowsheet->x());

        // Close results closes this window; Close All results every results window.
        StreamReportWindow* second = s.OpenReport(kEffluent);
        QVERIFY(second != nullptr && second != report);
        QPointer<StreamReportWindow> other = second;
        const int open = registry.openCount();
        item(report, QStringLiteral("&Window/C&lose results"))->trigger();
        QTRY_VERIFY(first.isNull());
        QCOMPARE(registry.openCount(), open - 1);
        QVERIFY(!other.isNull());
        item(second, QStringLiteral("&Window/Clos&e All results"))->trigger();
        QTRY_VERIFY(other.isNull());
        QCOMPARE(registry.openCount(), 0);
        QVERIFY(flowsheet->isVisible());
    }

    void aRepeatRunAndTheFourteenDayEffluentChart()
    {
        Sample s;
        QVERIFY(s.Start());
        SIMULATE& sim = s.sim();
        SQLite::Database& db = s.shell->context().worksDatabase->db();
        CurrentRun source;
        QVERIFY(ReadRunRow(db, 1, 1, source));
        QCOMPARE(source.BODOfVolatileSolids, 1.3333334f);
        // New run, repeat: the pick list takes the first run, the dialog is left as shown.
        QVERIFY(sim.NewRepeatRun(NextFreeRunId(db, 1), "Repeat"));
        QCOMPARE(sim.run().BODOfVolatileSolids, source.BODOfVolatileSolids);
        QCOMPARE(sim.run().BODOfBiomass, source.BODOfBiomass);

        sim.run().EndTime = sim.run().StartTime + 14;
        sim.run().RecomputeTimesteps();
        s.shell->runs().RefreshMenus();
        s.shell->window().runButton(0)->click();
        QTRY_VERIFY_WITH_TIMEOUT(!s.shell->runControl().Busy() && sim.run().IsFinished(), 120000);
        QCOMPARE(sim.run().ElapsedTime(), 336.0);

        // Eight determinands chosen for the effluent's report.
        const auto choose = [&s](const std::vector<int>& boxes, std::vector<int>* shown) {
            s.ui->onDialog = [boxes, shown](GeneratedDialog& d) {
                if (d.title().rfind("Select determinands", 0) != 0)
                    return;
                for (int i = 1; i <= d.positions(); ++i) {
                    if (shown != nullptr && d.control(i).checked != 0)
                        shown->push_back(i);
                    if (shown == nullptr)
                        d.setChecked(i, std::find(boxes.begin(), boxes.end(), i) != boxes.end());
                }
            };
        };
        const std::vector<int> eight = {1, 12, 13, 14, 15, 16, 17, 18};
        choose(eight, nullptr);
        StreamReportWindow* report = s.OpenReport(kEffluent);
        s.ui->onDialog = nullptr;
        QVERIFY2(report != nullptr, Told(*s.ui).c_str());
        QCOMPARE(s.shell->window().mdiArea()->activeSubWindow()->widget(), static_cast<QWidget*>(report));
        const QList<QAbstractSeries*> series = report->chart()->series();
        QCOMPARE(series.size(), 8);
        QSet<QString> colours;
        for (QAbstractSeries* each : series) {
            const auto* line = qobject_cast<QLineSeries*>(each);
            QVERIFY(line->count() > 1000);
            QCOMPARE(line->points().constLast().x(), 336.0);
            colours.insert(line->color().name());
        }
        QCOMPARE(colours.size(), 8);
        QVERIFY(report->chart()->axes(Qt::Vertical).size() >= 2);  // the flow apart from the concentrations
        QCOMPARE(report->timeSeries()->rowCount(), 14 * 96 + 1);
        QVERIFY(report->parentWidget()->width() >= 640 && report->parentWidget()->height() >= 400);
        // Wholly in view beside the flowsheet, and every column as wide as its heading.
        const QRect view(QPoint(0, 0), s.shell->window().mdiArea()->viewport()->size());
        const QRect frame = report->parentWidget()->geometry();
        QVERIFY2(view.contains(frame), qPrintable(QStringLiteral("%1,%2 %3x%4 in %5x%6")
                                                      .arg(frame.x())
                                                      .arg(frame.y())
                                                      .arg(frame.width())
                                                      .arg(frame.height())
                                                      .arg(view.width())
                                                      .arg(view.height())));
        for (QTableWidget* table : {report->timeSeries(), report->statisticsTable()}) {
            const QFontMetrics metrics(table->horizontalHeader()->font());
            for (int c = 0; c < table->columnCount(); ++c) {
                const QString heading = table->horizontalHeaderItem(c)->text();
                QVERIFY2(table->columnWidth(c) > metrics.horizontalAdvance(heading), qPrintable(heading));
            }
        }

        // Asked again, the boxes are those chosen.
        std::vector<int> shown;
        choose({}, &shown);
        QVERIFY(s.OpenReport(kEffluent) != nullptr);
        s.ui->onDialog = nullptr;
        QCOMPARE(shown, eight);
    }
};

QTEST_MAIN(SecondHourTest)
#include "second_hour_test.moc"
