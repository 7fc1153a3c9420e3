// A new user's fourth hour, through the real windows on the offscreen platform:
// greyed profile entries say why; the status bar names a renamed unit as it is
// now; the report windows open wholly in view however many are open already; a
// new chemically assisted sedimentation tank whose take-off lies above its
// depth is made as typed after its message, and the start checks name the
// take-off.

#include "first_hour_fixture.h"

#include "units/chemicals/sedimentation.h"

#include <QFileDialog>
#include <QFontMetrics>
#include <QScreen>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QHeaderView>
#include <QTreeView>

using namespace first_hour;

namespace {

// Where a frame stands against the room its area gives it, for a failure's
// message.
QString Place(const QMdiSubWindow& frame, const QSize& room)
{
    const QRect g = frame.geometry();
    return QStringLiteral("%1 at (%2, %3) %4 x %5 in %6 x %7")
        .arg(frame.windowTitle())
        .arg(g.x())
        .arg(g.y())
        .arg(g.width())
        .arg(g.height())
        .arg(room.width())
        .arg(room.height());
}

// The whole screen as the person sees it (title bars too, under a window manager),
// kept where VELDA_SCREENSHOT_DIR names a folder.
void ScreenShot(const QString& name)
{
    const QString folder = qEnvironmentVariable("VELDA_SCREENSHOT_DIR");
    if (folder.isEmpty() || QGuiApplication::primaryScreen() == nullptr)
        return;
    QGuiApplication::primaryScreen()->grabWindow(0).save(folder + QStringLiteral("/") + name + QStringLiteral(".png"));
}

}  // namespace

class FourthHourTest : public QObject {
    Q_OBJECT

    // The program on an empty works of the name given, its flowsheet laid out for
    // the mouse.
    struct NewWorks : ProgramSession {
        explicit NewWorks(const std::string& name)
        {
            if (shell->Start("") != StartupOutcome::Running)
                return;
            shell->window().resize(1280, 900);
            shell->window().show();
            ui->names = name;
            shell->window().fileItem(file_item::NewWorks)->trigger();
            shell->flowsheet().frame()->resize(1100, 650);
            QApplication::processEvents();
        }
        BUILD& build() { return shell->works().build(); }
        FlowsheetWindow& flowsheet() { return shell->flowsheet(); }
        bool drop(std::int16_t type, double x, double y)
        {
            Mouse mouse(flowsheet().canvas());
            return mouse.drop(*flowsheet().palette(), type, x, y);
        }
    };

private slots:
    // Before a run the profile entries of each input's Input data are greyed, and
    // each says why in its tip and on the status bar.
    void theGreyedProfileEntriesSayWhy()
    {
        NewWorks w("Inputs");
        QVERIFY(w.shell != nullptr && w.build().works().ID > 0);
        FlowsheetWindow& flowsheet = w.flowsheet();
        struct Input {
            const char* name;
            std::int16_t type;
            std::function<QAction*(int)> item;
        };
        const Input inputs[] = {
            {"influent", 0, [&](int i) { return flowsheet.influentInputItem(i); }},
            {"rainfall", 10, [&](int i) { return flowsheet.rainfallInputItem(i); }},
            {"gas", 60, [&](int i) { return flowsheet.gasInputItem(i); }},
        };
        int position = 0;
        for (const Input& input : inputs) {
            QVERIFY2(w.drop(input.type, 100 + 250 * position, 200), input.name);
            ++position;
            flowsheet.editor().SelectProcess(position);
            flowsheet.applyMenuState();
            for (int entry : {2, 3, 4}) {
                QAction* item = input.item(entry);
                QVERIFY(item != nullptr);
                const QString what = QString::fromLatin1(input.name) + " " + item->text();
                QVERIFY2(!item->isEnabled(), qPrintable(what));
                QVERIFY2(!item->toolTip().isEmpty() && item->toolTip() == item->statusTip(), qPrintable(what));
            }
        }
        QCOMPARE(flowsheet.influentInputItem(3)->statusTip(),
                 QStringLiteral("The profile is part of a run: open a run or start "
                                "a new one (File menu) to choose it."));
    }

    // The unit dialogs show their captions whole in the title bar, and the
    // profile file dialog its size and type columns: each is wide enough for its
    // texts.
    void theDialogsShowTheirTitlesAndColumnsWhole()
    {
        NewWorks w("Dialogs");
        QVERIFY(w.shell != nullptr && w.build().works().ID > 0);
        FlowsheetWindow& flowsheet = w.flowsheet();
        w.shell->context().state.editNewProcess = false;
        // Dialogs whose captions are long beside their few narrow items.
        const std::int16_t types[] = {2300, 2400, 1500};
        w.ui->realWindows = true;
        int position = 0;
        for (std::int16_t type : types) {
            QVERIFY(w.drop(type, 100 + 200 * position, 200));
            ++position;
            flowsheet.editor().SelectProcess(position);
            flowsheet.applyMenuState();
            QString title;
            int width = 0, needed = 0;
            QTimer::singleShot(400, [&] {
                QWidget* dialog = QApplication::activeModalWidget();
                if (dialog == nullptr)
                    return;
                title = dialog->windowTitle();
                ScreenShot(QStringLiteral("fourth_hour_dialog_%1").arg(type));
                QFont bold = dialog->font();
                bold.setBold(true);
                width = dialog->width();
                needed = QFontMetrics(bold).horizontalAdvance(title);
                dialog->close();
            });
            flowsheet.inputItem(1)->trigger();
            QVERIFY2(!title.isEmpty(), qPrintable(QString::number(type)));
            QVERIFY2(
                width > needed + 60,
                qPrintable(QStringLiteral("%1: %2 wide for \"%3\" (%4)").arg(type).arg(width).arg(title).arg(needed)));
        }
        w.ui->realWindows = false;

        // The program's own file dialog on a folder of profiles.
        const std::filesystem::path user = w.shell->context().settings().userFolder;
        std::filesystem::create_directories(user);
        std::filesystem::copy_file(ProgramFolder() / "samples" / "bsm1_dry_weather.inf", user / "dry.inf",
                                   std::filesystem::copy_options::overwrite_existing);
        QtUserInterface files;
        FileDialogRequest request;
        request.title = "Select Profile File";
        request.filters = {{"Influent profiles", "*.inf"}};
        request.folder = user;
        request.mustExist = true;
        QStringList cut;
        bool seen = false;
        int ticks = 0;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            auto* tree = dialog != nullptr ? dialog->findChild<QTreeView*>(QStringLiteral("treeView")) : nullptr;
            if (tree == nullptr || tree->model() == nullptr || tree->model()->rowCount(tree->rootIndex()) == 0)
                return;
            // The rows are there: the view lays itself out once they are drawn.
            if (++ticks < 5)
                return;
            seen = true;
            ScreenShot(QStringLiteral("fourth_hour_file_dialog"));
            // Each text of the columns after the name ("383 bytes", "inf File") in the room its column has.
            for (int c = 1; c < tree->model()->columnCount(); ++c)
                for (int r = 0; r < tree->model()->rowCount(tree->rootIndex()); ++r) {
                    const QString text = tree->model()->index(r, c, tree->rootIndex()).data().toString();
                    if (!tree->isColumnHidden(c) &&
                        tree->columnWidth(c) < tree->fontMetrics().horizontalAdvance(text) + 4)
                        cut << tree->model()->headerData(c, Qt::Horizontal).toString() + ": " + text + " in " +
                                   QString::number(tree->columnWidth(c));
                }
            // ... and every column in sight, none cut off at the list's right edge.
            for (int c = 0; c < tree->model()->columnCount(); ++c)
                if (!tree->isColumnHidden(c) &&
                    tree->header()->sectionPosition(c) + tree->columnWidth(c) > tree->viewport()->width())
                    cut << tree->model()->headerData(c, Qt::Horizontal).toString() + " beyond the list's " +
                               QString::number(tree->viewport()->width()) + " pixels";
            watch.stop();
            dialog->reject();
        });
        watch.start(100);
        files.fileDialog(request);
        QVERIFY(seen);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(", ")));
    }

    // A unit renamed in its dialog is named as it is now on the status bar.
    void theStatusBarNamesARenamedUnitAsItIsNow()
    {
        NewWorks w("Renamed");
        QVERIFY(w.shell != nullptr && w.build().works().ID > 0);
        QVERIFY(w.drop(500, 300, 200));
        FlowsheetWindow& flowsheet = w.flowsheet();
        const FlowsheetProcess& tank = w.build().flowsheet().processes[1];
        const QString old = QString::fromStdString(tank.name);
        Mouse mouse(flowsheet.canvas());
        QTest::mouseMove(flowsheet.canvas().viewport(), mouse.At(QPointF(tank.x + 20, tank.y + 20)));
        QTRY_COMPARE(w.shell->window().statusPanelText().trimmed(), old + QStringLiteral(" selected"));
        flowsheet.editor().SelectProcess(1);
        flowsheet.applyMenuState();
        w.ui->entries = {{1, "Lane A"}};
        flowsheet.inputItem(1)->trigger();
        QCOMPARE(QString::fromStdString(tank.name), QStringLiteral("Lane A"));
        QCOMPARE(w.shell->window().statusPanelText().trimmed(), QStringLiteral("Lane A selected"));
    }

    // Each report window of a finished run, opened again and again beside those
    // already open, stands wholly inside the main window's area.
    void theReportWindowsOpenInView()
    {
        SampleWorks s;
        QVERIFY(s.Start());
        s.shell->window().resize(1600, 1000);
        QApplication::processEvents();
        QVERIFY(s.RunAnHour());
        FlowsheetWindow& flowsheet = s.shell->flowsheet();
        flowsheet.applyMenuState();
        QMdiArea& area = *s.shell->window().mdiArea();
        struct Opener {
            const char* name;
            QAction* action;
        };
        const Opener openers[] = {
            {"Mass balance", flowsheet.findChild<QAction*>(QStringLiteral("mnuStreamSummary"))},
            {"Stream name list", flowsheet.findChild<QAction*>(QStringLiteral("mnuStreamNames"))},
            {"Process report: names and models", flowsheet.processReportItem(110)},
        };
        for (const Opener& opener : openers) {
            QVERIFY2(opener.action != nullptr && opener.action->isEnabled(), opener.name);
            for (int again = 0; again < 4; ++again) {
                const QList<QMdiSubWindow*> before = area.subWindowList();
                opener.action->trigger();
                QApplication::processEvents();
                QMdiSubWindow* opened = nullptr;
                for (QMdiSubWindow* frame : area.subWindowList())
                    if (!before.contains(frame))
                        opened = frame;
                QVERIFY2(opened != nullptr, opener.name);
                const QSize room = area.viewport()->size();
                QVERIFY2(QRect(QPoint(0, 0), room).contains(opened->geometry()),
                         qPrintable(QString::fromLatin1(opener.name) + ": " + Place(*opened, room)));
            }
        }
        ScreenShot(QStringLiteral("fourth_hour_reports_in_view"));

        // The finished run's box says a click shows the results: a double click on
        // a unit does, and one on the influent opens its name as its Input data's
        // first entry does.
        const Flowsheet& fs = s.shell->works().build().flowsheet();
        int influent = 0, tank = 0;
        for (int p = 1; p <= fs.processes.count(); ++p) {
            if (fs.processes[p].deleted)
                continue;
            if (fs.processes[p].typeCode == 0 && influent == 0)
                influent = p;
            if (fs.processes[p].typeCode == 500 && tank == 0)
                tank = p;
        }
        QVERIFY(influent > 0 && tank > 0);
        Mouse mouse(flowsheet.canvas());
        const auto doubleClick = [&](int position) {
            const FlowsheetProcess& p = fs.processes[position];
            QTest::mouseDClick(flowsheet.canvas().viewport(), Qt::LeftButton, {},
                               mouse.At(QPointF(p.x + 15, p.y + 15)));
            QApplication::processEvents();
        };
        const int windows = static_cast<int>(area.subWindowList().size());
        // Its results as a graph with statistics.
        s.ui->onDialog = [](GeneratedDialog& d) {
            for (int k = 1; k <= d.positions(); ++k) {
                const DialogControl& c = d.control(k);
                if (!c.placed)
                    continue;
                for (std::size_t e = 0; e < c.list.size(); ++e)
                    if (c.list[e] == "Graph and statistics")
                        d.chooseEntry(k, static_cast<int>(e));
            }
        };
        doubleClick(tank);
        s.ui->onDialog = nullptr;
        QTRY_COMPARE(static_cast<int>(area.subWindowList().size()), windows + 1);
        if (QMdiSubWindow* results = area.activeSubWindow(); results != nullptr) {
            // Maximised and restored, for the screen's pictures of what is left drawn.
            results->showMaximized();
            QTest::qWait(400);
            ScreenShot(QStringLiteral("fourth_hour_results_maximised"));
            results->showNormal();
            QTest::qWait(400);
            ScreenShot(QStringLiteral("fourth_hour_results_restored"));
        }
        const std::size_t asked = s.ui->inputs.size() + s.ui->dialogCaptions.size();
        doubleClick(influent);
        QTRY_VERIFY(s.ui->inputs.size() + s.ui->dialogCaptions.size() > asked);
        // The effluent's results: a chart whose ticks are read at a glance.
        if (flowsheet.streamResultsCommand) {
            flowsheet.streamResultsCommand(5);
            QApplication::processEvents();
            QTest::qWait(300);
            ScreenShot(QStringLiteral("fourth_hour_effluent_chart"));
        }
    }

    // Take-off 3 m in a tank 2.5 m deep: the message, then the tank as typed; Go
    // names the take-off.
    void aClarifierWithItsTakeOffAboveItsDepthKeepsWhatWasTyped()
    {
        NewWorks w("Clarifier");
        QVERIFY(w.shell != nullptr && w.build().works().ID > 0);
        DesktopShell& shell = *w.shell;
        Person& ui = *w.ui;
        BUILD& build = w.build();
        FlowsheetWindow& flowsheet = w.flowsheet();
        Mouse mouse(flowsheet.canvas());
        QVERIFY(w.drop(0, 80, 200));
        shell.context().state.editNewProcess = true;
        ui.texts.clear();
        ui.entries = {{3, "5"}, {4, "200"}, {5, "2.5"}, {6, "3"}};
        QVERIFY(w.drop(2400, 380, 200));

        const Flowsheet& fs = build.flowsheet();
        QCOMPARE(fs.processes.count(), 2);
        auto* clarifiers = dynamic_cast<ChemicalSed*>(shell.works().modules().registry().Find("ChemicalSed"));
        QVERIFY(clarifiers != nullptr);
        const ChemSedRecord* clarifier = clarifiers->Units().Find(fs.processes[2].index);
        QVERIFY(clarifier != nullptr);
        QCOMPARE(clarifier->Depth, 2.5f);
        QCOMPARE(clarifier->TakeOff, 3.0f);
        QCOMPARE(clarifier->Area, 200.0f);
        std::string captions;
        for (const std::string& c : ui.dialogCaptions)
            captions += c + " | ";
        QVERIFY2(ui.said("The floc blanket clarifier has an incorrectly specified feed"),
                 (Told(ui) + " dialogs: " + captions).c_str());
        shell.context().state.editNewProcess = false;

        mouse.drag(mouse.port(build, 1, 4), mouse.port(build, 2, 1));
        mouse.drag(mouse.port(build, 2, 4), QPointF(700, 120));
        mouse.drag(mouse.port(build, 2, 5), QPointF(700, 420));
        QCOMPARE(fs.links.count(), 3);
        shell.window().fileItem(file_item::SaveWorks)->trigger();
        shell.runs().RefreshMenus();
        ui.texts.clear();
        shell.window().fileItem(file_item::NewRun)->trigger();
        QVERIFY(!shell.runs().simulate().run().IsOpen());
        QVERIFY2(ui.said("field 'Sludge take-off height' is 3 m, above the depth of 2.5 m."), Told(ui).c_str());
    }
};

QTEST_MAIN(FourthHourTest)
#include "fourth_hour_test.moc"
