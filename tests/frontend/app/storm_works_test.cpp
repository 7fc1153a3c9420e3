// A storm tank as a user draws it from the palette and sizes it through its dialog
// (500 m3 on 100 m2, every other value its defaults), fed 100 m3/h by a constant
// profile, its pump off for 10 h and drawing 300 m3/h after while the inflow (its
// control stream) runs below 200 m3/h: it fills, spills, and from 10 h its pump empties
// it by 12.5 h; at 26 h the pump stops and the tank refills from empty, full and spilling
// again from 31 h. Run through the real windows on models 1 and 2 and the methods 7, 9, 13
// and 21 at 1e-7 to 48 h, and read back from the streams' results files. And the same tank
// fed a pulse that rises and falls inside one interval of the run.

#include "stream_lines.h"

#include "units/storage/storm.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <utility>
#include <vector>

using namespace first_hour;

class StormWorksTest : public QObject {
    Q_OBJECT

    struct Session {
        QTemporaryDir root;
        std::filesystem::path folder = root.path().toStdString();
        Locations where{folder / "config" / "velda.ini", folder / "data", ProgramFolder()};
    };

    static STORMRecord& Tank(DesktopShell& shell)
    {
        auto* units = dynamic_cast<STORM*>(shell.works().modules().registry().Find("STORM"));
        return *units->Units().Find(shell.works().build().flowsheet().processes[2].index);
    }

    // The influent and the tank drawn from the palette, the tank sized through its dialog
    // (500 m3 on 100 m2) on the model given and controlled by the inflow, the works saved
    // and a new run made.
    static void DrawTankAndMakeARun(DesktopShell& shell, Person& ui, const char* name, int model)
    {
        QCOMPARE(shell.Start(""), StartupOutcome::Running);
        shell.window().resize(1280, 900);
        shell.window().show();
        ui.names = name;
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
        flowsheet.editor().SelectProcess(2);
        flowsheet.applyMenuState();
        ui.entries = {{3, "500"}, {4, "100"}};
        flowsheet.inputItem(1)->trigger();
        Tank(shell).Model = static_cast<std::int16_t>(model);
        Tank(shell).LinkIDs[storm_link::Control] = LinkFrom(fs, fs.processes[1].id, 1);
        build.works().DataChanged = true;
        shell.window().fileItem(file_item::SaveWorks)->trigger();

        shell.runs().RefreshMenus();
        shell.window().fileItem(file_item::NewRun)->trigger();
    }

    // The influent given the profile through its menu, and the run run to its end through the run button.
    static void RunOnProfile(DesktopShell& shell, Person& ui, const std::filesystem::path& profile)
    {
        FlowsheetWindow& flowsheet = shell.flowsheet();
        flowsheet.editor().SelectProcess(1);
        flowsheet.applyMenuState();
        ui.file = profile;
        flowsheet.influentInputItem(3)->trigger();
        ui.texts.clear();
        shell.window().runButton(0)->click();
        QTRY_VERIFY_WITH_TIMEOUT(!shell.runControl().Busy(), 120000);
    }

private slots:
    void aTankPumpedEmptyRunsToItsEndAndPassesItsInflow_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("method");
        for (int model : {1, 2})
            for (int method : {9, 13, 7, 21}) {
                const std::string row = "model " + std::to_string(model) + ", method " + std::to_string(method);
                QTest::newRow(row.c_str()) << model << method;
            }
    }
    void aTankPumpedEmptyRunsToItsEndAndPassesItsInflow()
    {
        QFETCH(int, model);
        QFETCH(int, method);
        Session s;
        ModalAnswers modals;
        auto person = std::make_unique<Person>();
        Person& ui = *person;
        DesktopShell shell(s.where, std::move(person));
        DrawTankAndMakeARun(shell, ui, "Storm tank emptied", model);
        BUILD& build = shell.works().build();
        FlowsheetWindow& flowsheet = shell.flowsheet();
        SIMULATE& sim = shell.runs().simulate();
        QVERIFY2(sim.run().IsOpen(), Told(ui).c_str());
        sim.run().IntegrationMethod = static_cast<std::int16_t>(method);
        sim.run().RelativeTolerance = sim.run().AbsoluteTolerance = 1e-7f;
        sim.run().EndTime = sim.run().StartTime + 48.0 / 24;
        sim.run().InputTimestep = sim.run().OutputTimestep = 0.25;
        sim.run().RecomputeTimesteps();
        STORMRecord& tank = Tank(shell);
        QCOMPARE(tank.Volume, 500.0f);
        QCOMPARE(tank.Area, 100.0f);
        tank.operation.rows.resize(1);
        tank.operation.rows[0].PumpRate = 0;
        tank.operation.rows[0].ControlFlowForReturns = 200;
        StormOperationRow pumping = tank.operation.rows[0];
        pumping.TimeIndex = 1;
        pumping.Hours = 10;
        pumping.PumpRate = 300;
        tank.operation.rows.push_back(pumping);
        StormOperationRow stopped = pumping;
        stopped.TimeIndex = 2;
        stopped.Hours = 26;
        stopped.PumpRate = 0;
        tank.operation.rows.push_back(stopped);
        build.works().DataChanged = true;

        // The sample's constant load at 100 m3/h: S_I 30, X_I 51.2, organic nitrogen
        // 6.95 dissolved and 12.8436 particulate, pH 7.
        const std::filesystem::path user = shell.context().settings().userFolder;
        {
            std::ifstream sample(ProgramFolder() / "samples" / "bsm1_constant.inf");
            std::ofstream profile(user / "step.inf");
            for (std::string line; std::getline(sample, line);) {
                const std::size_t first = line.find(", "), second = line.find(", ", first + 2);
                QVERIFY(second != std::string::npos);
                profile << line.substr(0, first + 2) << "100" << line.substr(second) << '\n';
            }
        }
        RunOnProfile(shell, ui, user / "step.inf");
        QVERIFY2(sim.run().IsFinished(), (std::to_string(sim.run().IntervalsDone) + " intervals " + Told(ui)).c_str());

        const std::vector<ProfileRecord> in = Lines(shell, 2, 0), back = Lines(shell, 2, 1), over = Lines(shell, 2, 2);
        QVERIFY(in.size() >= 192);
        QCOMPARE(back.size(), in.size());
        QCOMPARE(over.size(), in.size());
        const auto where = [](const char* what, int e, double value, double hours) {
            return std::string(what) + ": element " + std::to_string(e) + " " + std::to_string(value) + " at " +
                   std::to_string(hours) + " h";
        };
        bool spilled = false, pumped = false;
        // The water that left by 48 h, by the trapezoid rule on the results steps.
        double fed = 0, left = 0;
        for (std::size_t k = 0; k < in.size(); ++k) {
            const ProfileRecord& feed = in[k];
            const double hours = feed.time;
            QCOMPARE(Element(feed, 1), 100.0);
            for (const auto& [what, out] : {std::pair{"return", &back[k]}, std::pair{"overflow", &over[k]}}) {
                for (int e : Concentrations())
                    QVERIFY2(!(Element(*out, e) < 0), where(what, e, Element(*out, e), hours).c_str());
                if (!(Element(*out, 1) > 0))
                    continue;
                QVERIFY2(out->values.pH == feed.values.pH, where(what, 3, out->values.pH, hours).c_str());
                // The dissolved inert COD and organic nitrogen leave at the inflow's; the
                // particulate ones with the water, settled or not, never at nothing.
                for (int e : {6, 13})
                    QVERIFY2(std::fabs(Element(*out, e) - Element(feed, e)) <= 1e-3 * Element(feed, e),
                             where(what, e, Element(*out, e), hours).c_str());
                for (int e : {8, 14})
                    QVERIFY2(Element(*out, e) > 0.1 * Element(feed, e),
                             where(what, e, Element(*out, e), hours).c_str());
            }
            if (k > 0) {
                const double dt = hours - in[k - 1].time;
                fed += 0.5 * dt * (Element(feed, 1) + Element(in[k - 1], 1));
                left += 0.5 * dt *
                        (Element(back[k], 1) + Element(over[k], 1) + Element(back[k - 1], 1) + Element(over[k - 1], 1));
            }
            // Refilled from empty from 26 h, full by 31 h: it returns nothing and spills
            // its inflow again.
            if (hours > 26.01)
                QVERIFY2(Element(back[k], 1) == 0, where("return", 1, Element(back[k], 1), hours).c_str());
            if (hours > 26.01 && hours < 30.5)
                QVERIFY2(Element(over[k], 1) < 1e-3, where("overflow", 1, Element(over[k], 1), hours).c_str());
            if (hours >= 32)
                QVERIFY2(std::fabs(Element(over[k], 1) - 100) <= 0.5,
                         where("overflow", 1, Element(over[k], 1), hours).c_str());
            spilled = spilled || Element(over[k], 1) > 99;
            pumped = pumped || Element(back[k], 1) > 299;
            // Empty by 12.5 h, the last of its sludge gone with the last of its water: from
            // 13 h its inflow passes as it came (model 1 writes no biomass, 21 to 24).
            if (hours >= 13 && hours < 26) {
                QVERIFY2(std::fabs(Element(back[k], 1) - 100) <= 1e-4,
                         where("return", 1, Element(back[k], 1), hours).c_str());
                QVERIFY2(back[k].values.pH == 7, where("return", 3, back[k].values.pH, hours).c_str());
                QVERIFY2(back[k].values.Temperature == feed.values.Temperature,
                         where("return", 2, back[k].values.Temperature, hours).c_str());
                for (int e = 4; e <= 93; ++e) {
                    if (model == 1 && e >= 21 && e <= 24)
                        continue;
                    QVERIFY2(std::fabs(Element(back[k], e) - Element(feed, e)) <= 1e-5 * (1 + Element(feed, e)),
                             where("return", e, Element(back[k], e), hours).c_str());
                }
            }
        }
        QVERIFY(spilled && pumped);
        // Full at 48 h as at 5 h, from empty at the start: all but the 500 m3 it holds left.
        QVERIFY2(std::fabs(left - (fed - 500)) <= 0.01 * fed,
                 (std::to_string(left) + " m3 left of " + std::to_string(fed)).c_str());
    }

    // A pulse of inflow inside an interval: 100 m3/h, rising to 300 from 1.05 to 1.1 h and
    // back to 100 by 1.15 h, all within the interval from 1 to 1.25 h, with results every
    // 0.4 h (1.2 h inside that interval). The tank, empty at the start with its pump off,
    // holds all that came in: 100 m3 an hour and the pulse's triangle of 10 m3, 210 m3 at
    // 2 h, though the profile's values at the interval's ends are both 100.
    void aPulseInsideAnIntervalFillsTheTankByTheProfilesOwnVolume_data()
    {
        QTest::addColumn<int>("method");
        for (int method : {9, 21})
            QTest::newRow(("method " + std::to_string(method)).c_str()) << method;
    }
    void aPulseInsideAnIntervalFillsTheTankByTheProfilesOwnVolume()
    {
        QFETCH(int, method);
        Session s;
        ModalAnswers modals;
        auto person = std::make_unique<Person>();
        Person& ui = *person;
        DesktopShell shell(s.where, std::move(person));
        DrawTankAndMakeARun(shell, ui, "Storm tank fed a pulse", 1);
        SIMULATE& sim = shell.runs().simulate();
        QVERIFY2(sim.run().IsOpen(), Told(ui).c_str());
        sim.run().IntegrationMethod = static_cast<std::int16_t>(method);
        sim.run().RelativeTolerance = sim.run().AbsoluteTolerance = 1e-7f;
        sim.run().EndTime = sim.run().StartTime + 2.0 / 24;
        sim.run().InputTimestep = 0.25;
        sim.run().OutputTimestep = 0.4;
        sim.run().RecomputeTimesteps();
        STORMRecord& tank = Tank(shell);
        tank.operation.rows.resize(1);
        tank.operation.rows[0].PumpRate = 0;
        shell.works().build().works().DataChanged = true;

        // The sample's constant load, its flow as the pulse has it.
        const std::filesystem::path user = shell.context().settings().userFolder;
        {
            std::ifstream sample(ProgramFolder() / "samples" / "bsm1_constant.inf");
            std::string line;
            std::getline(sample, line);
            const std::size_t first = line.find(", "), second = line.find(", ", first + 2);
            QVERIFY(second != std::string::npos);
            std::ofstream profile(user / "pulse.inf");
            for (const auto& [hours, flow] : {std::pair{"0", "100"}, std::pair{"1.05", "100"}, std::pair{"1.1", "300"},
                                              std::pair{"1.15", "100"}, std::pair{"2", "100"}})
                profile << hours << ", " << flow << line.substr(second) << '\n';
        }
        RunOnProfile(shell, ui, user / "pulse.inf");
        QVERIFY2(sim.run().IsFinished(), (std::to_string(sim.run().IntervalsDone) + " intervals " + Told(ui)).c_str());

        // Every results time has its one line, and none is written at the pulse's records.
        const std::vector<ProfileRecord> in = LinkLines(shell, LinkAt(shell, 2, -1), true);
        std::vector<double> times;
        for (const ProfileRecord& r : in)
            times.push_back(r.time);
        QCOMPARE(times.size(), std::size_t{6});
        for (std::size_t k = 0; k < times.size(); ++k)
            QVERIFY2(std::fabs(times[k] - 0.4 * static_cast<double>(k)) < 1e-9, std::to_string(times[k]).c_str());
        for (const ProfileRecord& r : in)
            QCOMPARE(Element(r, 1), 100.0);
        // Nothing left the tank; at the run's end it holds what came in.
        const std::vector<ProfileRecord> back = Lines(shell, 2, 1), over = Lines(shell, 2, 2);
        for (const std::vector<ProfileRecord>* out : {&back, &over})
            for (const ProfileRecord& r : *out)
                QVERIFY2(Element(r, 1) < 1e-6, std::to_string(Element(r, 1)).c_str());
        const double end = tank.states[EndSlot].VolumeInTank;
        QVERIFY2(std::fabs(end - 210) <= 0.01, (std::to_string(end) + " m3 in the tank at 2 h").c_str());
    }
};

QTEST_MAIN(StormWorksTest)
#include "storm_works_test.moc"
