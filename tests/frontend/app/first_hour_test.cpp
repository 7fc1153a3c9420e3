// The faults a new user meets in the first hour, each through the real windows
// on the offscreen platform: a run never stranded on unsaved works edits, the
// pre-run messages that say which unit and port, a settler refused beside a
// tank it cannot carry, and ports that take the press on their dots.

#include "first_hour_fixture.h"

#include "results/streams/ui/stream_report_window.h"
#include "units/activated_sludge/activated_sludge.h"
#include "units/secondary/final_settlers.h"
#include "works/industry.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QTableWidget>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QTextBrowser>
#include <QToolBar>

using namespace first_hour;

namespace {

struct Ids {
    std::int16_t influent = 0, tank = 0, settler = 0;
};

// The time-series table of a report as text, row by row.
QStringList Table(StreamReportWindow* report)
{
    QStringList rows;
    const QTableWidget* table = report->timeSeries();
    for (int r = 0; r < table->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < table->columnCount(); ++c)
            cells << (table->item(r, c) ? table->item(r, c)->text() : QString());
        rows << cells.join('|');
    }
    return rows;
}

}  // namespace

class FirstHourTest : public QObject {
    Q_OBJECT

    // A fresh first start in a folder of its own.
    struct Session {
        QTemporaryDir root;
        std::filesystem::path folder = root.path().toStdString();
        Locations where{folder / "config" / "velda.ini", folder / "data", ProgramFolder()};
    };

    // The three units from the palette, joined through their port dots; the
    // tank's waste outlet left free when asked.
    static Ids DrawWorks(DesktopShell& shell, Person& ui, bool wasteOutlet = true)
    {
        ui.names = "First hour";
        shell.window().fileItem(file_item::NewWorks)->trigger();
        BUILD& build = shell.works().build();
        FlowsheetWindow& flowsheet = shell.flowsheet();
        flowsheet.frame()->resize(1000, 650);
        QApplication::processEvents();
        Mouse mouse(flowsheet.canvas());
        PaletteWindow* palette = flowsheet.palette();
        if (palette == nullptr || !mouse.drop(*palette, 0, 80, 200) || !mouse.drop(*palette, 500, 300, 200) ||
            !mouse.drop(*palette, 700, 560, 200))
            return {};
        const Flowsheet& fs = build.flowsheet();
        Ids ids{fs.processes[1].id, fs.processes[2].id, fs.processes[3].id};
        mouse.drag(mouse.port(build, 1, 4), mouse.port(build, 2, 1));
        mouse.drag(mouse.port(build, 2, 4), mouse.port(build, 3, 1));
        mouse.drag(mouse.port(build, 3, 5), mouse.port(build, 2, 2));
        if (wasteOutlet)
            mouse.drag(mouse.port(build, 2, 5), QPointF(330, 360));
        mouse.drag(mouse.port(build, 3, 4), QPointF(720, 180));
        mouse.drag(mouse.port(build, 3, 6), QPointF(600, 380));
        // The tank's volume and the settler's area and depths in their dialogs.
        flowsheet.editor().SelectProcess(2);
        flowsheet.applyMenuState();
        ui.entries = {{2, "COST 682"}, {3, "5999"}, {4, "5"}, {5, "1"}};
        flowsheet.inputItem(1)->trigger();
        flowsheet.editor().SelectProcess(3);
        flowsheet.applyMenuState();
        ui.entries = {{2, "Version 3"}, {3, "10"}, {4, "1500"}, {5, "4"}, {6, "1.8"}, {9, fs.processes[2].name}};
        flowsheet.inputItem(1)->trigger();
        return ids;
    }

    static void ShortRun(DesktopShell& shell)
    {
        SIMULATE& sim = shell.runs().simulate();
        sim.run().EndTime = sim.run().StartTime + 0.25 / 24;
        sim.run().RecomputeTimesteps();
    }

private slots:
    // Edits after the last save, and New run: the works is saved first, so the run
    // stored with it opens again once the program has closed the works.
    void aRunIsNeverStrandedOnUnsavedEdits()
    {
        Session s;
        ModalAnswers modals;
        auto person = std::make_unique<Person>();
        Person& ui = *person;
        DesktopShell shell(s.where, std::move(person));
        QCOMPARE(shell.Start(""), StartupOutcome::Running);
        shell.window().resize(1280, 900);
        shell.window().show();
        const Ids ids = DrawWorks(shell, ui);
        QVERIFY(ids.settler != 0);
        BUILD& build = shell.works().build();
        shell.window().fileItem(file_item::SaveWorks)->trigger();
        QVERIFY(!build.works().DataChanged && !build.works().IsNew);
        QCOMPARE(build.works().RunCount, 0);

        // An edit not saved: the settler's area.
        FlowsheetWindow& flowsheet = shell.flowsheet();
        flowsheet.editor().SelectProcess(3);
        flowsheet.applyMenuState();
        ui.entries = {{4, "1600"}};
        flowsheet.inputItem(1)->trigger();
        QVERIFY(build.works().DataChanged);

        // New run: refused with Cancel, the works left as it is.
        ui.texts.clear();
        ui.answers = {answer::Cancel};
        shell.runs().RefreshMenus();
        shell.window().fileItem(file_item::NewRun)->trigger();
        SIMULATE& sim = shell.runs().simulate();
        QVERIFY(!sim.run().IsOpen());
        QVERIFY2(ui.said("A run is made on the saved works only"), ui.last().c_str());
        QVERIFY(build.works().DataChanged);

        // New run again, OK: the works is saved, then the run is made on it.
        ui.texts.clear();
        shell.window().fileItem(file_item::NewRun)->trigger();
        QVERIFY2(sim.run().IsOpen(), ui.last().c_str());
        QVERIFY(!build.works().DataChanged);
        ShortRun(shell);
        ChooseProfile(shell, ui);
        shell.window().runButton(0)->click();
        QTRY_VERIFY_WITH_TIMEOUT(!shell.runControl().Busy() && sim.run().IsFinished(), 60000);
        shell.window().fileItem(file_item::SaveRun)->trigger();
        const RunId saved = sim.run().ID;

        // The works closed and opened again: the run opens.
        shell.window().fileItem(file_item::CloseWorks)->trigger();
        QCOMPARE(build.works().ID, 0);
        shell.window().fileItem(file_item::OpenWorks)->trigger();
        QCOMPARE(QString::fromStdString(build.works().Name), QStringLiteral("First hour"));
        shell.runs().RefreshMenus();
        ui.texts.clear();
        shell.window().fileItem(file_item::OpenRun)->trigger();
        QVERIFY2(sim.run().IsOpen(), ui.last().c_str());
        QCOMPARE(sim.run().ID, saved);
        QVERIFY(sim.run().IsFinished());
    }

    // A run open, the works edited in it, and Save run: a works without runs is offered
    // for saving first (declined, the run is not saved; taken, both are); once the works
    // has runs, its edits would invalidate them: refused, saying why.
    void aRunIsNotSavedAgainstAWorksEditedSinceItsStart()
    {
        Session s;
        ModalAnswers modals;
        auto person = std::make_unique<Person>();
        Person& ui = *person;
        DesktopShell shell(s.where, std::move(person));
        QCOMPARE(shell.Start(""), StartupOutcome::Running);
        shell.window().show();
        QVERIFY(DrawWorks(shell, ui).settler != 0);
        shell.window().fileItem(file_item::SaveWorks)->trigger();
        shell.runs().RefreshMenus();
        shell.window().fileItem(file_item::NewRun)->trigger();
        SIMULATE& sim = shell.runs().simulate();
        QVERIFY(sim.run().IsOpen());
        shell.works().build().works().DataChanged = true;  // as an edit of the works' data in the run
        ui.texts.clear();
        ui.answers = {answer::Cancel};
        QVERIFY(!sim.SaveRun());
        QVERIFY2(ui.said("A run is saved against the saved works only"), ui.last().c_str());
        QCOMPARE(shell.works().build().works().RunCount, 0);
        QVERIFY(shell.works().build().works().DataChanged);
        QVERIFY2(sim.SaveRun(), ui.last().c_str());
        QVERIFY(!shell.works().build().works().DataChanged);
        QCOMPARE(shell.works().build().works().RunCount, 1);

        shell.works().build().works().DataChanged = true;
        ui.texts.clear();
        QVERIFY(!sim.SaveRun());
        QVERIFY2(ui.said("cannot be saved against the stored works"), ui.last().c_str());
        QCOMPARE(shell.works().build().works().RunCount, 1);
    }

    // The tank's waste outlet left without a stream: New run names the unit and the port.
    void preRunMessagesNameTheUnitAndPort()
    {
        Session s;
        ModalAnswers modals;
        auto person = std::make_unique<Person>();
        Person& ui = *person;
        DesktopShell shell(s.where, std::move(person));
        QCOMPARE(shell.Start(""), StartupOutcome::Running);
        shell.window().show();
        QVERIFY(DrawWorks(shell, ui, false).settler != 0);
        shell.window().fileItem(file_item::SaveWorks)->trigger();
        const std::string tank = shell.works().build().flowsheet().processes[2].name;
        ui.texts.clear();
        shell.runs().RefreshMenus();
        shell.window().fileItem(file_item::NewRun)->trigger();
        QVERIFY(!shell.runs().simulate().run().IsOpen());
        QVERIFY2(ui.said("Unit '" + tank + "', outlet '"), ui.last().c_str());
        QVERIFY2(ui.said("' has no stream."), ui.last().c_str());

        // A field of another module: the tank's volume, named although its outlet is free too.
        auto* tanks = dynamic_cast<ACTSLDGE*>(shell.works().modules().registry().Find("ACTSLDGE"));
        QVERIFY(tanks != nullptr);
        tanks->Units().At(1).Volume = 0;
        ui.texts.clear();
        shell.window().fileItem(file_item::NewRun)->trigger();
        QVERIFY(!shell.runs().simulate().run().IsOpen());
        QVERIFY2(ui.said("Activated sludge aeration tank '" + tank + "', field 'Volume' is 0 m³."), ui.last().c_str());

        // A settler's field: the feed deeper than the tank.
        auto* settlers = dynamic_cast<SECONDRY*>(shell.works().modules().registry().Find("SECONDRY"));
        QVERIFY(settlers != nullptr);
        SECONDRYRecord& settler = settlers->Units().At(1);
        settler.FeedDepth = 5;
        settler.Depth = 4;
        QVERIFY(settlers->CheckConnections() == 32626);
        QCOMPARE(QString::fromStdString(settlers->CheckFindingPlace(32626)),
                 QStringLiteral("Secondary settling tank '%1', field 'Feed depth' (5 m) is deeper than the tank (4 m).")
                     .arg(QString::fromStdString(settler.Name)));
    }

    // The default settler model keeps the own models' determinands: beside a tank whose
    // model brings compounds it is refused before the run, naming both units and models.
    void aSettlerThatCannotCarryItsTankIsRefused()
    {
        Session s;
        ModalAnswers modals;
        auto person = std::make_unique<Person>();
        Person& ui = *person;
        DesktopShell shell(s.where, std::move(person));
        QCOMPARE(shell.Start(""), StartupOutcome::Running);
        shell.window().show();
        QVERIFY(DrawWorks(shell, ui).settler != 0);
        shell.window().fileItem(file_item::SaveWorks)->trigger();
        UnitModuleRegistry& registry = shell.works().modules().registry();
        auto* tanks = dynamic_cast<ACTSLDGE*>(registry.Find("ACTSLDGE"));
        auto* settlers = dynamic_cast<SECONDRY*>(registry.Find("SECONDRY"));
        tanks->Units().At(1).Model = 41;    // Industrial #1
        settlers->Units().At(1).Model = 2;  // SSED1
        ui.texts.clear();
        shell.runs().RefreshMenus();
        shell.window().fileItem(file_item::NewRun)->trigger();
        QVERIFY(!shell.runs().simulate().run().IsOpen());
        const std::string expected = "Secondary settling tank '" + settlers->Units().At(1).Name +
                                     "' (model SSED1) cannot carry the mixed liquor of Activated sludge aeration "
                                     "tank '" +
                                     tanks->Units().At(1).Name + "' (model Industrial #1)";
        QVERIFY2(ui.said(expected), ui.last().c_str());
        // The tank on COST 682 again: SSED1 carries it, and the run is made.
        tanks->Units().At(1).Model = 11;
        shell.window().fileItem(file_item::NewRun)->trigger();
        QVERIFY2(shell.runs().simulate().run().IsOpen(), ui.last().c_str());
    }

    // A reactive settler on an IWA model runs the kinetics of the tank it names: beside a
    // tank of another family (the ASM1 and ASM3 settlers behind an IAWQ #2D tank, which the
    // dialog offers) it is refused at New run, naming the settler, its model and the
    // tank's family; beside a tank of its own family the run is made. The engine refused it
    // at Go naming only a unit number and a model code.
    void aReactiveSettlerOfAnotherFamilyIsRefused()
    {
        struct Case {
            std::int16_t tank, settler;
            const char* said;  // null: the run is made
        };
        const Case cases[] = {
            {24, 17,
             "(model ASM1) runs the ASM1 kinetics of the tank it names in its layers, but Activated sludge "
             "aeration tank '%1' is on model IAWQ #2D, of the ASM2d family"},
            {24, 20,
             "(model ASM3) runs the ASM3 kinetics of the tank it names in its layers, but Activated sludge "
             "aeration tank '%1' is on model IAWQ #2D, of the ASM2d family"},
            {30, 18,
             "(model ASM2d) runs the ASM2d kinetics of the tank it names in its layers, but Activated sludge "
             "aeration tank '%1' is on model IAWQ #3, of the ASM3 family"},
            {10, 17, nullptr},
        };
        for (const Case& c : cases) {
            Session s;
            ModalAnswers modals;
            auto person = std::make_unique<Person>();
            Person& ui = *person;
            DesktopShell shell(s.where, std::move(person));
            QCOMPARE(shell.Start(""), StartupOutcome::Running);
            shell.window().show();
            QVERIFY(DrawWorks(shell, ui).settler != 0);
            shell.window().fileItem(file_item::SaveWorks)->trigger();
            UnitModuleRegistry& registry = shell.works().modules().registry();
            auto* tanks = dynamic_cast<ACTSLDGE*>(registry.Find("ACTSLDGE"));
            auto* settlers = dynamic_cast<SECONDRY*>(registry.Find("SECONDRY"));
            tanks->Units().At(1).Model = c.tank;
            settlers->Units().At(1).Model = c.settler;
            ui.texts.clear();
            shell.runs().RefreshMenus();
            shell.window().fileItem(file_item::NewRun)->trigger();
            if (c.said == nullptr) {
                QVERIFY2(!ui.said("runs the ASM1 kinetics"), ui.last().c_str());
                continue;
            }
            QVERIFY(!shell.runs().simulate().run().IsOpen());
            const std::string expected =
                "Secondary settling tank '" + settlers->Units().At(1).Name + "' " +
                QString::fromUtf8(c.said).arg(QString::fromStdString(tanks->Units().At(1).Name)).toStdString();
            QVERIFY2(ui.said(expected), ui.last().c_str());
        }
    }

    // Industrial #1 chosen in a tank's dialog writes its kinetic set, whose compounds'
    // properties are the works' own: the run's industrial compounds take them.
    void theIndustrialModelChosenInItsDialogTakesTheWorksCompounds()
    {
        Session s;
        ModalAnswers modals;
        auto person = std::make_unique<Person>();
        Person& ui = *person;
        DesktopShell shell(s.where, std::move(person));
        QCOMPARE(shell.Start(""), StartupOutcome::Running);
        shell.window().show();
        QVERIFY(DrawWorks(shell, ui).tank != 0);
        FlowsheetWindow& flowsheet = shell.flowsheet();
        flowsheet.editor().SelectProcess(2);
        flowsheet.applyMenuState();
        ui.entries = {{2, "Industrial #1"}};
        flowsheet.inputItem(1)->trigger();
        auto* tanks = dynamic_cast<ACTSLDGE*>(shell.works().modules().registry().Find("ACTSLDGE"));
        QVERIFY(tanks != nullptr);
        QCOMPARE(tanks->Units().At(1).Model, std::int16_t{41});
        QCOMPARE(tanks->Units().At(1).KineticParameters[75], 1.13f);
        // Compound 5, bis-phenol A, of the set's fifth block of four from element 78.
        QCOMPARE(tanks->Units().At(1).KineticParameters[77 + 4 * 4], 450.0f);
        QCOMPARE(shell.runs().simulate().industry().Component(5).MW, 228.28f);
    }

    // A run that ends after its influent's profile is refused at Go, saying where and
    // by how much, rather than stopping short at the profile's end.
    void aRunPastItsProfileIsRefusedBeforeGo()
    {
        Session s;
        ModalAnswers modals;
        auto person = std::make_unique<Person>();
        Person& ui = *person;
        DesktopShell shell(s.where, std::move(person));
        QCOMPARE(shell.Start(""), StartupOutcome::Running);
        shell.window().show();
        QVERIFY(DrawWorks(shell, ui).settler != 0);
        shell.window().fileItem(file_item::SaveWorks)->trigger();
        shell.runs().RefreshMenus();
        shell.window().fileItem(file_item::NewRun)->trigger();
        SIMULATE& sim = shell.runs().simulate();
        QVERIFY(sim.run().IsOpen());
        sim.run().EndTime = sim.run().StartTime + 30;  // 720 h; the profile holds 672
        sim.run().RecomputeTimesteps();
        ChooseProfile(shell, ui);
        ui.texts.clear();
        shell.window().runButton(0)->click();
        QTRY_VERIFY(!shell.runControl().Busy());
        QTRY_VERIFY(!ui.texts.empty());
        QVERIFY2(ui.said("The run ends after the end of an influent profile"), ui.last().c_str());
        QVERIFY2(ui.said("its profile dry.inf ends at 672 h, the run at 720 h."), ui.last().c_str());
        QCOMPARE(sim.run().IntervalsDone, 0);
        QVERIFY(!sim.run().IsFinished());
    }

    // The run period in the run definition: an end before the start is refused naming
    // the field, and the dialog comes back with what was entered.
    void aRunPeriodEndingBeforeItsStartIsRefused()
    {
        Session s;
        ModalAnswers modals;
        auto person = std::make_unique<Person>();
        Person& ui = *person;
        DesktopShell shell(s.where, std::move(person));
        QCOMPARE(shell.Start(""), StartupOutcome::Running);
        shell.window().show();
        QVERIFY(DrawWorks(shell, ui).settler != 0);
        shell.window().fileItem(file_item::SaveWorks)->trigger();
        int definitions = 0;
        QString startText;
        ui.onDialog = [&](GeneratedDialog& dialog) {
            if (!QString::fromStdString(dialog.caption()).startsWith(QStringLiteral("New run (")))
                return;
            ++definitions;
            if (definitions > 1)  // back with what was entered
                QCOMPARE(QString::fromStdString(dialog.control(3).text), startText);
            startText = QString::fromStdString(dialog.control(2).text);
            dialog.type(3, dialog.control(2).text);  // the end at the start
            dialog.leave(3);
            if (definitions == 3)
                dialog.press(DialogButton::Cancel);
        };
        ui.texts.clear();
        shell.runs().RefreshMenus();
        shell.window().fileItem(file_item::NewRun)->trigger();
        QCOMPARE(definitions, 3);
        QVERIFY(!shell.runs().simulate().run().IsOpen());
        QVERIFY2(ui.said("' must be after '"), ui.last().c_str());
        QCOMPARE(std::count_if(ui.texts.begin(), ui.texts.end(),
                               [](const std::string& t) { return t.find("must be after") != std::string::npos; }),
                 2);
    }

    // Bad entries are refused naming the field, and nothing is stored: a feed deeper
    // than the settler, a unit without a name, a second works of the same name.
    void badEntriesAreRefusedNamingTheField()
    {
        Session s;
        ModalAnswers modals;
        auto person = std::make_unique<Person>();
        Person& ui = *person;
        DesktopShell shell(s.where, std::move(person));
        QCOMPARE(shell.Start(""), StartupOutcome::Running);
        shell.window().show();
        QVERIFY(DrawWorks(shell, ui).settler != 0);
        FlowsheetWindow& flowsheet = shell.flowsheet();
        auto* settlers = dynamic_cast<SECONDRY*>(shell.works().modules().registry().Find("SECONDRY"));
        const SECONDRYRecord& settler = settlers->Units().At(1);
        const std::string settlerName = settler.Name;
        QCOMPARE(settler.Depth, 4.0f);

        // The feed at 5 m in a tank of 4 m, then the name cleared; each time the dialog
        // comes back, and the third time it is cancelled.
        int shown = 0;
        ui.onDialog = [&](GeneratedDialog& dialog) {
            ++shown;
            if (shown == 1) {
                dialog.type(6, "5");
                dialog.leave(6);
            } else if (shown == 2) {
                QCOMPARE(QString::fromStdString(dialog.control(6).text), QStringLiteral("5"));
                dialog.type(6, "1.8");
                dialog.leave(6);
                dialog.type(1, "\b");  // the selected name rubbed out
                dialog.leave(1);
            } else {
                dialog.press(DialogButton::Cancel);
            }
        };
        flowsheet.editor().SelectProcess(3);
        flowsheet.applyMenuState();
        ui.texts.clear();
        flowsheet.inputItem(1)->trigger();
        ui.onDialog = nullptr;
        QVERIFY2(shown == 3, ui.texts.empty() ? "no box" : ui.texts.back().c_str());
        QCOMPARE(ui.texts.size(), std::size_t(2));
        QVERIFY2(ui.texts[0].find("' (5) must not be more than '") != std::string::npos, ui.texts[0].c_str());
        QVERIFY2(ui.texts[1].find("must not be empty") != std::string::npos, ui.texts[1].c_str());
        QCOMPARE(settler.FeedDepth, 1.8f);
        QCOMPARE(settler.Name, settlerName);
        QCOMPARE(shell.works().build().flowsheet().processes[3].name, settlerName);

        // A second works named as the first: asked again, and the other name taken.
        shell.window().fileItem(file_item::SaveWorks)->trigger();
        shell.works().build().CloseWorks(true);
        ui.texts.clear();
        ui.inputs.clear();
        ui.nameAnswers = {"First hour", "Second hour"};
        shell.window().fileItem(file_item::NewWorks)->trigger();
        QCOMPARE(ui.inputs.size(), std::size_t(2));
        QCOMPARE(QString::fromStdString(shell.works().build().works().Name), QStringLiteral("Second hour"));
        QVERIFY2(ui.said("a works named 'First hour' is already in this database"), ui.last().c_str());
    }

    // A single is shown at the precision it holds, in the unit's dialog as in any value.
    void singlesAreShownAsTheyAreHeld()
    {
        QCOMPARE(QString::fromStdString(DialogValue(9.15f).text()), QStringLiteral("9.15"));
        QCOMPARE(QString::fromStdString(DialogValue(2.2f).text()), QStringLiteral("2.2"));
        QCOMPARE(QString::fromStdString(DialogValue(0.1).text()), QStringLiteral("0.1"));
        Session s;
        ModalAnswers modals;
        auto person = std::make_unique<Person>();
        Person& ui = *person;
        DesktopShell shell(s.where, std::move(person));
        QCOMPARE(shell.Start(""), StartupOutcome::Running);
        shell.window().show();
        QVERIFY(DrawWorks(shell, ui).settler != 0);
        auto* settlers = dynamic_cast<SECONDRY*>(shell.works().modules().registry().Find("SECONDRY"));
        settlers->Units().At(1).Depth = 2.2f;
        settlers->Units().At(1).FeedDepth = 1.15f;
        QStringList shown;
        ui.onDialog = [&](GeneratedDialog& dialog) {
            shown << QString::fromStdString(dialog.control(5).text) << QString::fromStdString(dialog.control(6).text);
            dialog.press(DialogButton::Cancel);
        };
        shell.flowsheet().editor().SelectProcess(3);
        shell.flowsheet().applyMenuState();
        shell.flowsheet().inputItem(1)->trigger();
        QCOMPARE(shown, (QStringList{QStringLiteral("2.2"), QStringLiteral("1.15")}));
    }

    // A greyed command says why: in its tooltip, and in the status bar under the pointer
    // until its menu closes.
    void greyedCommandsSayWhy()
    {
        Session s;
        ModalAnswers modals;
        DesktopShell shell(s.where, std::make_unique<Person>());
        QCOMPARE(shell.Start(""), StartupOutcome::Running);
        shell.window().show();
        QMenu* menu = nullptr;
        QAction* greyed = nullptr;
        for (QMenu* m : shell.window().menuBar()->findChildren<QMenu*>())
            for (QAction* a : m->actions())
                if (greyed == nullptr && !a->isEnabled() && a->isVisible() && !a->statusTip().isEmpty() &&
                    a->menu() == nullptr) {
                    menu = m;
                    greyed = a;
                }
        if (greyed == nullptr)
            QSKIP("every command of the main window's menus is built: none is greyed with a reason");
        QVERIFY(menu->toolTipsVisible());
        QCOMPARE(greyed->toolTip(), greyed->statusTip());
        menu->popup(QPoint(10, 10));
        QTRY_VERIFY(menu->isVisible());
        QTest::mouseMove(menu, menu->actionGeometry(greyed).center());
        QTRY_COMPARE(shell.window().statusBar()->currentMessage(), greyed->statusTip());
        // Closed, the menu takes its reason along, well before the message's own
        // time-out of five seconds: the status bar shows what it did before.
        menu->hide();
        QTRY_VERIFY_WITH_TIMEOUT(shell.window().statusBar()->currentMessage().isEmpty(), 1000);
    }

    // The whole first hour, once: a new works of three units joined through their port
    // dots, a profile, New run, Go, the effluent's report, save and exit; then a second
    // start with the same report. The screenshots go to the test's folder
    // (VELDA_SCREENSHOT_DIR keeps them).
    void theWholeFirstHour()
    {
        Session s;
        ModalAnswers modals;
        QStringList firstReport;
        std::int16_t effluent = 0;
        {
            auto person = std::make_unique<Person>();
            Person& ui = *person;
            DesktopShell shell(s.where, std::move(person));
            QCOMPARE(shell.Start(""), StartupOutcome::Running);
            MainWindow& window = shell.window();
            window.resize(1280, 900);
            window.show();
            const Ids ids = DrawWorks(shell, ui);
            QVERIFY(ids.settler != 0);
            QCOMPARE(shell.works().build().flowsheet().links.count(), 6);
            effluent = LinkFrom(shell.works().build().flowsheet(), ids.settler, 1);
            QVERIFY(effluent != 0);
            QApplication::processEvents();
            const QImage drawn = shell.flowsheet().grab().toImage();
            QVERIFY(drawn.save(ShotFolder(s.root) + QStringLiteral("/first_hour_flowsheet.png")));
            QVERIFY(Drawn(drawn));

            // New run straight away: the works' edits are saved first.
            shell.runs().RefreshMenus();
            window.fileItem(file_item::NewRun)->trigger();
            SIMULATE& sim = shell.runs().simulate();
            QVERIFY2(sim.run().IsOpen(), ui.last().c_str());
            QVERIFY(!shell.works().build().works().DataChanged);
            sim.run().EndTime = sim.run().StartTime + 0.5;
            sim.run().RecomputeTimesteps();
            ChooseProfile(shell, ui);
            window.runButton(0)->click();
            QTRY_VERIFY_WITH_TIMEOUT(!shell.runControl().Busy() && sim.run().IsFinished(), 60000);
            QVERIFY(sim.run().IntervalsDone > 0);

            shell.flowsheet().editor().SelectLink(effluent);
            shell.flowsheet().applyMenuState();
            QAction* results = nullptr;
            for (QAction* item : shell.flowsheet().streamMenu()->actions())
                if (item->text() == QLatin1String("&Results..."))
                    results = item;
            QVERIFY(results != nullptr && results->isEnabled());
            results->trigger();
            QApplication::processEvents();
            auto* report = qobject_cast<StreamReportWindow*>(window.mdiArea()->subWindowList().back()->widget());
            QVERIFY(report != nullptr);
            firstReport = Table(report);
            QVERIFY(firstReport.size() > 2);
            report->parentWidget()->setGeometry(300, 60, 900, 600);
            QApplication::processEvents();
            const QImage shot = window.grab().toImage();
            QVERIFY(shot.save(ShotFolder(s.root) + QStringLiteral("/first_hour_report.png")));
            QVERIFY(Drawn(shot));
            window.fileItem(file_item::SaveRun)->trigger();
            int ends = 0;
            QObject::connect(&window, &MainWindow::programEnds, [&ends] { ++ends; });
            window.fileItem(file_item::Exit)->trigger();
            QCOMPARE(ends, 1);
        }
        auto person = std::make_unique<Person>();
        DesktopShell shell(s.where, std::move(person));
        QCOMPARE(shell.Start(""), StartupOutcome::Running);
        shell.window().resize(1280, 900);
        shell.window().show();
        shell.window().fileItem(file_item::OpenWorks)->trigger();
        shell.runs().RefreshMenus();
        shell.window().fileItem(file_item::OpenRun)->trigger();
        QVERIFY(shell.runs().simulate().run().IsFinished());
        shell.flowsheet().editor().SelectLink(effluent);
        shell.flowsheet().applyMenuState();
        for (QAction* item : shell.flowsheet().streamMenu()->actions())
            if (item->text() == QLatin1String("&Results..."))
                item->trigger();
        QApplication::processEvents();
        auto* report = qobject_cast<StreamReportWindow*>(shell.window().mdiArea()->subWindowList().back()->widget());
        QVERIFY(report != nullptr);
        QCOMPARE(Table(report), firstReport);
        const QImage again = shell.window().grab().toImage();
        QVERIFY(again.save(ShotFolder(s.root) + QStringLiteral("/first_hour_second_start.png")));
        QVERIFY(Drawn(again));
    }

    // Paste lands in the middle of the view, or where the canvas was last pressed.
    void pasteLandsWhereThePersonLooks()
    {
        Session s;
        ModalAnswers modals;
        auto person = std::make_unique<Person>();
        Person& ui = *person;
        DesktopShell shell(s.where, std::move(person));
        QCOMPARE(shell.Start(""), StartupOutcome::Running);
        shell.window().show();
        QVERIFY(DrawWorks(shell, ui).settler != 0);
        FlowsheetEditor& editor = shell.flowsheet().editor();
        const Flowsheet& fs = shell.works().build().flowsheet();
        editor.SelectProcess(2);
        editor.CopyCommand();
        const CanvasPoint centre = shell.flowsheet().viewCentre();
        std::vector<int> made = editor.PasteCommand();
        QCOMPARE(made.size(), std::size_t(1));
        QCOMPARE(fs.processes[made[0]].x, centre.x);
        QCOMPARE(fs.processes[made[0]].y, centre.y);
        Mouse mouse(shell.flowsheet().canvas());
        QTest::mouseClick(shell.flowsheet().canvas().viewport(), Qt::LeftButton, {}, mouse.At({700, 450}));
        made = editor.PasteCommand();
        QCOMPARE(made.size(), std::size_t(1));
        QCOMPARE(fs.processes[made[0]].x, 700.0f);
        QCOMPARE(fs.processes[made[0]].y, 450.0f);
    }

    // Help opens in the program's own help window; a missing page is named.
    void helpOpensInTheProgramsOwnWindow()
    {
        Session s;
        ModalAnswers modals;
        auto person = std::make_unique<Person>();
        Person& ui = *person;
        DesktopShell shell(s.where, std::move(person));
        QCOMPARE(shell.Start(""), StartupOutcome::Running);
        shell.window().show();
        QVERIFY(!shell.context().helpFolder.empty());
        QVERIFY(shell.context().utils.ShowHelp(0));
        QTextBrowser* browser = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* b = top->findChild<QTextBrowser*>(QStringLiteral("helpBrowser")))
                browser = b;
        QVERIFY(browser != nullptr);
        QTRY_VERIFY(browser->isVisible());
        QVERIFY(!browser->toPlainText().trimmed().isEmpty());
        // Asked from a modal window (as the audit log's Help is), help is that window's
        // own and stands in front of it, where the mouse reaches it.
        QDialog modal(&shell.window());
        modal.setModal(true);
        QWidget* helpOwner = nullptr;
        QWidget* front = nullptr;
        QTimer::singleShot(50, &modal, [&] {
            QVERIFY(shell.context().utils.ShowHelp(0));
            for (QWidget* top : QApplication::topLevelWidgets())
                if (auto* b = top->findChild<QTextBrowser*>(QStringLiteral("helpBrowser")); b && b->isVisible())
                    helpOwner = b->window()->parentWidget();
            front = QApplication::activeModalWidget();
            modal.accept();
        });
        modal.exec();
        QCOMPARE(front, static_cast<QWidget*>(&modal));
        QCOMPARE(helpOwner, static_cast<QWidget*>(&modal));
        // Help / Search... opens the window's search of the pages, every page listed for an
        // empty key; words typed there list the pages that hold them, each a link to its page.
        shell.window().helpItem(2)->trigger();
        browser = nullptr;  // the modal window's own help went with it
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* b = top->findChild<QTextBrowser*>(QStringLiteral("helpBrowser")); b && b->isVisible())
                browser = b;
        QVERIFY(browser != nullptr);
        auto* search = browser->window()->findChild<QLineEdit*>(QStringLiteral("helpSearch"));
        QVERIFY(search != nullptr && search->isVisible());
        QVERIFY(search->text().isEmpty());
        for (const char* title : {"How to use Help", "Results", "Runs", "Studies", "VELDA help"})
            QVERIFY2(browser->toPlainText().contains(QLatin1String(title)), title);
        QTest::keyClicks(search, QStringLiteral("printer installed"));
        QTest::keyClick(search, Qt::Key_Return);
        QVERIFY2(browser->toPlainText().contains(QStringLiteral("Search: printer installed")),
                 qPrintable(browser->toPlainText()));
        QVERIFY(browser->toHtml().contains(QStringLiteral("results.html")));
        QVERIFY(!browser->toPlainText().contains(QStringLiteral("Studies")));
        // How to use Help opens the page on the help, not the contents.
        shell.window().helpItem(3)->trigger();
        QCOMPARE(browser->source().fileName(), QStringLiteral("help.html"));
        QVERIFY(browser->toPlainText().startsWith(QStringLiteral("How to use Help")));
        // About opens in a window of its own, in front of the help window (which a window
        // inside the main window's area never is); a click closes it.
        shell.window().helpItem(5)->trigger();
        QPointer<QWidget> about;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == QLatin1String("frmIntro") && top->isVisible())
                about = top;
        QVERIFY2(about != nullptr, "About is no window of its own");
        QCOMPARE(about->parentWidget(), static_cast<QWidget*>(&shell.window()));
        QVERIFY(browser->window()->isVisible());
        QTest::mouseClick(about, Qt::LeftButton);
        QTRY_VERIFY(about.isNull() || !about->isVisible());
        // A folder without the pages: the box says which page is missing where.
        shell.context().helpFolder = s.folder / "nohelp";
        ui.texts.clear();
        QVERIFY(!shell.context().utils.ShowHelp(0));
        QVERIFY2(ui.said("The help page index.html is missing from "), ui.last().c_str());
    }

    // A port's dot is its press zone and names the port; links carry arrowheads.
    void portDotsTakeThePressAndShowTheirNames()
    {
        Session s;
        ModalAnswers modals;
        auto person = std::make_unique<Person>();
        Person& ui = *person;
        DesktopShell shell(s.where, std::move(person));
        QCOMPARE(shell.Start(""), StartupOutcome::Running);
        shell.window().show();
        QVERIFY(DrawWorks(shell, ui).settler != 0);
        const Flowsheet& fs = shell.works().build().flowsheet();
        QCOMPARE(fs.links.count(), 6);  // every drag from a dot made its link
        FlowsheetCanvas& canvas = shell.flowsheet().canvas();
        Mouse mouse(canvas);
        const QPointF dot = mouse.port(shell.works().build(), 2, 1);
        QStringList tips;
        for (QGraphicsItem* item : canvas.scene().items(dot))
            tips << item->toolTip();
        const ProcessTypeCatalogue& catalogue = shell.works().build().catalogue();
        const ProcessTypeInfo& type = catalogue[catalogue.FindProcessTypeIndex(fs.processes[2].typeCode)];
        QVERIFY2(tips.contains(QString::fromStdString(type.nameIn[0]).trimmed()), qPrintable(tips.join('|')));
        int heads = 0;
        for (QGraphicsItem* item : canvas.scene().items())
            heads += dynamic_cast<QGraphicsPolygonItem*>(item) != nullptr && item->isVisible();
        QVERIFY(heads >= 3);
    }
};

QTEST_MAIN(FirstHourTest)
#include "first_hour_test.moc"
