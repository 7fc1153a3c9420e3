// A finished run is read-only through the real windows on the offscreen
// platform: with a unit deleted before the run, neither the unit's popup nor
// the flowsheet's Edit menu offers Undelete (nor Delete or Paste), the build
// view cannot be turned on, and the run and its results files are as they
// were after leaving it, saved or not saved before.

#include "first_hour_fixture.h"

#include "run/run_table.h"

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QScreen>

#include <fstream>
#include <map>
#include <sstream>

using namespace first_hour;

namespace {

// Every file of a folder that a run writes (not the works database, its lock
// or journal) with its contents.
std::map<std::string, std::string> RunFiles(const std::filesystem::path& folder)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (!entry.is_regular_file())
            continue;
        const std::string name = entry.path().filename().string();
        const std::string ext = entry.path().extension().string();
        if (ext == ".mdb" || ext == ".inf" || ext == ".ini" || name.find("-journal") != std::string::npos ||
            name.find(".lock") != std::string::npos)
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        files[name] = text.str();
    }
    return files;
}

std::string Names(const std::map<std::string, std::string>& files)
{
    std::string all;
    for (const auto& [name, text] : files)
        all += name + " (" + std::to_string(text.size()) + ") ";
    return all;
}

}  // namespace

class FinishedRunTest : public QObject {
    Q_OBJECT

    struct Session {
        QTemporaryDir root;
        std::filesystem::path folder = root.path().toStdString();
        Locations where{folder / "config" / "velda.ini", folder / "data", ProgramFolder()};
    };

    // What a popup offered as it opened: each item's caption and whether it was
    // enabled.
    struct Offered {
        bool shown = false;
        std::map<QString, bool> items;
        bool enabled(const QString& caption) const
        {
            const auto at = items.find(caption);
            return at != items.end() && at->second;
        }
    };

    // A right press at a canvas point; the popup it opens is read and closed at
    // once (after a picture of the screen when a folder for them is given and
    // the platform draws).
    static Offered RightPress(FlowsheetWindow& flowsheet, QPointF at, const QString& shot = {})
    {
        Offered offered;
        QTimer::singleShot(100, [&offered, shot] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (menu == nullptr)
                return;
            offered.shown = true;
            for (QAction* item : menu->actions())
                if (!item->isSeparator() && item->isVisible())
                    offered.items[item->text()] = item->isEnabled();
            const QString folder = qEnvironmentVariable("VELDA_SCREENSHOT_DIR");
            if (!shot.isEmpty() && !folder.isEmpty() && QGuiApplication::platformName() != QLatin1String("offscreen")) {
                QTest::qWait(300);
                QGuiApplication::primaryScreen()->grabWindow(0).save(folder + QLatin1Char('/') + shot);
            }
            menu->close();
        });
        Mouse mouse(flowsheet.canvas());
        QTest::mousePress(flowsheet.canvas().viewport(), Qt::RightButton, {}, mouse.At(at));
        QTest::mouseRelease(flowsheet.canvas().viewport(), Qt::RightButton, {}, mouse.At(at));
        QTest::qWait(200);  // a press that opens no popup has nothing to close
        return offered;
    }

    // Right presses on a unit and on the empty canvas, then Ctrl+Z and the Edit
    // menu's commands: nothing comes back into the works or goes from it.
    static void NothingEditsTheWorks(DesktopShell& shell, int deleted, const QString& shot)
    {
        BUILD& build = shell.works().build();
        FlowsheetWindow& flowsheet = shell.flowsheet();
        const Flowsheet& fs = build.flowsheet();
        QVERIFY(fs.processes[deleted].deleted);
        QVERIFY(flowsheet.editor().undeleteList().Count() > 0);  // there is something Undelete would bring back
        const FlowsheetProcess& tank = fs.processes[2];
        const Offered unit = RightPress(flowsheet, QPointF(tank.x + 8, tank.y + 8), shot);
        QVERIFY(unit.shown);
        QVERIFY(unit.items.count(QStringLiteral("&Undelete")) == 1);
        QVERIFY(!unit.enabled(QStringLiteral("&Undelete")));
        QVERIFY(!unit.enabled(QStringLiteral("&Paste")));
        QVERIFY(!unit.enabled(QStringLiteral("&Delete")));
        QVERIFY(unit.enabled(QStringLiteral("&Results...")));  // the results are the finished run's to show

        // The empty canvas: no popup, and the Edit menu's items stay greyed.
        const Offered canvas = RightPress(flowsheet, QPointF(900, 600));
        QVERIFY(!canvas.shown || !canvas.enabled(QStringLiteral("&Undelete")));
        flowsheet.applyMenuState();
        for (int item : {0, 2, 3, 4})
            QVERIFY2(!flowsheet.editItem(item)->isEnabled(), qPrintable(flowsheet.editItem(item)->text()));
        QVERIFY(flowsheet.editItem(4)->toolTip().contains(QStringLiteral("finished")));

        // Neither the shortcut nor the commands reached another way change
        // anything.
        flowsheet.canvas().setFocus();
        QTest::keyClick(flowsheet.canvas().viewport(), Qt::Key_Z, Qt::ControlModifier);
        flowsheet.editor().UndeleteCommand();
        flowsheet.editor().SelectProcess(2);
        flowsheet.editor().CopyCommand();
        flowsheet.editor().PasteCommand();
        flowsheet.editor().DeleteCommand();
        QVERIFY(fs.processes[deleted].deleted);
        QVERIFY(!fs.processes[2].deleted);
        QCOMPARE(fs.processes.count(), 4);
        QVERIFY(!build.works().DataChanged);
        // The build view would let the mouse draw and delete: it is not offered.
        QVERIFY(flowsheet.editor().RunView());
    }

private slots:
    void aFinishedRunOffersNoUndeleteAndKeepsItsResults()
    {
        Session s;
        ModalAnswers modals;
        auto person = std::make_unique<Person>();
        Person& ui = *person;
        DesktopShell shell(s.where, std::move(person));
        QCOMPARE(shell.Start(""), StartupOutcome::Running);
        shell.window().resize(1280, 900);
        shell.window().show();
        ui.names = "Finished";
        shell.window().fileItem(file_item::NewWorks)->trigger();
        BUILD& build = shell.works().build();
        FlowsheetWindow& flowsheet = shell.flowsheet();
        flowsheet.frame()->resize(1000, 650);
        QApplication::processEvents();
        Mouse mouse(flowsheet.canvas());
        PaletteWindow* palette = flowsheet.palette();
        QVERIFY(palette != nullptr);
        // An influent, an aeration tank and its settler, and a storm tank placed
        // and deleted.
        QVERIFY(mouse.drop(*palette, 0, 80, 200));
        QVERIFY(mouse.drop(*palette, 500, 300, 200));
        QVERIFY(mouse.drop(*palette, 700, 560, 200));
        QVERIFY(mouse.drop(*palette, 100, 300, 450));
        const Flowsheet& fs = build.flowsheet();
        QCOMPARE(fs.processes.count(), 4);
        mouse.drag(mouse.port(build, 1, 4), mouse.port(build, 2, 1));
        mouse.drag(mouse.port(build, 2, 4), mouse.port(build, 3, 1));
        mouse.drag(mouse.port(build, 3, 5), mouse.port(build, 2, 2));
        mouse.drag(mouse.port(build, 2, 5), QPointF(330, 360));
        mouse.drag(mouse.port(build, 3, 4), QPointF(720, 180));
        mouse.drag(mouse.port(build, 3, 6), QPointF(600, 380));
        flowsheet.editor().SelectProcess(2);
        flowsheet.applyMenuState();
        ui.entries = {{2, "COST 682"}, {3, "5999"}, {4, "5"}, {5, "1"}};
        flowsheet.inputItem(1)->trigger();
        flowsheet.editor().SelectProcess(3);
        flowsheet.applyMenuState();
        ui.entries = {{2, "Version 3"}, {3, "10"}, {4, "1500"}, {5, "4"}, {6, "1.8"}, {9, fs.processes[2].name}};
        flowsheet.inputItem(1)->trigger();
        flowsheet.editor().SelectProcess(4);
        flowsheet.editor().DeleteCommand();
        QVERIFY(fs.processes[4].deleted);
        shell.window().fileItem(file_item::SaveWorks)->trigger();
        QVERIFY(!build.works().DataChanged);

        shell.runs().RefreshMenus();
        shell.window().fileItem(file_item::NewRun)->trigger();
        SIMULATE& sim = shell.runs().simulate();
        QVERIFY2(sim.run().IsOpen(), Told(ui).c_str());
        sim.run().EndTime = sim.run().StartTime + 0.5 / 24;
        sim.run().RecomputeTimesteps();
        ChooseProfile(shell, ui);
        shell.window().runButton(0)->click();
        QTRY_VERIFY_WITH_TIMEOUT(!shell.runControl().Busy() && sim.run().IsFinished(), 120000);
        const RunId id = sim.run().ID;
        shell.runs().RefreshMenus();
        QApplication::processEvents();

        // Finished and not yet saved: nothing edits its works, and leaving it saves
        // it.
        NothingEditsTheWorks(shell, 4, QStringLiteral("finished-run-unit-menu.png"));
        ui.texts.clear();
        ui.captions.clear();
        shell.window().fileItem(file_item::CloseRun)->trigger();  // "save the changes?": Yes
        QVERIFY2(!sim.run().IsOpen(), Told(ui).c_str());
        QVERIFY2(!ui.said("RUN NOT SAVED") && !ui.said("cannot be saved"), Told(ui).c_str());
        QCOMPARE(sim.StoredRunFinished(id), std::optional<bool>(true));
        const std::filesystem::path user = shell.context().settings().userFolder;
        const std::map<std::string, std::string> saved = RunFiles(user);
        QVERIFY2(saved.size() >= 3,
                 Names(saved).c_str());  // the tank's, the settler's and the streams' results

        // Opened again, saved and read-only: the same, and leaving it leaves it as
        // it was.
        QVERIFY(sim.OpenRunById(id, false));
        QVERIFY(sim.run().IsFinished());
        shell.runs().RefreshMenus();
        QApplication::processEvents();
        NothingEditsTheWorks(shell, 4, QString());
        shell.window().fileItem(file_item::CloseRun)->trigger();
        QVERIFY(!sim.run().IsOpen());
        QCOMPARE(sim.StoredRunFinished(id), std::optional<bool>(true));
        const std::map<std::string, std::string> after = RunFiles(user);
        QVERIFY2(after == saved, (Names(saved) + "| " + Names(after)).c_str());

        // Closed, the works is the person's to edit again: Undelete brings the tank
        // back.
        shell.runs().RefreshMenus();
        flowsheet.applyMenuState();
        QVERIFY(flowsheet.editItem(4)->isEnabled());
        flowsheet.editItem(4)->trigger();
        QVERIFY(!fs.processes[4].deleted);
    }
};

QTEST_MAIN(FinishedRunTest)
#include "finished_run_test.moc"
