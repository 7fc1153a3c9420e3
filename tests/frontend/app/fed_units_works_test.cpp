// Units fed by another unit's outlet, drawn from the palette as a user draws them and run
// through the run button for two days on the benchmark's constant influent: a primary tank
// filling from empty ahead of a trickling filter on ASM2 and its humus tank, of a trickling
// filter on the own kinetics (first and second generation) and a contactor on them, of
// cyclic tanks on IAWQ #2 and #2D and of an intermittent-decant tank on IAWQ #2; and an
// activated-sludge lane ahead of the equilibrium chemical phosphorus-removal tank, whose
// settler returns its sludge to the lane. The primary tank's settled water names, in its
// first hour, more biomass than its particulate BOD and volatile solids hold, and carries
// its inert COD on fewer solids than the units' fractions stand for; the lane's water
// carries no dissolved solids.
//
// Each works on the stiff methods 13 and 21 (and RKC, 7, where it serves) at the new run's
// tolerances (1e-3 relative, 1e-2 absolute) and at 1e-6:
// - the run completes;
// - no value of any stream's results line lies below zero beyond round-off;
// - the COD, nitrogen and phosphorus that leave the unit fed over the run are no more than
//   came in, within 1e-5;
// - where every outlet is the integrators' (not a humus tank's, whose split its fixed
//   point settles to a thousandth of its overflow rate), its outlets and states end within
//   ten of the run's tolerances of a tight run (RADAU5 at 1e-9), as the integrators weigh
//   an error (switch_works.h).

#include "switch_works.h"

#include "kind_works.h"

#include "units/batch/batch.h"
#include "units/chemicals/phosphorus_removal.h"
#include "units/secondary/final_settlers.h"

#include <map>
#include <sstream>

using namespace switch_works;

namespace {

// One run of a works: its method and its relative and absolute tolerances, and the fault
// it is known to show until that fault is mended (null: none). A run with a known fault that
// fails is skipped naming the fault; one that passes passes.
struct Setting {
    int method;
    double rtol, atol;
    const char* pending = nullptr;
};

// A works of the table: the run as drawn, whether its outlets and states are held against
// a tight run, and its settings.
struct FedWorks {
    Works works;
    bool heldToTight = true;
    std::vector<Setting> settings;
};

const std::vector<Setting> kStiff = {{13, 1e-3, 1e-2}, {21, 1e-3, 1e-2}, {13, 1e-6, 1e-6}, {21, 1e-6, 1e-6}};
std::vector<Setting> WithRkc()
{
    std::vector<Setting> s = kStiff;
    s.push_back({7, 1e-3, 1e-2});
    return s;
}

const std::pair<int, std::string> kPrimarySize[] = {{4, "1000"}, {5, "300"}};

Placed Primary() { return {200, {std::begin(kPrimarySize), std::end(kPrimarySize)}}; }

// The benchmark's constant influent with the phosphorus of the tables of kinds (5 g/m3
// of phosphate, 2 of particulate and 1 of soluble organic phosphorus), which it lacks.
void Benchmark(std::ostream& out)
{
    std::stringstream rows;
    BenchmarkRows(rows, {{0, 1}, {4800, 1}});
    for (std::string line; std::getline(rows, line);) {
        std::vector<std::string> fields;
        std::stringstream row(line);
        for (std::string field; std::getline(row, field, ',');)
            fields.push_back(field);
        for (const auto& [determinand, value] : kind_works::PhosphorusFeed())
            fields.at(static_cast<std::size_t>(3 + determinand)) = " " + std::to_string(value);
        for (std::size_t k = 0; k < fields.size(); ++k)
            out << (k == 0 ? "" : ",") << fields[k];
        out << '\n';
    }
}

// What leaves the unit at `position` over the run against what came in: COD, nitrogen
// and phosphorus, each out/in - 1 that is above 1e-5, in words.
void CheckNothingMade(DesktopShell& shell, int position, Ending& end)
{
    std::vector<std::vector<ProfileRecord>> in, out;
    for (int k = 1; k <= 3; ++k) {
        if (const LinkId link = LinkAt(shell, position, -k); link != 0)
            in.push_back(LinkLines(shell, link));
        if (const LinkId link = LinkAt(shell, position, k); link != 0)
            out.push_back(LinkLines(shell, link));
    }
    const std::pair<const char*, double (*)(const ProfileRecord&)> sums[] = {
        {"COD", Cod}, {"nitrogen", Nitrogen}, {"phosphorus", Phosphorus}};
    for (const auto& [what, sum] : sums) {
        double into = 0, outOf = 0;
        for (const auto& lines : in)
            into += kind_works::OverRun(lines, sum);
        for (const auto& lines : out)
            outOf += kind_works::OverRun(lines, sum);
        if (outOf > into * (1 + 1e-5))
            end.found.push_back(std::string(what) + " out/in - 1 = " + std::to_string(outOf / into - 1));
    }
}

// The primary tank, then the unit of `type` with its sizes, its every outlet led off.
Works BehindAPrimary(const std::string& name, Placed unit, int outlets, const std::string& model)
{
    Works w{.name = name, .units = {{0, {}}, Primary(), std::move(unit)}, .profile = Benchmark, .model = model};
    w.pipes = {{1, 1, 2, 1}, {2, 1, 3, 1}, {2, 2, 0, 0}};
    for (int k = 1; k <= outlets; ++k)
        w.pipes.push_back({3, k, 0, 0});
    w.read = [](DesktopShell& shell, Ending& end) { CheckNothingMade(shell, 3, end); };
    return w;
}

// The cyclic tank of 3,000 m3 on 600 m2, decanting 4,000 m3/h and wasting 100.
Works CyclicTank(const std::string& model)
{
    Works w = BehindAPrimary("primary and a cyclic tank on " + model, {2000, {{7, "3000"}}}, 3, model);
    w.shape = [](DesktopShell& shell) { RecordAt<CASS>(shell, "CASS", 3).Area = 600; };
    w.operate = [](DesktopShell& shell) {
        for (CassOperationRow& row : RecordAt<CASS>(shell, "CASS", 3).operation.rows) {
            row.DecantFlow = 4000;
            row.WasteFlow = 100;
        }
    };
    return w;
}

// An own-kinetics filter on a run that counts 0.5 g of BOD to a g of volatile solids and
// of biomass: the settled water's particulate BOD beside its biomass then rides, as its
// volatile solids come up past its biomass in its first half hour, on solids that come up
// from none.
Works OwnFilter(const std::string& model)
{
    Works w = BehindAPrimary("primary and a trickling filter on " + model, {300, {{5, "4"}, {6, "400"}}}, 1, model);
    w.operate = [](DesktopShell& shell) {
        CurrentRun& run = shell.runs().simulate().run();
        run.BODOfVolatileSolids = 0.5f;
        run.BODOfBiomass = 0.5f;
    };
    return w;
}

const std::map<std::string, FedWorks>& AllWorks()
{
    static const std::map<std::string, FedWorks> works = [] {
        std::map<std::string, FedWorks> m;
        {
            Works w{.name = "primary, trickling filter on ASM2, humus tank",
                    .units = {{0, {}}, Primary(), {300, {{5, "4"}, {6, "400"}}}, {400, {{2, "300"}}}},
                    .pipes = {{1, 1, 2, 1}, {2, 1, 3, 1}, {2, 2, 0, 0}, {3, 1, 4, 1}, {4, 1, 0, 0}, {4, 2, 0, 0}},
                    .profile = Benchmark,
                    .model = "Film 2, ASM2"};
            w.read = [](DesktopShell& shell, Ending& end) { CheckNothingMade(shell, 3, end); };
            m["asm2Filter"] = {w, false, WithRkc()};
        }
        m["ownFilter"] = {OwnFilter("Film, own kinetics"), true, kStiff};
        m["ownFilterSecond"] = {OwnFilter("Film 2, own kinetics"), true, kStiff};
        // Four stages of discs 3 m across, 40 % submerged; on the run's defaults.
        m["ownContactor"] = {BehindAPrimary("primary and a contactor on the own kinetics",
                                            {3100, {{4, "3"}, {5, "7"}, {6, "40"}, {7, "20"}, {8, "15"}, {9, "100"}}},
                                            1, "Zem BOD"),
                             true, kStiff};
        m["cyclicAsm2"] = {CyclicTank("IAWQ #2"), true, WithRkc()};
        m["cyclicAsm2d"] = {CyclicTank("IAWQ #2D"), true, kStiff};
        {
            // 30 m by 20 m, its levels 5 m at the top, 4.5 m for storms and 3 m at the
            // bottom, a weir of 10 m.
            Works w = BehindAPrimary("primary and an intermittent-decant tank on IAWQ #2",
                                     {2050, {{9, "5"}, {10, "3"}, {11, "4.5"}, {12, "30"}, {13, "20"}, {15, "10"}}}, 3,
                                     "IAWQ #2");
            m["decantAsm2"] = {w, true, kStiff};
        }
        {
            // 50 kg/m3 of iron dosed at 0.2 m3/h; the settler returns the dry weather's
            // flow and wastes 16 m3/h.
            Works w{
                .name = "lane, equilibrium chemical P tank, settler returning its sludge",
                .units = {{0, {}},
                          {500, {{3, "3000"}}},
                          {2300, {{3, "500"}}},
                          {700, {{2, "Generic"}, {4, "1500"}, {5, "4"}, {6, "1.8"}}}},
                .pipes =
                    {{1, 1, 2, 1}, {2, 1, 3, 1}, {3, 1, 4, 1}, {4, 2, 2, 2}, {2, 2, 0, 0}, {4, 1, 0, 0}, {4, 3, 0, 0}},
                .profile = Benchmark,
                .model = "Equilibrium"};
            w.operate = [](DesktopShell& shell) {
                for (PRemovalRow& row : RecordAt<ChemicalPRemoval>(shell, "ChemicalPRemoval", 3).operation.rows) {
                    row.MetalDose = 50000;
                    row.MetalFlow = 0.2f;
                }
                for (SecondaryTankOperationRow& row : RecordAt<SECONDRY>(shell, "SECONDRY", 4).operation.rows) {
                    row.RASFlow = 768.5833f;
                    row.WastageFlow = 16.04f;
                    row.WastagePumpRunTime = 24;
                    row.WastageInterval = 24;
                }
            };
            w.read = [](DesktopShell& shell, Ending& end) { CheckNothingMade(shell, 3, end); };
            m["chemicalP"] = {w, true, kStiff};
        }
        return m;
    }();
    return works;
}

}  // namespace

class FedUnitsWorksTest : public QObject {
    Q_OBJECT

    static void Rows(const char* key)
    {
        QTest::addColumn<int>("setting");
        const FedWorks& w = AllWorks().at(key);
        for (std::size_t k = 0; k < w.settings.size(); ++k) {
            std::ostringstream name;
            name << "method " << w.settings[k].method << " at " << w.settings[k].rtol << ", " << w.settings[k].atol;
            QTest::newRow(name.str().c_str()) << static_cast<int>(k);
        }
    }

    static void Check(const char* key)
    {
        QFETCH(int, setting);
        const FedWorks& w = AllWorks().at(key);
        const Setting s = w.settings[static_cast<std::size_t>(setting)];
        static std::map<std::string, Ending> tights;
        if (w.heldToTight && !tights.contains(key)) {
            tights[key] = RunWorks(w.works, 21, 1e-9, 1e-9);
            qInfo("%s, tight run: %s", w.works.name.c_str(), tights[key].told.c_str());
        }
        const Ending run = RunWorks(w.works, s.method, s.rtol, s.atol);
        if (QTest::currentTestFailed())
            return;
        std::string fault;
        if (!run.finished)
            fault = "stopped: " + run.told;
        else if (!run.belowZero.empty())
            fault = "below zero: " + run.belowZero;
        else if (!run.found.empty())
            fault = "made: " + run.found.front();
        double error = 0;
        std::string where;
        if (fault.empty() && w.heldToTight) {
            const Ending& tight = tights[key];
            QVERIFY2(tight.finished, ("the tight run: " + tight.told).c_str());
            QCOMPARE(run.outlets.size(), tight.outlets.size());
            QCOMPARE(run.states.size(), tight.states.size());
            std::tie(error, where) = WeightedError(run, tight, s.rtol, s.atol);
            if (!(error <= 10))
                fault = std::to_string(error) + " tolerances off the tight run at " + where;
        }
        qInfo("%s, method %d at %g, %g: %s, %.3g tolerances off the tight run (%s), %.2f s over %d intervals",
              w.works.name.c_str(), s.method, s.rtol, s.atol, run.finished ? "completed" : "stopped", error,
              where.c_str(), run.seconds, run.intervals);
        if (!fault.empty() && s.pending != nullptr)
            QSKIP((std::string("pending: ") + s.pending + "; " + fault).c_str());
        QVERIFY2(fault.empty(), fault.c_str());
    }

private slots:
    void asm2Filter_data() { Rows("asm2Filter"); }
    void asm2Filter() { Check("asm2Filter"); }
    void ownFilter_data() { Rows("ownFilter"); }
    void ownFilter() { Check("ownFilter"); }
    void ownFilterSecond_data() { Rows("ownFilterSecond"); }
    void ownFilterSecond() { Check("ownFilterSecond"); }
    void ownContactor_data() { Rows("ownContactor"); }
    void ownContactor() { Check("ownContactor"); }
    void cyclicAsm2_data() { Rows("cyclicAsm2"); }
    void cyclicAsm2() { Check("cyclicAsm2"); }
    void cyclicAsm2d_data() { Rows("cyclicAsm2d"); }
    void cyclicAsm2d() { Check("cyclicAsm2d"); }
    void decantAsm2_data() { Rows("decantAsm2"); }
    void decantAsm2() { Check("decantAsm2"); }
    void chemicalP_data() { Rows("chemicalP"); }
    void chemicalP() { Check("chemicalP"); }
};

QTEST_MAIN(FedUnitsWorksTest)
#include "fed_units_works_test.moc"
