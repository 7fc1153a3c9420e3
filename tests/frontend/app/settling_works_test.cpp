// Small settling works as a new user draws them from the palette, sizes them
// through the dialogs (every other value the dialogs' defaults), saves and runs
// them on the real engine: an influent through a trickling filter into a humus
// tank, an influent into a primary tank, and an influent into a sequencing batch
// reactor. Read back from the streams' results files, no outlet carries a negative
// concentration; the inert COD and the particulate organic nitrogen leave the humus
// and the primary tank with the solids they belong to, and each of the two returns
// the water and the matter it takes in.

#include "stream_lines.h"

#include "units/batch/batch.h"

#include <cmath>

using namespace first_hour;

namespace {
constexpr int PartBod = 7, InertCod = 8, PartOrgN = 14;
}  // namespace

class SettlingWorksTest : public QObject {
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

    // The works drawn in line from the palette at y = 200: the influent first, each
    // unit's outlet 1 into the next one's inlet 1, the last unit's outlets led off.
    static void Draw(DesktopShell& shell, Person& ui, const QString& name, const std::vector<std::int16_t>& line,
                     int lastOutlets)
    {
        shell.window().resize(1280, 900);
        shell.window().show();
        ui.names = name.toStdString();
        shell.window().fileItem(file_item::NewWorks)->trigger();
        BUILD& build = shell.works().build();
        FlowsheetWindow& flowsheet = shell.flowsheet();
        flowsheet.frame()->resize(1100, 650);
        QApplication::processEvents();
        Mouse mouse(flowsheet.canvas());
        const int n = static_cast<int>(line.size());
        for (int k = 0; k < n; ++k)
            QVERIFY(mouse.drop(*flowsheet.palette(), line[static_cast<std::size_t>(k)], 80 + 250 * k, 200));
        QCOMPARE(build.flowsheet().processes.count(), n);
        for (int k = 1; k < n; ++k)
            mouse.drag(mouse.port(build, k, 4), mouse.port(build, k + 1, 1));
        for (int j = 0; j < lastOutlets; ++j)
            mouse.drag(mouse.port(build, n, 4 + j), QPointF(80 + 250 * n, 120 + 150 * j));
        QCOMPARE(build.flowsheet().links.count(), n - 1 + lastOutlets);
    }

    // Saved, then a new run of the days given, the influent on the benchmark's constant
    // flow and load (its profile file chosen through the influent's input menu), run to
    // its end.
    static void Run(DesktopShell& shell, Person& ui, double days, const std::function<void()>& beforeRun = {})
    {
        BUILD& build = shell.works().build();
        shell.window().fileItem(file_item::SaveWorks)->trigger();
        QVERIFY(!build.works().DataChanged && !build.works().IsNew);
        shell.runs().RefreshMenus();
        ui.texts.clear();
        shell.window().fileItem(file_item::NewRun)->trigger();
        SIMULATE& sim = shell.runs().simulate();
        QVERIFY2(sim.run().IsOpen(), Told(ui).c_str());
        sim.run().EndTime = sim.run().StartTime + days;
        sim.run().RecomputeTimesteps();
        const std::filesystem::path user = shell.context().settings().userFolder;
        std::filesystem::copy_file(ProgramFolder() / "samples" / "bsm1_constant.inf", user / "constant.inf",
                                   std::filesystem::copy_options::overwrite_existing);
        FlowsheetWindow& flowsheet = shell.flowsheet();
        flowsheet.editor().SelectProcess(1);
        flowsheet.applyMenuState();
        ui.file = user / "constant.inf";
        flowsheet.influentInputItem(3)->trigger();
        if (beforeRun)
            beforeRun();
        ui.texts.clear();
        shell.window().runButton(0)->click();
        QTRY_VERIFY_WITH_TIMEOUT(!shell.runControl().Busy(), 120000);
        const std::string counters = std::to_string(sim.run().IntervalsDone) + " of " +
                                     std::to_string(sim.run().NumberOfTimesteps) + " " + Told(ui);
        QVERIFY2(sim.run().IsFinished(), counters.c_str());
    }

    // A separating unit's results: its feed and its two outlets at every results step.
    struct Split {
        std::vector<ProfileRecord> feed, clear, sludge;
    };
    static Split SplitOf(DesktopShell& shell, int position)
    {
        Split s{Lines(shell, position, 0), Lines(shell, position, 1), Lines(shell, position, 2)};
        return s;
    }

    // The volume (m3) a stream's results lines carry: each line's flow over the
    // hours since the line before it, from the run's start.
    static double Volume(const std::vector<ProfileRecord>& lines)
    {
        double volume = 0, before = 0;
        for (const ProfileRecord& r : lines) {
            volume += r.values.Flow * (r.time - before);
            before = r.time;
        }
        return volume;
    }

    // What the run's end said of a batch reactor's bypass: the note in the
    // completion box ("" when none), and the diagnostics' text.
    struct BypassSaid {
        std::string box, log;
    };
    static BypassSaid BypassNote(DesktopShell& shell, const Person& ui)
    {
        const std::string tail = "of its inflow to its bypass.";
        BypassSaid said{{}, shell.context().diagnostics.log().text()};
        for (const std::string& t : ui.texts) {
            if (t.find("has been completed") == std::string::npos && t.find("HAS BEEN COMPLETED") == std::string::npos)
                continue;
            const std::size_t end = t.find(tail), start = t.rfind("Sequencing batch reactor '", end);
            if (end != std::string::npos && start != std::string::npos)
                said.box = t.substr(start, end + tail.size() - start);
        }
        return said;
    }

    // No outlet below zero, the water split whole, and in each outlet the inert COD
    // at the feed's share of the solids.
    static void CheckSplit(const Split& s, const char* unit)
    {
        QVERIFY2(s.feed.size() > 10, unit);
        QCOMPARE(s.clear.size(), s.feed.size());
        QCOMPARE(s.sludge.size(), s.feed.size());
        for (std::size_t k = 0; k < s.feed.size(); ++k) {
            const ProfileRecord& in = s.feed[k];
            QCOMPARE(s.clear[k].time, in.time);
            QCOMPARE(s.sludge[k].time, in.time);
            for (const ProfileRecord* out : {&s.clear[k], &s.sludge[k]})
                for (int e : Concentrations())
                    QVERIFY2(!(Element(*out, e) < 0),
                             (std::string(unit) + ": element " + std::to_string(e) + " " +
                              std::to_string(Element(*out, e)) + " at " + std::to_string(in.time) + " h")
                                 .c_str());
            const double q = in.values.Flow;
            QVERIFY(q > 0);
            QVERIFY(std::fabs(s.clear[k].values.Flow + s.sludge[k].values.Flow - q) <= 1e-5 * q);
        }
    }

    // The shares of the solids that the inert COD and the particulate organic nitrogen
    // make up in each outlet against the feed's (the organic nitrogen's of the particulate
    // BOD, where the unit splits it with that), and the balance of each sum over the unit,
    // at a line.
    static void CheckSettled(const Split& s, std::size_t k, const char* unit, double tolerance,
                             bool nitrogenWithBod = false)
    {
        const ProfileRecord &in = s.feed[k], &clear = s.clear[k], &sludge = s.sludge[k];
        QVERIFY2(Solids(sludge) > 10 * Solids(clear), unit);
        for (int e : {InertCod, PartOrgN}) {
            const bool byBod = nitrogenWithBod && e == PartOrgN;
            const auto carrier = [byBod](const ProfileRecord& r) { return byBod ? Element(r, PartBod) : Solids(r); };
            const double share = Element(in, e) / carrier(in);
            QVERIFY2(share > 0, unit);
            for (const ProfileRecord* out : {&clear, &sludge}) {
                const double outletShare = Element(*out, e) / carrier(*out);
                QVERIFY2(std::fabs(outletShare - share) <= tolerance * share,
                         (std::string(unit) + ": element " + std::to_string(e) + " " + std::to_string(outletShare) +
                          (byBod ? " of the particulate BOD" : " of the solids") + ", feed " + std::to_string(share) +
                          " at " + std::to_string(in.time) + " h")
                             .c_str());
            }
        }
        const std::pair<const char*, double (*)(const ProfileRecord&)> sums[] = {
            {"COD", Cod}, {"nitrogen", Nitrogen}, {"phosphorus", Phosphorus}, {"solids", SolidsLoad}};
        for (const auto& [what, sum] : sums) {
            const double load = sum(in), left = sum(clear) + sum(sludge);
            QVERIFY2(std::fabs(left - load) <= tolerance * load,
                     (std::string(unit) + ": " + what + " in " + std::to_string(load) + " g/h, out " +
                      std::to_string(left) + " at " + std::to_string(in.time) + " h")
                         .c_str());
        }
    }

private slots:
    // Influent, trickling filter (2 m deep, 1000 m2) and humus tank (300 m2), run a
    // day: the tank keeps nothing, so at every results step it splits its feed
    // whole, and its sludge carries the inert COD beside its solids and the organic
    // nitrogen beside its particulate BOD, not beyond.
    void aHumusTankAfterATricklingFilterSettlesItsInertCodWithItsSolids()
    {
        Session s;
        ModalAnswers modals;
        auto person = std::make_unique<Person>();
        Person& ui = *person;
        DesktopShell shell(s.where, std::move(person));
        QCOMPARE(shell.Start(""), StartupOutcome::Running);
        Draw(shell, ui, QStringLiteral("Filter and humus tank"), {0, 300, 400}, 2);
        if (QTest::currentTestFailed())
            return;
        Enter(shell, ui, 2, {{5, "2"}, {6, "1000"}});
        Enter(shell, ui, 3, {{2, "300"}});
        Run(shell, ui, 1);
        if (QTest::currentTestFailed())
            return;
        const Split humus = SplitOf(shell, 3);
        CheckSplit(humus, "humus tank");
        if (QTest::currentTestFailed())
            return;
        for (std::size_t k = 0; k < humus.feed.size(); ++k) {
            CheckSettled(humus, k, "humus tank", 1e-4, true);
            if (QTest::currentTestFailed())
                return;
        }
    }

    // Influent and a primary tank on its default model (2000 m3, 800 m2), run two
    // days: once steady, the tank returns what it takes in, and its sludge carries
    // the inert COD at the feed's share of the solids.
    void aPrimaryTankSettlesItsInertCodWithItsSolids()
    {
        Session s;
        ModalAnswers modals;
        auto person = std::make_unique<Person>();
        Person& ui = *person;
        DesktopShell shell(s.where, std::move(person));
        QCOMPARE(shell.Start(""), StartupOutcome::Running);
        Draw(shell, ui, QStringLiteral("Primary tank"), {0, 200}, 2);
        if (QTest::currentTestFailed())
            return;
        Enter(shell, ui, 2, {{4, "2000"}, {5, "800"}});
        Run(shell, ui, 2);
        if (QTest::currentTestFailed())
            return;
        const Split primary = SplitOf(shell, 2);
        CheckSplit(primary, "primary tank");
        if (QTest::currentTestFailed())
            return;
        CheckSettled(primary, primary.feed.size() - 1, "primary tank", 1e-4);
    }

    // Influent and a sequencing batch reactor of 10000 m3 at most and 6000 m3 at least
    // on 2000 m2, its decant, waste and bypass led off, run two days on its dialogs'
    // defaults and a decant and waste flow: no outlet carries a negative
    // concentration, oxygen included, at any results step of its cycles.
    void aSequencingTanksOutletsCarryNothingBelowZero()
    {
        Session s;
        ModalAnswers modals;
        auto person = std::make_unique<Person>();
        Person& ui = *person;
        DesktopShell shell(s.where, std::move(person));
        QCOMPARE(shell.Start(""), StartupOutcome::Running);
        Draw(shell, ui, QStringLiteral("Sequencing tank"), {0, 1700}, 3);
        if (QTest::currentTestFailed())
            return;
        Enter(shell, ui, 2, {{4, "10000"}, {5, "6000"}, {6, "2000"}});
        // With the run open, its operation as the grid would set it: the tank decants
        // 1000 m3/h through its hour of decanting (of some 1540 m3 it took in) and wastes
        // 100 m3/h in its hour of wasting, so that each outlet flows at a results step,
        // each of which shows the flows of the hour it closes.
        Run(shell, ui, 2, [&shell] {
            auto* sbrs = dynamic_cast<SBR*>(shell.works().modules().registry().Find("SBR"));
            QVERIFY(sbrs != nullptr);
            SBRRecord* sbr = sbrs->Units().Find(shell.works().build().flowsheet().processes[2].index);
            QVERIFY(sbr != nullptr && !sbr->operation.rows.empty());
            sbr->operation.rows[0].DecantFlow1 = sbr->operation.rows[0].DecantFlow2 = 1000;
            sbr->operation.rows[0].WasteFlow1 = sbr->operation.rows[0].WasteFlow2 = 100;
            shell.works().build().works().DataChanged = true;
        });
        if (QTest::currentTestFailed())
            return;
        for (int outlet = 1; outlet <= 3; ++outlet) {
            const std::vector<ProfileRecord> lines = Lines(shell, 2, outlet);
            QVERIFY2(lines.size() > 40, std::to_string(outlet).c_str());
            // Each outlet flows at some of the steps: the cycles decant and waste.
            int wet = 0;
            for (const ProfileRecord& r : lines) {
                wet += r.values.Flow > 0 ? 1 : 0;
                for (int e : Concentrations())
                    QVERIFY2(!(Element(r, e) < 0),
                             ("outlet " + std::to_string(outlet) + ": element " + std::to_string(e) + " " +
                              std::to_string(Element(r, e)) + " at " + std::to_string(r.time) + " h")
                                 .c_str());
            }
            QVERIFY2(wet > 0, std::to_string(outlet).c_str());
        }
    }

    // The same tank on its dialogs' defaults takes its inflow only in its 2 h of
    // filling of a 15 h cycle and never decants: it bypasses most of its inflow,
    // and the run's end names the tank and the share, in the completion box and
    // in the diagnostics, at the share that its inlet's and its bypass's results
    // files give. Filling 5 h of an 8.5 h cycle and decanting what it took in, it
    // bypasses less than half, and the run's end says nothing of it.
    void aSequencingTankSaysAtTheRunsEndWhenItBypassesMostOfItsInflow_data()
    {
        QTest::addColumn<bool>("decanting");
        QTest::newRow("dialog defaults") << false;
        QTest::newRow("filling and decanting") << true;
    }
    void aSequencingTankSaysAtTheRunsEndWhenItBypassesMostOfItsInflow()
    {
        QFETCH(bool, decanting);
        Session s;
        ModalAnswers modals;
        auto person = std::make_unique<Person>();
        Person& ui = *person;
        DesktopShell shell(s.where, std::move(person));
        QCOMPARE(shell.Start(""), StartupOutcome::Running);
        Draw(shell, ui, QStringLiteral("Sequencing tank"), {0, 1700}, 3);
        if (QTest::currentTestFailed())
            return;
        Enter(shell, ui, 2, {{4, "10000"}, {5, "6000"}, {6, "2000"}});
        auto sbrOf = [&shell]() -> SBRRecord* {
            auto* sbrs = dynamic_cast<SBR*>(shell.works().modules().registry().Find("SBR"));
            return sbrs != nullptr ? sbrs->Units().Find(shell.works().build().flowsheet().processes[2].index) : nullptr;
        };
        Run(shell, ui, 2, [&] {
            SBRRecord* sbr = sbrOf();
            QVERIFY(sbr != nullptr && !sbr->operation.rows.empty());
            if (!decanting)
                return;
            // About 770 m3/h for 5 h fills 3850 m3 of the 4000 m3 between the volumes; the hour of decanting empties
            // it.
            sbr->process.Idle = 0;
            sbr->process.AnoxicFill = 2;
            sbr->process.AerobicFill = 3;
            sbr->process.React = sbr->process.Settle = sbr->process.Decant = 1;
            sbr->process.WasteTime = 0.5f;
            for (SbrOperationRow& row : sbr->operation.rows) {
                row.DecantFlow1 = row.DecantFlow2 = 4000;
                row.WasteFlow1 = row.WasteFlow2 = 100;
            }
            shell.works().build().works().DataChanged = true;
        });
        if (QTest::currentTestFailed())
            return;
        const SBRRecord* sbr = sbrOf();
        QVERIFY(sbr != nullptr && !sbr->Name.empty());
        const double in = Volume(Lines(shell, 2, 0)), bypassed = Volume(Lines(shell, 2, 3));
        QVERIFY(in > 0);
        const std::string volumes = std::to_string(bypassed) + " of " + std::to_string(in) + " m3";
        const BypassSaid said = BypassNote(shell, ui);
        if (decanting) {
            QVERIFY2(bypassed < 0.5 * in, volumes.c_str());
            QVERIFY2(said.box.empty(), said.box.c_str());
            QVERIFY2(said.log.find("to its bypass") == std::string::npos, said.log.c_str());
            return;
        }
        // 13 h of every 15 h bypassed, and of the 2 h of filling what the tank has no room for.
        QVERIFY2(bypassed >= 13.0 / 15 * in - 0.02 * in, volumes.c_str());
        const int percent = static_cast<int>(std::lround(100 * bypassed / in));
        const std::string note = "Sequencing batch reactor '" + sbr->Name + "' sent " + std::to_string(percent) +
                                 " % of its inflow to its bypass.";
        QVERIFY2(said.box == note, (said.box + " | " + note + " | " + Told(ui)).c_str());
        QVERIFY2(said.log.find(note) != std::string::npos, said.log.c_str());
    }
};

QTEST_MAIN(SettlingWorksTest)
#include "settling_works_test.moc"
