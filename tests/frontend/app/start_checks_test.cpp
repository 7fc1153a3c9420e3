// What stops a run before its first step, on works drawn from the palette and
// sized in their dialogs on the offscreen platform: a settler that returns no
// sludge is named at Go, and the works runs once its flows are set; a deep
// shaft on its default model reaches the New run dialog, and only Go asks for
// the run's BOD of volatile solids that the shaft needs; a storm tank whose
// control link, or an influent whose outlet, is gone is named at Go; the ditch
// works with a DO controller runs; a storm tank on its defaults says that its
// whole flow overflows; an ADM1 digester fed no digestion components is refused
// at New run.

#include "first_hour_fixture.h"

#include "influent/influent.h"
#include "units/activated_sludge/activated_sludge.h"
#include "units/batch/batch.h"
#include "units/control/pid.h"
#include "units/deep_shaft/deep_shaft.h"
#include "units/secondary/final_settlers.h"
#include "units/storage/storm.h"

#include <QAction>

using namespace first_hour;

class StartChecksTest : public QObject {
    Q_OBJECT

    struct Session {
        QTemporaryDir root;
        std::filesystem::path folder = root.path().toStdString();
        Locations where{folder / "config" / "velda.ini", folder / "data", ProgramFolder()};
    };

    static void Enter(DesktopShell& shell, Person& ui, int position, std::vector<std::pair<int, std::string>> entries)
    {
        FlowsheetWindow& flowsheet = shell.flowsheet();
        flowsheet.editor().SelectProcess(position);
        flowsheet.applyMenuState();
        ui.entries = std::move(entries);
        flowsheet.inputItem(1)->trigger();
    }

    // The unit's input menu item of that caption, null when it has none.
    static QAction* InputItem(DesktopShell& shell, int position, const QString& caption)
    {
        FlowsheetWindow& flowsheet = shell.flowsheet();
        flowsheet.editor().SelectProcess(position);
        flowsheet.applyMenuState();
        for (int k = 1; k <= 16; ++k)
            if (QAction* item = flowsheet.inputItem(k); item != nullptr && item->text() == caption)
                return item;
        return nullptr;
    }

    template <class Module>
    static auto& Unit(DesktopShell& shell, const char* module, int position)
    {
        auto* units = dynamic_cast<Module*>(shell.works().modules().registry().Find(module));
        return *units->Units().Find(shell.works().build().flowsheet().processes[position].index);
    }

    static void Go(DesktopShell& shell, Person& ui)
    {
        ui.texts.clear();
        shell.window().runButton(0)->click();
        QTRY_VERIFY_WITH_TIMEOUT(!shell.runControl().Busy(), 120000);
    }

    // The entry of a form's list whose text holds that part; -1 when none does.
    static int EntryWith(const ChoiceList& list, const std::string& part)
    {
        for (std::size_t k = 0; k < list.entries.size(); ++k)
            if (list.entries[k].find(part) != std::string::npos)
                return static_cast<int>(k);
        return -1;
    }

private slots:
    // An influent through a storm tank of 2000 m3, a chemical phosphorus-removal
    // tank, an oxidation ditch and its settler to an ultraviolet unit, the
    // settler's waste through a pump: Go names the settler's return sludge flow,
    // 0 in the run's operation data; with 400 and 20 m3/h set the run finishes.
    void aSettlerWithoutReturnSludgeIsNamedAtGoThenTheWorksRuns()
    {
        Session s;
        ModalAnswers modals;
        auto person = std::make_unique<Person>();
        Person& ui = *person;
        DesktopShell shell(s.where, std::move(person));
        QCOMPARE(shell.Start(""), StartupOutcome::Running);
        shell.window().resize(1280, 900);
        shell.window().show();
        ui.names = "Ditch works";
        shell.window().fileItem(file_item::NewWorks)->trigger();
        BUILD& build = shell.works().build();
        FlowsheetWindow& flowsheet = shell.flowsheet();
        flowsheet.frame()->resize(1200, 700);
        QApplication::processEvents();
        Mouse mouse(flowsheet.canvas());
        PaletteWindow* palette = flowsheet.palette();
        QVERIFY(palette != nullptr);
        const std::int16_t line[] = {0, 100, 2300, 600, 700, 4700};
        for (int k = 0; k < 6; ++k)
            QVERIFY(mouse.drop(*palette, line[k], 60 + 170 * k, 200));
        QVERIFY(mouse.drop(*palette, 6200, 740, 480));
        const Flowsheet& fs = build.flowsheet();
        QCOMPARE(fs.processes.count(), 7);
        mouse.drag(mouse.port(build, 1, 4), mouse.port(build, 2, 1));  // influent to the storm tank
        mouse.drag(mouse.port(build, 2, 4), mouse.port(build, 3, 1));  // its forward flow on
        mouse.drag(mouse.port(build, 2, 5), QPointF(230, 420));        // its overflow
        mouse.drag(mouse.port(build, 3, 4), mouse.port(build, 4, 1));
        mouse.drag(mouse.port(build, 4, 4), mouse.port(build, 5, 1));
        mouse.drag(mouse.port(build, 5, 5), mouse.port(build, 4, 2));  // return sludge to the ditch
        mouse.drag(mouse.port(build, 4, 5), QPointF(570, 420));        // the ditch's waste
        mouse.drag(mouse.port(build, 5, 4), mouse.port(build, 6, 1));
        mouse.drag(mouse.port(build, 6, 4), QPointF(1130, 120));       // disinfected effluent
        mouse.drag(mouse.port(build, 5, 6), mouse.port(build, 7, 1));  // the settler's waste to the pump
        mouse.drag(mouse.port(build, 7, 4), QPointF(1000, 560));
        QCOMPARE(fs.links.count(), 11);

        Enter(shell, ui, 2, {{3, "2000"}, {4, "800"}});
        // The storm tank's pumps follow the flow of the link that feeds it.
        Unit<STORM>(shell, "STORM", 2).LinkIDs[storm_link::Control] = LinkFrom(fs, fs.processes[1].id, 1);
        Enter(shell, ui, 3, {{3, "500"}});
        Enter(shell, ui, 4, {{3, "3000"}, {8, "1000"}});
        Enter(shell, ui, 5, {{3, "10"}, {4, "1500"}, {5, "4"}, {6, "1.8"}, {9, fs.processes[4].name}});
        Enter(shell, ui, 6, {{2, "50"}});
        build.works().DataChanged = true;
        shell.window().fileItem(file_item::SaveWorks)->trigger();
        QVERIFY(!build.works().DataChanged);

        shell.runs().RefreshMenus();
        ui.texts.clear();
        shell.window().fileItem(file_item::NewRun)->trigger();
        SIMULATE& sim = shell.runs().simulate();
        QVERIFY2(sim.run().IsOpen(), Told(ui).c_str());
        sim.run().EndTime = sim.run().StartTime + 2.0 / 24;
        sim.run().RecomputeTimesteps();
        ChooseProfile(shell, ui);

        // Go asks whether to run without return sludge; No stops before the first step.
        const std::string settler = fs.processes[5].name;
        const std::string question = "Secondary settling tank '" + settler +
                                     "', field 'Return sludge flow' is 0 m3/h in the run's operation data";
        ui.answers = {answer::No};
        Go(shell, ui);
        QVERIFY2(ui.said(question), Told(ui).c_str());
        QCOMPARE(sim.run().IntervalsDone, 0);
        QVERIFY(!sim.run().IsFinished());
        QVERIFY2(!ui.said("Tolerance too tight") && !ui.said("HMIN too small"), Told(ui).c_str());

        // The settler's Operation grid: 400 m3/h returned, 20 m3/h wasted.
        QAction* operation = InputItem(shell, 5, QStringLiteral("&Operation..."));
        QVERIFY(operation != nullptr);
        QVERIFY2(operation->isEnabled(), qPrintable(operation->toolTip()));
        bool typed = false;
        ui.onGrid = [&typed](GridEditor& grid) {
            typed = TypeIntoGrid(grid, 2, 1, "400") && TypeIntoGrid(grid, 4, 1, "20");
        };
        operation->trigger();
        ui.onGrid = nullptr;
        QVERIFY(typed);
        const SecondaryTankOperationRow& row = Unit<SECONDRY>(shell, "SECONDRY", 5).operation.rows.at(0);
        QCOMPARE(row.RASFlow, 400.0f);
        QCOMPARE(row.WastageFlow, 20.0f);

        Go(shell, ui);
        const std::string counters = std::to_string(sim.run().IntervalsDone) + " of " +
                                     std::to_string(sim.run().NumberOfTimesteps) + " " + Told(ui);
        QVERIFY2(sim.run().IsFinished(), counters.c_str());
        QVERIFY2(!ui.said(question), Told(ui).c_str());
    }

    // The ditch works as a user draws it: an influent through a storm tank (2000
    // m3, 400 m2, pumping 800 m3/h back while the control flow is below 2000
    // m3/h), a chemical phosphorus-removal tank of 500 m3, an oxidation ditch of
    // 6000 m3 recirculating 20,000 m3/h, its settler (1500 m2, 4 m deep, fed at
    // 2 m) returning 400 m3/h through a pump and wasting 20 m3/h, and an
    // ultraviolet unit of 100 m3; a PID controller holds the ditch's stage-6 DO
    // at 2 mg/l by its KLa. Go: the run finishes, or its first message names the
    // unit and the field.
    void theDitchWorksWithItsDoControllerRunsOrNamesTheUnit()
    {
        Session s;
        ModalAnswers modals;
        auto person = std::make_unique<Person>();
        Person& ui = *person;
        DesktopShell shell(s.where, std::move(person));
        QCOMPARE(shell.Start(""), StartupOutcome::Running);
        shell.window().resize(1280, 900);
        shell.window().show();
        ui.names = "Ditch and PID";
        shell.window().fileItem(file_item::NewWorks)->trigger();
        BUILD& build = shell.works().build();
        FlowsheetWindow& flowsheet = shell.flowsheet();
        flowsheet.frame()->resize(1200, 700);
        QApplication::processEvents();
        Mouse mouse(flowsheet.canvas());
        PaletteWindow* palette = flowsheet.palette();
        QVERIFY(palette != nullptr);
        const std::int16_t line[] = {0, 100, 2300, 600, 700, 4700};
        for (int k = 0; k < 6; ++k)
            QVERIFY(mouse.drop(*palette, line[k], 60 + 170 * k, 200));
        QVERIFY(mouse.drop(*palette, 6200, 740, 480));
        QVERIFY(mouse.drop(*palette, 1000, 400, 560));
        const Flowsheet& fs = build.flowsheet();
        QCOMPARE(fs.processes.count(), 8);

        mouse.drag(mouse.port(build, 1, 4), mouse.port(build, 2, 1));
        mouse.drag(mouse.port(build, 2, 4), mouse.port(build, 3, 1));
        mouse.drag(mouse.port(build, 2, 5), QPointF(230, 420));  // the storm tank's overflow
        mouse.drag(mouse.port(build, 3, 4), mouse.port(build, 4, 1));
        mouse.drag(mouse.port(build, 4, 4), mouse.port(build, 5, 1));
        mouse.drag(mouse.port(build, 5, 5), mouse.port(build, 7, 1));  // return sludge to the pump
        mouse.drag(mouse.port(build, 7, 4), mouse.port(build, 4, 2));  // and on to the ditch
        mouse.drag(mouse.port(build, 4, 5), QPointF(570, 420));        // the ditch's waste
        mouse.drag(mouse.port(build, 5, 4), mouse.port(build, 6, 1));
        mouse.drag(mouse.port(build, 6, 4), QPointF(1130, 120));  // disinfected effluent
        mouse.drag(mouse.port(build, 5, 6), QPointF(1000, 560));  // the settler's waste
        QCOMPARE(fs.links.count(), 11);

        Enter(shell, ui, 2, {{3, "2000"}, {4, "400"}});
        Unit<STORM>(shell, "STORM", 2).LinkIDs[storm_link::Control] = LinkFrom(fs, fs.processes[1].id, 1);
        Enter(shell, ui, 3, {{3, "500"}});
        Enter(shell, ui, 4, {{3, "6000"}, {8, "20000"}});
        QVERIFY2(Unit<OXIDITCH>(shell, "OXIDITCH", 4).NumberOfStages >= 6,
                 std::to_string(Unit<OXIDITCH>(shell, "OXIDITCH", 4).NumberOfStages).c_str());
        Enter(shell, ui, 5, {{3, "10"}, {4, "1500"}, {5, "4"}, {6, "2"}, {9, fs.processes[4].name}});
        Enter(shell, ui, 6, {{2, "100"}});
        // The controller: the ditch's stage-6 DO in, its stage-6 KLa out.
        ControllerConnectionForm form(fs, {}, false, false);
        form.ChooseInputKind(connection_kind::Process);
        form.ChooseInputName(EntryWith(form.Input().names, fs.processes[4].name));
        form.ChooseInputStage(5);
        const int measured = EntryWith(form.Input().quantities, "Dissolved oxygen");
        QVERIFY(measured >= 0);
        form.ChooseInputQuantity(measured);
        form.ChooseOutputKind(connection_kind::Process);
        form.ChooseOutputName(EntryWith(form.Output().names, fs.processes[4].name));
        form.ChooseOutputStage(5);
        const int driven = EntryWith(form.Output().quantities, "KLa");
        QVERIFY(driven >= 0);
        form.ChooseOutputQuantity(driven);
        PIDRecord& pid = Unit<PID>(shell, "PID", 8);
        pid.SetInput(form.Record().inputs[0]);
        pid.SetOutput(form.Record().output);
        QCOMPARE(pid.InputStage, std::int16_t{6});
        QCOMPARE(pid.OutputStage, std::int16_t{6});
        build.works().DataChanged = true;
        shell.window().fileItem(file_item::SaveWorks)->trigger();
        QVERIFY(!build.works().DataChanged);

        shell.runs().RefreshMenus();
        ui.texts.clear();
        shell.window().fileItem(file_item::NewRun)->trigger();
        SIMULATE& sim = shell.runs().simulate();
        QVERIFY2(sim.run().IsOpen(), Told(ui).c_str());
        sim.run().EndTime = sim.run().StartTime + 2.0 / 24;
        sim.run().RecomputeTimesteps();
        ChooseProfile(shell, ui);
        // The run's operation data: the storm tank's pump and control flow, the
        // settler's return and waste, the controller's set point.
        StormOperationRow& storm = Unit<STORM>(shell, "STORM", 2).operation.rows.at(0);
        storm.PumpRate = 800;
        storm.ControlFlowForReturns = 2000;
        SecondaryTankOperationRow& settler = Unit<SECONDRY>(shell, "SECONDRY", 5).operation.rows.at(0);
        settler.RASFlow = 400;
        settler.WastageFlow = 20;
        Unit<PID>(shell, "PID", 8).operation.rows.at(0).Setpoint = 2;

        // The storm tank starts empty with its pump called for: it passes its
        // inflow on to the line below (it once stopped and started its pump at
        // every evaluation, and the run stopped at 0 h naming no unit).
        Go(shell, ui);
        const std::string told = std::to_string(sim.run().IntervalsDone) + " of " +
                                 std::to_string(sim.run().NumberOfTimesteps) + " intervals | " + Told(ui);
        QVERIFY2(sim.run().IsFinished(), told.c_str());
        QVERIFY2(sim.run().IntervalsDone == sim.run().NumberOfTimesteps, told.c_str());
        // The works treats the flow: the ultraviolet unit's effluent carries it at the end.
        float effluent = 0;
        QCOMPARE(sim.streams().GetLinkFlow(LinkFrom(fs, fs.processes[6].id, 1), CurrentValues, effluent), 0);
        QVERIFY2(effluent > 100, std::to_string(effluent).c_str());
        QVERIFY2(!ui.said("Tolerance too tight"), told.c_str());
    }

    // A storm tank on its operation defaults (pump rate 0, control flow 0) sends
    // its whole inflow to its overflow once it is full: Go asks, naming the tank
    // and its pump rate, whether to run it so, before anything is run; answered
    // No, no run is made; answered Yes, a line in the diagnostics says the same,
    // and the end of the run says the share that overflowed below "This run has
    // been completed". The same tank pumping 800 m3/h back while the influent is
    // below 2000 m3/h starts empty and runs: the pump takes what comes in until
    // the tank holds something.
    void aStormTankOnItsDefaultsSaysItsWholeFlowOverflows_data()
    {
        QTest::addColumn<bool>("pumping");
        QTest::addColumn<bool>("stopped");
        QTest::newRow("operation defaults, run") << false << false;
        QTest::newRow("operation defaults, stopped at Go") << false << true;
        QTest::newRow("pumping back from empty") << true << false;
    }
    void aStormTankOnItsDefaultsSaysItsWholeFlowOverflows()
    {
        QFETCH(bool, pumping);
        QFETCH(bool, stopped);
        Session s;
        ModalAnswers modals;
        auto person = std::make_unique<Person>();
        Person& ui = *person;
        DesktopShell shell(s.where, std::move(person));
        QCOMPARE(shell.Start(""), StartupOutcome::Running);
        shell.window().resize(1280, 900);
        shell.window().show();
        ui.names = "Storm defaults";
        shell.window().fileItem(file_item::NewWorks)->trigger();
        BUILD& build = shell.works().build();
        FlowsheetWindow& flowsheet = shell.flowsheet();
        flowsheet.frame()->resize(1100, 650);
        QApplication::processEvents();
        Mouse mouse(flowsheet.canvas());
        QVERIFY(mouse.drop(*flowsheet.palette(), 0, 60, 200));
        QVERIFY(mouse.drop(*flowsheet.palette(), 100, 330, 200));
        mouse.drag(mouse.port(build, 1, 4), mouse.port(build, 2, 1));
        mouse.drag(mouse.port(build, 2, 4), QPointF(700, 120));
        mouse.drag(mouse.port(build, 2, 5), QPointF(700, 420));
        const Flowsheet& fs = build.flowsheet();
        // A small tank, so that it is full within the run's first hours.
        Enter(shell, ui, 2, {{3, "50"}, {4, "25"}});
        Unit<STORM>(shell, "STORM", 2).LinkIDs[storm_link::Control] = LinkFrom(fs, fs.processes[1].id, 1);
        build.works().DataChanged = true;
        shell.window().fileItem(file_item::SaveWorks)->trigger();

        shell.runs().RefreshMenus();
        shell.window().fileItem(file_item::NewRun)->trigger();
        SIMULATE& sim = shell.runs().simulate();
        QVERIFY2(sim.run().IsOpen(), Told(ui).c_str());
        const StormOperationRow& row = Unit<STORM>(shell, "STORM", 2).operation.rows.at(0);
        QCOMPARE(row.PumpRate, 0.0f);
        QCOMPARE(row.ControlFlowForReturns, 0.0f);
        if (pumping) {
            StormOperationRow& set = Unit<STORM>(shell, "STORM", 2).operation.rows.at(0);
            set.PumpRate = 800;
            set.ControlFlowForReturns = 2000;
        }
        sim.run().EndTime = sim.run().StartTime + 6.0 / 24;
        sim.run().RecomputeTimesteps();
        ChooseProfile(shell, ui);
        const std::string tank = "Storm tank '" + fs.processes[2].name + "'";
        const std::string question = tank + " never returns what it holds: its pump rate is 0 m3/h";
        ui.texts.clear();
        if (stopped) {
            // Answered No: the question came before any interval, and nothing was run.
            ui.answers = {answer::No};
            shell.window().runButton(0)->click();
            QTest::qWaitFor([&] { return !shell.runControl().Busy(); }, 30000);
            QVERIFY2(ui.said(question) && ui.said("Do you wish to run it so?"), Told(ui).c_str());
            QVERIFY2(!sim.run().IsFinished(), Told(ui).c_str());
            QCOMPARE(sim.run().ElapsedHours, 0.0);
            return;
        }
        Go(shell, ui);
        QVERIFY2(sim.run().IsFinished(), Told(ui).c_str());
        QCOMPARE(ui.said(question), !pumping);
        if (pumping) {
            QVERIFY2(!ui.said("Tolerance too tight"), Told(ui).c_str());
            QVERIFY2(!ui.said(tank), Told(ui).c_str());
            return;
        }
        const std::string diagnostics = shell.context().diagnostics.log().text();
        QVERIFY2(diagnostics.find(tank + " never returns what it holds: its pump rate is 0 m3/h") != std::string::npos,
                 diagnostics.c_str());
        // Below the completion message: the tank, the share and its pump rate.
        QVERIFY2(ui.said("The data for this run is now read only"), Told(ui).c_str());
        QVERIFY2(ui.said(tank + " sent "), Told(ui).c_str());
        QVERIFY2(ui.said(" % of its inflow to its overflow: its pump rate is 0 m3/h"), Told(ui).c_str());
    }

    // A sequencing batch reactor drawn on its defaults never decants: Go asks, naming the
    // tank and why, before any interval, as for a storm tank that never pumps back; No
    // runs nothing, Yes runs it with the line in the diagnostics. With a decant flow it
    // asks nothing.
    void aBatchTankThatNeverDecantsIsAskedAboutAtGo_data()
    {
        QTest::addColumn<bool>("decanting");
        QTest::addColumn<bool>("stopped");
        QTest::newRow("operation defaults, run") << false << false;
        QTest::newRow("operation defaults, stopped at Go") << false << true;
        QTest::newRow("decanting") << true << false;
    }
    void aBatchTankThatNeverDecantsIsAskedAboutAtGo()
    {
        QFETCH(bool, decanting);
        QFETCH(bool, stopped);
        Session s;
        ModalAnswers modals;
        auto person = std::make_unique<Person>();
        Person& ui = *person;
        DesktopShell shell(s.where, std::move(person));
        QCOMPARE(shell.Start(""), StartupOutcome::Running);
        shell.window().resize(1280, 900);
        shell.window().show();
        ui.names = "Batch defaults";
        shell.window().fileItem(file_item::NewWorks)->trigger();
        BUILD& build = shell.works().build();
        FlowsheetWindow& flowsheet = shell.flowsheet();
        flowsheet.frame()->resize(1100, 650);
        QApplication::processEvents();
        Mouse mouse(flowsheet.canvas());
        QVERIFY(mouse.drop(*flowsheet.palette(), 0, 60, 200));
        QVERIFY(mouse.drop(*flowsheet.palette(), 1700, 330, 200));
        mouse.drag(mouse.port(build, 1, 4), mouse.port(build, 2, 1));
        for (int j = 0; j < 3; ++j)
            mouse.drag(mouse.port(build, 2, 4 + j), QPointF(700, 120 + 150 * j));
        const Flowsheet& fs = build.flowsheet();
        Enter(shell, ui, 2, {{4, "10000"}, {5, "6000"}, {6, "2000"}});
        shell.window().fileItem(file_item::SaveWorks)->trigger();

        shell.runs().RefreshMenus();
        shell.window().fileItem(file_item::NewRun)->trigger();
        SIMULATE& sim = shell.runs().simulate();
        QVERIFY2(sim.run().IsOpen(), Told(ui).c_str());
        SBRRecord& tank = Unit<SBR>(shell, "SBR", 2);
        QVERIFY(!tank.operation.rows.empty());
        QCOMPARE(tank.operation.rows.at(0).DecantFlow1, 0.0f);
        QCOMPARE(tank.operation.rows.at(0).DecantFlow2, 0.0f);
        if (decanting) {
            for (SbrOperationRow& row : tank.operation.rows) {
                row.DecantFlow1 = row.DecantFlow2 = 4000;
                row.WasteFlow1 = row.WasteFlow2 = 100;
            }
            build.works().DataChanged = true;
        }
        sim.run().EndTime = sim.run().StartTime + 3.0 / 24;
        sim.run().RecomputeTimesteps();
        ChooseProfile(shell, ui);
        const std::string question = "SBR tank '" + fs.processes[2].name + "' never decants";
        ui.texts.clear();
        if (stopped) {
            ui.answers = {answer::No};
            shell.window().runButton(0)->click();
            QTest::qWaitFor([&] { return !shell.runControl().Busy(); }, 30000);
            QVERIFY2(ui.said(question) && ui.said("Do you wish to run it so?"), Told(ui).c_str());
            QVERIFY2(!sim.run().IsFinished(), Told(ui).c_str());
            QCOMPARE(sim.run().ElapsedHours, 0.0);
            return;
        }
        Go(shell, ui);
        QVERIFY2(sim.run().IsFinished(), Told(ui).c_str());
        QCOMPARE(ui.said(question), !decanting);
        const std::string diagnostics = shell.context().diagnostics.log().text();
        QCOMPARE(diagnostics.find(question) != std::string::npos, !decanting);
    }

    // The shaft keeps its default model; New run opens the run, and Go refuses a
    // run whose BOD of volatile solids is 0, naming the shaft, and then a shaft
    // without air, naming the shaft and its fields.
    void aDeepShaftOnItsDefaultModelReachesTheNewRunDialog()
    {
        Session s;
        ModalAnswers modals;
        auto person = std::make_unique<Person>();
        Person& ui = *person;
        DesktopShell shell(s.where, std::move(person));
        QCOMPARE(shell.Start(""), StartupOutcome::Running);
        shell.window().resize(1280, 900);
        shell.window().show();
        ui.names = "Own shaft";
        shell.window().fileItem(file_item::NewWorks)->trigger();
        BUILD& build = shell.works().build();
        FlowsheetWindow& flowsheet = shell.flowsheet();
        flowsheet.frame()->resize(1100, 650);
        QApplication::processEvents();
        Mouse mouse(flowsheet.canvas());
        const std::int16_t line[] = {0, 2700, 700};
        for (int k = 0; k < 3; ++k)
            QVERIFY(mouse.drop(*flowsheet.palette(), line[k], 60 + 250 * k, 200));
        mouse.drag(mouse.port(build, 1, 4), mouse.port(build, 2, 1));
        mouse.drag(mouse.port(build, 2, 4), mouse.port(build, 3, 1));
        mouse.drag(mouse.port(build, 3, 5), mouse.port(build, 2, 2));
        mouse.drag(mouse.port(build, 2, 5), QPointF(310, 400));
        mouse.drag(mouse.port(build, 3, 4), QPointF(800, 120));
        mouse.drag(mouse.port(build, 3, 6), QPointF(800, 400));
        QCOMPARE(build.flowsheet().links.count(), 6);
        const std::int16_t model = Unit<DEEPSHAFT>(shell, "DEEPSHAFT", 2).Model;
        // The sizes, not the model: 100 m deep, air in at 20 m and 60 m.
        Enter(
            shell, ui, 2,
            {{3, "100"}, {5, "20"}, {6, "60"}, {7, "4"}, {8, "8"}, {9, "12"}, {12, "2.25"}, {13, "3.2"}, {14, "3.9"}});
        QCOMPARE(Unit<DEEPSHAFT>(shell, "DEEPSHAFT", 2).Model, model);
        Enter(shell, ui, 3, {{2, "Generic"}, {3, "10"}, {4, "1500"}, {5, "4"}, {6, "1.8"}});
        build.works().DataChanged = true;
        shell.window().fileItem(file_item::SaveWorks)->trigger();

        shell.runs().RefreshMenus();
        ui.texts.clear();
        ui.dialogCaptions.clear();
        shell.window().fileItem(file_item::NewRun)->trigger();
        SIMULATE& sim = shell.runs().simulate();
        QVERIFY2(sim.run().IsOpen(), Told(ui).c_str());
        std::string captions;
        for (const std::string& c : ui.dialogCaptions)
            captions += c + " | ";
        QVERIFY2(captions.find("New run (cold start)") != std::string::npos, captions.c_str());
        QVERIFY2(!ui.said("BOD of volatile solids"), Told(ui).c_str());
        QVERIFY(sim.run().BODOfVolatileSolids > 0);

        // A run whose ratio is 0 stops at Go, naming the shaft and the value.
        sim.run().BODOfVolatileSolids = 0;
        sim.run().EndTime = sim.run().StartTime + 1.0 / 24;
        sim.run().RecomputeTimesteps();
        ChooseProfile(shell, ui);
        Go(shell, ui);
        QCOMPARE(sim.run().IntervalsDone, 0);
        const std::string shaft = build.flowsheet().processes[2].name;
        QVERIFY2(ui.said("needs a BOD of volatile solids above 0 in the run settings"), Told(ui).c_str());
        QVERIFY2(ui.said("Deep shaft '" + shaft + "'"), Told(ui).c_str());

        // With the ratio set, the shaft's operation data on their defaults give it no air:
        // Go stops again, naming the shaft, the row and the two fields, rather than running
        // a shaft that neither circulates nor takes up oxygen.
        sim.run().BODOfVolatileSolids = 0.5f;
        Go(shell, ui);
        QCOMPARE(sim.run().IntervalsDone, 0);
        QVERIFY2(ui.said("A 'Deep Shaft' tank has no air"), Told(ui).c_str());
        QVERIFY2(
            ui.said("Deep shaft '" + shaft + "', operation data, row Initial: Downcomer air and Riser air are both 0."),
            Told(ui).c_str());
        QVERIFY2(!ui.said("needs a BOD of volatile solids"), Told(ui).c_str());
    }

    // An ADM1 digester fed the thickened sludge of an influent that gives no digestion
    // components: New run refuses, naming the digester and the thickener that feeds it,
    // where the digester would take none of the sludge's COD and wash out. With the
    // converter into digestion components between them the run opens.
    void anAdm1DigesterFedNoDigestionComponentsIsRefusedAtNewRun_data()
    {
        QTest::addColumn<bool>("converter");
        QTest::newRow("straight from the thickener") << false;
        QTest::newRow("through the converter") << true;
    }
    void anAdm1DigesterFedNoDigestionComponentsIsRefusedAtNewRun()
    {
        QFETCH(bool, converter);
        Session s;
        ModalAnswers modals;
        auto person = std::make_unique<Person>();
        Person& ui = *person;
        DesktopShell shell(s.where, std::move(person));
        QCOMPARE(shell.Start(""), StartupOutcome::Running);
        shell.window().resize(1280, 900);
        shell.window().show();
        ui.names = "Sludge works";
        shell.window().fileItem(file_item::NewWorks)->trigger();
        BUILD& build = shell.works().build();
        FlowsheetWindow& flowsheet = shell.flowsheet();
        flowsheet.frame()->resize(1200, 700);
        QApplication::processEvents();
        Mouse mouse(flowsheet.canvas());
        // The sewage, the thickener, [the converter,] the digester; a second input heats it.
        std::vector<std::int16_t> line = {0, 5700, 850};
        if (converter)
            line.insert(line.begin() + 2, 860);
        for (std::size_t k = 0; k < line.size(); ++k)
            QVERIFY(mouse.drop(*flowsheet.palette(), line[k], 60 + 220 * static_cast<int>(k), 200));
        const int digester = static_cast<int>(line.size());
        QVERIFY(mouse.drop(*flowsheet.palette(), 0, 60 + 220 * (digester - 2), 480));
        const int heating = digester + 1;
        mouse.drag(mouse.port(build, 1, 4), mouse.port(build, 2, 1));
        mouse.drag(mouse.port(build, 2, 4), QPointF(300, 420));  // the thickener's liquor
        if (converter) {
            mouse.drag(mouse.port(build, 2, 5), mouse.port(build, 3, 1));
            mouse.drag(mouse.port(build, 3, 4), mouse.port(build, digester, 1));
        } else {
            mouse.drag(mouse.port(build, 2, 5), mouse.port(build, digester, 1));
        }
        mouse.drag(mouse.port(build, heating, 4), mouse.port(build, digester, 2));
        const double right = mouse.port(build, digester, 4).x() + 80;
        mouse.drag(mouse.port(build, digester, 4), QPointF(right, 120));
        mouse.drag(mouse.port(build, digester, 5), QPointF(right, 300));
        mouse.drag(mouse.port(build, digester, 6), QPointF(right, 420));
        Enter(shell, ui, digester, {{3, "3400"}});
        build.works().DataChanged = true;
        shell.window().fileItem(file_item::SaveWorks)->trigger();

        shell.runs().RefreshMenus();
        ui.texts.clear();
        shell.window().fileItem(file_item::NewRun)->trigger();
        SIMULATE& sim = shell.runs().simulate();
        const Flowsheet& fs = build.flowsheet();
        const std::string refusal = "ADM1 digester '" + fs.processes[digester].name + "' is fed by '" +
                                    fs.processes[2].name + "', whose sludge carries no digestion components";
        if (converter) {
            QVERIFY2(sim.run().IsOpen(), Told(ui).c_str());
            QVERIFY2(!ui.said("carries no digestion components"), Told(ui).c_str());
        } else {
            QVERIFY2(!sim.run().IsOpen(), Told(ui).c_str());
            QVERIFY2(ui.said(refusal), Told(ui).c_str());
        }
    }

    // The storm tank's control link, then the influent's outlet, names a link that
    // no longer exists when Go packs them (an unset one is refused when the run
    // opens): Go stops with the catalogue's text and, below it, the unit, its field
    // and the link, so that the user knows which reference to mend.
    void aLinkGoneAtGoNamesItsUnit_data()
    {
        QTest::addColumn<bool>("influent");
        QTest::newRow("storm tank's control stream") << false;
        QTest::newRow("influent's outlet") << true;
    }
    void aLinkGoneAtGoNamesItsUnit()
    {
        QFETCH(bool, influent);
        Session s;
        ModalAnswers modals;
        auto person = std::make_unique<Person>();
        Person& ui = *person;
        DesktopShell shell(s.where, std::move(person));
        QCOMPARE(shell.Start(""), StartupOutcome::Running);
        shell.window().resize(1280, 900);
        shell.window().show();
        ui.names = "Storm works";
        shell.window().fileItem(file_item::NewWorks)->trigger();
        BUILD& build = shell.works().build();
        FlowsheetWindow& flowsheet = shell.flowsheet();
        flowsheet.frame()->resize(1100, 650);
        QApplication::processEvents();
        Mouse mouse(flowsheet.canvas());
        QVERIFY(mouse.drop(*flowsheet.palette(), 0, 60, 200));
        QVERIFY(mouse.drop(*flowsheet.palette(), 100, 330, 200));
        mouse.drag(mouse.port(build, 1, 4), mouse.port(build, 2, 1));
        mouse.drag(mouse.port(build, 2, 4), QPointF(700, 120));
        mouse.drag(mouse.port(build, 2, 5), QPointF(700, 420));
        const Flowsheet& fs = build.flowsheet();
        QCOMPARE(fs.links.count(), 3);
        Enter(shell, ui, 2, {{3, "2000"}, {4, "800"}});
        STORMRecord& tank = Unit<STORM>(shell, "STORM", 2);
        tank.LinkIDs[storm_link::Control] = LinkFrom(fs, fs.processes[1].id, 1);
        build.works().DataChanged = true;
        shell.window().fileItem(file_item::SaveWorks)->trigger();

        shell.runs().RefreshMenus();
        ui.texts.clear();
        shell.window().fileItem(file_item::NewRun)->trigger();
        SIMULATE& sim = shell.runs().simulate();
        QVERIFY2(sim.run().IsOpen(), Told(ui).c_str());
        sim.run().EndTime = sim.run().StartTime + 1.0 / 24;
        sim.run().RecomputeTimesteps();
        ChooseProfile(shell, ui);

        std::string place;
        if (influent) {
            InfluentSource* feed = nullptr;
            for (InfluentSource& source : sim.influents().Sources())
                if (source.ID == fs.processes[1].index && source.Deleted == 0)
                    feed = &source;
            QVERIFY(feed != nullptr);
            feed->OutletLinkID = 77;
            place = "Unit '" + fs.processes[1].name + "', outlet: link 77 has no stream.";
        } else {
            tank.LinkIDs[storm_link::Control] = 77;
            place = "Unit '" + fs.processes[2].name + "', control stream: link 77 has no stream.";
        }
        Go(shell, ui);
        QCOMPARE(sim.run().IntervalsDone, 0);
        QVERIFY2(ui.said("Unable to find stream ID in stream lookup table"), Told(ui).c_str());
        QVERIFY2(ui.said(place), Told(ui).c_str());
    }
};

QTEST_MAIN(StartChecksTest)
#include "start_checks_test.moc"
