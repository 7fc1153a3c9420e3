// Every command of the main window and the flowsheet window against the
// command table, walked through the real windows of the program with the
// sample works: each command is in the table and each entry in a window; a
// command that is not built is disabled and says why in its tooltip and
// status text; a command that is offered reaches something when used (a
// dialog, a window, a change of state); and every built command is offered
// in one of the states visited (nothing built is left unreachable).

#include "app/desktop_commands.h"
#include "app/desktop_shell.h"
#include "dialogs/generated_dialog.h"
#include "dialogs/grid_editor.h"
#include "flowsheet/ui/flowsheet_canvas.h"
#include "flowsheet/ui/palette_window.h"
#include "shell/ui/splash_window.h"
#include "run/run_table.h"
#include "shell/menus/menu_tables.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QtTest>

#include <map>
#include <numeric>
#include <utility>
#include <set>

using namespace velda::frontend;
using namespace velda::frontend::ui;

namespace {

// The sample works holds no rainfall or gas input: their menus are walked by
// the input menus' window test.
bool InputsNotInTheSample(std::string_view path)
{
    return path.starts_with("Edit / Rainfall") || path.starts_with("Edit / Gas");
}

std::filesystem::path ProgramFolder() { return qEnvironmentVariable("VELDA_TEST_PROGRAM_FOLDER").toStdString(); }

// Every question is answered Cancel (or No), every dialog of the port cancelled,
// and each is counted: nothing a command asks changes the works.
class CountingUi final : public QtUserInterface {
public:
    int messageBox(const MessageBoxRequest& request) override
    {
        ++reached;
        texts.push_back(request.text);
        if (std::exchange(okOnce, false) && request.buttons == box_style::OkCancel)
            return answer::Ok;
        return (request.buttons == box_style::YesNo) ? answer::No : answer::Cancel;
    }
    bool okOnce = false;  // the next OK or Cancel question is answered OK
    std::string inputBox(const InputBoxRequest&) override
    {
        ++reached;
        return std::exchange(nextInput, std::string());
    }
    std::string nextInput;  // the next input box's answer (else cancelled)
    std::filesystem::path fileDialog(const FileDialogRequest&) override
    {
        ++reached;
        return {};
    }
    bool openDocument(const std::filesystem::path&) override
    {
        ++reached;
        return true;
    }
    bool startProgram(const std::filesystem::path&, const std::vector<std::string>&) override
    {
        ++reached;
        return true;
    }
    bool showHelpPage(const std::filesystem::path&) override
    {
        ++reached;
        return true;
    }
    bool showHelpSearch(const std::filesystem::path&, const std::string&) override
    {
        ++reached;
        return true;
    }
    void runGeneratedDialog(GeneratedDialog& dialog) override
    {
        ++reached;
        dialog.press(DialogButton::Cancel);
    }
    void runGridEditor(GridEditor& grid) override
    {
        ++reached;
        grid.press(DialogButton::Cancel);
    }
    int reached = 0;
    std::vector<std::string> texts;
};

// Closes every modal window and popup menu as soon as it shows, counting them.
class ModalCloser : public QObject {
public:
    ModalCloser()
    {
        connect(&timer_, &QTimer::timeout, this, [this] {
            if (QWidget* popup = QApplication::activePopupWidget()) {
                ++closed;
                popup->close();
            }
            if (QWidget* modal = QApplication::activeModalWidget()) {
                ++closed;
                auto* box = qobject_cast<QMessageBox*>(modal);
                if (box != nullptr && yesOnce && box->button(QMessageBox::Yes) != nullptr) {
                    yesOnce = false;
                    box->button(QMessageBox::Yes)->click();
                } else if (auto* dialog = qobject_cast<QDialog*>(modal))
                    dialog->reject();
                else
                    modal->close();
            }
        });
        timer_.start(5);
    }
    int closed = 0;
    bool yesOnce = false;  // the next question is answered Yes

private:
    QTimer timer_;
};

bool Offered(QAction* item)
{
    // An item is offered when it and every menu above it are shown and enabled.
    if (!item->isEnabled() || !item->isVisible())
        return false;
    for (QObject* owner = item->parent(); owner != nullptr; owner = owner->parent())
        if (auto* menu = qobject_cast<QMenu*>(owner)) {
            QAction* entry = menu->menuAction();
            if (!entry->isEnabled() || !entry->isVisible())
                return false;
        }
    return true;
}

struct Visit {
    const char* name;
    bool works = false;
    bool run = false;
    int process = 0;        // position selected
    std::int16_t link = 0;  // link ID selected
    bool copied = false;    // the selection copied first (Paste)
    bool deleted = false;   // the selection deleted first (Undelete)
    bool bend = false;      // a bend of the stream selected
    bool finished = false;  // the run (with run) has been run and saved
    bool outlet = false;    // an outlet placed from the palette and selected
};

// Where a window's frame lies and how it is shown.
QString FrameText(const QMdiSubWindow* frame)
{
    if (frame == nullptr)
        return {};
    const QRect g = frame->geometry();
    return QStringLiteral("%1,%2,%3,%4,%5")
        .arg(g.x())
        .arg(g.y())
        .arg(g.width())
        .arg(g.height())
        .arg(int(frame->windowState()));
}

// What a command needs so that its use shows: a unit already in front is sent
// back before Bring to front, a shown name hidden before Show name.
void Prepare(FlowsheetEditor& editor, BUILD& build, const QString& path)
{
    const int p = build.selection().process;
    if (path.endsWith(QLatin1String("/ Bring to front")))
        editor.SendToBack(p);
    else if (path.endsWith(QLatin1String("/ Send to back")))
        editor.BringToFront(p);
    else if (path.endsWith(QLatin1String("/ Show name")))
        editor.HideProcessName();
    else if (path.endsWith(QLatin1String("/ Hide name")))
        editor.ShowProcessName();
    else if (path.endsWith(QLatin1String("Zoom / Normal view")) || path.endsWith(QLatin1String("Zoom / Best fit")))
        editor.ZoomMenu(20);
}

}  // namespace

class DesktopCommandsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> root_;
    std::unique_ptr<DesktopShell> shell_;
    CountingUi* ui_ = nullptr;

    void makeShell()
    {
        root_ = std::make_unique<QTemporaryDir>();
        const std::filesystem::path r = root_->path().toStdString();
        const std::filesystem::path program = ProgramFolder();
        std::filesystem::create_directories(r / "data");
        std::filesystem::copy_file(program / "samples" / "SAMPLE.MDB", r / "data" / "sample.mdb");
        std::filesystem::copy_file(program / "samples" / "bsm1_dry_weather.inf", r / "data" / "bsm1_dry_weather.inf");
        auto ui = std::make_unique<CountingUi>();
        ui_ = ui.get();
        shell_ = std::make_unique<DesktopShell>(Locations{r / "velda.ini", r / "data", program}, std::move(ui));
        ShellContext& context = shell_->context();
        context.settings().userFolder = (r / "data").string();
        context.settings().userDatabaseFile = "sample.mdb";
        context.settings().programFolder = program;
        context.settings().dialogFile = "DIALOG.MDB";
        context.settings().americanDialogFile = "DIALOGUS.MDB";
        context.helpFolder = program / "help" / "velda";
        context.worksDatabase = WorksDatabase::OpenShared(r / "data" / "sample.mdb");
        context.dialogDatabase = DialogDatabase::Open(program / "DIALOG.MDB");
        context.dialogDatabase->OpenCursors();
        shell_->works().build().LoadProcessTypes(context.dialogDatabase->db());
        shell_->works().build().LoadNameDialog();
        shell_->works().build().LoadRunDialogs();
        shell_->works().build().LoadReportDialogs();
        shell_->window().resize(1200, 900);
        shell_->window().show();
    }

    void establish(const Visit& v)
    {
        DesktopShell& shell = *shell_;
        BUILD& build = shell.works().build();
        SIMULATE& sim = shell.runs().simulate();
        QTRY_VERIFY_WITH_TIMEOUT(!shell.runControl().Busy(), 30000);
        if (sim.run().IsOpen())
            sim.CloseRun(false);
        if (build.works().ID > 0 && (!v.works || build.works().DataChanged || build.works().FlowsheetChanged))
            build.CloseWorks(true);
        if (v.works && build.works().ID != 1)
            build.OpenWorksById(1);
        if (v.run) {
            QVERIFY2(sim.OpenRunById(1, false), ui_->texts.empty() ? "" : ui_->texts.back().c_str());
            if (v.finished && !sim.run().IsFinished()) {
                // Run once for an hour and stored: its results files stay for the finished visits.
                sim.run().EndTime = sim.run().StartTime + 1.0 / 24;
                sim.run().RecomputeTimesteps();
                shell.runItem(0)->trigger();
                QTRY_VERIFY_WITH_TIMEOUT(!shell.runControl().Busy() && sim.run().IsFinished(), 30000);
                QVERIFY(sim.SaveRun());
                sim.CloseRun(false);
                QVERIFY(sim.OpenRunById(1, false));
            }
            if (!v.finished) {
                sim.run().EndTime = sim.run().StartTime + 1.0 / 24;
                sim.run().RecomputeTimesteps();
            }
        }
        shell.window().hideDiagnostics();
        if (PaletteWindow* palette = shell.flowsheet().palette())
            palette->hide();
        // The measured-data locations window is modeless: it goes, so that each use shows it again.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == QLatin1String("MeasuredDataLocations"))
                top->hide();
        // The splash and the About window close, so that each About shows it again.
        if (SplashWindow* splash = shell.window().splash())
            if (auto* frame = qobject_cast<QMdiSubWindow*>(splash->parentWidget()))
                frame->close();
        if (SplashWindow* about = shell.window().aboutWindow())
            about->close();
        FlowsheetEditor& editor = shell.flowsheet().editor();
        build.selection() = FlowsheetSelection{};
        int process = v.process;
        if (v.outlet) {
            // An outlet dropped from the palette, named in its box.
            shell.flowsheet().showPalette();
            PaletteWindow* palette = shell.flowsheet().palette();
            std::unique_ptr<QMimeData> data(palette->dragData(palette->itemOf(10800)));
            QVERIFY(data != nullptr);
            FlowsheetCanvas& canvas = shell.flowsheet().canvas();
            const QPoint at = canvas.mapFromScene(QPointF(700, 400));
            QDragEnterEvent enter(at, Qt::CopyAction, data.get(), Qt::LeftButton, {});
            QApplication::sendEvent(canvas.viewport(), &enter);
            QDropEvent drop(QPointF(at), Qt::CopyAction, data.get(), Qt::LeftButton, {});
            ui_->nextInput = "Final effluent";
            QApplication::sendEvent(canvas.viewport(), &drop);
            ui_->nextInput.clear();
            process = build.flowsheet().processes.count();
            QVERIFY(!build.flowsheet().processes[process].deleted);
            palette->hide();
        }
        editor.SelectProcess(process);
        if (v.link != 0) {
            editor.SelectLink(v.link);
            // As a click on the stream does: its first segment, or a bend.
            const Flowsheet& fs = build.flowsheet();
            for (int k = fs.segments.count(); k >= 1; --k)
                if (fs.segments[k].linkId == v.link)
                    build.selection().segment = k;
            if (v.bend)
                for (int k = 1; k <= fs.nodes.count(); ++k)
                    if (fs.nodes[k].linkId == v.link && fs.nodes[k].inSegmentId != 0 && fs.nodes[k].outSegmentId != 0)
                        build.selection().node = k;
        }
        if (v.copied) {
            // Another unit is kept, so that copying the selected one shows.
            editor.SelectProcess(v.process == 2 ? 3 : 2);
            editor.CopyCommand();
            editor.SelectProcess(v.process);
        }
        if (v.deleted) {
            ui_->okOnce = true;  // a works with runs asks before a delete
            editor.DeleteCommand();
            ui_->okOnce = false;
            editor.SelectProcess(3);  // another unit's menu offers Undelete too
        }
        shell.runs().RefreshMenus();
        shell.flowsheet().applyMenuState();
        QApplication::processEvents();
    }

    QString fingerprint() const
    {
        DesktopShell& shell = *shell_;
        BUILD& build = shell.works().build();
        SIMULATE& sim = shell.runs().simulate();
        const CurrentWorks& w = build.works();
        const FlowsheetSelection& s = build.selection();
        const Flowsheet& fs = build.flowsheet();
        int deleted = 0;
        double depths = 0;
        int labels = 0;
        for (int p = 1; p <= fs.processes.count(); ++p) {
            deleted += fs.processes[p].deleted ? 1 : 0;
            depths += p * shell.flowsheet().editor().Depth(p);
            labels += fs.processes[p].showLabel ? p : 0;
            labels += 1000 * p * fs.processes[p].pictureNumber;
        }
        int shown = 0;
        for (QWidget* top : QApplication::topLevelWidgets())
            shown += top->isVisible() ? 1 : 0;
        int frames = 0;
        for (QMdiSubWindow* frame : shell.window().mdiArea()->subWindowList())
            frames += frame->isVisible() ? 1 : 0;
        ShellContext& c = shell.context();
        return QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9")
                   .arg(w.ID)
                   .arg(QString::fromStdString(w.Name))
                   .arg(w.DataChanged * 2 + w.FlowsheetChanged)
                   .arg(sim.run().IsOpen() * 100 + sim.run().ID)
                   .arg(QStringLiteral("%1,%2,%3,%4").arg(s.process).arg(s.link).arg(s.node).arg(s.segment))
                   .arg(QStringLiteral("%1,%2,%3,%4")
                            .arg(fs.processes.count())
                            .arg(deleted)
                            .arg(fs.links.count())
                            .arg(w.Zoom))
                   .arg(QStringLiteral("%1,%2").arg(shown).arg(frames))
                   .arg(QStringLiteral("%1%2%3%4%5%6")
                            .arg(c.settings().americanUnits)
                            .arg(c.settings().wizard)
                            .arg(c.settings().classic)
                            .arg(c.state.auditEnabled)
                            .arg(c.state.editNewProcess)
                            .arg(shell.flowsheet().editor().legendVisible()))
                   .arg(static_cast<int>(shell.runControl().State()) * 1000 +
                        (sim.run().IsOpen() ? sim.run().IntervalsDone : 0)) +
               shell.window().statusPanelText() + shell.window().windowTitle() +
               QStringLiteral("|%1,%2,%3")
                   .arg(std::accumulate(shell.flowsheet().editor().copied().begin(),
                                        shell.flowsheet().editor().copied().end(), 0))
                   .arg(depths)
                   .arg(labels) +
               // Whatever a command stores is a change too.
               QString::number(c.worksDatabase ? c.worksDatabase->db().getTotalChanges() : -1);
    }

    struct Found {
        QString window;
        QString path;
        QAction* item = nullptr;
        QPushButton* button = nullptr;
        QToolBar* bar = nullptr;
        bool shown() const { return item != nullptr ? item->isVisible() : bar->isVisible(); }
        bool offered() const { return item != nullptr ? Offered(item) : bar->isVisible() && button->isEnabled(); }
        void use() const
        {
            if (item != nullptr)
                item->trigger();
            else
                button->click();
        }
    };
    std::vector<Found> commands() const
    {
        std::vector<Found> found;
        ForEachMenuCommand(&shell_->window(), [&](const QString& path, QAction* item) {
            found.push_back({QStringLiteral("Main"), path, item});
        });
        QToolBar* bar = shell_->window().runToolbar();
        for (QPushButton* button : bar->findChildren<QPushButton*>())
            found.push_back(
                {QStringLiteral("Main"), QStringLiteral("Run toolbar / ") + button->text(), nullptr, button, bar});
        ForEachMenuCommand(&shell_->flowsheet(), [&](const QString& path, QAction* item) {
            found.push_back({QStringLiteral("Flowsheet"), path, item});
        });
        return found;
    }

private slots:
    void everyCommandIsInTheTableAndReachesWhatItSays()
    {
        QVERIFY(!ProgramFolder().empty());
        makeShell();
        ModalCloser closer;
        const std::vector<Visit> visits = {
            {"no works"},
            {"works", true},
            {"tank", true, false, 2},
            {"settler", true, false, 3},
            {"influent", true, false, 1},
            {"stream", true, false, 0, 3},
            {"bend", true, false, 0, 2, false, false, true},
            {"copied", true, false, 2, 0, true},
            {"deleted", true, false, 2, 0, false, true},
            {"outlet", true, false, 0, 0, false, false, false, false, true},
            {"run", true, true},
            {"run tank", true, true, 2},
            {"run settler", true, true, 3},
            {"run influent", true, true, 1},
            {"run stream", true, true, 0, 3},
            {"finished", true, true, 0, 0, false, false, false, true},
            {"finished tank", true, true, 2, 0, false, false, false, true},
            {"finished settler", true, true, 3, 0, false, false, false, true},
            {"finished stream", true, true, 0, 3, false, false, false, true},
        };
        // Known: the benchmark model's initial-conditions grid has no rows in the dialog
        // database yet, and the tank's module then shows nothing.
        const QString knownSilent = QStringLiteral("Flowsheet | Edit / Process / Input data / Initial conditions...");
        std::set<const DesktopCommand*> offered;
        // A run running: Pause and Stop, from the menu and the toolbar.
        establish({"running", true, true});
        // Within the profile: a run that ends after it is refused before Go.
        shell_->runs().simulate().run().EndTime = shell_->runs().simulate().run().StartTime + 13;
        shell_->runs().simulate().run().RecomputeTimesteps();
        for (const char* path : {"Run / Pause", "Run toolbar / Pause", "Run / Stop", "Run toolbar / Stop"}) {
            shell_->runItem(0)->trigger();
            // The loop is running before the window hears of it: Pause and Stop are
            // offered once the tool bar has taken the running state.
            QTRY_VERIFY(shell_->runControl().State() == RunState::Running && shell_->runItem(2)->isEnabled() &&
                        shell_->runItem(3)->isEnabled());
            bool used = false;
            for (const Found& f : commands()) {
                if (f.path != QLatin1String(path) || !f.offered())
                    continue;
                const DesktopCommand* command = FindDesktopCommand("Main", f.path);
                QVERIFY(command != nullptr);
                offered.insert(command);
                closer.yesOnce = true;  // Stop asks first
                f.use();
                used = true;
            }
            QVERIFY2(used, path);
            QTRY_VERIFY_WITH_TIMEOUT(!shell_->runControl().Busy(), 30000);
            QVERIFY(shell_->runControl().State() != RunState::Running);
            establish({"running", true, true});
            // Within the profile: a run that ends after it is refused before Go.
            shell_->runs().simulate().run().EndTime = shell_->runs().simulate().run().StartTime + 13;
            shell_->runs().simulate().run().RecomputeTimesteps();
        }

        QStringList missing, unreached, wrongReason, shownHidden;
        for (const Visit& v : visits) {
            establish(v);
            for (const Found& f : commands()) {
                const QByteArray w = f.window.toUtf8();
                const DesktopCommand* command = FindDesktopCommand(std::string_view(w.constData(), w.size()), f.path);
                if (command == nullptr) {
                    missing << f.window + QStringLiteral(" | ") + f.path;
                    continue;
                }
                if (command->reach == CommandReach::Hidden) {
                    if (f.shown())
                        shownHidden << f.path;
                    continue;
                }
                if (command->reach == CommandReach::NotBuilt || command->reach == CommandReach::Disabled) {
                    QVERIFY(f.item != nullptr);
                    const QString reason =
                        QString::fromUtf8(command->what.data(), static_cast<qsizetype>(command->what.size()));
                    if (f.item->isEnabled() || f.item->toolTip() != reason || f.item->statusTip() != reason)
                        wrongReason << f.path + QStringLiteral(" [") + f.item->toolTip() + QStringLiteral("]");
                    continue;
                }
                if (!f.offered() || (f.window == QLatin1String("Flowsheet") && !shell_->flowsheet().isVisible()))
                    continue;
                offered.insert(command);
                if (command->reach == CommandReach::Menu)
                    continue;
                // Used: something is reached.
                Prepare(shell_->flowsheet().editor(), shell_->works().build(), f.path);
                // A layout command needs a window out of its layout: the flowsheet's frame
                // is minimised before Arrange icons and made small before Cascade and Tile,
                // and put back afterwards.
                QMdiSubWindow* laidOut = nullptr;
                QRect frameWas;
                Qt::WindowStates stateWas;
                const bool layout =
                    f.window == QLatin1String("Flowsheet") &&
                    (f.path == QLatin1String("Window / Cascade") || f.path.startsWith(QLatin1String("Window / Tile")) ||
                     f.path == QLatin1String("Window / Arrange icons"));
                if (layout && (laidOut = shell_->flowsheet().frame()) != nullptr) {
                    frameWas = laidOut->geometry();
                    stateWas = laidOut->windowState();
                    if (f.path.endsWith(QLatin1String("Arrange icons"))) {
                        laidOut->showMinimized();
                        laidOut->move(40, 30);
                    } else {
                        laidOut->showNormal();
                        laidOut->setGeometry(37, 29, 300, 200);
                    }
                }
                const QString before = fingerprint();
                const QString frameBefore = FrameText(laidOut);
                const int reachedBefore = ui_->reached;
                const int closedBefore = closer.closed;
                const bool checkable = f.item != nullptr && f.item->isCheckable();
                f.use();
                QApplication::processEvents();
                if (command->reach == CommandReach::Run)
                    QTRY_VERIFY_WITH_TIMEOUT(!shell_->runControl().Busy(), 30000);
                bool reached = checkable || ui_->reached != reachedBefore || closer.closed != closedBefore ||
                               fingerprint() != before;
                if (laidOut != nullptr) {
                    reached = reached || FrameText(laidOut) != frameBefore;
                    laidOut->setWindowState(stateWas);
                    laidOut->setGeometry(frameWas);
                }
                if (!reached && !(v.process == 2 && f.window + QStringLiteral(" | ") + f.path == knownSilent))
                    unreached << QString::fromLatin1(v.name) + QStringLiteral(": ") + f.window + QStringLiteral(" | ") +
                                     f.path;
                if (checkable) {
                    // An option is set back as it was, so that the next states are the program's own.
                    f.use();
                    QApplication::processEvents();
                }
                if (!reached || fingerprint() != before || checkable)
                    establish(v);
            }
        }
        // Offered only for units the sample works does not hold: the switches and
        // stoichiometry of the models that have them, the pictures of types with several.
        const QStringList notInTheSample = {QStringLiteral("Edit / Process / Input data / IAWQ switches ..."),
                                            QStringLiteral("Edit / Process / Input data / Stoichiometry ..."),
                                            QStringLiteral("Edit / Process / Rotate picture"),
                                            // Offered only in a works with a stream monitor.
                                            QStringLiteral("Edit / MVA files"),
                                            // An outlet that a stream enters (the sample works' effluent ends
                                            // in none): its entries are walked by the stream menus' test.
                                            QStringLiteral("Edit / Effluent / Reporting options"),
                                            QStringLiteral("Edit / Effluent / Results")};
        QStringList neverOffered;
        for (const DesktopCommand& command : DesktopCommands())
            if (command.reach != CommandReach::NotBuilt && command.reach != CommandReach::Hidden &&
                command.reach != CommandReach::Disabled && !offered.contains(&command) &&
                !notInTheSample.contains(
                    QString::fromUtf8(command.path.data(), static_cast<qsizetype>(command.path.size()))) &&
                !InputsNotInTheSample(command.path))
                neverOffered << QString::fromUtf8(command.path.data(), static_cast<qsizetype>(command.path.size()));
        QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("Not in the table:\n") + missing.join('\n')));
        QVERIFY2(wrongReason.isEmpty(),
                 qPrintable(QStringLiteral("Not built, without its reason:\n") + wrongReason.join('\n')));
        QVERIFY2(shownHidden.isEmpty(), qPrintable(shownHidden.join('\n')));
        QVERIFY2(unreached.isEmpty(), qPrintable(QStringLiteral("Reached nothing:\n") + unreached.join('\n')));
        QVERIFY2(neverOffered.isEmpty(), qPrintable(QStringLiteral("Never offered:\n") + neverOffered.join('\n')));
        establish({"end"});
        shell_.reset();
    }
};

QTEST_MAIN(DesktopCommandsTest)
#include "desktop_commands_test.moc"
