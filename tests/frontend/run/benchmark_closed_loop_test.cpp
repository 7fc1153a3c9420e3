// The benchmark plant's default closed loop through the product: the sample works with
// the oxygen and nitrate PI controllers and their sensors of data/samples/
// benchmark_closed_loop.sql (the program's own PID controllers and instrument sensors,
// stored in the works database), run by the run loop as the benchmark prescribes: 150
// days of constant influent to the closed-loop steady state (run 3), then the dry
// weather twice from there (run 1); days 7 to 14 of the second pass, as the main job
// evaluates them, against the benchmark's published closed-loop figures, on the test
// build of the engine with each of the benchmark's departures from the program's units
// switched on by a run of its own. A long run: left out of the sanitizer pass.

#include "benchmark_closed_loop.h"
#include "benchmark_variants.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>

namespace velda::frontend::testing {
namespace {

// The published closed-loop figures of the default control strategy on the dry
// weather, days 7 to 14: U. Jeppsson, BSM1 closed-loop dynamic results (dry weather)
// of the benchmark's reference implementation (Matlab/Simulink, Lund University,
// 2009, "closedloop_dyn"), with the evaluation of J. Alex et al., "Benchmark
// Simulation Model no. 1 (BSM1)", 2008, section 6 (updated BSM1 criteria): the
// benchmark's standard settler, sensor noise, a lagging KLa actuator and PI
// controllers with anti-windup by a tracking time. And the closed-loop steady state on the
// constant influent of the same implementation ("closedloop_ss"): the nitrate recycle
// that holds S_NO,2 at its set point.
constexpr double kPublishedSteadyRecycle = 16485.6074;  // m3/d
constexpr double kPublishedEqi = 6123.0182;             // kg pollution units/d
constexpr double kPublishedAerationEnergy = 3698.3438;  // kWh/d
const std::map<std::string, double> kPublishedEffluent = {
    {"S_NH", 2.5392}, {"TN", 16.9245}, {"TSS", 13.0038}, {"COD", 48.2201}, {"BOD5", 2.7568}};  // g/m3

struct Figures {
    std::map<std::string, double> mean;
    double eqi = 0, aerationEnergy = 0, oxygenError = 0, nitrateError = 0, meanKla5 = 0;
    double oxygenLargest = 0, nitrateLargest = 0;
    // The manipulated KLa5 (per day) and nitrate recycle (m3/d) over the whole run, and
    // the recycle that the tank's recycle file gives at hour 0.
    double kla5Least = 0, kla5Largest = 0, recycleLeast = 0, recycleLargest = 0, recycleAtStart = -1;
};

// Flow-weighted effluent means and the quality index over hours [from, to] of the
// effluent's stream file, by the trapezoidal rule on its even steps; the aeration
// energy and the controlled variables' mean absolute errors from the tank's results
// lines (hours, stage, the 13 components with S_O 8th and S_NO 9th, then KLa per hour).
Figures Evaluate(const std::vector<ProfileRecord>& effluent, const std::vector<std::vector<double>>& tank, double from,
                 double to)
{
    Figures f;
    double flow = 0, units = 0, step = 0, last = from;
    auto weight = [&](double t) { return t < from + 1e-6 || t > to - 1e-6 ? 0.5 : 1.0; };
    auto inside = [&](double t) { return t >= from - 1e-6 && t <= to + 1e-6; };
    for (const ProfileRecord& r : effluent) {
        if (!inside(r.time))
            continue;
        if (r.time > from + 1e-6)
            step = r.time - last;
        last = r.time;
        const auto& c = r.values.Component;
        const double q = weight(r.time) * r.values.Flow;
        const double XB = (c[kVHet] + c[kVAuto]) * kCodPerSolids;
        const double COD = c[kSS] + c[kSI] + c[kPartBOD] + c[kPartInert];
        const double TSS = c[kVolS] + c[kNonVolS];
        const double BOD5 = 0.25 * (c[kSS] + c[kPartBOD] - XB + (1 - 0.08) * XB);
        const double TKN = c[kNH] + c[kSND] + c[kXND] + 0.06 * c[kPartInert];
        const std::pair<const char*, double> values[] = {
            {"S_NH", c[kNH]}, {"TN", TKN + c[kNO]}, {"TSS", TSS}, {"COD", COD}, {"BOD5", BOD5}};
        for (const auto& [name, v] : values)
            f.mean[name] += q * v;
        flow += q;
        units += q * (2 * TSS + COD + 30 * TKN + 10 * c[kNO] + 2 * BOD5);
    }
    for (auto& [name, sum] : f.mean)
        sum /= flow;
    const double days = (to - from) / 24;
    f.eqi = units * step / 1000 / days;
    // Stage volumes (m3) and the oxygen saturation of the benchmark (8 g/m3).
    const double volume[5] = {1000, 1000, 1333, 1333, 1333};
    double klaVolume = 0, oxygen = 0, nitrate = 0, kla5 = 0, weights = 0;
    for (const auto& line : tank) {
        if (!inside(line[0]))
            continue;
        const int stage = static_cast<int>(line[1]);
        const double w = weight(line[0]);
        klaVolume += w * volume[stage - 1] * line[15] * 24;  // KLa per day
        if (stage == 5) {
            oxygen += w * std::fabs(2 - line[8]);
            f.oxygenLargest = std::max(f.oxygenLargest, std::fabs(2 - line[8]));
            kla5 += w * line[15] * 24;
            weights += w;
        }
        if (stage == 2) {
            nitrate += w * std::fabs(1 - line[9]);
            f.nitrateLargest = std::max(f.nitrateLargest, std::fabs(1 - line[9]));
        }
    }
    f.aerationEnergy = 8.0 / (1.8 * 1000) * klaVolume * step / 24 / days;
    f.oxygenError = oxygen / weights;
    f.nitrateError = nitrate / weights;
    f.meanKla5 = kla5 / weights;
    return f;
}

// The KLa actuator of the benchmark's oxygen loop: a time response T90 of 4 min [D],
// built as the sensors are, two equal first-order lags (d = 2, T90 = 3.89 tau), reading
// the oxygen controller's output (process 4, code 1). The delivered engine drives the KLa
// with the controller's output and leaves this unit's reading unused; the test build's
// actuator variant drives the KLa with its reading.
constexpr const char* kActuatorRows = R"(
INSERT INTO Process (WorksID, ID, ProcessTypeID, ProcessModelID, ProcessPictureID, "Index", Name, X, Y)
VALUES (1, 11, 1900, 2, 1, 6, 'KLa actuator', 460, 80);
INSERT INTO Probe (WorksID, ID, Name, Model) VALUES (1, 6, 'KLa actuator', 2);
INSERT INTO ProbeCalibUnit (WorksID, RunID, ProbeID, InputType, InputLocation, InputStage, InputDet, Units)
VALUES (1, 1, 6, 2, 4, 1, 1, 'default');
INSERT INTO ProbeOperation (WorksID, RunID, ProbeID, TimeIndex, Hours, Gain, TimeConstant, DampingFactor,
                            AbsStdDev, AbsMean, Delay, Frequency, RelMean, RelStdDev)
VALUES (1, 1, 6, 0, 0, 1, 0.0171379605826907, 2, 0, 0, 0, 0, 0, 0);
INSERT INTO ProbeInitial (WorksID, RunID, ProbeID, StartEndRun, Output, IntOutput)
VALUES (1, 1, 6, 0, 6, 0), (1, 1, 6, 1, 6, 0);
)";

// The closed loop on the test build of the engine, its departures switched per run.
class BenchmarkClosedLoopVariants : public BenchmarkClosedLoop {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(variants.Select(0)) << variants.Failure();
        engineFolder = variants.Folder();
        BenchmarkClosedLoop::SetUp();
    }
    void AddToWorks(SQLite::Database& works) override { works.exec(kActuatorRows); }

    // The settling-in run (150 days of constant influent) to the closed-loop steady
    // state, saved, and run 1 set to start from it.
    void SettleIn()
    {
        ASSERT_TRUE(sim().OpenRunById(3, true));
        ASSERT_EQ(sim().Go(), 0) << session->shell().diagnostics.log().text();
        ASSERT_TRUE(sim().SaveRun()) << sim().SaveFailure();
        std::vector<std::string> tables;
        SQLite::Statement q(db(), "SELECT name FROM sqlite_master WHERE type = 'table' AND name LIKE '%Initial'");
        while (q.executeStep())
            tables.push_back(q.getColumn(0).getString());
        for (const std::string& table : tables)
            CopyRunRows(db(), table, 3, 1, 1, 0);
        // The controllers' clocks start again with the run's.
        db().exec("UPDATE PIDInitial SET OldTime = -1, OldTime2 = -1 WHERE WorksID = 1 AND RunID = 1");
    }
    // The dry weather twice (run 1, unsaved, so that each call starts it again) with the
    // departures `flags`, and its figures over days 7 to 14 of the second pass (hours
    // 504 to 672), as the main job evaluates them.
    Figures DryWeather(int flags, const char* what)
    {
        EXPECT_TRUE(variants.Select(flags));
        EXPECT_TRUE(sim().OpenRunById(1, false));
        EXPECT_EQ(sim().Go(), 0) << session->shell().diagnostics.log().text();
        EXPECT_TRUE(sim().run().IsFinished());
        const std::vector<ProfileRecord> effluent = StreamFile(1, 5);
        const auto tank = UnitFile("00101001.ASA");
        EXPECT_EQ(effluent.size(), 28u * 96u + 1u);
        EXPECT_EQ(tank.size(), (28u * 96u + 1u) * 5u);
        if (effluent.size() != 28u * 96u + 1u || tank.size() != (28u * 96u + 1u) * 5u)
            return {};
        Figures f = Evaluate(effluent, tank, 504, 672);
        // The tank's lines (KLa per hour 16th) and its recycle file (the flow, m3/h, 5th).
        f.kla5Least = f.recycleLeast = HUGE_VAL;
        f.kla5Largest = f.recycleLargest = -HUGE_VAL;
        for (const auto& line : tank)
            if (static_cast<int>(line[1]) == 5) {
                f.kla5Least = std::min(f.kla5Least, line[15] * 24);
                f.kla5Largest = std::max(f.kla5Largest, line[15] * 24);
            }
        for (const auto& line : UnitFile("00101001.MLSS")) {
            if (line[0] == 0)
                f.recycleAtStart = line[4] * 24;
            f.recycleLeast = std::min(f.recycleLeast, line[4] * 24);
            f.recycleLargest = std::max(f.recycleLargest, line[4] * 24);
        }
        std::printf("%-40s S_NH %.4f TN %.4f TSS %.4f COD %.4f BOD5 %.4f EQI %.2f AE %.2f KLa5 %.2f "
                    "|e_O| %.5f (max %.4f) |e_NO| %.5f (max %.4f) KLa5 %.1f to %.1f /d Q_a %.0f to %.0f m3/d\n",
                    what, f.mean.at("S_NH"), f.mean.at("TN"), f.mean.at("TSS"), f.mean.at("COD"), f.mean.at("BOD5"),
                    f.eqi, f.aerationEnergy, f.meanKla5, f.oxygenError, f.oxygenLargest, f.nitrateError,
                    f.nitrateLargest, f.kla5Least, f.kla5Largest, f.recycleLeast, f.recycleLargest);
        return f;
    }
    EngineVariants variants;
};

// What is compared with the published figures, by name.
std::map<std::string, double> Compared(const Figures& f)
{
    std::map<std::string, double> v = f.mean;
    v["EQI"] = f.eqi;
    v["AE"] = f.aerationEnergy;
    return v;
}
std::map<std::string, double> Published()
{
    std::map<std::string, double> v = kPublishedEffluent;
    v["EQI"] = kPublishedEqi;
    v["AE"] = kPublishedAerationEnergy;
    return v;
}

TEST_F(BenchmarkClosedLoopVariants, TheDryWeatherTwiceGivesThePublishedClosedLoopFigures)
{
    // As the benchmark does: the closed loop first settles on the constant influent, and
    // the dry weather starts from where it ended.
    SettleIn();
    ASSERT_FALSE(HasFatalFailure());
    {
        // At the steady state both loops sit on their set points, whatever their
        // dynamics: the nitrate recycle they reach is the published one.
        SQLite::Statement q(db(), "SELECT Output FROM PIDInitial WHERE WorksID = 1 AND RunID = 3 AND PIDID = ? AND "
                                  "StartEndRun = 1");
        q.bind(1, 2);
        ASSERT_TRUE(q.executeStep());
        const double recycle = q.getColumn(0).getDouble() * 24;
        std::printf("closed-loop steady state: Q_a %.4f m3/d\n", recycle);
        EXPECT_NEAR(recycle, kPublishedSteadyRecycle,
                    1e-5 * kPublishedSteadyRecycle);  // the state is stored in single precision
        EXPECT_NEAR(Tank().StageState.At(5, EndSlot).Comp[6], 2.0, 1e-4) << "S_O,5";
        EXPECT_NEAR(Tank().StageState.At(2, EndSlot).Comp[7], 1.0, 1e-4) << "S_NO,2";
    }

    const Figures program = DryWeather(0, "the program's loop and settler:");
    const Figures standard = DryWeather(kStandardSettler, "with the standard settler:");
    const Figures lagged = DryWeather(kStandardSettler | kActuatorLag, "  and the KLa actuator's lag:");
    const Figures tracked = DryWeather(kStandardSettler | kTrackingAntiWindup, "  and the tracking anti-windup:");
    ASSERT_FALSE(HasFailure());
    // Hour 0 of the recycle file is the flow the nitrate controller drives at the start,
    // the steady state's, not the open-loop recycle the tank's operation data hold.
    SQLite::Statement stored(db(), "SELECT Output FROM PIDInitial WHERE WorksID = 1 AND RunID = 1 AND PIDID = 2 "
                                   "AND StartEndRun = 0");
    ASSERT_TRUE(stored.executeStep());
    const double driven = stored.getColumn(0).getDouble() * 24;
    for (const Figures* f : {&program, &standard, &lagged, &tracked})
        EXPECT_NEAR(f->recycleAtStart, driven, 1e-5 * driven) << "m3/d";

    // The loops hold their set points: the true (unmeasured) stage values' mean absolute
    // errors are a few per cent of them.
    EXPECT_LT(program.oxygenError, 0.05) << "S_O,5 about 2 g/m3";
    EXPECT_LT(program.nitrateError, 0.25) << "S_NO,2 about 1 g N/m3";
    EXPECT_GT(program.meanKla5, 120.0) << "per day";
    EXPECT_LT(program.meanKla5, 170.0) << "per day";
    // Neither output reaches its limits (KLa5 0 to 360 /d, Q_a 0 to 92230 m3/d), where
    // the program's anti-windup and the benchmark's would differ.
    for (const Figures* f : {&program, &tracked}) {
        EXPECT_GT(f->kla5Least, 0.0);
        EXPECT_LT(f->kla5Largest, 360.0);
        EXPECT_GT(f->recycleLeast, 0.0);
        EXPECT_LT(f->recycleLargest, 92230.0);
    }

    // Against the published figures, each departure switched on by a run of its own:
    // - the settler: the program's carries each particulate layer by layer, the
    //   benchmark's gives its outflows the feed's composition; that alone takes the
    //   program's S_NH -5.6 %, EQI -1.1 %, AE -0.26 % to within 0.22 % of the published
    //   figures (the tolerances below, each at most 1 %, hold what is left);
    // - the KLa actuator's lag (T90 4 min): it moves no figure by more than 1.3e-4;
    // - the tracking anti-windup: neither controller's output reaches a limit in these
    //   days, where the two anti-windups differ, so it moves nothing.
    // The sensors' noise is not modelled here.
    const std::map<std::string, double> published = Published();
    const std::map<std::string, double> tolerance = {{"S_NH", 0.005}, {"TN", 0.003},  {"TSS", 0.001}, {"COD", 0.001},
                                                     {"BOD5", 0.001}, {"EQI", 0.001}, {"AE", 0.001}};
    for (const auto& [name, value] : published) {
        const double p = Compared(program).at(name), s = Compared(standard).at(name);
        const double l = Compared(lagged).at(name), t = Compared(tracked).at(name);
        std::printf("%-4s published %10.4f: the program %+.2e, with the standard settler %+.2e, and the lag %+.2e, "
                    "and the tracking %+.2e\n",
                    name.c_str(), value, (p - value) / value, (s - value) / value, (l - value) / value,
                    (t - value) / value);
        EXPECT_NEAR(s, value, tolerance.at(name) * value) << name << " with the standard settler";
        EXPECT_NEAR(l, s, 3e-4 * s) << name << ": the actuator's lag";
        EXPECT_NEAR(t, s, 1e-6 * s) << name << ": the tracking anti-windup";
        RecordProperty(name, std::to_string(p));
    }
    // The settler's share of the program's gap, where it is largest.
    EXPECT_LT(Compared(program).at("S_NH"), 0.96 * published.at("S_NH"));
    EXPECT_LT(Compared(program).at("EQI"), 0.995 * published.at("EQI"));
}

}  // namespace
}  // namespace velda::frontend::testing
