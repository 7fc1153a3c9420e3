// A whole session through the real windows, on the offscreen platform: a first
// start, a new works, an influent, an activated-sludge tank and a final settler
// placed from the palette and joined with the mouse, the influent's profile
// chosen, a new run started with Go and finished, the report of the effluent
// opened, works and run saved, exit; then a second start that opens the works
// and its run again and shows the same report. The screenshots of the main
// window, the sample works' flowsheet and a stream report are written to the
// test's folder (VELDA_SCREENSHOT_DIR keeps them) and checked for drawing.

#include "app/desktop_shell.h"
#include "dialogs/generated_dialog.h"
#include "dialogs/grid_editor.h"
#include "flowsheet/ui/flowsheet_canvas.h"
#include "flowsheet/ui/palette_window.h"
#include "results/streams/ui/stream_report_window.h"
#include "shell/menus/menu_tables.h"
#include "units/activated_sludge/activated_sludge.h"
#include "units/secondary/final_settlers.h"
#include "works/process_types.h"

#include <QAction>
#include <QApplication>
#include <QDropEvent>
#include <QGraphicsItem>
#include <QImage>
#include <QListWidget>
#include <QMenu>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QtTest>

#include <functional>
#include <set>

using namespace velda::frontend;
using namespace velda::frontend::ui;

namespace {

std::filesystem::path ProgramFolder() { return qEnvironmentVariable("VELDA_TEST_PROGRAM_FOLDER").toStdString(); }

// The person: agrees to every question, names what is asked, picks the files
// it is given and presses OK in the generated dialogs.
class Person final : public QtUserInterface {
public:
    int messageBox(const MessageBoxRequest& request) override
    {
        texts.push_back(request.text);
        return request.buttons == box_style::YesNo || request.buttons == box_style::YesNoCancel ? answer::Yes
                                                                                                : answer::Ok;
    }
    std::string inputBox(const InputBoxRequest& request) override
    {
        inputs.push_back(request.prompt);
        return names.empty() ? request.defaultAnswer : std::exchange(names, {});
    }
    std::filesystem::path fileDialog(const FileDialogRequest&) override { return std::exchange(file, {}); }
    bool openDocument(const std::filesystem::path&) override { return true; }
    void runGeneratedDialog(GeneratedDialog& dialog) override
    {
        captions.push_back(dialog.caption());
        for (const auto& [position, text] : std::exchange(entries, {})) {
            const DialogControl& control = dialog.control(position);
            if (!control.list.empty()) {
                // A list: the entry of that text.
                for (std::size_t k = 0; k < control.list.size(); ++k)
                    if (control.list[k] == text)
                        dialog.chooseEntry(position, static_cast<int>(k));
                continue;
            }
            dialog.type(position, text);
            dialog.leave(position);
        }
        dialog.press(DialogButton::Ok);
    }
    void runGridEditor(GridEditor& grid) override { grid.press(DialogButton::Ok); }

    std::vector<std::string> texts;
    std::vector<std::string> inputs;
    std::vector<std::string> captions;
    std::string names;
    std::filesystem::path file;
    std::vector<std::pair<int, std::string>> entries;  // typed into the next generated dialog
};

// Closes the start-up audit window, and picks the first entry of a pick list.
class ModalAnswers : public QObject {
public:
    ModalAnswers()
    {
        connect(&timer_, &QTimer::timeout, this, [] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal == nullptr)
                return;
            if (modal->objectName() == QLatin1String("frmEditAudit")) {
                modal->close();
                return;
            }
            for (QListWidget* list : modal->findChildren<QListWidget*>())
                if (list->isVisible() && list->count() > 0) {
                    list->setCurrentRow(0);
                    for (QPushButton* button : modal->findChildren<QPushButton*>())
                        if (button->text() == QLatin1String("&OK"))
                            button->click();
                    return;
                }
        });
        timer_.start(10);
    }

private:
    QTimer timer_;
};

// The run data of the benchmark plant, as the sample works has them (its
// stages, recycle, aeration and settler operation); their dialogs are the
// modules' own and tested with them.
constexpr double kInflow = 18446.0 / 24.0;  // m3/h
constexpr float kStages[5][11] = {
    {30, 2.81f, 1598, 82.1f, 2552, 148, 0.0043f, 5.37f, 7.92f, 1.22f, 5.28f},
    {30, 1.46f, 1599, 76.4f, 2553, 148, 0.0001f, 3.66f, 8.34f, 0.882f, 5.03f},
    {30, 1.15f, 1599, 64.9f, 2557, 149, 1.72f, 6.54f, 5.55f, 0.829f, 4.39f},
    {30, 1.00f, 1600, 55.7f, 2559, 150, 2.43f, 9.30f, 2.97f, 0.767f, 3.88f},
    {30, 0.89f, 1601, 49.3f, 2559, 150, 0.491f, 10.4f, 1.73f, 0.688f, 3.53f},
};
constexpr float kLayerSolids[10] = {12.5f, 18.1f, 29.5f, 69.0f, 356, 356, 356, 356, 356, 6394};
constexpr float kStageVolumes[5] = {1000, 1000, 1333, 1333, 1333};
constexpr float kStageKLa[5] = {0, 0, 10, 10, 3.5f};

void BenchmarkTank(ACTSLDGERecord& tank)
{
    for (int k = 0; k < 5; ++k) {
        StageData& s = tank.Stages[static_cast<std::size_t>(k)];
        s.FractionalVolumeOfStage = kStageVolumes[k] / 5999.0f;
        s.FractionOfFeedToStage = k == 0 ? 1.0f : 0.0f;
        s.FractionOfRASToStage = k == 0 ? 1.0f : 0.0f;
        s.Controller = 1;
        s.MinimumKLaOfStage = s.MaximumKLaOfStage = s.KLA1 = s.KLA2 = kStageKLa[k];
        s.DOControlStage = static_cast<std::int16_t>(k + 1);
        auto& state = tank.StageState.At(k + 1, StartSlot);
        for (int c = 0; c < 11; ++c)
            state.Comp[static_cast<std::size_t>(c)] = kStages[k][c];
        state.KLa = kStageKLa[k];
        tank.StageState.At(k + 1, EndSlot) = state;
    }
    tank.NumberOfMLSSRecycles = 1;
    tank.MLSSRecycles[0] = {5, 1, static_cast<float>(3 * kInflow)};
    tank.Temperature[StartSlot] = tank.Temperature[EndSlot] = 15;
    for (AerationOperationRow& row : tank.Operation.rows) {
        row.WastageFlow = 0;
        row.MLSSSetPoint = 0;
    }
}

void BenchmarkSettler(SECONDRYRecord& settler)
{
    for (SecondaryTankOperationRow& row : settler.operation.rows) {
        row.RASFlow = static_cast<float>(kInflow);
        row.WastageFlow = 385.0f / 24.0f;
        row.WastagePumpRunTime = 24;
        row.WastageInterval = 24;
    }
    const float* last = kStages[4];
    const float solids = (last[2] + last[3] + last[4] + last[5]) * 0.75f;
    for (int k = 1; k <= 10; ++k) {
        SettlerLayerState& l = settler.layers.At(k, StartSlot);
        const float f = kLayerSolids[k - 1] / solids;
        l.SolBOD = last[1];
        l.SolCOD = last[0];
        l.SolO2 = last[6];
        l.SolNO3 = last[7];
        l.SolNH3 = last[8];
        l.SolOrgN = last[9];
        l.PartOrgN = f * last[10];
        l.XBOD = f * (last[3] + last[4] + last[5]);
        l.XCOD = f * last[2];
        l.VHets = f * last[4] * 0.75f;
        l.VAuto = f * last[5] * 0.75f;
        l.VolSol = l.MLSS = kLayerSolids[k - 1];
        l.NonVolSol = l.NonSettlSolids = 0;
        l.Temperature = 15;
        settler.layers.At(k, EndSlot) = l;
    }
}

// Some of the image is drawn: more than a few colours, and not one colour all over.
bool Drawn(const QImage& image)
{
    if (image.isNull() || image.width() < 50 || image.height() < 50)
        return false;
    std::set<QRgb> colours;
    for (int y = 0; y < image.height(); y += 3)
        for (int x = 0; x < image.width(); x += 3)
            colours.insert(image.pixel(x, y));
    return colours.size() >= 8;
}

QString ShotFolder(const QTemporaryDir& root)
{
    const QString shots = qEnvironmentVariable("VELDA_SCREENSHOT_DIR");
    return shots.isEmpty() ? root.path() : shots;
}

// The time-series table of a report as text, row by row.
QStringList TableText(const QTableWidget* table)
{
    QStringList rows;
    for (int r = 0; r < table->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < table->columnCount(); ++c)
            cells << (table->item(r, c) ? table->item(r, c)->text() : QString());
        rows << cells.join('|');
    }
    return rows;
}

}  // namespace

class DesktopSessionTest : public QObject {
    Q_OBJECT

    FlowsheetCanvas* canvas_ = nullptr;
    QPoint At(QPointF p) const { return canvas_->mapFromScene(p); }

    void drop(PaletteWindow& palette, std::int16_t type, double x, double y)
    {
        std::unique_ptr<QMimeData> data(palette.dragData(palette.itemOf(type)));
        QVERIFY(data != nullptr);
        const QPoint at = At({x, y});
        QDragEnterEvent enter(at, Qt::CopyAction, data.get(), Qt::LeftButton, {});
        QApplication::sendEvent(canvas_->viewport(), &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent dropped(QPointF(at), Qt::CopyAction, data.get(), Qt::LeftButton, {});
        QApplication::sendEvent(canvas_->viewport(), &dropped);
    }
    // A connector of a placed unit, on its icon: 1-3 inlets, 4-6 outlets.
    QPointF connector(BUILD& build, int position, int k) const
    {
        const FlowsheetProcess& p = build.flowsheet().processes[position];
        const ProcessTypeCatalogue& catalogue = build.catalogue();
        const ConnectorPoints points =
            ConnectorPointsOf(catalogue[catalogue.FindProcessTypeIndex(p.typeCode)], p.pictureNumber);
        const QRectF box = canvas_->processItem(position)->sceneBoundingRect();
        const double x = p.x + points.x[static_cast<std::size_t>(k - 1)];
        const double y = p.y + points.y[static_cast<std::size_t>(k - 1)];
        return {std::clamp(x, box.left() + 2, box.right() - 2), std::clamp(y, box.top() + 2, box.bottom() - 2)};
    }
    void drag(QPointF from, QPointF to)
    {
        QTest::mousePress(canvas_->viewport(), Qt::LeftButton, {}, At(from));
        QTest::mouseMove(canvas_->viewport(), At((from + to) / 2));
        QTest::mouseMove(canvas_->viewport(), At(to));
        QTest::mouseRelease(canvas_->viewport(), Qt::LeftButton, {}, At(to));
    }
    static std::int16_t LinkFrom(const Flowsheet& fs, std::int16_t processId, int outlet)
    {
        for (int l = 1; l <= fs.links.count(); ++l)
            if (!fs.links[l].deleted && fs.links[l].fromProcessId == processId &&
                fs.links[l].fromProcessOutlet == outlet)
                return fs.links[l].id;
        return 0;
    }
    // Selects the stream and opens its report from the flowsheet's Edit / Stream / Results.
    StreamReportWindow* openReport(DesktopShell& shell, std::int16_t linkId)
    {
        shell.flowsheet().editor().SelectLink(linkId);
        shell.flowsheet().applyMenuState();
        QAction* results = nullptr;
        for (QAction* item : shell.flowsheet().streamMenu()->actions())
            if (item->text() == QLatin1String("&Results..."))
                results = item;
        if (results == nullptr || !results->isEnabled())
            return nullptr;
        const int before = shell.window().mdiArea()->subWindowList().size();
        results->trigger();
        QApplication::processEvents();
        const QList<QMdiSubWindow*> frames = shell.window().mdiArea()->subWindowList();
        if (frames.size() <= before)
            return nullptr;
        return qobject_cast<StreamReportWindow*>(frames.back()->widget());
    }

private slots:
    void aWholeSessionAndASecondStartWithTheSameResults()
    {
        QVERIFY(!ProgramFolder().empty());
        QTemporaryDir root;
        QVERIFY(root.isValid());
        const std::filesystem::path folder = root.path().toStdString();
        const Locations where{folder / "config" / "velda.ini", folder / "data", ProgramFolder()};
        ModalAnswers modals;
        QStringList firstReport;
        std::int16_t effluent = 0;
        std::string worksName;
        {
            auto person = std::make_unique<Person>();
            Person& ui = *person;
            DesktopShell shell(where, std::move(person));
            // The first start: settings and a works database made without a question.
            QCOMPARE(shell.Start(""), StartupOutcome::Running);
            QVERIFY(std::filesystem::exists(where.settingsFile));
            QVERIFY(shell.context().worksDatabase != nullptr);
            MainWindow& window = shell.window();
            window.resize(1280, 900);
            window.show();
            std::filesystem::copy_file(ProgramFolder() / "samples" / "bsm1_dry_weather.inf",
                                       std::filesystem::path(shell.context().settings().userFolder) / "dry.inf");

            // A new works from the File menu, named in its box.
            ui.names = "Session works";
            window.fileItem(file_item::NewWorks)->trigger();
            BUILD& build = shell.works().build();
            QVERIFY(build.works().ID > 0);
            QCOMPARE(QString::fromStdString(build.works().Name), QStringLiteral("Session works"));
            FlowsheetWindow& flowsheet = shell.flowsheet();
            QVERIFY(flowsheet.isVisible());
            canvas_ = &flowsheet.canvas();
            flowsheet.frame()->resize(1000, 650);
            QApplication::processEvents();

            // The influent, the tank and the settler from the palette.
            PaletteWindow* palette = flowsheet.palette();
            QVERIFY(palette != nullptr && palette->isVisible());
            drop(*palette, 0, 80, 200);
            drop(*palette, 500, 300, 200);
            drop(*palette, 700, 560, 200);
            const Flowsheet& fs = build.flowsheet();
            QCOMPARE(fs.processes.count(), 3);
            const std::int16_t influentId = fs.processes[1].id, tankId = fs.processes[2].id,
                               settlerId = fs.processes[3].id;

            // Joined with the mouse: feed, mixed liquor, return sludge, and the free ends.
            drag(connector(build, 1, 4), connector(build, 2, 1));
            drag(connector(build, 2, 4), connector(build, 3, 1));
            drag(connector(build, 3, 5), connector(build, 2, 2));
            drag(connector(build, 2, 5), QPointF(330, 360));
            drag(connector(build, 3, 4), QPointF(720, 180));
            drag(connector(build, 3, 6), QPointF(600, 380));
            QCOMPARE(fs.links.count(), 6);
            QVERIFY(LinkFrom(fs, influentId, 1) != 0);
            effluent = LinkFrom(fs, settlerId, 1);
            QVERIFY(effluent != 0);
            for (int l = 1; l <= fs.links.count(); ++l) {
                const FlowstreamLink& link = fs.links[l];
                if (link.fromProcessId == influentId || (link.fromProcessId == tankId && link.fromProcessOutlet == 1) ||
                    (link.fromProcessId == settlerId && link.fromProcessOutlet == 2))
                    QVERIFY2(link.toProcessId != 0, qPrintable(QString::number(link.id)));
            }
            // The tank's volume and the settler's area and depths, in their Name and dimensions dialogs.
            flowsheet.editor().SelectProcess(2);
            flowsheet.applyMenuState();
            ui.entries = {{2, "COST 682"}, {3, "5999"}, {4, "5"}, {5, "1"}};
            flowsheet.inputItem(1)->trigger();
            flowsheet.editor().SelectProcess(3);
            flowsheet.applyMenuState();
            ui.entries = {{2, "Version 3"}, {3, "10"}, {4, "1500"}, {5, "4"}, {6, "1.8"}, {9, fs.processes[2].name}};
            flowsheet.inputItem(1)->trigger();
            QCOMPARE(ui.captions.size(), std::size_t(2));
            QCOMPARE(fs.processes[2].model, std::int16_t{11});
            QCOMPARE(fs.processes[3].model, std::int16_t{11});
            window.fileItem(file_item::SaveWorks)->trigger();
            QVERIFY(!build.works().DataChanged);
            QVERIFY(!build.works().IsNew);

            // A new run from the File menu: its dialog answered OK, a cold start.
            shell.runs().RefreshMenus();
            window.fileItem(file_item::NewRun)->trigger();
            SIMULATE& sim = shell.runs().simulate();
            QVERIFY2(sim.run().IsOpen(), ui.texts.empty() ? "" : ui.texts.back().c_str());
            QVERIFY(window.runToolbar()->isVisible());
            sim.run().EndTime = sim.run().StartTime + 0.5;
            sim.run().IntegrationMethod = 13;
            sim.run().RelativeTolerance = sim.run().AbsoluteTolerance = 1e-5f;
            sim.run().RecomputeTimesteps();
            UnitModuleRegistry& registry = shell.works().modules().registry();
            BenchmarkTank(dynamic_cast<ACTSLDGE*>(registry.Find("ACTSLDGE"))->Units().At(fs.processes[2].index));
            BenchmarkSettler(dynamic_cast<SECONDRY*>(registry.Find("SECONDRY"))->Units().At(fs.processes[3].index));

            // The influent's profile chosen from its menu.
            flowsheet.editor().SelectProcess(1);
            flowsheet.applyMenuState();
            QVERIFY(flowsheet.influentInputItem(3)->isEnabled());
            ui.file = std::filesystem::path(shell.context().settings().userFolder) / "dry.inf";
            flowsheet.influentInputItem(3)->trigger();
            QVERIFY(QString::fromStdString(sim.influents().ProfileFileName(fs.processes[1].index)).endsWith("dry.inf"));

            // Go from the run toolbar, to the end.
            ui.texts.clear();
            QPushButton* go = window.runButton(0);
            QVERIFY(go->isEnabled());
            go->click();
            QTRY_VERIFY_WITH_TIMEOUT(!shell.runControl().Busy() && sim.run().IsFinished(), 60000);
            QVERIFY2(sim.run().IntervalsDone > 0, ui.texts.empty() ? "" : ui.texts.back().c_str());
            QTRY_VERIFY(!ui.texts.empty());

            // The effluent's report.
            const int openResults = shell.menus().registry().openCount();
            StreamReportWindow* report = openReport(shell, effluent);
            QVERIFY2(report != nullptr, ui.texts.empty() ? "" : ui.texts.back().c_str());
            // The report takes a slot of the one registry of results windows.
            QCOMPARE(shell.menus().registry().openCount(), openResults + 1);
            firstReport = TableText(report->timeSeries());
            QVERIFY(firstReport.size() > 2);
            // The benchmark's start on the dry-weather profile runs its ammonia short within
            // hours: the effluent holds none below 0 (it fell to -3.4 g/m3 while the tank's
            // heterotrophs grew on without it).
            const QTableWidget* series = report->timeSeries();
            for (int c = 0; c < series->columnCount(); ++c)
                if (series->horizontalHeaderItem(c) &&
                    series->horizontalHeaderItem(c)->text().startsWith(QLatin1String("Ammonia")))
                    for (int r = 0; r < series->rowCount(); ++r)
                        QVERIFY2(series->item(r, c)->text().toDouble() >= 0.0, qPrintable(firstReport[r]));
            report->parentWidget()->setGeometry(300, 60, 900, 600);
            QApplication::processEvents();
            const QImage reportShot = report->grab().toImage();
            QVERIFY(reportShot.save(ShotFolder(root) + QStringLiteral("/stream_report.png")));
            QVERIFY(Drawn(reportShot));
            const QImage mainShot = window.grab().toImage();
            QVERIFY(mainShot.save(ShotFolder(root) + QStringLiteral("/main_window.png")));
            QVERIFY(Drawn(mainShot));

            // Saved, and the program left.
            window.fileItem(file_item::SaveRun)->trigger();
            worksName = build.works().Name;
            int ends = 0;
            QObject::connect(&window, &MainWindow::programEnds, [&ends] { ++ends; });
            window.fileItem(file_item::Exit)->trigger();
            QCOMPARE(ends, 1);
        }

        // The second start: the works and its run again, with the same results.
        auto person = std::make_unique<Person>();
        Person& ui = *person;
        DesktopShell shell(where, std::move(person));
        QCOMPARE(shell.Start(""), StartupOutcome::Running);
        shell.window().resize(1280, 900);
        shell.window().show();
        shell.window().fileItem(file_item::OpenWorks)->trigger();
        QCOMPARE(shell.works().build().works().Name, worksName);
        shell.runs().RefreshMenus();
        QVERIFY(shell.window().fileItem(file_item::OpenRun)->isEnabled());
        shell.window().fileItem(file_item::OpenRun)->trigger();
        SIMULATE& sim = shell.runs().simulate();
        QVERIFY(sim.run().IsOpen());
        QVERIFY(sim.run().IsFinished());
        canvas_ = &shell.flowsheet().canvas();
        StreamReportWindow* report = openReport(shell, effluent);
        QVERIFY2(report != nullptr, ui.texts.empty() ? "" : ui.texts.back().c_str());
        QCOMPARE(TableText(report->timeSeries()), firstReport);
    }

    void theSampleWorksFlowsheet()
    {
        QTemporaryDir root;
        const std::filesystem::path r = root.path().toStdString();
        const std::filesystem::path program = ProgramFolder();
        std::filesystem::create_directories(r / "data");
        std::filesystem::copy_file(program / "samples" / "SAMPLE.MDB", r / "data" / "sample.mdb");
        DesktopShell shell(Locations{r / "velda.ini", r / "data", program}, std::make_unique<Person>());
        ShellContext& context = shell.context();
        context.settings().userFolder = (r / "data").string();
        context.worksDatabase = WorksDatabase::OpenShared(r / "data" / "sample.mdb");
        context.dialogDatabase = DialogDatabase::Open(program / "DIALOG.MDB");
        shell.works().build().LoadProcessTypes(context.dialogDatabase->db());
        shell.window().resize(1280, 900);
        shell.window().show();
        shell.works().build().OpenWorksById(1);
        QApplication::processEvents();
        FlowsheetWindow& flowsheet = shell.flowsheet();
        flowsheet.frame()->resize(900, 560);
        QApplication::processEvents();
        const QImage shot = flowsheet.grab().toImage();
        QVERIFY(shot.save(ShotFolder(root) + QStringLiteral("/sample_flowsheet.png")));
        QVERIFY(Drawn(shot));
        // The six streams and three units are drawn: pixels of the drawing's own colours.
        QCOMPARE(shell.works().build().flowsheet().links.count(), 6);
    }
};

QTEST_MAIN(DesktopSessionTest)
#include "desktop_session_test.moc"
