// Two works drawn from the palette as a user draws them, sized through their
// dialogs, run for two days on the benchmark's constant influent through the
// run button, and checked from the results files the run writes:
//
// - a deep shaft on its own BOD model, its mixed liquor into a final settler
//   whose return sludge a pump sends back to the shaft: over the run the solids
//   into the shaft (its feed and its return sludge) equal the solids out of it
//   (its mixed liquor and its wastage) and the change of what its stages hold
//   (their MLSS by their volumes), with its rates off exactly, with them on
//   within what its growth and hydrolysis can make or take (bounded through the
//   model's own yields from the BOD and ammonia its rates remove);
// - an influent through a storm tank, a chemical phosphorus-removal tank, an
//   oxidation ditch of 6,000 m3 in 12 stages with a recirculation of
//   20,000 m3/h, a final settler and a UV unit, and a PID controller that
//   measures the ditch's stage 6 dissolved oxygen and drives that stage's KLa to
//   a set point of 2 mg/l: the stage's oxygen at the set point, the stage's KLa
//   in the ditch's results the controller's output in its own, and on every
//   stage the oxygen dissolved KLa x (Cs - DO) x the stage's volume.
//
// No value of any stream's results line is below zero.

#include "drawn_works.h"

#include "units/framework/run_services.h"
#include "units/activated_sludge/activated_sludge.h"
#include "units/control/controller_connection.h"
#include "units/control/pid.h"
#include "units/deep_shaft/deep_shaft.h"
#include "units/secondary/final_settlers.h"
#include "units/storage/storm.h"
#include "velda32v5.h"

#include <cmath>
#include <fstream>
#include <sstream>

using namespace first_hour;

namespace {

// One line of a unit's results file: the hours, the stage (1 for a unit of
// none) and the values after them.
struct UnitLine {
    double hours = 0;
    int stage = 1;
    std::vector<double> values;
};

std::vector<UnitLine> ReadUnitLines(const std::filesystem::path& file, bool staged = true)
{
    std::vector<UnitLine> lines;
    std::ifstream in(ResultsFiles::Readable(file));
    for (std::string text; std::getline(in, text);) {
        if (text.empty())
            continue;
        std::replace(text.begin(), text.end(), ',', ' ');
        std::istringstream fields(text);
        UnitLine line;
        fields >> line.hours;
        if (staged)
            fields >> line.stage;
        for (double v; fields >> v;)
            line.values.push_back(v);
        lines.push_back(std::move(line));
    }
    return lines;
}

// The lines of one results step (its hours), by stage from 1.
std::vector<UnitLine> StepOf(const std::vector<UnitLine>& lines, double hours)
{
    std::vector<UnitLine> step;
    for (const UnitLine& l : lines)
        if (std::fabs(l.hours - hours) < 1e-6)
            step.push_back(l);
    std::sort(step.begin(), step.end(), [](const UnitLine& a, const UnitLine& b) { return a.stage < b.stage; });
    return step;
}

// The engine slice of the unit of a type: the first element (1-based) of a field.
std::int32_t SliceOf(DesktopShell& shell, ProcessTypeCode type, UnitId unit, int field)
{
    const EngineArrays& arrays = shell.runs().simulate().dll().Arrays();
    for (const ProcessMapEntry& e : arrays.processMap)
        if (e.typeCode == type && e.unitId == unit)
            return arrays.processTable[static_cast<std::size_t>(e.process - 1)].field(field);
    return 0;
}

// The trapezium rule over the results steps of a load (g/h): grams.
double Integrated(const std::vector<ProfileRecord>& lines, const std::function<double(const ProfileRecord&)>& load)
{
    double sum = 0;
    for (std::size_t k = 1; k < lines.size(); ++k)
        sum += 0.5 * (lines[k].time - lines[k - 1].time) * (load(lines[k]) + load(lines[k - 1]));
    return sum;
}

}  // namespace

class HeldWorksTest : public QObject {
    Q_OBJECT

    struct Session {
        QTemporaryDir root;
        std::filesystem::path folder = root.path().toStdString();
        Locations where{folder / "config" / "velda.ini", folder / "data", ProgramFolder()};
    };

    // Saved, then a new run of two days in steps of the hours given with results
    // at every step, the influent on the benchmark's constant flow and load.
    static void OpenRun(DesktopShell& shell, Person& ui, double step)
    {
        BUILD& build = shell.works().build();
        build.works().DataChanged = true;
        shell.window().fileItem(file_item::SaveWorks)->trigger();
        QVERIFY(!build.works().DataChanged && !build.works().IsNew);
        shell.runs().RefreshMenus();
        ui.texts.clear();
        shell.window().fileItem(file_item::NewRun)->trigger();
        SIMULATE& sim = shell.runs().simulate();
        QVERIFY2(sim.run().IsOpen(), Told(ui).c_str());
        sim.run().EndTime = sim.run().StartTime + 2;
        sim.run().InputTimestep = step;
        sim.run().OutputTimestep = step;
        sim.run().RecomputeTimesteps();
        const std::filesystem::path user = shell.context().settings().userFolder;
        std::filesystem::copy_file(ProgramFolder() / "samples" / "bsm1_constant.inf", user / "constant.inf",
                                   std::filesystem::copy_options::overwrite_existing);
        Select(shell, 1);
        ui.file = user / "constant.inf";
        shell.flowsheet().influentInputItem(3)->trigger();
    }

    static void Go(DesktopShell& shell, Person& ui)
    {
        SIMULATE& sim = shell.runs().simulate();
        shell.works().build().works().DataChanged = true;
        ui.texts.clear();
        shell.window().runButton(0)->click();
        QTRY_VERIFY_WITH_TIMEOUT(!shell.runControl().Busy(), 240000);
        const std::string counters = std::to_string(sim.run().IntervalsDone) + " of " +
                                     std::to_string(sim.run().NumberOfTimesteps) + " " + Told(ui);
        QVERIFY2(sim.run().IsFinished(), counters.c_str());
    }

private slots:
    // The shaft 100 m deep, air in at 20 m and 60 m, into a settler of 500 m2,
    // 4 m deep, fed at 2 m, whose return sludge a pump sends to the shaft's
    // second inlet; the shaft's and the settler's wastage led off.
    void theDrawnShaftWorksBalancesItsSolidsWithWhatItsStagesHold_data()
    {
        QTest::addColumn<bool>("ratesOn");
        QTest::newRow("rates off") << false;
        QTest::newRow("rates on") << true;
    }
    void theDrawnShaftWorksBalancesItsSolidsWithWhatItsStagesHold()
    {
        QFETCH(bool, ratesOn);
        Session s;
        ModalAnswers modals;
        auto person = std::make_unique<Person>();
        Person& ui = *person;
        DesktopShell shell(s.where, std::move(person));
        QCOMPARE(shell.Start(""), StartupOutcome::Running);
        Draw(shell, ui, "Held shaft",
             {{0, {}}, {2700, ShaftSizes}, {700, {{4, "500"}, {5, "4"}, {6, "2"}}}, {6200, {}}},
             {{1, 1, 2, 1}, {2, 1, 3, 1}, {3, 2, 4, 1}, {4, 1, 2, 2}, {2, 2, 0, 0}, {3, 1, 0, 0}, {3, 3, 0, 0}});
        if (QTest::currentTestFailed())
            return;
        BUILD& build = shell.works().build();
        const Flowsheet& fs = build.flowsheet();
        DEEPSHAFT& shafts = ModuleOf<DEEPSHAFT>(shell, "DEEPSHAFT");
        SECONDRY& settlers = ModuleOf<SECONDRY>(shell, "SECONDRY");
        DEEPSHAFTRecord* shaft = shafts.Units().Find(fs.processes[2].index);
        SECONDRYRecord* settler = settlers.Units().Find(fs.processes[3].index);
        QVERIFY(shaft != nullptr && settler != nullptr);
        QCOMPARE(shaft->Model, std::int16_t{3});
        // The settler follows the shaft's last stage, as its aeration-tank list offers it.
        settler->ASorOX = SECONDRYRecord::DeepShaft;
        settler->AerationTankID = shaft->ID;
        settler->AerationStage = static_cast<std::int16_t>(EngineStageCount(*shaft));
        // Steps of 0.05 h: the shaft holds about half an hour of its flow, and the
        // trapezium rule follows its first hour's wash-out over them.
        OpenRun(shell, ui, 0.05);
        if (QTest::currentTestFailed())
            return;
        // With the rates off the own model neither grows, decays nor hydrolyses:
        // the sewage calibration's maximum growth rates, decay rates and
        // hydrolysis rate at 0, as its dialog would store them.
        if (!ratesOn) {
            for (int k : {1, 3, 19, 21, 24})
                shaft->KineticParameters[static_cast<std::size_t>(k - 1)] = 0;
            shaft->CalibSwgDefault = FlagFalse;
        }
        // The run data a user sets with the run open: the shaft's air, the
        // settler's return sludge and wastage.
        QVERIFY(!shaft->operation.rows.empty() && !settler->operation.rows.empty());
        shaft->operation.rows[0].DowncomerAir = 600;
        shaft->operation.rows[0].RiserAir = 900;
        SecondaryTankOperationRow& r = settler->operation.rows[0];
        r.RASFlow = 400;
        r.WastageFlow = 10;
        r.WastagePumpRunTime = 24;
        r.WastageInterval = 24;
        // The shaft's ring of small stages is stiff: the implicit Runge-Kutta method.
        SIMULATE& sim = shell.runs().simulate();
        sim.run().IntegrationMethod = 21;
        Go(shell, ui);
        if (QTest::currentTestFailed())
            return;
        // The streams in and out of the shaft, from their results files.
        const auto lines = [&](int port) { return LinkLinesFromStart(shell, LinkAt(shell, 2, port)); };
        const std::vector<ProfileRecord> feed = lines(-1), returned = lines(-2), mixed = lines(1), waste = lines(2);
        QVERIFY(!feed.empty() && feed.size() == returned.size() && feed.size() == mixed.size() &&
                feed.size() == waste.size());
        const double hours = feed.back().time;
        QVERIFY2(std::fabs(hours - 48) < 1e-6, std::to_string(hours).c_str());
        QCOMPARE(feed.front().time, 0.0);

        // What the stages hold at the start and at the end: the MLSS of the
        // shaft's results lines (the seventh value of the own model's stage) by
        // the stage volumes the engine gives (its stage fractions of the shaft's
        // volume, the downcomer's and riser's areas over the shaft's depth).
        const std::vector<UnitLine> shaftLines =
            ReadUnitLines(std::filesystem::path(shell.context().settings().userFolder) /
                          DEEPSHAFT::ResultFileName(build.works().ID, sim.run().ID, shaft->ID));
        const int N = EngineStageCount(*shaft);
        const std::vector<UnitLine> first = StepOf(shaftLines, 0), last = StepOf(shaftLines, hours);
        QCOMPARE(static_cast<int>(first.size()), N);
        QCOMPARE(static_cast<int>(last.size()), N);
        const std::int32_t outputs = SliceOf(shell, DeepShaftType, shaft->ID, process_field::Outputs);
        QVERIFY(outputs > 0);
        const std::vector<double>& X = sim.dll().Arrays().outputs.values;
        const std::int32_t P = SliceOf(shell, DeepShaftType, shaft->ID, process_field::Parameters);
        QVERIFY(P > 0);
        for (int k : {1, 3, 19, 21, 24}) {
            const double packed = sim.dll().Arrays().parameters.values[static_cast<std::size_t>(P - 1 + 18 + k - 1)];
            QVERIFY2(ratesOn ? packed > 0 : packed == 0,
                     ("kinetic parameter " + std::to_string(k) + " packed " + std::to_string(packed)).c_str());
        }
        const double H = shaft->ShaftDepth, h = shaft->DegasserDepth;
        const double VT = (shaft->CSADowncomer + shaft->CSARiser) * (H - h) +
                          (h >= 1e-6 ? (shaft->DegasserCSA1 + shaft->DegasserCSA2) * h : 0.0);
        std::vector<double> volume(static_cast<std::size_t>(N));
        double fractions = 0;
        for (int i = 1; i <= N; ++i) {
            volume[static_cast<std::size_t>(i - 1)] = VT * X[static_cast<std::size_t>(outputs - 1 + 3 * N + 1 + i)];
            fractions += X[static_cast<std::size_t>(outputs - 1 + 3 * N + 1 + i)];
        }
        QVERIFY2(std::fabs(fractions - 1) < 1e-9, std::to_string(fractions).c_str());
        // The own model's stage in its stored order: soluble BOD, particulate BOD,
        // ammonia, nitrate, oxygen, phosphate, MLSS, the four biomass fractions.
        enum { SBOD, PBOD, NH3, NO3, DO, PO4, MLSS, VA, NVA, VH, NVH };
        const auto held = [&](const std::vector<UnitLine>& step, auto of) {
            double sum = 0;
            for (int i = 0; i < N; ++i)
                sum += of(step[static_cast<std::size_t>(i)].values) * volume[static_cast<std::size_t>(i)];
            return sum;
        };
        const auto component = [](int c) { return [c](const std::vector<double>& v) { return v.at(c); }; };

        // What a quantity does over the run: in by the shaft's two inlets, out by
        // its two outlets, and the change in what its stages hold (grams).
        using Load = std::function<double(const ProfileRecord&)>;
        using Held = std::function<double(const std::vector<double>&)>;
        struct Budget {
            double in, out, kept;
            double Made() const { return out + kept - in; }
            std::string Text(const char* what) const
            {
                return std::string(what) + " in " + std::to_string(in) + " g, out " + std::to_string(out) +
                       " g, held more at the end " + std::to_string(kept) + " g, made " + std::to_string(Made()) + " g";
            }
        };
        const auto budget = [&](const Load& load, const Held& stage) {
            return Budget{Integrated(feed, load) + Integrated(returned, load),
                          Integrated(mixed, load) + Integrated(waste, load), held(last, stage) - held(first, stage)};
        };
        const auto loadOf = [](auto value) {
            return [value](const ProfileRecord& p) { return Element(p, 1) * value(p); };
        };
        const double BVS = sim.run().BODOfVolatileSolids, BBM = sim.run().BODOfBiomass;
        const auto biomass = [](const ProfileRecord& p) {
            return Element(p, VELDA_SR_V_AUTO) + Element(p, VELDA_SR_NV_AUTO) + Element(p, VELDA_SR_V_HET) +
                   Element(p, VELDA_SR_NV_HET);
        };
        const auto stageBiomass = [](const std::vector<double>& v) {
            return v.at(VA) + v.at(NVA) + v.at(VH) + v.at(NVH);
        };
        // A record's particulate BOD beside its biomass's, as the shaft takes it in
        // (none when the biomass's BOD is the larger) and writes it out.
        const auto particulate = [BBM, biomass](const ProfileRecord& p) {
            return std::max(0.0, Element(p, VELDA_SR_PART_BOD) - BBM * biomass(p));
        };

        const Budget solids = budget(SolidsLoad, component(MLSS));
        QVERIFY(solids.in > 0);
        if (!ratesOn) {
            // Nothing made, nothing lost: within the single precision of the results
            // lines and the trapezium rule over the run's steps of 0.05 h. The BOD
            // (soluble, particulate and the biomass's) and the nitrogen (ammonia and
            // nitrate) likewise.
            const Budget bod =
                budget(loadOf([&](const ProfileRecord& p) {
                           return Element(p, VELDA_SR_SOL_BOD) + particulate(p) + BBM * biomass(p);
                       }),
                       [&](const std::vector<double>& v) { return v.at(SBOD) + v.at(PBOD) + BBM * stageBiomass(v); });
            const Budget nitrogen = budget(loadOf([](const ProfileRecord& p) {
                                               return Element(p, VELDA_SR_SOL_NH3) + Element(p, VELDA_SR_SOL_NO3);
                                           }),
                                           [](const std::vector<double>& v) { return v.at(NH3) + v.at(NO3); });
            for (const auto& [what, b] : {std::pair{"solids", solids}, {"BOD", bod}, {"nitrogen", nitrogen}}) {
                qInfo("%s", b.Text(what).c_str());
                QVERIFY2(std::fabs(b.Made()) <= 1e-5 * b.in, b.Text(what).c_str());
            }
            CheckNothingBelowZero(shell);
            return;
        }
        // With the rates on the model makes solids by growth alone, at most its
        // yields of the BOD the heterotrophs take up (every g the BOD budget
        // removes) and of the ammonia the autotrophs take up (at most what the
        // ammonia budget removes); it takes solids by hydrolysis alone, at most the
        // solids of the particulate BOD it hydrolyses (what the particulate BOD
        // budget removes) at the run's BOD of volatile solids.
        const double bodTaken =
            -budget(loadOf([&](const ProfileRecord& p) { return Element(p, VELDA_SR_SOL_BOD) + particulate(p); }),
                    [](const std::vector<double>& v) { return v.at(SBOD) + v.at(PBOD); })
                 .Made();
        const double ammoniaTaken =
            -budget(loadOf([](const ProfileRecord& p) { return Element(p, VELDA_SR_SOL_NH3); }), component(NH3)).Made();
        const double hydrolysed = -budget(loadOf(particulate), component(PBOD)).Made();
        const auto K = [&](int k) {
            return static_cast<double>(shaft->KineticParameters[static_cast<std::size_t>(k - 1)]);
        };
        const double YH = std::max(K(11), K(14)), YA = K(12);
        QVERIFY(bodTaken > 0 && ammoniaTaken >= 0 && hydrolysed > 0 && YH > 0 && YA > 0);
        const double most = YH * bodTaken + YA * ammoniaTaken, least = -hydrolysed / BVS;
        const std::string bounds = solids.Text("solids") + "; growth makes at most " + std::to_string(most) +
                                   " g, hydrolysis takes at most " + std::to_string(-least) + " g";
        qInfo("%s", bounds.c_str());
        QVERIFY2(solids.Made() <= most + 1e-5 * solids.in && solids.Made() >= least - 1e-5 * solids.in, bounds.c_str());
        CheckNothingBelowZero(shell);
    }

    // The shaft on its defaults (stages 3, 7, 10, 2 and 3) into a humus tank of
    // 300 m2 whose sludge goes back to the shaft's second inlet, with little air
    // (200 and 400 m3/h), at the implicit Runge-Kutta method's tight tolerance
    // of 1e-7, where an interval takes the method hundreds of attempts, each with
    // its factorisations of the shaft's 221 states: every call ends within its
    // work, the run at its end or at a call that says it spent its work budget
    // (the method's own limit of 100,000 attempts bounded nothing of the kind).
    void theDrawnShaftWithItsHumusReturnedEndsEveryCallWithinItsWork()
    {
        Session s;
        ModalAnswers modals;
        auto person = std::make_unique<Person>();
        Person& ui = *person;
        DesktopShell shell(s.where, std::move(person));
        QCOMPARE(shell.Start(""), StartupOutcome::Running);
        Draw(shell, ui, "Shaft and humus", {{0, {}}, {2700, ShaftSizes}, {400, {{2, "300"}}}},
             {{1, 1, 2, 1}, {2, 1, 3, 1}, {3, 2, 2, 2}, {2, 2, 0, 0}, {3, 1, 0, 0}});
        if (QTest::currentTestFailed())
            return;
        DEEPSHAFT& shafts = ModuleOf<DEEPSHAFT>(shell, "DEEPSHAFT");
        DEEPSHAFTRecord* shaft = shafts.Units().Find(shell.works().build().flowsheet().processes[2].index);
        QVERIFY(shaft != nullptr);
        QCOMPARE(shaft->Model, std::int16_t{3});
        OpenRun(shell, ui, 0.25);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(!shaft->operation.rows.empty());
        shaft->operation.rows[0].DowncomerAir = 200;
        shaft->operation.rows[0].RiserAir = 400;
        SIMULATE& sim = shell.runs().simulate();
        sim.run().IntegrationMethod = 21;
        sim.run().RelativeTolerance = sim.run().AbsoluteTolerance = 1e-7f;
        shell.works().build().works().DataChanged = true;
        ui.texts.clear();
        shell.window().runButton(0)->click();
        QTRY_VERIFY_WITH_TIMEOUT(!shell.runControl().Busy(), 240000);
        const std::string told = std::to_string(sim.run().IntervalsDone) + " of " +
                                 std::to_string(sim.run().NumberOfTimesteps) + " " + Told(ui);
        qInfo("%s", told.c_str());
        if (sim.run().IsFinished()) {
            QCOMPARE(sim.run().IntervalsDone, sim.run().NumberOfTimesteps);
            CheckNothingBelowZero(shell);
        } else {
            QVERIFY2(told.find("RADAU5: the call's work budget of") != std::string::npos, told.c_str());
        }
    }

    // The ditch works of the PID controller on its stage 6 oxygen, at the set
    // point of 2 mg/l that the ditch's own aeration law also holds, and at one of
    // 1.5 mg/l that it does not.
    void theDitchWorksHoldsTheControlledStageAtTheSetPointThroughThePidsKla_data()
    {
        QTest::addColumn<double>("setPoint");
        QTest::newRow("2 mg/l") << 2.0;
        QTest::newRow("1.5 mg/l") << 1.5;
    }
    void theDitchWorksHoldsTheControlledStageAtTheSetPointThroughThePidsKla()
    {
        QFETCH(double, setPoint);
        Session s;
        ModalAnswers modals;
        auto person = std::make_unique<Person>();
        Person& ui = *person;
        DesktopShell shell(s.where, std::move(person));
        QCOMPARE(shell.Start(""), StartupOutcome::Running);
        // Influent, storm tank, chemical P removal (500 m3), ditch, settler
        // (1,500 m2, 4 m deep, fed at 1.8 m), UV, PID.
        Draw(shell, ui, "Ditch works",
             {{0, {}},
              {100, {{3, "2000"}, {4, "500"}}},
              {2300, {{3, "500"}}},
              {600, {{3, "6000"}, {4, "12"}, {8, "20000"}}},
              {700, {{4, "1500"}, {5, "4"}, {6, "1.8"}}},
              {4700, {{2, "20"}}},
              {1000, {}}},
             {{1, 1, 2, 1},
              {2, 1, 3, 1},
              {2, 2, 0, 0},
              {3, 1, 4, 1},
              {4, 1, 5, 1},
              {4, 2, 0, 0},
              {5, 1, 6, 1},
              {5, 2, 4, 2},
              {5, 3, 0, 0},
              {6, 1, 0, 0}});
        if (QTest::currentTestFailed())
            return;
        // The storm tank's pumps follow its inflow: the first entry of its control-link list.
        ui.onDialog = [](GeneratedDialog& d) {
            if (d.positions() >= 5)
                for (std::size_t k = 0; k < d.control(5).list.size(); ++k)
                    if (d.control(5).list[k].rfind("stream 1 (", 0) == 0)
                        d.chooseEntry(5, static_cast<int>(k));
        };
        Select(shell, 2);
        shell.flowsheet().inputItem(1)->trigger();
        ui.onDialog = nullptr;
        BUILD& build = shell.works().build();
        const Flowsheet& fs = build.flowsheet();
        OXIDITCH& ditches = ModuleOf<OXIDITCH>(shell, "OXIDITCH");
        SECONDRY& settlers = ModuleOf<SECONDRY>(shell, "SECONDRY");
        PID& pids = ModuleOf<PID>(shell, "PID");
        OXIDITCHRecord* ditch = ditches.Units().Find(fs.processes[4].index);
        SECONDRYRecord* settler = settlers.Units().Find(fs.processes[5].index);
        PIDRecord* pid = pids.Units().Find(fs.processes[7].index);
        QVERIFY(ditch != nullptr && settler != nullptr && pid != nullptr);
        QCOMPARE(ditch->Volume, 6000.0f);
        QCOMPARE(ditch->NumberOfStages, std::int16_t{12});
        QCOMPARE(ditch->RecirculationFlow, 20000.0f);
        settler->ASorOX = 1;
        settler->AerationTankID = ditch->ID;
        settler->AerationStage = 12;
        OpenRun(shell, ui, 0.25);
        if (QTest::currentTestFailed())
            return;
        SIMULATE& sim = shell.runs().simulate();
        // The storm tank returns what it takes in at up to 2,000 m3/h while its
        // control link carries less than 5,000 m3/h, as its operation grid would set it.
        STORMRecord* storm = ModuleOf<STORM>(shell, "STORM").Units().Find(fs.processes[2].index);
        QVERIFY(storm != nullptr && !storm->operation.rows.empty());
        storm->operation.rows[0].PumpRate = 2000;
        storm->operation.rows[0].ControlFlowForReturns = 5000;

        // The connection form, as its window offers it: the ditch's stage 6
        // dissolved oxygen in, the same stage's KLa out.
        const std::int16_t ditchProcess = fs.processes[4].id;
        std::string offered;
        shell.works().modules().run().connectionForm = [&](ControllerConnectionForm& form) {
            const auto pick = [&offered](const ChoiceList& list, auto matches, auto choose) {
                for (std::size_t k = 0; k < list.entries.size(); ++k)
                    if (matches(list.entries[k])) {
                        choose(static_cast<int>(k));
                        return true;
                    }
                for (const std::string& e : list.entries)
                    offered += e + "|";
                return false;
            };
            form.ChooseInputKind(connection_kind::Process);
            for (std::size_t k = 0; k < form.Input().ids.size(); ++k)
                if (form.Input().ids[k] == ditchProcess)
                    form.ChooseInputName(static_cast<int>(k));
            form.ChooseInputStage(5);
            const bool in = pick(
                form.Input().quantities,
                [](const std::string& e) {
                    return e.find("issolved oxygen") != std::string::npos || e.rfind("DO", 0) == 0;
                },
                [&form](int k) { form.ChooseInputQuantity(k); });
            form.ChooseOutputKind(connection_kind::Process);
            for (std::size_t k = 0; k < form.Output().ids.size(); ++k)
                if (form.Output().ids[k] == ditchProcess)
                    form.ChooseOutputName(static_cast<int>(k));
            form.ChooseOutputStage(5);
            const bool out = pick(
                form.Output().quantities, [](const std::string& e) { return e.rfind("KLa", 0) == 0; },
                [&form](int k) { form.ChooseOutputQuantity(k); });
            return in && out;
        };
        Select(shell, 7);
        shell.flowsheet().inputItem(2)->trigger();
        QVERIFY2(pid->InputLocation == ditchProcess && pid->InputStage == 6 && pid->OutputLocation == ditchProcess &&
                     pid->OutputStage == 6,
                 offered.c_str());
        // The controller's set point and the range of its output, as its grid and dialog store them.
        QVERIFY(!pid->operation.rows.empty());
        pid->operation.rows[0].Setpoint = static_cast<float>(setPoint);
        pid->MaximumOutput = 20;
        pid->MinimumOutput = 0;
        pid->Action = 2;
        Go(shell, ui);
        if (QTest::currentTestFailed())
            return;
        const std::filesystem::path user = shell.context().settings().userFolder;
        const std::vector<UnitLine> ditchLines =
            ReadUnitLines(user / ditches.ResultFileName(build.works().ID, sim.run().ID, ditch->ID));
        const std::vector<UnitLine> pidLines =
            ReadUnitLines(user / PID::ResultFileName(build.works().ID, sim.run().ID, pid->ID), false);
        QVERIFY(!ditchLines.empty() && !pidLines.empty());
        // The saturation the ditch's model uses: its seventh parameter, or where that
        // is not above 0 (the saturation calculated), the saturation at the
        // temperature of its liquor.
        const std::int32_t parameters = SliceOf(shell, OxidationDitchType, ditch->ID, process_field::Parameters);
        QVERIFY(parameters > 0);
        const double packedCs = sim.dll().Arrays().parameters.values[static_cast<std::size_t>(parameters - 1 + 6)];
        const std::vector<ProfileRecord> liquor = LinkLinesFromStart(shell, LinkAt(shell, 4, 1));
        const auto saturation = [&](double hours) {
            if (packedCs > 0)
                return packedCs;
            for (const ProfileRecord& r : liquor)
                if (std::fabs(r.time - hours) < 1e-6)
                    return std::exp(1.0 / (0.372017 + 0.004065 * r.values.Temperature));
            return -1.0;
        };
        // The own model's line: BOD, NH3, NO3, PO4, O2, MLSS, four biomass
        // fractions, particulate BOD and phosphate, KLa, oxygen dissolved, F/M.
        constexpr std::size_t O2 = 4, KLa = 12, Dissolved = 13;
        for (double hours = 0; hours <= 48 + 1e-9; hours += 0.25) {
            const std::vector<UnitLine> step = StepOf(ditchLines, hours);
            QCOMPARE(static_cast<int>(step.size()), 12);
            const double Cs = saturation(hours);
            QVERIFY2(Cs > 5 && Cs < 15, std::to_string(Cs).c_str());
            // Every stage's oxygen dissolved at every results step is its KLa's at its
            // oxygen, within the single precision of the lines.
            for (const UnitLine& l : step) {
                const double V =
                    ditch->Volume * ditch->Stages[static_cast<std::size_t>(l.stage - 1)].FractionalVolumeOfStage;
                const double expected = l.values.at(KLa) * (Cs - l.values.at(O2)) * V / 1000;
                const std::string at = "stage " + std::to_string(l.stage) + " at " + std::to_string(hours) +
                                       " h: KLa " + std::to_string(l.values.at(KLa)) + ", DO " +
                                       std::to_string(l.values.at(O2)) + ", oxygen dissolved " +
                                       std::to_string(l.values.at(Dissolved)) + " kg/h, KLa x (Cs - DO) x V " +
                                       std::to_string(expected);
                QVERIFY2(std::fabs(l.values.at(Dissolved) - expected) <= 1e-5 * std::max(1.0, std::fabs(expected)),
                         at.c_str());
            }
            if (hours < 12)
                continue;
            // From 12 h the controlled stage's oxygen near the set point, from a day
            // on at it, and its KLa in the ditch's results the controller's output in its own.
            const UnitLine& six = step[5];
            QVERIFY2(
                std::fabs(six.values.at(O2) - setPoint) <= (hours < 24 ? 0.05 : 0.005),
                ("stage 6's DO " + std::to_string(six.values.at(O2)) + " at " + std::to_string(hours) + " h").c_str());
            const std::vector<UnitLine> controller = StepOf(pidLines, hours);
            QCOMPARE(static_cast<int>(controller.size()), 1);
            const double output = controller[0].values.at(0);
            QVERIFY2(output > 0.5 && std::fabs(six.values.at(KLa) - output) <= 1e-6 * output,
                     ("stage 6's KLa " + std::to_string(six.values.at(KLa)) + " /h, the controller's output " +
                      std::to_string(output) + " /h at " + std::to_string(hours) + " h")
                         .c_str());
        }
        CheckNothingBelowZero(shell);
    }
};

QTEST_MAIN(HeldWorksTest)
#include "held_works_test.moc"
