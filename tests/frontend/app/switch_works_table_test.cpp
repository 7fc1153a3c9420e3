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
// weigh an error: |a - b| / (atol + rtol |b|); and every saved line of every results file
// within 10 of its tolerances of the tight run's, each column's tolerance scaled by the
// largest the tight column takes, but the columns still pending along the run
// (AlongTheRunPending in switch_works.cpp), which skip a row off there alone.
// The tight run is made once per works. Each run prints its processor time: the engine
// calls it makes can take no more.

#include "switch_works.h"

#include <map>
#include <sstream>

using namespace switch_works;

namespace {

// One case of the table: a works on a method at a tolerance (relative and absolute
// alike).
struct Case {
    const char* works;
    int method;
    double tolerance;
};

// The table: every works on every method at both tolerances.
std::vector<Case> Table()
{
    std::vector<Case> cases;
    for (const Works& w : SwitchTableWorks())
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
        const Works& works = WorksNamed(SwitchTableWorks(), c.works);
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
        std::string along;
        const std::string fault =
            Judged(works, c.method, c.tolerance, c.tolerance, run, tight, AlongTheRunPending(), &along);
        QVERIFY2(fault.empty(), fault.c_str());
        if (!along.empty())
            QSKIP(("pending along the run: " + along).c_str());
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
