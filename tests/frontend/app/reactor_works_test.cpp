// Whole works of the batch reactors and of the deep-shaft line, each drawn from
// the palette on the offscreen platform, joined through the port dots, saved,
// opened again and run through the run control on the real engine: the run
// finishes, every unit writes its results file, and the reporting rows of the
// run are stored with the run. A new works' cold start gives its units their
// models' defaults at the run's temperature, and a reactive settler under a
// deep shaft controls its wastage on the shaft's stage MLSS.

#include "first_hour_fixture.h"

#include "run/stream_module.h"
#include "units/batch/batch.h"
#include "units/biofilm/trickling_filter.h"
#include "units/deep_shaft/deep_shaft.h"
#include "units/secondary/final_settlers.h"
#include "works/works_results_files.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <fstream>
#include <numeric>

using namespace first_hour;

namespace {

// The lines of the results files of the user folder whose names end in the extension.
std::vector<std::string> ResultLines(const std::filesystem::path& folder, const std::string& extension)
{
    std::vector<std::string> lines;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != "." + extension)
            continue;
        std::ifstream in(entry.path());
        for (std::string line; std::getline(in, line);)
            if (!line.empty())
                lines.push_back(line);
    }
    return lines;
}

// The names of the user folder's files, for a failure's message.
std::string Listing(const std::filesystem::path& folder)
{
    std::string all;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        all += entry.path().filename().string() + " ";
    return all;
}

// The latest time stamp (the first item of a line, in hours) of those lines.
double LastHour(const std::vector<std::string>& lines)
{
    double last = -1;
    for (const std::string& line : lines)
        last = std::max(last, std::stod(line));
    return last;
}

}  // namespace

class ReactorWorksTest : public QObject {
    Q_OBJECT

    struct Session {
        QTemporaryDir root;
        std::filesystem::path folder = root.path().toStdString();
        Locations where{folder / "config" / "velda.ini", folder / "data", ProgramFolder()};
    };

    // The unit's own dialog, with the entries typed into it.
    static void Enter(DesktopShell& shell, Person& ui, int position, std::vector<std::pair<int, std::string>> entries)
    {
        FlowsheetWindow& flowsheet = shell.flowsheet();
        flowsheet.editor().SelectProcess(position);
        flowsheet.applyMenuState();
        ui.entries = std::move(entries);
        flowsheet.inputItem(1)->trigger();
    }

    // Saved, closed and opened again; then a new run of the days given, each
    // influent on the dry-weather profile, run to its end.
    static void SaveReopenAndRun(DesktopShell& shell, Person& ui, const QString& name, double days,
                                 const std::vector<int>& influents, const std::function<void()>& beforeRun = {})
    {
        BUILD& build = shell.works().build();
        shell.window().fileItem(file_item::SaveWorks)->trigger();
        QVERIFY(!build.works().DataChanged && !build.works().IsNew);
        const int processes = build.flowsheet().processes.count();
        shell.window().fileItem(file_item::CloseWorks)->trigger();
        QCOMPARE(build.works().ID, 0);
        shell.window().fileItem(file_item::OpenWorks)->trigger();
        QCOMPARE(QString::fromStdString(build.works().Name), name);
        QCOMPARE(build.flowsheet().processes.count(), processes);

        shell.runs().RefreshMenus();
        ui.texts.clear();
        shell.window().fileItem(file_item::NewRun)->trigger();
        SIMULATE& sim = shell.runs().simulate();
        QVERIFY2(sim.run().IsOpen(), Told(ui).c_str());
        sim.run().EndTime = sim.run().StartTime + days;
        sim.run().RecomputeTimesteps();
        for (int position : influents)
            ChooseProfile(shell, ui, position);
        if (beforeRun)
            beforeRun();
        ui.texts.clear();
        shell.window().runButton(0)->click();
        QTRY_VERIFY_WITH_TIMEOUT(!shell.runControl().Busy(), 120000);
        const std::string counters = std::to_string(sim.run().IntervalsDone) + " of " +
                                     std::to_string(sim.run().NumberOfTimesteps) + ", lines " +
                                     std::to_string(sim.run().ResultsLinesWritten) + ", out step " +
                                     std::to_string(sim.run().OutputTimestep) + " " + Told(ui);
        QVERIFY2(sim.run().IsFinished(), counters.c_str());
        shell.window().fileItem(file_item::SaveRun)->trigger();
        QCOMPARE(build.works().RunCount, 1);
    }

    // The shaft at position 2 on IAWQ #1, 100 m deep, air in at 20 m and 60 m; the
    // settler at position 3 on ASM1, 1500 m2, 4 m deep, following the shaft's stage
    // 20 with an MLSS set point (wastage method 2).
    static void SizeShaftAndSettler(DesktopShell& shell, Person& ui)
    {
        Enter(shell, ui, 2,
              {{2, "IAWQ #1"},
               {3, "100"},
               {5, "20"},
               {6, "60"},
               {7, "4"},
               {8, "8"},
               {9, "12"},
               {12, "2.25"},
               {13, "3.2"},
               {14, "3.9"}});
        Enter(shell, ui, 3, {{2, "ASM1"}, {3, "10"}, {4, "1500"}, {5, "4"}, {6, "1.8"}});
        SECONDRYRecord& settler = Settler(shell);
        settler.ASorOX = SECONDRYRecord::DeepShaft;
        settler.AerationTankID = Shaft(shell).ID;
        settler.AerationStage = 20;
        settler.WastageMethod = 2;
        shell.works().build().works().DataChanged = true;
    }
    // The shaft's Operation grid, with a run open: 5 m3/h of wastage, 600 and 900
    // m3/h of air into the downcomer and the riser from the start.
    static void EnterShaftOperation(DesktopShell& shell, Person& ui)
    {
        FlowsheetWindow& flowsheet = shell.flowsheet();
        flowsheet.editor().SelectProcess(2);
        flowsheet.applyMenuState();
        QAction* operation = flowsheet.inputItem(5);
        QCOMPARE(operation->text(), QStringLiteral("&Operation..."));
        QVERIFY2(operation->isEnabled(), qPrintable(operation->toolTip()));
        bool typed = false;
        ui.onGrid = [&typed](GridEditor& grid) {
            typed = TypeIntoGrid(grid, 2, 1, "5") && TypeIntoGrid(grid, 5, 1, "600") && TypeIntoGrid(grid, 6, 1, "900");
        };
        operation->trigger();
        ui.onGrid = nullptr;
        QVERIFY(typed);
        const DeepShaftOperationRow& row = Shaft(shell).operation.rows.at(0);
        QCOMPARE(row.WastageFlow, 5.0f);
        QCOMPARE(row.DowncomerAir, 600.0f);
        QCOMPARE(row.RiserAir, 900.0f);
    }
    static DEEPSHAFTRecord& Shaft(DesktopShell& shell)
    {
        auto* shafts = dynamic_cast<DEEPSHAFT*>(shell.works().modules().registry().Find("DEEPSHAFT"));
        return *shafts->Units().Find(shell.works().build().flowsheet().processes[2].index);
    }
    static SECONDRYRecord& Settler(DesktopShell& shell)
    {
        auto* settlers = dynamic_cast<SECONDRY*>(shell.works().modules().registry().Find("SECONDRY"));
        return *settlers->Units().Find(shell.works().build().flowsheet().processes[3].index);
    }
    // File, New run: the cold start with 12 C typed into its dialog.
    static void ColdStartAt12(DesktopShell& shell, Person& ui)
    {
        shell.runs().RefreshMenus();
        ui.onDialog = [](GeneratedDialog& d) {
            if (d.title() == "New run (cold start)") {
                d.type(6, "12");
                d.leave(6);
            }
        };
        ui.texts.clear();
        shell.window().fileItem(file_item::NewRun)->trigger();
        ui.onDialog = nullptr;
    }

    // The reporting rows of the works' run: one per unit of each type given.
    static int ReportRows(DesktopShell& shell, const std::vector<int>& types)
    {
        SQLite::Database& db = shell.context().worksDatabase->db();
        SQLite::Statement q(db, "SELECT count(*) FROM ProcessReport WHERE WorksID = ? AND RunID = ? AND ProcessID = ?");
        int rows = 0;
        for (int type : types) {
            q.reset();
            q.bind(1, shell.works().build().works().ID);
            q.bind(2, shell.runs().simulate().run().ID);
            q.bind(3, type);
            if (q.executeStep())
                rows += q.getColumn(0).getInt();
        }
        return rows;
    }

private slots:
    // An SBR, a CASS and an IDEA tank, each fed by its own influent, their
    // decant, waste and bypass outlets led off; run two days.
    void theBatchReactorsRunTwoDaysOnASavedWorks()
    {
        Session s;
        ModalAnswers modals;
        auto person = std::make_unique<Person>();
        Person& ui = *person;
        DesktopShell shell(s.where, std::move(person));
        QCOMPARE(shell.Start(""), StartupOutcome::Running);
        shell.window().resize(1280, 900);
        shell.window().show();
        ui.names = "Batch reactors";
        shell.window().fileItem(file_item::NewWorks)->trigger();
        BUILD& build = shell.works().build();
        FlowsheetWindow& flowsheet = shell.flowsheet();
        flowsheet.frame()->resize(1000, 700);
        QApplication::processEvents();
        Mouse mouse(flowsheet.canvas());
        PaletteWindow* palette = flowsheet.palette();
        QVERIFY(palette != nullptr);
        const std::int16_t reactors[] = {1700, 2000, 2050};
        for (int k = 0; k < 3; ++k) {
            const double y = 80 + 180 * k;
            QVERIFY(mouse.drop(*palette, 0, 80, y));
            QVERIFY(mouse.drop(*palette, reactors[k], 320, y));
        }
        const Flowsheet& fs = build.flowsheet();
        QCOMPARE(fs.processes.count(), 6);
        for (int k = 0; k < 3; ++k) {
            const int influent = 1 + 2 * k, reactor = 2 + 2 * k;
            QCOMPARE(fs.processes[reactor].typeCode, ProcessTypeCode{reactors[k]});
            const double y = 80 + 180 * k;
            mouse.drag(mouse.port(build, influent, 4), mouse.port(build, reactor, 1));
            mouse.drag(mouse.port(build, reactor, 4), QPointF(600, y - 40));
            mouse.drag(mouse.port(build, reactor, 5), QPointF(600, y + 20));
            mouse.drag(mouse.port(build, reactor, 6), QPointF(600, y + 70));
        }
        QCOMPARE(fs.links.count(), 12);
        // Tanks of 10000 m3 at most, 6000 m3 at least, 5 m deep when full.
        Enter(shell, ui, 2, {{4, "10000"}, {5, "6000"}, {6, "2000"}});
        Enter(shell, ui, 4, {{7, "10000"}, {8, "6000"}, {9, "2000"}});
        Enter(shell, ui, 6, {{9, "5"}, {10, "3"}, {11, "4.5"}, {12, "50"}, {13, "40"}, {15, "20"}});

        // An SBR whose cycle has no length is refused before the run, and nothing is made.
        shell.window().fileItem(file_item::SaveWorks)->trigger();
        auto* sbrs = dynamic_cast<SBR*>(shell.works().modules().registry().Find("SBR"));
        QVERIFY(sbrs != nullptr);
        SBRRecord* sbr = sbrs->Units().Find(fs.processes[2].index);
        QVERIFY(sbr != nullptr);
        const SbrProcessCalibration cycle = sbr->process;
        sbr->process.Idle = sbr->process.AnoxicFill = sbr->process.AerobicFill = sbr->process.React = 0;
        sbr->process.Settle = sbr->process.Decant = sbr->process.WasteTime = 0;
        shell.runs().RefreshMenus();
        ui.texts.clear();
        shell.window().fileItem(file_item::NewRun)->trigger();
        QVERIFY(!shell.runs().simulate().run().IsOpen());
        QVERIFY2(ui.said("An SBR tank's cycle has no length"), Told(ui).c_str());
        QCOMPARE(build.works().RunCount, 0);
        sbrs->Units().Find(fs.processes[2].index)->process = cycle;
        build.works().DataChanged = true;

        SaveReopenAndRun(shell, ui, QStringLiteral("Batch reactors"), 2, {1, 3, 5});
        if (QTest::currentTestFailed())
            return;
        const std::filesystem::path user = shell.context().settings().userFolder;
        // Every tank wrote its cells from the start to the end of the two days.
        for (const char* extension : {"SBR", "CAS", "IDE"}) {
            const std::vector<std::string> lines = ResultLines(user, extension);
            QVERIFY2(lines.size() > 10, (extension + (": " + Listing(user))).c_str());
            QCOMPARE(LastHour(lines), 48.0);
        }
        QCOMPARE(ReportRows(shell, {1700, 2000, 2050}), 3);
    }

    // A new works of a deep shaft on IAWQ #1 with a reactive ASM1 settler after
    // it, a trickling filter and an SBR, sized through their dialogs: the cold
    // start at 12 C (the dialog's) gives every unit its model's defaults.
    void aColdStartGivesEveryNewUnitItsModelsDefaults()
    {
        Session s;
        ModalAnswers modals;
        auto person = std::make_unique<Person>();
        Person& ui = *person;
        DesktopShell shell(s.where, std::move(person));
        QCOMPARE(shell.Start(""), StartupOutcome::Running);
        shell.window().resize(1280, 900);
        shell.window().show();
        ui.names = "Cold start";
        shell.window().fileItem(file_item::NewWorks)->trigger();
        BUILD& build = shell.works().build();
        FlowsheetWindow& flowsheet = shell.flowsheet();
        flowsheet.frame()->resize(1100, 700);
        QApplication::processEvents();
        Mouse mouse(flowsheet.canvas());
        PaletteWindow* palette = flowsheet.palette();
        QVERIFY(palette != nullptr);
        const Flowsheet& fs = build.flowsheet();
        // Influent, shaft and settler in line, the return sludge back to the shaft;
        // a second influent through the filter into the SBR.
        const std::int16_t line[] = {0, 2700, 700, 0, 300, 1700};
        for (int k = 0; k < 6; ++k)
            QVERIFY(mouse.drop(*palette, line[k], 60 + 250 * (k % 3), k < 3 ? 200 : 450));
        QCOMPARE(fs.processes.count(), 6);
        mouse.drag(mouse.port(build, 1, 4), mouse.port(build, 2, 1));
        mouse.drag(mouse.port(build, 2, 4), mouse.port(build, 3, 1));
        mouse.drag(mouse.port(build, 3, 5), mouse.port(build, 2, 2));
        mouse.drag(mouse.port(build, 2, 5), QPointF(310, 350));
        mouse.drag(mouse.port(build, 3, 4), QPointF(800, 120));
        mouse.drag(mouse.port(build, 3, 6), QPointF(800, 330));
        mouse.drag(mouse.port(build, 4, 4), mouse.port(build, 5, 1));
        mouse.drag(mouse.port(build, 5, 4), mouse.port(build, 6, 1));
        for (int port = 4; port <= 6; ++port)
            mouse.drag(mouse.port(build, 6, port), QPointF(800, 420 + 60 * (port - 4)));
        QCOMPARE(fs.links.count(), 11);
        SizeShaftAndSettler(shell, ui);
        Enter(shell, ui, 5, {{5, "2"}, {6, "100"}});
        Enter(shell, ui, 6, {{4, "10000"}, {5, "6000"}, {6, "2000"}});
        auto& registry = shell.works().modules().registry();
        auto* filters = dynamic_cast<TricklingFilter*>(registry.Find("TricklingFilter"));
        auto* sbrs = dynamic_cast<SBR*>(registry.Find("SBR"));
        QVERIFY(filters != nullptr && sbrs != nullptr);

        ColdStartAt12(shell, ui);
        SIMULATE& sim = shell.runs().simulate();
        QVERIFY2(sim.run().IsOpen(), Told(ui).c_str());
        QCOMPARE(sim.run().AmbientTemperature, 12.0f);
        const TricklingFilterRecord& filter = *filters->Units().Find(fs.processes[5].index);
        for (int stage = 1; stage <= 10; ++stage) {
            const BiofilterStageState& f = filter.stages.At(stage, StartSlot);
            QCOMPARE(f.SolBOD + f.O2 + f.FeedSolids + f.BiomassSolids + f.InertSolids + f.NH3 + f.NO3, 0.0f);
            QCOMPARE(f.Heterotrophs, 100.0f);
            QCOMPARE(f.Autotrophs, 2.0f);
        }
        const DEEPSHAFTRecord& shaft = Shaft(shell);
        for (int stage = 1; stage <= DEEPSHAFTRecord::MaxStages; ++stage) {
            const auto& c = shaft.stages.At(stage, StartSlot).Comp;
            QCOMPARE(c[4], 50.0f);  // heterotrophs
            QCOMPARE(c[5], 1.0f);   // autotrophs
            QCOMPARE(std::accumulate(c.begin(), c.end(), 0.0f), 51.0f);
        }
        QCOMPARE(shaft.temperature[StartSlot].Temperature, 12.0f);  // was 0: the clock's, before the run's
        const SECONDRYRecord& settler = Settler(shell);
        for (int layer = 1; layer <= SECONDRYRecord::MaxLayers; ++layer) {
            QCOMPARE(settler.layers.At(layer, StartSlot).Temperature, 12.0f);
            QCOMPARE(settler.layers.At(layer, StartSlot).MLSS, 0.0f);
        }
        const SBRRecord& sbr = *sbrs->Units().Find(fs.processes[6].index);
        for (int layer = 1; layer <= SBRRecord::MaxLayers; ++layer) {
            const auto& c = sbr.layers.At(layer, StartSlot).Comp;
            QCOMPARE(c[5], 1.0f);
            QCOMPARE(c[7], 100.0f);
            QCOMPARE(c[9], 3000.0f);
        }
        QCOMPARE(sbr.volume[StartSlot].Volume, 6000.0f);  // its minimum volume
        QCOMPARE(sbr.volume[StartSlot].Temperature, 15.0f);
    }

    // Influent, a deep shaft on IAWQ #1 and a reactive ASM1 settler after it, the
    // settler's wastage controlled on the MLSS of the shaft's stage 20, run six
    // hours from the cold start: the settler reads the shaft's MLSS, and the water
    // of the shaft and of the settler balances at the end.
    void aReactiveSettlerUnderADeepShaftReadsItsStageMlss()
    {
        Session s;
        ModalAnswers modals;
        auto person = std::make_unique<Person>();
        Person& ui = *person;
        DesktopShell shell(s.where, std::move(person));
        QCOMPARE(shell.Start(""), StartupOutcome::Running);
        shell.window().resize(1280, 900);
        shell.window().show();
        ui.names = "Shaft and settler";
        shell.window().fileItem(file_item::NewWorks)->trigger();
        BUILD& build = shell.works().build();
        FlowsheetWindow& flowsheet = shell.flowsheet();
        flowsheet.frame()->resize(1100, 650);
        QApplication::processEvents();
        Mouse mouse(flowsheet.canvas());
        const std::int16_t line[] = {0, 2700, 700};
        for (int k = 0; k < 3; ++k)
            QVERIFY(mouse.drop(*flowsheet.palette(), line[k], 60 + 250 * k, 200));
        mouse.drag(mouse.port(build, 1, 4), mouse.port(build, 2, 1));  // 1 the feed
        mouse.drag(mouse.port(build, 2, 4), mouse.port(build, 3, 1));  // 2 into the settler
        mouse.drag(mouse.port(build, 3, 5), mouse.port(build, 2, 2));  // 3 its return sludge
        mouse.drag(mouse.port(build, 2, 5), QPointF(310, 400));        // 4 the shaft's waste
        mouse.drag(mouse.port(build, 3, 4), QPointF(800, 120));        // 5 the effluent
        mouse.drag(mouse.port(build, 3, 6), QPointF(800, 400));        // 6 the settler's waste
        QCOMPARE(build.flowsheet().links.count(), 6);
        SizeShaftAndSettler(shell, ui);
        ColdStartAt12(shell, ui);
        SIMULATE& sim = shell.runs().simulate();
        QVERIFY2(sim.run().IsOpen(), Told(ui).c_str());
        // The shaft's air and wastage are run data: set with the run open (a cold
        // start sets every unit's back to its defaults).
        EnterShaftOperation(shell, ui);
        if (QTest::currentTestFailed())
            return;
        // The settler wastes up to 10 m3/h by the stage's MLSS above 20 mg/l.
        SECONDRYRecord& settler = Settler(shell);
        SecondaryTankOperationRow& row = settler.operation.rows[0];
        row.RASFlow = 100;
        row.WastageFlow = 10;
        row.WastagePumpRunTime = 24;
        row.WastageInterval = 24;
        row.MLSSSetpoint = 20;
        sim.run().EndTime = sim.run().StartTime + 0.25;
        sim.run().RecomputeTimesteps();
        ChooseProfile(shell, ui, 1);
        ui.texts.clear();
        shell.window().runButton(0)->click();
        QTRY_VERIFY_WITH_TIMEOUT(!shell.runControl().Busy(), 120000);
        QVERIFY2(sim.run().IsFinished() && sim.run().ElapsedTime() == 6.0, Told(ui).c_str());

        // Read as 0 the MLSS would stop the wastage.
        const Flowstreams& streams = sim.streams().Streams();
        auto at = [&streams](int link) -> const StreamValues& { return streams[link].Values[CurrentValues]; };
        // The controller's flow from the MLSS of the shaft's stage 20 (its solids by
        // the run's BOD factors), the settler's integral error, gain and integral time.
        const auto& c = Shaft(shell).stages.At(20, EndSlot).Comp;
        const double mlss =
            (c[2] + c[3]) / sim.run().BODOfVolatileSolids + (c[4] + c[5]) / sim.run().BODOfBiomass + c[12];
        QVERIFY2(mlss > 100, std::to_string(mlss).c_str());
        const double flow = settler.WastageCntrlPG *
                            (settler.wastage[EndSlot].IntegralWastageError / settler.WastageCntrlIT + mlss - 20);
        QVERIFY2(std::abs(at(6).Flow - flow) < 1e-3 * flow,
                 (std::to_string(at(6).Flow) + " against " + std::to_string(flow)).c_str());
        QCOMPARE(at(3).Flow, 100.0f);
        // Water: the settler's feed leaves as effluent, return and waste; the shaft
        // passes its feed and return sludge on as its outlet and waste.
        QVERIFY(std::abs(at(2).Flow - (at(5).Flow + at(3).Flow + at(6).Flow)) < 1e-4 * at(2).Flow);
        QCOMPARE(at(4).Flow, 5.0f);  // the shaft's wastage, as its grid set it
        const float shaftIn = at(1).Flow + at(3).Flow, shaftOut = at(2).Flow + at(4).Flow;
        QVERIFY2(std::abs(shaftIn - shaftOut) < 1e-4 * shaftIn,
                 (std::to_string(shaftIn) + " " + std::to_string(shaftOut)).c_str());
    }

    // Influent, deep shaft, degasser, oxygenator and final settler in line, the
    // settler's return sludge back to the shaft; run a day.
    void theDeepShaftLineRunsADayOnASavedWorks()
    {
        Session s;
        ModalAnswers modals;
        auto person = std::make_unique<Person>();
        Person& ui = *person;
        DesktopShell shell(s.where, std::move(person));
        QCOMPARE(shell.Start(""), StartupOutcome::Running);
        shell.window().resize(1280, 900);
        shell.window().show();
        ui.names = "Deep shaft";
        shell.window().fileItem(file_item::NewWorks)->trigger();
        BUILD& build = shell.works().build();
        FlowsheetWindow& flowsheet = shell.flowsheet();
        flowsheet.frame()->resize(1100, 650);
        QApplication::processEvents();
        Mouse mouse(flowsheet.canvas());
        PaletteWindow* palette = flowsheet.palette();
        QVERIFY(palette != nullptr);
        const std::int16_t line[] = {0, 2700, 2750, 3050, 700};
        for (int k = 0; k < 5; ++k)
            QVERIFY(mouse.drop(*palette, line[k], 60 + 200 * k, 200));
        const Flowsheet& fs = build.flowsheet();
        QCOMPARE(fs.processes.count(), 5);
        for (int k = 1; k < 5; ++k)
            mouse.drag(mouse.port(build, k, 4), mouse.port(build, k + 1, 1));
        mouse.drag(mouse.port(build, 5, 5), mouse.port(build, 2, 2));  // return sludge to the shaft
        mouse.drag(mouse.port(build, 2, 5), QPointF(260, 400));        // the shaft's waste
        mouse.drag(mouse.port(build, 5, 4), QPointF(1000, 120));       // effluent
        mouse.drag(mouse.port(build, 5, 6), QPointF(900, 400));        // settler's waste
        QCOMPARE(fs.links.count(), 8);
        // The shaft on IAWQ #1, 100 m deep, air in at 20 m and 60 m; an oxygenator of
        // 500 m3; a settler of 1500 m2, 4 m deep.
        Enter(shell, ui, 2,
              {{2, "IAWQ #1"},
               {3, "100"},
               {5, "20"},
               {6, "60"},
               {7, "4"},
               {8, "8"},
               {9, "12"},
               {12, "2.25"},
               {13, "3.2"},
               {14, "3.9"}});
        Enter(shell, ui, 4, {{3, "500"}});
        Enter(shell, ui, 5, {{2, "Generic"}, {3, "10"}, {4, "1500"}, {5, "4"}, {6, "1.8"}});

        // The shaft's air and wastage through its Operation grid once the run is open.
        SaveReopenAndRun(shell, ui, QStringLiteral("Deep shaft"), 1, {1}, [&] { EnterShaftOperation(shell, ui); });
        if (QTest::currentTestFailed())
            return;
        // The wastage link carries the grid's 5 m3/h to the end of the day.
        const Flowstreams& streams = shell.runs().simulate().streams().Streams();
        QCOMPARE(streams[6].Values[CurrentValues].Flow, 5.0f);
        const std::filesystem::path user = shell.context().settings().userFolder;
        // The degasser keeps neither a results file nor reporting rows.
        for (std::int16_t type : {2700, 3050, 700}) {
            const std::string extension = ResultFileCode(type);
            const std::vector<std::string> lines = ResultLines(user, extension);
            QVERIFY2(!extension.empty() && lines.size() > 10,
                     (std::to_string(type) + " " + extension + ": " + Listing(user)).c_str());
            QCOMPARE(LastHour(lines), 24.0);
        }
        QCOMPARE(ReportRows(shell, {2700, 3050, 700}), 3);
        QCOMPARE(ReportRows(shell, {2750}), 0);
    }
};

QTEST_MAIN(ReactorWorksTest)
#include "reactor_works_test.moc"
