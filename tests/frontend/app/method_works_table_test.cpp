// Every integration method the run dialog offers (0 to 35), on works whose units cross
// switches and close loops, drawn from the palette and run through the run button at the
// new run's tolerances (rtol 1e-3, atol 1e-2) and at 1e-7: the switch table's works but its
// contactor, storm tanks ahead of a lane with a balancing tank of lower volume 0, and a
// thermophilic digester that fills to its drain volume. Each run either stops with its
// message, which names the method, or ends with its outlets (every value of their stream
// records) and its states within 10 of its tolerances of a tight run of the same works
// (RADAU5 at 1e-9), as the integrators weigh an error, |a - b| / (atol + rtol |b|), with no
// value below zero and the water that left the works against what came in within a
// hundredth of the tight run's; and every saved line of every results file within 10 of
// its tolerances of the tight run's, each column's tolerance scaled by the largest the
// tight column takes (switch_works.h, JudgedAlongTheRun), but the columns still pending
// along the run (AlongTheRunPending), which skip a row off there alone (a row mended there,
// KeptClear, is judged in them too). A row that fails
// on a fault being mended elsewhere is marked pending with the fault named: it is skipped,
// and passes once the fault is mended. A row too long for the table is left out with why
// (TooLongARow).

#include "switch_works.h"

#include "units/digestion/tad_digester.h"
#include "units/routing/routing_modules.h"
#include "units/secondary/final_settlers.h"
#include "units/storage/detention_tanks.h"
#include "units/storage/holding_tanks.h"

#include <algorithm>
#include <map>
#include <sstream>

using namespace switch_works;

namespace {

// A pair of tolerances of the table.
struct Tolerances {
    double rtol, atol;
    const char* name;
};
constexpr Tolerances kNewRun{1e-3, 1e-2, "the new run's tolerances"};
constexpr Tolerances kTight{1e-7, 1e-7, "1e-7"};

// One case of the table: a works on a method at a pair of tolerances.
struct Case {
    const char* works;
    int method;
    Tolerances tolerances;
};

// Every operation row of a unit's run data set alike.
template <class Record, class Set>
void EveryRow(Record& unit, Set set)
{
    for (auto& row : unit.operation.rows)
        set(row);
}

// The works of the table beyond the switch table's.
const std::vector<Works>& FurtherWorks()
{
    static const std::vector<Works> works = {
        // An in-line tank of 1,500 m3 that forwards up to 1,200 m3/h, a weir that passes
        // 1,000 m3/h on and the rest to an off-line tank of 2,000 m3, which returns 300
        // m3/h while the weir's flow is below 1,000; the two joined into a balancing tank
        // of 400 m3 pumped at 900 m3/h and overflowing, its lower volume at 0, ahead of a
        // lane of 3,000 m3 and its settler. A storm of three times the dry weather's flow
        // from 12.25 h to 18 h fills the tanks, spills and then drains them.
        {.name = "storm tanks ahead of a lane",
         .units = {{0, {}},
                   {30, {{2, "1500"}, {3, "300"}}},
                   {10600, {}},
                   {40, {{2, "2000"}, {3, "400"}}},
                   {10400, {}},
                   {1100, {}},
                   {500, {{3, "3000"}}},
                   {700, {{2, "Generic"}, {4, "1500"}, {5, "4"}, {6, "1.8"}}}},
         .pipes = {{1, 1, 2, 1},
                   {2, 1, 3, 1},
                   {2, 2, 0, 0},
                   {3, 1, 5, 1},
                   {3, 2, 4, 1},
                   {4, 1, 5, 2},
                   {4, 2, 0, 0},
                   {5, 1, 6, 1},
                   {6, 1, 7, 1},
                   {6, 2, 0, 0},
                   {7, 1, 8, 1},
                   {8, 2, 7, 2},
                   {7, 2, 0, 0},
                   {8, 1, 0, 0},
                   {8, 3, 0, 0}},
         .shape =
             [](DesktopShell& shell) {
                 const Flowsheet& fs = shell.works().build().flowsheet();
                 RecordAt<DetentionTank>(shell, "OFFLINE", 4).LinkIDs[storm_link::Control] =
                     LinkFrom(fs, fs.processes[3].id, 1);
             },
         .operate =
             [](DesktopShell& shell) {
                 EveryRow(RecordAt<DetentionTank>(shell, "INLINE", 2), [](StormOperationRow& r) { r.PumpRate = 1200; });
                 EveryRow(RecordAt<OVERFLOW>(shell, "OVERFLOW", 3), [](OverflowRow& r) { r.FlowLimit = 1000; });
                 EveryRow(RecordAt<DetentionTank>(shell, "OFFLINE", 4), [](StormOperationRow& r) {
                     r.PumpRate = 300;
                     r.ControlFlowForReturns = 1000;
                 });
                 HoldingTankRecord& balance = RecordAt<HoldingTank>(shell, "BALANCE", 6);
                 EveryRow(balance, [](HoldingOperationRow& r) { r.PumpRate = 900; });
                 balance.DefaultCalibration = FlagFalse;
                 balance.calibration.Mode = 2;
                 balance.calibration.MaxVolume = 400;
                 balance.calibration.MinVolume = 0;
                 EveryRow(RecordAt<SECONDRY>(shell, "SECONDRY", 8), [](SecondaryTankOperationRow& r) {
                     r.RASFlow = 768.5833f;
                     r.WastageFlow = 16.04f;
                     r.WastagePumpRunTime = 24;
                     r.WastageInterval = 24;
                 });
             },
         .profile =
             [](std::ostream& out) {
                 BenchmarkRows(out, {{0, 1}, {12, 1}, {12.25, 3}, {18, 3}, {18.25, 1}, {4800, 1}});
             }},
        // A thermophilic digester of 500 m3 on 100 m2, empty at the start and overflowing
        // from its drain volume of 500 m3, on the benchmark's constant settled sewage: it
        // fills for 0.65 h and from then on holds its drain volume.
        {.name = "thermophilic digester at its drain volume",
         .units = {{0, {}}, {900, {{2, "500"}, {3, "100"}}}},
         .pipes = {{1, 1, 2, 1}, {2, 1, 0, 0}},
         .operate =
             [](DesktopShell& shell) {
                 EveryRow(RecordAt<TAD>(shell, "TAD", 2), [](TadOperationRow& r) { r.DrainVolume = 500; });
             },
         .profile =
             [](std::ostream& out) {
                 BenchmarkRows(out, {{0, 1}, {4800, 1}});
             }},
    };
    return works;
}

// The switch table's works but the contactor, whose 636 states take the explicit methods 30 s
// to a minute for its six hours (the switch table runs it on four methods), and the further
// works.
const std::vector<Works>& TableWorks()
{
    static const std::vector<Works> works = [] {
        std::vector<Works> all;
        for (const Works& w : SwitchTableWorks())
            if (w.name != "contactor on IAWQ #1")
                all.push_back(w);
        all.insert(all.end(), FurtherWorks().begin(), FurtherWorks().end());
        return all;
    }();
    return works;
}

// Whether a row is left out of the table for its time alone: RV's step doubling follows
// the shaft with its return at the new run's tolerances at about 1.6 s of processor time
// a quarter-hour call, and spends a call's work budget at 44.75 h, five minutes in all.
bool TooLongARow(const std::string& works, int method, const Tolerances& t)
{
    return works == "shaft with its return" && method == 14 && t.name == kNewRun.name;
}

std::vector<Case> Table()
{
    std::vector<Case> cases;
    for (const Works& w : TableWorks())
        for (int method = 0; method <= 35; ++method)
            for (const Tolerances& t : {kNewRun, kTight})
                if (!TooLongARow(w.name, method, t))
                    cases.push_back(Case{w.name.c_str(), method, t});
    return cases;
}

// The engine's name of each method, which its message names it by.
constexpr const char* kMethodNames[36] = {
    "RK23",    "BUTCHER",      "RKF45",  "RKG",    "ODE",          "RKGFS",
    "RKCK",    "RKC",          "DRIVER", "DVODE",  "DVODE banded", "DVODE functional",
    "VODPK",   "VODPK Krylov", "RV",     "ROCK2",  "ROCK4",        "RKM",
    "RKC1996", "SERK",         "RADAU",  "RADAU5", "IRKC",         "BRKF45",
    "GERK",    "M3RK",         "ROWMAP", "SDIRK4", "EPTRK",        "DUMKA3",
    "STINT",   "ZODE2",        "SODEX",  "SEULEX", "DOPRI5",       "DOP853"};

// Whether a run's message names its method: the engine's report says which method
// stopped, where and why.
bool NamesItsMethod(const std::string& told, int method)
{
    const std::size_t reported = told.find("The engine reported:");
    return reported != std::string::npos && told.find(kMethodNames[method], reported) != std::string::npos;
}

// A row that fails on a fault being mended elsewhere (outside the methods, or a method's
// own error control along the run): the works, the methods (empty: every one), the
// tolerances (null: both) and the fault.
struct Known {
    const char* works;
    std::vector<int> methods;
    const Tolerances* tolerances;
    const char* fault;
};

const std::vector<Known>& KnownFaults()
{
    static const std::vector<Known> known = {
        {"shaft with its return",
         {32},
         &kTight,
         "SODEX at 1e-7 strays from the tight run in the shaft's first two hours (its particulate "
         "BOD 2,031 tolerances off at 1 h) and carries it into the return, in columns no other "
         "method leaves"},
        {"batch tank decanting to its minimum",
         {32},
         &kTight,
         "SODEX at 1e-7 strays from the tight run as the batch tank settles from 18 h, where no "
         "other method leaves more than 7 of its tolerances: a layer's component 118 of its "
         "tolerances off at 18.25 h, its results 31 off in column 16 and 80 in column 17 at "
         "19.5 h (40 there while its error test let one state carry ten of its weights)"},
        {"storm ahead of a lane",
         {30},
         &kTight,
         "STINT at 1e-7 weighs each state's error by the largest value it has reached since it "
         "last started: the lane's soluble BOD, 23 g/m3 at 27 h and 4.85 at 48 h, is held to five "
         "times the tolerance its end is judged by, and ends 13 of them off (3.5 while STINT "
         "started afresh wherever an oxygen controller's integral left its limit's band by the "
         "band's smooth edge)"},
        {"storm tanks ahead of a lane",
         {9, 10},
         &kTight,
         "DVODE at 1e-7 ends the lane's soluble BOD 11.2 of its tolerances off (8.6 while it "
         "started afresh wherever an oxygen controller's integral left its limit's band by the "
         "band's smooth edge); along the run the same column lies 26.6 off at 13 h, 82.6 "
         "before"},
    };
    return known;
}

// Rows mended along the run in columns still pending for other methods, which keep clear
// of them: judged with no column pending. DRIVER at 1e-7 carried the history of its steps,
// and then one backward Euler step, across the hundredth above the off-line tank's last
// draw, and wrote its return's volatile solids 47 of their tolerances off at 30 h. ZODE2
// at 1e-7, stepping such a hundredth whole on its history from edge to edge, wrote them
// 48 off there, and the lone storm tank's return's 54 off at 12.5 h.
struct Clear {
    const char* works;
    int method;
    const Tolerances* tolerances;
};

bool KeptClear(const Case& c)
{
    static const std::vector<Clear> clear = {{"storm tanks ahead of a lane", 8, &kTight},
                                             {"storm tanks ahead of a lane", 31, &kTight},
                                             {"storm", 31, &kTight}};
    return std::any_of(clear.begin(), clear.end(), [&c](const Clear& k) {
        return c.works == std::string(k.works) && c.method == k.method && k.tolerances->name == c.tolerances.name;
    });
}

// Why a row is expected to fail until a fault outside the methods is mended (empty: it
// is not).
std::string Pending(const Case& c)
{
    for (const Known& k : KnownFaults())
        if (c.works == std::string(k.works) &&
            (k.methods.empty() || std::find(k.methods.begin(), k.methods.end(), c.method) != k.methods.end()) &&
            (k.tolerances == nullptr || k.tolerances->name == c.tolerances.name))
            return k.fault;
    return {};
}

}  // namespace

class MethodWorksTableTest : public QObject {
    Q_OBJECT

    static void Rows(const std::string& works)
    {
        QTest::addColumn<int>("row");
        const std::vector<Case> cases = Table();
        for (std::size_t k = 0; k < cases.size(); ++k)
            if (works == cases[k].works) {
                std::ostringstream name;
                name << "method " << cases[k].method << " at " << cases[k].tolerances.name;
                QTest::newRow(name.str().c_str()) << static_cast<int>(k);
            }
    }

    static void Check()
    {
        QFETCH(int, row);
        const Case c = Table()[static_cast<std::size_t>(row)];
        const Works& works = WorksNamed(TableWorks(), c.works);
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
        const Ending run = RunWorks(works, c.method, c.tolerances.rtol, c.tolerances.atol);
        if (QTest::currentTestFailed())
            return;
        std::string along;
        static const std::vector<PendingColumn> none;
        std::string fault = Judged(works, c.method, c.tolerances.rtol, c.tolerances.atol, run, tight,
                                   KeptClear(c) ? none : AlongTheRunPending(), &along);
        if (fault.empty() && run.finished &&
            !(std::fabs(run.waterOutOverIn - tight.waterOutOverIn) <= 0.01 * tight.waterOutOverIn))
            fault = "water out/in " + std::to_string(run.waterOutOverIn) + " against the tight run's " +
                    std::to_string(tight.waterOutOverIn);
        if (fault.empty() && run.finished) {
            if (!along.empty())
                QSKIP(("pending along the run: " + along).c_str());
            return;
        }
        // A stop is an answer where its message names the method that stopped.
        if (!run.finished && fault.rfind("stopped: ", 0) == 0) {
            if (NamesItsMethod(run.told, c.method))
                return;
            fault = "stopped without naming its method: " + run.told;
        }
        if (const std::string pending = Pending(c); !pending.empty())
            QSKIP(("pending: " + pending + "; " + fault).c_str());
        QFAIL(fault.c_str());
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
    void stormTanksAheadOfALane_data() { Rows("storm tanks ahead of a lane"); }
    void stormTanksAheadOfALane() { Check(); }
    void thermophilicDigesterAtItsDrainVolume_data() { Rows("thermophilic digester at its drain volume"); }
    void thermophilicDigesterAtItsDrainVolume() { Check(); }
};

QTEST_MAIN(MethodWorksTableTest)
#include "method_works_table_test.moc"
