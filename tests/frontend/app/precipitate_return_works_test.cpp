// A lane ahead of a chemical phosphorus tank dosed with metal salt and a final settler
// that returns their sludge to the lane, drawn from the palette as a user draws it and
// run through the run button on the benchmark's constant influent with phosphorus, read
// back from the streams' results files:
//
// - on IAWQ #3, which keeps no precipitates, the lane passes on the metal hydroxide and
//   phosphate that the return sludge brings: over the lane the phosphorus (the metal
//   phosphate's with it) and the metal leave as they came, and over the works the metal
//   leaves as it is dosed, the phosphorus as it comes in;
// - the dose binds as much phosphorus into metal phosphate behind the IAWQ #3 lane as
//   behind an IAWQ #2D lane, which precipitates in its own stages too;
// - the lane on the ASM2 kinetics with metal adsorption, at the run's tolerances on
//   VODPK Krylov over a hundred days, writes no fermentation products below zero.

#include "drawn_works.h"
#include "kind_works.h"

#include "units/chemicals/phosphorus_removal.h"
#include "units/secondary/final_settlers.h"

#include <cmath>

using namespace first_hour;

namespace {

// The stream record's metal phosphate holds 1 g of phosphorus and 3.45 g of metal (as the
// hydroxide counts it) in every 4.87 g.
constexpr double kPrecipitatePerP = 4.87, kMetalPerP = 3.45;
// The tank's dose: 0.2 m3/h of 50 kg/m3 of metal.
constexpr double kDoseFlow = 0.2, kDoseMetal = 50000;

double PhosphorusOf(const ProfileRecord& r)
{
    double p = Element(r, 28) / kPrecipitatePerP;
    for (int e : {15, 19, 20, 44, 45, 46, 47})
        p += Element(r, e);
    return p;
}
double MetalOf(const ProfileRecord& r)
{
    return Element(r, 27) + Element(r, 32) + kMetalPerP / kPrecipitatePerP * Element(r, 28);
}
double BoundPhosphorusOf(const ProfileRecord& r) { return Element(r, 28) / kPrecipitatePerP; }

// The load (g/h) at the last results line of the streams that enter (inlets -1 to -3) or
// leave (outlets 1 to 3) the unit at a position.
double LastLoad(DesktopShell& shell, int position, std::initializer_list<int> ports, double (*of)(const ProfileRecord&))
{
    double load = 0;
    for (int port : ports) {
        const LinkId link = LinkAt(shell, position, port);
        if (link == 0)
            continue;
        const std::vector<ProfileRecord> lines = LinkLines(shell, link);
        if (lines.empty())
            continue;
        load += Element(lines.back(), 1) * of(lines.back());
    }
    return load;
}

// The units: the influent, the lane of 3000 m3 on the model of the label, the tank of
// 500 m3, the generic settler of 1500 m2, 4 m deep, fed at 1.8 m. The lane's effluent into
// the tank, the tank's into the settler, the settler's return sludge into the lane's
// second inlet; the lane's waste, the settler's effluent and waste led off.
void DrawWorks(DesktopShell& shell, Person& ui, const std::string& lane)
{
    Draw(shell, ui, "Precipitates returned",
         {{0, {}},
          {500, {{2, lane}, {3, "3000"}}},
          {2300, {{3, "500"}}},
          {700, {{2, "Generic"}, {4, "1500"}, {5, "4"}, {6, "1.8"}}}},
         {{1, 1, 2, 1}, {2, 1, 3, 1}, {3, 1, 4, 1}, {4, 2, 2, 2}, {2, 2, 0, 0}, {4, 1, 0, 0}, {4, 3, 0, 0}});
}

// Saved, a new run of the days given on the method, the influent on the benchmark's
// constant flow and load with 5 g/m3 of phosphate and 3 of organic phosphorus; the tank
// dosed, the settler returning the influent's flow and wasting 16 m3/h; run to its end.
void Run(DesktopShell& shell, Person& ui, double days, std::int16_t method)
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
    sim.run().IntegrationMethod = method;
    const std::filesystem::path user = shell.context().settings().userFolder;
    kind_works::WriteFeed(user / "constant.inf", kind_works::PhosphorusFeed());
    FlowsheetWindow& flowsheet = shell.flowsheet();
    flowsheet.editor().SelectProcess(1);
    flowsheet.applyMenuState();
    ui.file = user / "constant.inf";
    flowsheet.influentInputItem(3)->trigger();
    const Flowsheet& fs = build.flowsheet();
    PRemovalRecord* tank = ModuleOf<ChemicalPRemoval>(shell, "ChemicalPRemoval").Units().Find(fs.processes[3].index);
    QVERIFY(tank != nullptr && !tank->operation.rows.empty());
    tank->operation.rows[0].MetalDose = static_cast<float>(kDoseMetal);
    tank->operation.rows[0].MetalFlow = static_cast<float>(kDoseFlow);
    SECONDRYRecord* settler = ModuleOf<SECONDRY>(shell, "SECONDRY").Units().Find(fs.processes[4].index);
    QVERIFY(settler != nullptr && !settler->operation.rows.empty());
    SecondaryTankOperationRow& r = settler->operation.rows[0];
    r.RASFlow = 768.5833f;
    r.WastageFlow = 16;
    r.WastagePumpRunTime = 24;
    r.WastageInterval = 24;
    build.works().DataChanged = true;
    ui.texts.clear();
    shell.window().runButton(0)->click();
    QTRY_VERIFY_WITH_TIMEOUT(!shell.runControl().Busy(), 180000);
    const std::string counters =
        std::to_string(sim.run().IntervalsDone) + " of " + std::to_string(sim.run().NumberOfTimesteps) + " " + Told(ui);
    QVERIFY2(sim.run().IsFinished(), counters.c_str());
}

struct Session {
    QTemporaryDir root;
    std::filesystem::path folder = root.path().toStdString();
    Locations where{folder / "config" / "velda.ini", folder / "data", ProgramFolder()};
};

}  // namespace

class PrecipitateReturnWorksTest : public QObject {
    Q_OBJECT

    // The phosphorus that the dose binds into the metal phosphate the works wastes (g/h),
    // at the last line of 60 days on the lane of the label, into `bound`.
    static void BoundBehind(const std::string& lane, bool checkTheLane, double& bound)
    {
        Session s;
        ModalAnswers modals;
        auto person = std::make_unique<Person>();
        Person& ui = *person;
        DesktopShell shell(s.where, std::move(person));
        QCOMPARE(shell.Start(""), StartupOutcome::Running);
        DrawWorks(shell, ui, lane);
        Run(shell, ui, 60, 13);
        if (QTest::currentTestFailed())
            return;
        if (checkTheLane) {
            // Over the lane: what the feed and the return bring leaves for the tank and the waste.
            for (auto [name, of] : {std::pair{"phosphorus", &PhosphorusOf}, std::pair{"metal", &MetalOf}}) {
                const double in = LastLoad(shell, 2, {-1, -2}, of), out = LastLoad(shell, 2, {1, 2}, of);
                const std::string text =
                    lane + " lane's " + name + ": in " + std::to_string(in) + " g/h, out " + std::to_string(out);
                QVERIFY2(in > 0 && std::fabs(out - in) <= 1e-5 * in, text.c_str());
            }
            // Over the works: the metal leaves as it is dosed, the phosphorus as it comes in.
            const double dosed = kDoseFlow * kDoseMetal;
            const double metalOut = LastLoad(shell, 2, {2}, &MetalOf) + LastLoad(shell, 4, {1, 3}, &MetalOf);
            QVERIFY2(
                std::fabs(metalOut - dosed) <= 1e-3 * dosed,
                ("the works' metal: dosed " + std::to_string(dosed) + " g/h, out " + std::to_string(metalOut)).c_str());
            const double pIn = LastLoad(shell, 1, {1}, &PhosphorusOf);
            const double pOut = LastLoad(shell, 2, {2}, &PhosphorusOf) + LastLoad(shell, 4, {1, 3}, &PhosphorusOf);
            QVERIFY2(
                std::fabs(pOut - pIn) <= 1e-3 * pIn,
                ("the works' phosphorus: in " + std::to_string(pIn) + " g/h, out " + std::to_string(pOut)).c_str());
        }
        CheckNothingBelowZero(shell);
        bound = LastLoad(shell, 2, {2}, &BoundPhosphorusOf) + LastLoad(shell, 4, {1, 3}, &BoundPhosphorusOf);
    }

private slots:
    void theIawq3LaneCarriesTheReturnedPrecipitatesAndTheDoseBindsAsMuchPhosphate()
    {
        double asm3 = 0, asm2d = 0;
        BoundBehind("IAWQ #3", true, asm3);
        if (QTest::currentTestFailed())
            return;
        BoundBehind("IAWQ #2D", false, asm2d);
        if (QTest::currentTestFailed())
            return;
        // The IAWQ #2D lane's own sludge takes up phosphorus as well (3 g/m3 of the
        // influent's 8 into its biomass and poly-phosphate), which IAWQ #3 has no state
        // for: its effluent phosphate is the lower by that, not by what the dose binds.
        qInfo("bound by the dose: %g g P/h behind IAWQ #3, %g behind IAWQ #2D", asm3, asm2d);
        QVERIFY2(std::fabs(asm3 - asm2d) <= 0.2 * asm2d,
                 ("bound by the dose: " + std::to_string(asm3) + " g P/h behind IAWQ #3, " + std::to_string(asm2d) +
                  " behind IAWQ #2D")
                     .c_str());
    }

    void theMetalsLaneWritesNoValueBelowZeroOverAHundredDays()
    {
        Session s;
        ModalAnswers modals;
        auto person = std::make_unique<Person>();
        Person& ui = *person;
        DesktopShell shell(s.where, std::move(person));
        QCOMPARE(shell.Start(""), StartupOutcome::Running);
        DrawWorks(shell, ui, "ASM2 + metal adsorption");
        Run(shell, ui, 100, 13);
        if (QTest::currentTestFailed())
            return;
        CheckNothingBelowZero(shell);
        // The lane's own outlets: its fermentation products no further below 0 than the
        // run's absolute tolerance, within which an integrator may leave a state at 0.
        const double tolerance = shell.runs().simulate().run().AbsoluteTolerance;
        for (int port : {1, 2})
            for (const ProfileRecord& r : LinkLines(shell, LinkAt(shell, 2, port)))
                QVERIFY2(Element(r, 4) >= -tolerance,
                         kind_works::At("the lane's outlet " + std::to_string(port) + ": fermentation products " +
                                            std::to_string(Element(r, 4)),
                                        r.time)
                             .c_str());
    }
};

QTEST_MAIN(PrecipitateReturnWorksTest)
#include "precipitate_return_works_test.moc"
