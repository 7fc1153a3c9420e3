// Small works as a user draws them from the palette, sizes them through the
// dialogs (every other value the dialogs' defaults), saves and runs on the real
// engine, each on the benchmark's constant influent: a deep shaft on its own
// BOD model into a final settler whose return sludge a pump sends back to the
// shaft; the same shaft into a settler on their defaults; a sequencing batch
// reactor; a contactor into a humus tank; a thickener into a digester into a
// dewatering unit; a simple trickling filter, which makes no COD; a lane whose settler wastes its sludge
// into a thickener. Read back from the streams' results files at every results step from the run's start
// at 0 h on: no element of any stream below zero beyond round-off, every unit that holds a fixed volume passes its
// water on whole, and every unit that keeps nothing between steps (the pump, the humus tank, the thickener and the
// dewatering unit) passes on its COD, nitrogen, phosphorus and solids whole.

#include "stream_lines.h"

#include "units/batch/batch.h"
#include "units/deep_shaft/deep_shaft.h"
#include "units/secondary/final_settlers.h"
#include "units/sludge_treatment/dewatering.h"

#include <cmath>

using namespace first_hour;

namespace {

// A unit drawn at a place of the flowsheet, and what is typed into its dialog.
struct Placed {
    std::int16_t type;
    std::vector<std::pair<int, std::string>> entries;
};
// A pipe from an outlet (1 to 3) of the unit at a position to an inlet (1 to 3)
// of another, or led off the flowsheet (to 0).
struct Pipe {
    int from, outlet, to, inlet;
};
// A unit whose balances are taken: its position, and whether it keeps matter
// between steps (its COD, nitrogen, phosphorus and solids are then not balanced
// step by step) or changes its volume (its water neither).
struct Balanced {
    int position;
    bool keepsMatter;
    bool changesVolume = false;
    // The conditioning chemicals a dewatering unit adds to its cake as non-volatile
    // solids: the sum of its doses, kg per tonne of its feed's dry solids.
    bool dosesChemicals = false;
    // A unit that keeps matter but makes no COD: what leaves is at most what came in.
    bool makesNoCod = false;
};

struct DrawnWorks {
    std::string name;
    std::vector<Placed> units;  // position 1 the influent
    std::vector<Pipe> pipes;
    std::vector<Balanced> balanced;
    double days = 2;
};

// The shaft's sizes: 100 m deep, air in at 20 m and 60 m.
const std::vector<std::pair<int, std::string>> ShaftSizes = {
    {3, "100"}, {5, "20"}, {6, "60"}, {7, "4"}, {8, "8"}, {9, "12"}, {12, "2.25"}, {13, "3.2"}, {14, "3.9"}};

enum class Row {
    ShaftSettlerPump,
    ShaftSettler,
    Sbr,
    ContactorHumus,
    SludgeLine,
    TricklingFilter,
    Asm2dTank,
    WastedSludge
};

DrawnWorks Works(Row row)
{
    switch (row) {
    case Row::ShaftSettlerPump:
        // The settler 500 m2, 4 m deep, fed at 2 m; its return sludge through a
        // pump to the shaft's second inlet.
        return {"Own shaft and settler",
                {{0, {}}, {2700, ShaftSizes}, {700, {{4, "500"}, {5, "4"}, {6, "2"}}}, {6200, {}}},
                {{1, 1, 2, 1}, {2, 1, 3, 1}, {3, 2, 4, 1}, {4, 1, 2, 2}, {2, 2, 0, 0}, {3, 1, 0, 0}, {3, 3, 0, 0}},
                {{2, true}, {3, true}, {4, false}}};
    case Row::ShaftSettler:
        return {"Shaft and settler",
                {{0, {}}, {2700, ShaftSizes}, {700, {{4, "1500"}, {5, "4"}, {6, "1.8"}}}},
                {{1, 1, 2, 1}, {2, 1, 3, 1}, {3, 2, 2, 2}, {2, 2, 0, 0}, {3, 1, 0, 0}, {3, 3, 0, 0}},
                {{2, true}, {3, true}}};
    case Row::Sbr:
        return {"Sequencing tank",
                {{0, {}}, {1700, {{4, "10000"}, {5, "6000"}, {6, "2000"}}}},
                {{1, 1, 2, 1}, {2, 1, 0, 0}, {2, 2, 0, 0}, {2, 3, 0, 0}},
                {{2, true, true}}};
    case Row::ContactorHumus:
        return {
            "Contactor and humus tank",
            {{0, {}}, {3100, {{4, "3"}, {5, "7"}, {6, "40"}, {7, "20"}, {8, "15"}, {9, "100"}}}, {400, {{2, "300"}}}},
            {{1, 1, 2, 1}, {2, 1, 3, 1}, {3, 1, 0, 0}, {3, 2, 0, 0}},
            {{2, true}, {3, false}}};
    case Row::SludgeLine:
        // The thickened sludge leaves the thickener by its second outlet (the
        // stream of its Outlet2LinkID), the liquor by its first; the dewatering
        // unit likewise.
        return {"Sludge line",
                {{0, {}}, {5700, {}}, {800, {{3, "2000"}, {4, "200"}}}, {1600, {}}},
                {{1, 1, 2, 1}, {2, 2, 3, 1}, {2, 1, 0, 0}, {3, 1, 4, 1}, {4, 1, 0, 0}, {4, 2, 0, 0}},
                {{2, false}, {3, true}, {4, false, false, true}}};
    case Row::TricklingFilter:
        // The simple filter on its defaults, 4 m deep over 400 m2.
        return {"Trickling filter",
                {{0, {}}, {300, {{5, "4"}, {6, "400"}}}},
                {{1, 1, 2, 1}, {2, 1, 0, 0}},
                {{2, true, false, false, true}}};
    case Row::WastedSludge:
        // A lane's settler wastes its sludge into the thickener, whose feed thickens from
        // what the settler starts with to over ten times the influent's solids within
        // the first hours (2,302 g/m3 at 1 h, 5,130 at 3 h).
        return {"Wasted sludge",
                {{0, {}}, {500, {{3, "3000"}}}, {700, {{4, "1500"}, {5, "4"}, {6, "1.8"}}}, {5700, {}}},
                {{1, 1, 2, 1},
                 {2, 1, 3, 1},
                 {2, 2, 0, 0},
                 {3, 2, 2, 2},
                 {3, 1, 0, 0},
                 {3, 3, 4, 1},
                 {4, 1, 0, 0},
                 {4, 2, 0, 0}},
                {{2, true}, {3, true}, {4, false}},
                0.25};
    case Row::Asm2dTank:
        return {"ASM2d tank",
                {{0, {}}, {500, {{2, "ASM 2d (Alk)"}, {3, "6000"}, {4, "5"}}}},
                // Its waste returned to its own return sludge inlet.
                {{1, 1, 2, 1}, {2, 1, 0, 0}, {2, 2, 2, 2}},
                {},
                0.25};
    }
    return {};
}

// The run data a user sets with the run open, as the grids would: the shaft's
// air, the settlers' return sludge and wastage, the batch tank's decant and
// waste.
void Operate(DesktopShell& shell, Row row)
{
    auto& registry = shell.works().modules().registry();
    const Flowsheet& fs = shell.works().build().flowsheet();
    for (int position = 1; position <= fs.processes.count(); ++position) {
        const FlowsheetProcess& p = fs.processes[position];
        if (p.typeCode == DeepShaftType) {
            auto* shafts = dynamic_cast<DEEPSHAFT*>(registry.Find("DEEPSHAFT"));
            QVERIFY(shafts != nullptr);
            DEEPSHAFTRecord* shaft = shafts->Units().Find(p.index);
            QVERIFY(shaft != nullptr && !shaft->operation.rows.empty());
            shaft->operation.rows[0].DowncomerAir = 600;
            shaft->operation.rows[0].RiserAir = 900;
        } else if (p.typeCode == ProcessTypeCode{700}) {
            auto* settlers = dynamic_cast<SECONDRY*>(registry.Find("SECONDRY"));
            QVERIFY(settlers != nullptr);
            SECONDRYRecord* settler = settlers->Units().Find(p.index);
            QVERIFY(settler != nullptr && !settler->operation.rows.empty());
            SecondaryTankOperationRow& r = settler->operation.rows[0];
            r.RASFlow = row == Row::ShaftSettlerPump ? 400 : 200;
            r.WastageFlow = 10;
            r.WastagePumpRunTime = 24;
            r.WastageInterval = 24;
        } else if (p.typeCode == ProcessTypeCode{1700}) {
            auto* sbrs = dynamic_cast<SBR*>(registry.Find("SBR"));
            QVERIFY(sbrs != nullptr);
            SBRRecord* sbr = sbrs->Units().Find(p.index);
            QVERIFY(sbr != nullptr && !sbr->operation.rows.empty());
            sbr->operation.rows[0].DecantFlow1 = sbr->operation.rows[0].DecantFlow2 = 4000;
            sbr->operation.rows[0].WasteFlow1 = sbr->operation.rows[0].WasteFlow2 = 100;
        }
    }
    shell.works().build().works().DataChanged = true;
}

// The streams into and out of a unit, each its results lines.
struct UnitStreams {
    std::vector<std::vector<ProfileRecord>> in, out;
};
UnitStreams StreamsOf(DesktopShell& shell, int position)
{
    UnitStreams s;
    for (int k = 1; k <= 3; ++k) {
        if (const LinkId link = LinkAt(shell, position, -k); link != 0)
            s.in.push_back(LinkLines(shell, link, true));
        if (const LinkId link = LinkAt(shell, position, k); link != 0)
            s.out.push_back(LinkLines(shell, link, true));
    }
    return s;
}

std::string At(const std::string& what, double time) { return what + " at " + std::to_string(time) + " h"; }

}  // namespace

class DrawnWorksTest : public QObject {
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

    // The units dropped from the palette in a row at y = 200, the pipes dragged
    // from port dot to port dot, the pipes led off ending below and to the right.
    static void Draw(DesktopShell& shell, Person& ui, const DrawnWorks& w)
    {
        shell.window().resize(1280, 900);
        shell.window().show();
        ui.names = w.name;
        shell.window().fileItem(file_item::NewWorks)->trigger();
        BUILD& build = shell.works().build();
        FlowsheetWindow& flowsheet = shell.flowsheet();
        flowsheet.frame()->resize(1100, 650);
        QApplication::processEvents();
        Mouse mouse(flowsheet.canvas());
        const int n = static_cast<int>(w.units.size());
        for (int k = 0; k < n; ++k)
            QVERIFY(mouse.drop(*flowsheet.palette(), w.units[static_cast<std::size_t>(k)].type, 80 + 230 * k, 200));
        QCOMPARE(build.flowsheet().processes.count(), n);
        int off = 0;
        for (const Pipe& p : w.pipes) {
            const QPointF from = mouse.port(build, p.from, 3 + p.outlet);
            mouse.drag(from, p.to > 0 ? mouse.port(build, p.to, p.inlet) : QPointF(from.x() + 60, 380 + 40 * off++));
        }
        QCOMPARE(build.flowsheet().links.count(), static_cast<int>(w.pipes.size()));
        for (int k = 1; k < n; ++k)
            if (!w.units[static_cast<std::size_t>(k)].entries.empty())
                Enter(shell, ui, k + 1, w.units[static_cast<std::size_t>(k)].entries);
        // A settler after a shaft follows the shaft's last stage, as its
        // aeration-tank list offers it.
        auto& registry = shell.works().modules().registry();
        auto* shafts = dynamic_cast<DEEPSHAFT*>(registry.Find("DEEPSHAFT"));
        auto* settlers = dynamic_cast<SECONDRY*>(registry.Find("SECONDRY"));
        for (const Pipe& p : w.pipes) {
            const FlowsheetProcess& from = build.flowsheet().processes[p.from];
            if (p.to == 0 || from.typeCode != DeepShaftType)
                continue;
            SECONDRYRecord* settler = settlers->Units().Find(build.flowsheet().processes[p.to].index);
            if (settler == nullptr)
                continue;
            const DEEPSHAFTRecord* shaft = shafts->Units().Find(from.index);
            QVERIFY(shaft != nullptr);
            settler->ASorOX = SECONDRYRecord::DeepShaft;
            settler->AerationTankID = shaft->ID;
            settler->AerationStage = static_cast<std::int16_t>(EngineStageCount(*shaft));
            build.works().DataChanged = true;
        }
    }

    // Saved, then a new run of the days given, the influent on the benchmark's
    // constant flow and load, the run data set with the run open, run to its end.
    static void Run(DesktopShell& shell, Person& ui, Row row, double days)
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
        Operate(shell, row);
        if (QTest::currentTestFailed())
            return;
        // The shaft's ring of small stages is stiff: its works run on the implicit
        // Runge-Kutta method, which the run settings offer.
        if (row == Row::ShaftSettlerPump || row == Row::ShaftSettler)
            sim.run().IntegrationMethod = 21;
        // The filter on a COD basis: 1.333 g COD per g of volatile solids, as the
        // influent's particulate COD (biodegradable and inert) per solid.
        if (row == Row::TricklingFilter)
            sim.run().BODOfVolatileSolids = 1.333f;
        ui.texts.clear();
        shell.window().runButton(0)->click();
        QTRY_VERIFY_WITH_TIMEOUT(!shell.runControl().Busy(), 180000);
        const std::string counters = std::to_string(sim.run().IntervalsDone) + " of " +
                                     std::to_string(sim.run().NumberOfTimesteps) + " " + Told(ui);
        QVERIFY2(sim.run().IsFinished(), counters.c_str());
    }

    // No element of any stream's results line below zero beyond round-off: a few of
    // the run's absolute tolerance (the integrator holds each step's error of a state
    // at 0 to one of them, not the sum of its steps), or a billionth of the largest
    // value the line holds.
    static void CheckNothingBelowZero(DesktopShell& shell, double hours)
    {
        const Flowsheet& fs = shell.works().build().flowsheet();
        const double tolerance = shell.runs().simulate().run().AbsoluteTolerance;
        for (int l = 1; l <= fs.links.count(); ++l) {
            if (fs.links[l].deleted)
                continue;
            const std::vector<ProfileRecord> lines = LinkLines(shell, fs.links[l].id, true);
            const std::string link = "link " + std::to_string(fs.links[l].id) + " from unit '" +
                                     fs.processes[fs.FindProcessIndex(fs.links[l].fromProcessId)].name + "'";
            QVERIFY2(lines.size() >= static_cast<std::size_t>(hours), (link + ": too few results lines").c_str());
            for (const ProfileRecord& r : lines) {
                double largest = std::fabs(r.values.Flow);
                for (int e : Concentrations())
                    largest = std::max(largest, std::fabs(Element(r, e)));
                for (int e : Concentrations())
                    QVERIFY2(!(Element(r, e) < -std::max(5 * tolerance, 1e-9 * largest)),
                             At(link + ": element " + std::to_string(e) + " " + std::to_string(Element(r, e)), r.time)
                                 .c_str());
            }
        }
    }

    // At every results step: the water into a unit of fixed volume leaves it, and
    // a unit that keeps nothing passes on its COD, nitrogen, phosphorus and
    // solids.
    static void CheckBalances(DesktopShell& shell, const Balanced& b)
    {
        const UnitStreams s = StreamsOf(shell, b.position);
        const std::string unit = "unit '" + shell.works().build().flowsheet().processes[b.position].name + "'";
        QVERIFY2(!s.in.empty() && !s.out.empty(), unit.c_str());
        const std::size_t steps = s.in.front().size();
        for (const auto& lines : s.in)
            QCOMPARE(lines.size(), steps);
        for (const auto& lines : s.out)
            QCOMPARE(lines.size(), steps);
        const std::pair<const char*, double (*)(const ProfileRecord&)> sums[] = {
            {"water", [](const ProfileRecord& r) { return Element(r, 1); }},
            {"COD", Cod},
            {"nitrogen", Nitrogen},
            {"phosphorus", Phosphorus},
            {"solids", SolidsLoad}};
        double doses = 0;
        if (b.dosesChemicals) {
            auto* units = dynamic_cast<DEWATER*>(shell.works().modules().registry().Find("DEWATER"));
            QVERIFY(units != nullptr);
            const DEWATERRecord* u = units->Units().Find(shell.works().build().flowsheet().processes[b.position].index);
            QVERIFY(u != nullptr);
            const SolidsSplitCalibration& c = u->calib;
            doses = c.Ferric + c.Ferrous + c.Lime + c.Alum + c.Poly;
        }
        for (std::size_t k = 0; k < steps; ++k) {
            const double time = s.in.front()[k].time;
            if (b.makesNoCod) {
                double in = 0, out = 0;
                for (const auto& lines : s.in)
                    in += Cod(lines[k]);
                for (const auto& lines : s.out)
                    out += Cod(lines[k]);
                QVERIFY2(out <= in * (1 + 1e-6),
                         At(unit + ": COD in " + std::to_string(in) + ", out " + std::to_string(out), time).c_str());
            }
            for (const auto& [what, sum] : sums) {
                const bool water = std::string(what) == "water";
                if (water ? b.changesVolume : b.keepsMatter)
                    continue;
                double in = 0, out = 0;
                for (const auto& lines : s.in)
                    in += sum(lines[k]);
                for (const auto& lines : s.out)
                    out += sum(lines[k]);
                // g/h: kg per tonne of the feed's solids is a thousandth of their load.
                if (std::string(what) == "solids")
                    in *= 1 + 1e-3 * doses;
                QVERIFY2(std::fabs(out - in) <= 1e-4 * std::max(in, 1e-6),
                         At(unit + ": " + what + " in " + std::to_string(in) + ", out " + std::to_string(out), time)
                             .c_str());
            }
        }
    }

private slots:
    void eachDrawnWorksRunsWithNothingBelowZeroAndItsUnitsBalanced_data()
    {
        QTest::addColumn<int>("row");
        QTest::newRow("own-BOD shaft, settler, return pump") << static_cast<int>(Row::ShaftSettlerPump);
        QTest::newRow("shaft and settler on their defaults") << static_cast<int>(Row::ShaftSettler);
        QTest::newRow("sequencing batch reactor") << static_cast<int>(Row::Sbr);
        QTest::newRow("contactor and humus tank") << static_cast<int>(Row::ContactorHumus);
        QTest::newRow("thickener, digester, dewatering") << static_cast<int>(Row::SludgeLine);
        QTest::newRow("simple trickling filter") << static_cast<int>(Row::TricklingFilter);
        QTest::newRow("lane and settler wasting into a thickener") << static_cast<int>(Row::WastedSludge);
    }
    void eachDrawnWorksRunsWithNothingBelowZeroAndItsUnitsBalanced()
    {
        QFETCH(int, row);
        const DrawnWorks w = Works(static_cast<Row>(row));
        Session s;
        ModalAnswers modals;
        auto person = std::make_unique<Person>();
        Person& ui = *person;
        DesktopShell shell(s.where, std::move(person));
        QCOMPARE(shell.Start(""), StartupOutcome::Running);
        Draw(shell, ui, w);
        if (QTest::currentTestFailed())
            return;
        Run(shell, ui, static_cast<Row>(row), w.days);
        if (QTest::currentTestFailed())
            return;
        CheckNothingBelowZero(shell, 24 * w.days);
        for (const Balanced& b : w.balanced) {
            if (QTest::currentTestFailed())
                return;
            CheckBalances(shell, b);
        }
    }

    // An ASM2d tank releases the phosphorus its contents give the COD fractions it
    // degrades: the benchmark's constant influent, which gives no organic phosphorus,
    // carries what the tank's model implies (0.01 g P/g COD of its soluble BOD and inert
    // particulate COD, 0 of its soluble inert COD by the model's defaults), so that its
    // results read the phosphorus the run carries.
    void anInfluentWithoutOrganicPhosphorusCarriesWhatTheTanksModelImplies()
    {
        const DrawnWorks w = Works(Row::Asm2dTank);
        Session s;
        ModalAnswers modals;
        auto person = std::make_unique<Person>();
        Person& ui = *person;
        DesktopShell shell(s.where, std::move(person));
        QCOMPARE(shell.Start(""), StartupOutcome::Running);
        Draw(shell, ui, w);
        if (QTest::currentTestFailed())
            return;
        Run(shell, ui, Row::Asm2dTank, w.days);
        if (QTest::currentTestFailed())
            return;
        const std::vector<ProfileRecord> lines = LinkLines(shell, LinkAt(shell, 2, -1));
        QVERIFY(!lines.empty());
        for (const ProfileRecord& r : lines) {
            QVERIFY2(std::fabs(Element(r, 45) - 0.01 * 51.2) < 1e-5, At("inert particulate P", r.time).c_str());
            QVERIFY2(std::fabs(Element(r, 46) - 0.01 * 69.5) < 1e-5, At("soluble degradable P", r.time).c_str());
            QCOMPARE(Element(r, 47), 0.0);
            QVERIFY2(Element(r, 44) > 0.01 * 100, At("particulate degradable P", r.time).c_str());
        }
    }
};

QTEST_MAIN(DrawnWorksTest)
#include "drawn_works_test.moc"
