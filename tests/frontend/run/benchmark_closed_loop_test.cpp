// The benchmark plant's default closed loop through the product: the sample works with
// the oxygen and nitrate PI controllers and their sensors of data/samples/
// benchmark_closed_loop.sql (the program's own PID controllers and instrument sensors,
// stored in the works database), run by the run loop as the benchmark prescribes: 150
// days of constant influent to the closed-loop steady state (run 3), then the dry
// weather from there (run 1); days 7 to 14 against the benchmark's published
// closed-loop figures. A long run: left out of the sanitizer pass.

#include "benchmark_closed_loop.h"

#include <algorithm>
#include <map>
#include <sstream>

namespace velda::frontend::testing {
namespace {

// The published closed-loop figures of the default control strategy on the dry
// weather, days 7 to 14: U. Jeppsson, BSM1 closed-loop dynamic results (dry weather)
// of the benchmark's reference implementation (Matlab/Simulink, Lund University,
// 2009, "closedloop_dyn"), with the evaluation of J. Alex et al., "Benchmark
// Simulation Model no. 1 (BSM1)", 2008, section 6 (updated BSM1 criteria). They were
// computed with the benchmark's sensor noise. And the closed-loop steady state on the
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
};

// Flow-weighted effluent means and the quality index over hours [from, to] of the
// effluent's stream file, by the trapezoidal rule on its even steps; the aeration
// energy and the controlled variables' mean absolute errors from the tank's results
// lines (hours, stage, the 13 components with S_O 8th and S_NO 9th, then KLa per hour).
Figures Evaluate(const std::vector<ProfileRecord>& effluent, const std::vector<std::vector<double>>& tank,
                 double from, double to)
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
        const std::pair<const char*, double> values[] = {{"S_NH", c[kNH]}, {"TN", TKN + c[kNO]}, {"TSS", TSS},
                                                        {"COD", COD},      {"BOD5", BOD5}};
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

TEST_F(BenchmarkClosedLoop, TheDryWeatherTwiceGivesThePublishedClosedLoopFigures)
{
    // As the benchmark does: the closed loop first settles on the constant influent
    // (run 3, 150 days), and the dry weather starts from where it ended.
    ASSERT_TRUE(sim().OpenRunById(3, true));
    ASSERT_EQ(sim().Go(), 0) << session->shell().diagnostics.log().text();
    ASSERT_TRUE(sim().SaveRun()) << sim().SaveFailure();
    {
        // At the steady state both loops sit on their set points, whatever their
        // dynamics: the nitrate recycle they reach is the published one.
        SQLite::Statement q(db(), "SELECT Output FROM PIDInitial WHERE WorksID = 1 AND RunID = 3 AND PIDID = ? AND "
                                  "StartEndRun = 1");
        q.bind(1, 2);
        ASSERT_TRUE(q.executeStep());
        const double recycle = q.getColumn(0).getDouble() * 24;
        std::printf("closed-loop steady state: Q_a %.4f m3/d\n", recycle);
        EXPECT_NEAR(recycle, kPublishedSteadyRecycle, 1e-5 * kPublishedSteadyRecycle);  // the state is stored in single precision
        EXPECT_NEAR(Tank().StageState.At(5, EndSlot).Comp[6], 2.0, 1e-4) << "S_O,5";
        EXPECT_NEAR(Tank().StageState.At(2, EndSlot).Comp[7], 1.0, 1e-4) << "S_NO,2";
    }
    {
        std::vector<std::string> tables;
        SQLite::Statement q(db(), "SELECT name FROM sqlite_master WHERE type = 'table' AND name LIKE '%Initial'");
        while (q.executeStep())
            tables.push_back(q.getColumn(0).getString());
        for (const std::string& table : tables)
            CopyRunRows(db(), table, 3, 1, 1, 0);
        // The controllers' clocks start again with the run's.
        db().exec("UPDATE PIDInitial SET OldTime = -1, OldTime2 = -1 WHERE WorksID = 1 AND RunID = 1");
    }
    ASSERT_TRUE(sim().OpenRunById(1, false));
    ASSERT_EQ(sim().Go(), 0) << session->shell().diagnostics.log().text();
    ASSERT_TRUE(sim().run().IsFinished());

    const std::vector<ProfileRecord> effluent = StreamFile(1, 5);
    ASSERT_EQ(effluent.size(), 28u * 96u + 1u);
    const auto tank = UnitFile("00101001.ASA");
    ASSERT_EQ(tank.size(), (28u * 96u + 1u) * 5u);
    // Days 7 to 14 of the dry weather, the benchmark's evaluation period.
    const Figures f = Evaluate(effluent, tank, 168, 336);
    // The loops hold their set points: the true (unmeasured) stage values' mean absolute
    // errors are a few per cent of them.
    EXPECT_LT(f.oxygenError, 0.05) << "S_O,5 about 2 g/m3";
    EXPECT_LT(f.nitrateError, 0.25) << "S_NO,2 about 1 g N/m3";
    EXPECT_GT(f.meanKla5, 120.0) << "per day";
    EXPECT_LT(f.meanKla5, 170.0) << "per day";

    // Against the published figures. They differ from this run by what the program's
    // units and this works do not carry over (see the README's table of checks): the
    // benchmark's sensors add noise (the oxygen sensor's a standard deviation of
    // 0.25 g/m3), its KLa actuator lags the controller by a T90 of 4 min, its PI
    // controllers wind back by a tracking time where the program's stop integrating at
    // a limit, and its settler carries the particulates otherwise. Ammonia, whose
    // nitrification follows the oxygen's every move, differs most (the noise-free loop
    // holds the oxygen closer to its set point and nitrifies more); the solids, COD,
    // BOD5 and the aeration energy least.
    const struct {
        const char* name;
        double value, published, relative;
    } compared[] = {
        {"S_NH", f.mean.at("S_NH"), kPublishedEffluent.at("S_NH"), 0.08},
        {"TN", f.mean.at("TN"), kPublishedEffluent.at("TN"), 0.01},
        {"TSS", f.mean.at("TSS"), kPublishedEffluent.at("TSS"), 0.003},
        {"COD", f.mean.at("COD"), kPublishedEffluent.at("COD"), 0.002},
        {"BOD5", f.mean.at("BOD5"), kPublishedEffluent.at("BOD5"), 0.01},
        {"EQI", f.eqi, kPublishedEqi, 0.02},
        {"AE", f.aerationEnergy, kPublishedAerationEnergy, 0.005},
    };
    for (const auto& c : compared) {
        EXPECT_NEAR(c.value, c.published, c.relative * c.published) << c.name;
        RecordProperty(c.name, std::to_string(c.value));
    }
    std::printf("closed loop: S_NH %.4f TN %.4f TSS %.4f COD %.4f BOD5 %.4f EQI %.2f AE %.2f KLa5 %.2f "
                "|e_O| %.5f (max %.4f) |e_NO| %.5f (max %.4f)\n",
                f.mean.at("S_NH"), f.mean.at("TN"), f.mean.at("TSS"), f.mean.at("COD"), f.mean.at("BOD5"), f.eqi,
                f.aerationEnergy, f.meanKla5, f.oxygenError, f.oxygenLargest, f.nitrateError, f.nitrateLargest);
}

}  // namespace
}  // namespace velda::frontend::testing
