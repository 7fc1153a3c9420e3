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

#include "drawn_works.h"
#include "kind_works.h"

#include "units/batch/batch.h"
#include "units/deep_shaft/deep_shaft.h"
#include "units/digestion/adm1_digester.h"
#include "units/gas/gas.h"
#include "units/secondary/final_settlers.h"
#include "units/storage/storm.h"

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

using namespace first_hour;

namespace {

// A works as the table draws it: its units and pipes, what it sets on its units'
// records before it is saved and on their run data after New run, the profile its
// influent reads (written into the user's folder) and the hours it runs.
struct Works {
    std::string name;
    std::vector<Placed> units;
    std::vector<Pipe> pipes;
    std::function<void(DesktopShell&)> shape{};
    std::function<void(DesktopShell&)> operate{};
    std::function<void(std::ostream&)> profile;
    // The profile of every further influent: the heating water of a heat and power unit.
    std::function<void(std::ostream&)> water{};
    // What shows at the end of a completed run that the works crossed its switch; empty
    // when it did.
    std::function<std::string(DesktopShell&)> crossed{};
    double hours = 48;
    // The label of the model chosen in the dialog of every unit that offers it; empty:
    // each unit's default.
    std::string model{};
};

// One case of the table: a works on a method at a tolerance (relative and absolute
// alike).
struct Case {
    const char* works;
    int method;
    double tolerance;
};

// The sample's constant benchmark influent, its flow and concentrations scaled, as
// rows at the hours given.
void BenchmarkRows(std::ostream& out, const std::vector<std::pair<double, double>>& hourAndFlowFactor)
{
    std::ifstream sample(ProgramFolder() / "samples" / "bsm1_constant.inf");
    std::string line;
    std::getline(sample, line);
    std::vector<double> fields;
    std::stringstream row(line);
    for (std::string field; std::getline(row, field, ',');)
        fields.push_back(std::stod(field));
    for (const auto& [hours, factor] : hourAndFlowFactor) {
        out << hours;
        for (std::size_t k = 1; k < fields.size(); ++k)
            out << ", " << (k == 1 ? fields[k] * factor : k <= 3 ? fields[k] : fields[k] / factor);
        out << '\n';
    }
}

template <class Module>
auto& RecordAt(DesktopShell& shell, const char* module, int position)
{
    return *ModuleOf<Module>(shell, module).Units().Find(shell.works().build().flowsheet().processes[position].index);
}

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

// What a run ends with: whether it completed, what it was told, the first value below
// zero in its results, every outlet's stream record at its end, and its processor time.
struct Ending {
    bool finished = false;
    std::string told, belowZero, notCrossed;
    std::vector<std::vector<double>> outlets;
    std::vector<double> states;
    double seconds = 0;
    int intervals = 0;
};

Ending RunWorks(const Works& works, int method, double tolerance)
{
    Ending end;
    QTemporaryDir root;
    const std::filesystem::path folder = root.path().toStdString();
    Locations where{folder / "config" / "velda.ini", folder / "data", ProgramFolder()};
    ModalAnswers modals;
    auto person = std::make_unique<Person>();
    Person& ui = *person;
    DesktopShell shell(where, std::move(person));
    if (shell.Start("") != StartupOutcome::Running) {
        end.told = "the window did not start";
        return end;
    }
    bool modelChosen = works.model.empty();
    if (!works.model.empty())
        ui.onDialog = [&works, &modelChosen](GeneratedDialog& d) {
            modelChosen = kind_works::ChooseModel(d, works.model) || modelChosen;
        };
    Draw(shell, ui, works.name, works.units, works.pipes);
    ui.onDialog = nullptr;
    if (QTest::currentTestFailed())
        return end;
    if (!modelChosen) {
        end.told = "no dialog offers the model " + works.model;
        return end;
    }
    BUILD& build = shell.works().build();
    if (works.shape)
        works.shape(shell);
    build.works().DataChanged = true;
    shell.window().fileItem(file_item::SaveWorks)->trigger();
    shell.runs().RefreshMenus();
    ui.texts.clear();
    shell.window().fileItem(file_item::NewRun)->trigger();
    SIMULATE& sim = shell.runs().simulate();
    if (!sim.run().IsOpen()) {
        end.told = "no new run: " + Told(ui);
        return end;
    }
    sim.run().IntegrationMethod = static_cast<std::int16_t>(method);
    sim.run().RelativeTolerance = sim.run().AbsoluteTolerance = static_cast<float>(tolerance);
    sim.run().EndTime = sim.run().StartTime + works.hours / 24;
    sim.run().InputTimestep = sim.run().OutputTimestep = 0.25;
    sim.run().RecomputeTimesteps();
    if (works.operate)
        works.operate(shell);
    const std::filesystem::path user = shell.context().settings().userFolder;
    {
        std::ofstream profile(user / "table.inf");
        works.profile(profile);
    }
    Select(shell, 1);
    ui.file = user / "table.inf";
    shell.flowsheet().influentInputItem(3)->trigger();
    if (works.water) {
        {
            std::ofstream profile(user / "water.inf");
            works.water(profile);
        }
        for (std::size_t k = 1; k < works.units.size(); ++k)
            if (works.units[k].type == 0) {
                Select(shell, static_cast<int>(k) + 1);
                ui.file = user / "water.inf";
                shell.flowsheet().influentInputItem(3)->trigger();
            }
    }
    build.works().DataChanged = true;
    ui.texts.clear();
    const std::clock_t started = std::clock();
    shell.window().runButton(0)->click();
    [&shell] { QTRY_VERIFY_WITH_TIMEOUT(!shell.runControl().Busy(), 280000); }();
    end.seconds = static_cast<double>(std::clock() - started) / CLOCKS_PER_SEC;
    end.intervals = sim.run().IntervalsDone;
    end.finished = sim.run().IsFinished();
    end.told = std::to_string(sim.run().IntervalsDone) + " of " + std::to_string(sim.run().NumberOfTimesteps) +
               " intervals: " + Told(ui);
    if (!end.finished)
        return end;
    end.belowZero = FirstBelowZero(shell, static_cast<std::size_t>(works.hours * 4));
    if (works.crossed)
        end.notCrossed = works.crossed(shell);
    const Flowsheet& fs = build.flowsheet();
    for (int l = 1; l <= fs.links.count(); ++l) {
        if (fs.links[l].deleted || fs.links[l].toProcessId != 0)
            continue;
        std::int32_t stream = 0;
        if (sim.streams().FindStreamOfLink(fs.links[l].id, stream) != 0)
            continue;
        const auto record = sim.dll().Streams().Record(stream);
        end.outlets.emplace_back(record.begin(), record.end());
    }
    const EngineRealArray& states = sim.dll().Arrays().states;
    end.states.assign(states.values.begin(), states.values.begin() + states.count);
    return end;
}

// The largest error of the outlets against the tight run's, in tolerances as the
// integrators weigh them, and where it is.
std::pair<double, std::string> WeightedError(const Ending& run, const Ending& tight, double tolerance)
{
    double most = 0;
    std::string where;
    for (std::size_t o = 0; o < run.outlets.size() && o < tight.outlets.size(); ++o)
        for (std::size_t e = 0; e < run.outlets[o].size(); ++e) {
            const double a = run.outlets[o][e], b = tight.outlets[o][e];
            const double d = std::fabs(a - b) / (tolerance + tolerance * std::fabs(b));
            if (d > most) {
                most = d;
                where = "outlet " + std::to_string(o + 1) + " element " + std::to_string(e + 1) + ": " +
                        std::to_string(a) + " against " + std::to_string(b);
            }
        }
    for (std::size_t k = 0; k < run.states.size() && k < tight.states.size(); ++k) {
        const double a = run.states[k], b = tight.states[k];
        const double d = std::fabs(a - b) / (tolerance + tolerance * std::fabs(b));
        if (d > most) {
            most = d;
            where = "state " + std::to_string(k + 1) + ": " + std::to_string(a) + " against " + std::to_string(b);
        }
    }
    return {most, where};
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
            tights[works.name] = RunWorks(works, 21, 1e-9);
            const Ending& t = tights[works.name];
            qInfo("%s, tight run: %.2f s of processor time, %s", works.name.c_str(), t.seconds, t.told.c_str());
        }
        const Ending& tight = tights[works.name];
        QVERIFY2(tight.finished, ("the tight run: " + tight.told).c_str());
        QVERIFY(!tight.outlets.empty() && !tight.states.empty());
        QVERIFY2(tight.notCrossed.empty(), tight.notCrossed.c_str());
        const Ending run = RunWorks(works, c.method, c.tolerance);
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
            run.finished ? WeightedError(run, tight, c.tolerance) : std::pair{0.0, std::string()};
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
