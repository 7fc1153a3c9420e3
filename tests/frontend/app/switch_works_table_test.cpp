// Works whose units cross switches and close loops, drawn from the palette as a user
// draws them and run through the run button on the methods a user tries (7, 9, 13
// and 21) at rtol = atol = 1e-3 and 1e-7:
//
// - a storm tank filled, spilling, pumped empty and refilled;
// - a storm tank ahead of an activated-sludge lane and its settler, its pump stopped
//   by a storm;
// - a deep shaft with its humus tank's sludge returned;
// - an ADM1 digester fed through its converter, with its heating loop and its gas line;
// - that digester's gas into a gas holder that a heat and power unit draws down to its
//   minimum volume;
// - a cyclic tank on ASM3 and its UV unit;
// - a sequencing batch tank decanting to its minimum volume;
// - a rotating contactor on IAWQ #1 whose films start with no ammonia, and its humus
//   tank.
//
// Each run completes, writes no value below zero into any stream's results, and ends
// with its outlets (every value of their stream records) and its states within 10 of
// its tolerances of a tight run of the same works (RADAU5 at 1e-9), as the integrators
// weigh an error: |a - b| / (atol + rtol |b|).
// The tight run is made once per works. Each run prints its processor time: the engine
// calls it makes can take no more.

#include "drawn_runs.h"

#include "units/batch/batch.h"
#include "units/deep_shaft/deep_shaft.h"
#include "units/digestion/adm1_digester.h"
#include "units/gas/gas.h"
#include "units/secondary/final_settlers.h"
#include "units/storage/storm.h"

#include <cstdlib>
#include <map>
#include <sstream>

using namespace drawn_runs;

namespace {

// One case of the table: a works on a method at a tolerance (relative and absolute
// alike).
struct Case {
    const char* works;
    int method;
    double tolerance;
};

// The storm tank's pump drawing the rate given while its control stream (its inflow)
// runs below the control flow, from the hours given until the next row.
void PumpRows(STORMRecord& tank, const std::vector<std::pair<double, float>>& hoursAndRate, float controlFlow)
{
    tank.operation.rows.resize(1);
    tank.operation.rows[0].ControlFlowForReturns = controlFlow;
    StormOperationRow first = tank.operation.rows[0];
    tank.operation.rows.clear();
    for (std::size_t k = 0; k < hoursAndRate.size(); ++k) {
        StormOperationRow row = first;
        row.TimeIndex = static_cast<std::int16_t>(k);
        row.Hours = static_cast<float>(hoursAndRate[k].first);
        row.PumpRate = hoursAndRate[k].second;
        tank.operation.rows.push_back(row);
    }
}

void ControlByInflow(DesktopShell& shell)
{
    const Flowsheet& fs = shell.works().build().flowsheet();
    RecordAt<STORM>(shell, "STORM", 2).LinkIDs[storm_link::Control] = LinkFrom(fs, fs.processes[1].id, 1);
}

// A thickened sludge of 7.4 m3/h, held all run.
void SludgeFeed(std::ostream& out)
{
    for (double hours : {0, 4800})
        out << hours
            << ", 7.4, 15, 7, 0, 300, 100, 25000, 12000, 25000, 6000, 100, 0, 50, 1500, 30, 0, 0, 0, 0, 0, 0, 0, 8000, "
               "0, "
               "0, 0, 0, 0, 7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 300, 0, 10, 0\n";
}

const std::vector<Works>& AllWorks()
{
    static const std::vector<Works> works = {
        // 500 m3 on 100 m2 fed 100 m3/h: full and spilling from 5 h, pumped empty from
        // 10 h by 12.5 h, refilled from 26 h and spilling again from 31 h.
        {.name = "storm",
         .units = {{0, {}}, {100, {{3, "500"}, {4, "100"}}}},
         .pipes = {{1, 1, 2, 1}, {2, 1, 0, 0}, {2, 2, 0, 0}},
         .shape = ControlByInflow,
         .operate =
             [](DesktopShell& shell) {
                 PumpRows(RecordAt<STORM>(shell, "STORM", 2), {{0, 0}, {10, 300}, {26, 0}}, 200);
             },
         .profile =
             [](std::ostream& out) {
                 BenchmarkRows(out, {{0, 100.0 / 768.5833}, {4800, 100.0 / 768.5833}});
             }},
        // The storm tank pumps 300 m3/h to the lane while its inflow runs below
        // 1,000 m3/h: empty on the dry weather's 769 m3/h, it fills and spills in the
        // storm of three times the flow from 12 h to 24 h, then pumps back.
        {.name = "storm ahead of a lane",
         .units = {{0, {}},
                   {100, {{3, "500"}, {4, "100"}}},
                   {500, {{3, "3000"}}},
                   {700, {{2, "Generic"}, {4, "1500"}, {5, "4"}, {6, "1.8"}}}},
         .pipes = {{1, 1, 2, 1},
                   {2, 1, 3, 1},
                   {2, 2, 0, 0},
                   {3, 1, 4, 1},
                   {4, 2, 3, 2},
                   {3, 2, 0, 0},
                   {4, 1, 0, 0},
                   {4, 3, 0, 0}},
         .shape = ControlByInflow,
         .operate =
             [](DesktopShell& shell) {
                 PumpRows(RecordAt<STORM>(shell, "STORM", 2), {{0, 300}}, 1000);
                 // The settler returns the dry weather's flow and wastes 16 m3/h.
                 SECONDRYRecord& settler = RecordAt<SECONDRY>(shell, "SECONDRY", 4);
                 for (SecondaryTankOperationRow& row : settler.operation.rows) {
                     row.RASFlow = 768.5833f;
                     row.WastageFlow = 16.04f;
                     row.WastagePumpRunTime = 24;
                     row.WastageInterval = 24;
                 }
             },
         .profile =
             [](std::ostream& out) {
                 BenchmarkRows(out, {{0, 1}, {12, 1}, {12.25, 3}, {24, 3}, {24.25, 1}, {4800, 1}});
             }},
        // The shaft on its defaults into a humus tank of 300 m2 whose sludge goes back to
        // its second inlet, on little air.
        {.name = "shaft with its return",
         .units = {{0, {}}, {2700, ShaftSizes}, {400, {{2, "300"}}}},
         .pipes = {{1, 1, 2, 1}, {2, 1, 3, 1}, {3, 2, 2, 2}, {2, 2, 0, 0}, {3, 1, 0, 0}},
         .operate =
             [](DesktopShell& shell) {
                 DEEPSHAFTRecord& shaft = RecordAt<DEEPSHAFT>(shell, "DEEPSHAFT", 2);
                 shaft.operation.rows[0].DowncomerAir = 200;
                 shaft.operation.rows[0].RiserAir = 400;
             },
         .profile =
             [](std::ostream& out) {
                 BenchmarkRows(out, {{0, 1}, {4800, 1}});
             }},
        // A sludge of 7.4 m3/h into the converter to the digestion components and a
        // digester of 3,400 m3 on the algebraic form 853, its heating flow returned to
        // it, its gas led off.
        {.name = "digester with its gas line",
         .units = {{0, {}}, {860, {}}, {850, {}}},
         .pipes = {{1, 1, 2, 1}, {2, 1, 3, 1}, {3, 1, 0, 0}, {3, 2, 3, 2}, {3, 3, 0, 0}},
         .shape =
             [](DesktopShell& shell) {
                 ADM1Record& d = RecordAt<ADM1>(shell, "ADM1", 3);
                 d.Model = 3;
                 d.SludgeVolume = 3400;
             },
         .profile = SludgeFeed,
         .hours = 24},
        // The digester's gas into a gas holder of 5,000 m3 that starts holding 1,000 m3,
        // drawn by a heat and power unit that makes 400 kW: the unit burns more than the
        // digester makes, and the holder comes down to its minimum of 500 m3.
        {.name = "gas holder at its minimum",
         .units = {{0, {}}, {860, {}}, {850, {}}, {880, {}}, {890, {}}, {0, {}}},
         .pipes = {{1, 1, 2, 1},
                   {2, 1, 3, 1},
                   {3, 1, 0, 0},
                   {3, 2, 3, 2},
                   {3, 3, 4, 1},
                   {4, 1, 5, 2},
                   {4, 2, 0, 0},
                   {4, 3, 0, 0},
                   {6, 1, 5, 1},
                   {5, 1, 0, 0},
                   {5, 2, 0, 0}},
         .shape =
             [](DesktopShell& shell) {
                 ADM1Record& d = RecordAt<ADM1>(shell, "ADM1", 3);
                 d.Model = 3;
                 d.SludgeVolume = 3400;
             },
         .operate =
             [](DesktopShell& shell) {
                 for (ChpOperationRow& row : RecordAt<Chp>(shell, "CHP", 5).operation.rows)
                     row.ElectricalDemand = 400;
             },
         .profile = SludgeFeed,
         .water =
             [](std::ostream& out) {
                 for (double hours : {0, 4800}) {
                     out << hours << ", 18.2, 70, 7";
                     for (int e = 0; e < 44; ++e)
                         out << ", 0";
                     out << '\n';
                 }
             },
         // At its minimum, inside the band above it over which its delivery comes in (a
         // hundredth of the gas held there, or a tenth of an hour of its inflow).
         .crossed =
             [](DesktopShell& shell) {
                 const float held = RecordAt<GasHolder>(shell, "GasHolder", 4).state[EndSlot].TankVolume;
                 return held < 500 * 1.02f ? std::string() : "the holder holds " + std::to_string(held) + " m3";
             },
         .hours = 24},
        // A cyclic tank of 3,000 m3 on 600 m2 on ASM3 decanting 4,000 m3/h, its cycle of
        // 7 h its defaults; the run ends in its third decant.
        {.name = "cyclic tank on ASM3",
         .units = {{0, {}}, {2000, {{7, "3000"}}}, {4700, {{2, "20"}}}},
         .pipes = {{1, 1, 2, 1}, {2, 1, 3, 1}, {2, 2, 0, 0}, {2, 3, 0, 0}, {3, 1, 0, 0}},
         .shape =
             [](DesktopShell& shell) {
                 CASSRecord& tank = RecordAt<CASS>(shell, "CASS", 2);
                 tank.Model = 20;
                 tank.Area = 600;
             },
         .operate =
             [](DesktopShell& shell) {
                 for (CassOperationRow& row : RecordAt<CASS>(shell, "CASS", 2).operation.rows) {
                     row.DecantFlow = 4000;
                     row.WasteFlow = 100;
                 }
             },
         .profile =
             [](std::ostream& out) {
                 BenchmarkRows(out, {{0, 1}, {4800, 1}});
             },
         .hours = 20.75},
        // A sequencing tank of 10,000 m3 whose decant of 4,000 m3/h takes it to its
        // minimum of 6,000 m3 inside a results step at every decant.
        {.name = "batch tank decanting to its minimum",
         .units = {{0, {}}, {1700, {{4, "10000"}, {5, "6000"}, {6, "2000"}}}},
         .pipes = {{1, 1, 2, 1}, {2, 1, 0, 0}, {2, 2, 0, 0}, {2, 3, 0, 0}},
         .operate =
             [](DesktopShell& shell) {
                 SBRRecord& sbr = RecordAt<SBR>(shell, "SBR", 2);
                 sbr.operation.rows[0].DecantFlow1 = sbr.operation.rows[0].DecantFlow2 = 4000;
                 sbr.operation.rows[0].WasteFlow1 = sbr.operation.rows[0].WasteFlow2 = 100;
             },
         .profile =
             [](std::ostream& out) {
                 BenchmarkRows(out, {{0, 1}, {4800, 1}});
             },
         .hours = 24},
        // A contactor on IAWQ #1 into a humus tank of 300 m2: four stages of 200 discs
        // 3.5 m across (25,000 m2), 40 % submerged, two sectors to a disc and five film
        // layers. Its films start with no ammonia in them, and their heterotrophs grow
        // from the start on the substrate that reaches them.
        {.name = "contactor on IAWQ #1",
         .units = {{0, {}},
                   {3100,
                    {{3, "4"},
                     {4, "3.5"},
                     {5, "25000"},
                     {6, "40"},
                     {7, "100"},
                     {8, "60"},
                     {9, "200"},
                     {10, "2"},
                     {11, "5"}}},
                   {400, {{2, "300"}}}},
         .pipes = {{1, 1, 2, 1}, {2, 1, 3, 1}, {3, 1, 0, 0}, {3, 2, 0, 0}},
         .profile =
             [](std::ostream& out) {
                 BenchmarkRows(out, {{0, 1}, {4800, 1}});
             },
         .hours = 6,
         .model = "IAWQ #1"},
    };
    return works;
}

const Works& WorksNamed(const std::string& name)
{
    for (const Works& w : AllWorks())
        if (w.name == name)
            return w;
    qFatal("no works %s", name.c_str());
    std::abort();
}

// The table: every works on every method at both tolerances.
std::vector<Case> Table()
{
    std::vector<Case> cases;
    for (const Works& w : AllWorks())
        for (int method : {7, 9, 13, 21})
            for (double tolerance : {1e-3, 1e-7})
                cases.push_back(Case{w.name.c_str(), method, tolerance});
    return cases;
}

}  // namespace

class SwitchWorksTableTest : public QObject {
    Q_OBJECT

    static void Rows(const std::string& works)
    {
        QTest::addColumn<int>("row");
        const std::vector<Case> cases = Table();
        for (std::size_t k = 0; k < cases.size(); ++k)
            if (works == cases[k].works) {
                std::ostringstream name;
                name << "method " << cases[k].method << " at " << cases[k].tolerance;
                QTest::newRow(name.str().c_str()) << static_cast<int>(k);
            }
    }

    static void Check()
    {
        QFETCH(int, row);
        const Case c = Table()[static_cast<std::size_t>(row)];
        const Works& works = WorksNamed(c.works);
        static std::map<std::string, Ending> tights;
        if (!tights.contains(works.name)) {
            tights[works.name] = RunWorks(works, 21, 1e-9, 1e-9);
            const Ending& t = tights[works.name];
            qInfo("%s, tight run: %.2f s of processor time, %s", works.name.c_str(), t.seconds, t.told.c_str());
        }
        const Ending& tight = tights[works.name];
        QVERIFY2(tight.finished, ("the tight run: " + tight.told).c_str());
        QVERIFY(!tight.outlets.empty() && !tight.states.empty());
        QVERIFY2(tight.notCrossed.empty(), tight.notCrossed.c_str());
        const Ending run = RunWorks(works, c.method, c.tolerance, c.tolerance);
        if (QTest::currentTestFailed())
            return;
        if (run.finished) {
            QCOMPARE(run.outlets.size(), tight.outlets.size());
            QCOMPARE(run.states.size(), tight.states.size());
        }
        std::string fault;
        if (!run.finished)
            fault = "stopped: " + run.told;
        else if (!run.belowZero.empty())
            fault = "below zero: " + run.belowZero;
        for (std::size_t k = 0; fault.empty() && k < run.states.size(); ++k)
            if (run.states[k] < -5 * c.tolerance)
                fault = "state " + std::to_string(k + 1) + " below zero at the end: " + std::to_string(run.states[k]);
        const auto [error, where] =
            run.finished ? WeightedError(run, tight, c.tolerance, c.tolerance) : std::pair{0.0, std::string()};
        qInfo("%s, method %d at %g: %s, %.3g tolerances off the tight run (%s), %.2f s of processor time over %d "
              "intervals",
              works.name.c_str(), c.method, c.tolerance, run.finished ? "completed" : "stopped", error, where.c_str(),
              run.seconds, run.intervals);
        if (fault.empty() && !(error <= 10))
            fault = std::to_string(error) + " tolerances off the tight run at " + where;
        QVERIFY2(fault.empty(), fault.c_str());
    }

private slots:
    void storm_data() { Rows("storm"); }
    void storm() { Check(); }
    void stormAheadOfALane_data() { Rows("storm ahead of a lane"); }
    void stormAheadOfALane() { Check(); }
    void shaftWithItsReturn_data() { Rows("shaft with its return"); }
    void shaftWithItsReturn() { Check(); }
    void digesterWithItsGasLine_data() { Rows("digester with its gas line"); }
    void digesterWithItsGasLine() { Check(); }
    void gasHolderAtItsMinimum_data() { Rows("gas holder at its minimum"); }
    void gasHolderAtItsMinimum() { Check(); }
    void cyclicTankOnAsm3_data() { Rows("cyclic tank on ASM3"); }
    void cyclicTankOnAsm3() { Check(); }
    void batchTankDecantingToItsMinimum_data() { Rows("batch tank decanting to its minimum"); }
    void batchTankDecantingToItsMinimum() { Check(); }
    void contactorOnIawq1_data() { Rows("contactor on IAWQ #1"); }
    void contactorOnIawq1() { Check(); }
};

QTEST_MAIN(SwitchWorksTableTest)
#include "switch_works_table_test.moc"
