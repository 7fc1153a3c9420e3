// The sample works against the benchmark's published figures: its settling-in run
// (150 days of constant influent) ends at the benchmark's open-loop steady state,
// its dry-weather run (the 14 days twice from that state) gives the reference
// effluent over days 7 to 14 of the second pass, and the tank's and the settler's
// results files report the start state at hour 0 and the engine's rates of every
// step, over a run whose aeration changes.

#include "run/run_table.h"
#include "run/stream_results.h"
#include "run/unattended_session.h"
#include "units/activated_sludge/activated_sludge.h"
#include "units/secondary/secondry.h"

#include <SQLiteCpp/Statement.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace velda::frontend::testing {
namespace {

// Standard determinands of a stream record, by number.
enum Determinand {
    kSS = 2, kSI, kPartBOD, kPartInert, kVolS, kNonVolS, kNH, kNO, kSND, kXND, kSO = 13, kVAuto = 18, kVHet = 20
};
constexpr double kCodPerSolids = 4.0 / 3.0;

std::filesystem::path FromEnvironment(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? std::filesystem::path(value) : std::filesystem::path();
}

// Within a relative tolerance, or half a unit of the last digit a published value gives.
void ExpectPublished(double value, double published, double relative, double lastDigit, const std::string& what)
{
    EXPECT_NEAR(value, published, std::max(relative * std::fabs(published), 0.5 * lastDigit)) << what;
}

class BenchmarkSample : public ::testing::Test {
protected:
    void SetUp() override
    {
        program = FromEnvironment("VELDA_TEST_PROGRAM_FOLDER");
        ASSERT_FALSE(program.empty()) << "VELDA_TEST_PROGRAM_FOLDER is not set";
        user = std::filesystem::temp_directory_path() /
               ("velda_benchmark_sample_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(user);
        std::filesystem::create_directories(user);
        database = user / "sample.mdb";
        std::filesystem::copy_file(program / "samples" / "SAMPLE.MDB", database);
        for (const char* profile : {"bsm1_dry_weather.inf", "bsm1_constant.inf"})
            std::filesystem::copy_file(program / "samples" / profile, user / profile);
        session = std::make_unique<UnattendedSession>(database, user, program,
                                                      std::vector{FromEnvironment("VELDA_TEST_ENGINE_DIR")});
        ASSERT_TRUE(session->OpenWorksById(1));
    }
    void TearDown() override
    {
        session.reset();
        std::filesystem::remove_all(user);
    }

    SIMULATE& sim() { return session->simulate(); }
    SQLite::Database& db() { return session->shell().worksDatabase->db(); }
    ACTSLDGERecord& Tank()
    {
        return dynamic_cast<ACTSLDGE&>(*session->modules().registry().Find("ACTSLDGE")).Units().At(1);
    }
    SECONDRYRecord& Settler()
    {
        return dynamic_cast<SECONDRY&>(*session->modules().registry().Find("SECONDRY")).Units().At(1);
    }
    double StoredComponent(RunId run, int stage, int startEnd, int component)
    {
        SQLite::Statement q(db(), "SELECT Comp" + std::to_string(component) +
                                      " FROM ActivatedSludgeInitial WHERE WorksID = 1 AND RunID = ? AND "
                                      "ActivatedSludgeID = 1 AND Stage = ? AND StartEndRun = ?");
        q.bind(1, run);
        q.bind(2, stage);
        q.bind(3, startEnd);
        return q.executeStep() ? q.getColumn(0).getDouble() : std::nan("");
    }
    std::vector<ProfileRecord> StreamFile(RunId run, LinkId link)
    {
        std::vector<ProfileRecord> records;
        EXPECT_EQ(ReadStreamResultsProfile(user / StreamResultsFileName(1, run, link), false, records), 0);
        return records;
    }
    // The lines of a unit's results file, as numbers.
    std::vector<std::vector<double>> UnitFile(const std::string& name)
    {
        std::vector<std::vector<double>> lines;
        std::ifstream in(user / name);
        for (std::string text; std::getline(in, text);) {
            std::vector<double> fields;
            std::stringstream s(text);
            for (std::string field; std::getline(s, field, ',');)
                fields.push_back(std::stod(field));
            lines.push_back(fields);
        }
        return lines;
    }

    std::filesystem::path program, user, database;
    std::unique_ptr<UnattendedSession> session;
};

// The benchmark's open-loop steady state on its constant influent, as published
// with the benchmark's reference implementation (data/samples/benchmark_data.md):
// per stage S_S, X_I + X_P, X_S, X_BH, X_BA, S_O, S_NO, S_NH, S_ND, X_ND, and the
// unit of the last digit given.
struct PublishedStage {
    double value[10];
};
constexpr PublishedStage kPublishedStages[5] = {
    {{2.8082, 1149.1252 + 448.8519, 82.1349, 2551.7658, 148.3894, 0.0042984, 5.3699, 7.9179, 1.2166, 5.2849}},
    {{1.4588, 1149.1252 + 449.5227, 76.3862, 2553.3851, 148.3091, 6.3132e-05, 3.662, 8.3444, 0.88206, 5.0291}},
    {{1.1495, 1149.1252 + 450.4183, 64.8549, 2557.1314, 148.9413, 1.7184, 6.5409, 5.5479, 0.82889, 4.3924}},
    {{0.99532, 1149.1252 + 451.3147, 55.694, 2559.1826, 149.5271, 2.4289, 9.299, 2.9674, 0.76679, 3.879}},
    {{0.88949, 1149.1252 + 452.2111, 49.3056, 2559.3436, 149.7971, 0.49094, 10.4152, 1.7333, 0.68828, 3.5272}},
};
constexpr double kLastDigit[5][10] = {
    {1e-4, 1e-4, 1e-4, 1e-4, 1e-4, 1e-7, 1e-4, 1e-4, 1e-4, 1e-4},
    {1e-4, 1e-4, 1e-4, 1e-4, 1e-4, 1e-9, 1e-3, 1e-4, 1e-5, 1e-4},
    {1e-4, 1e-4, 1e-4, 1e-4, 1e-4, 1e-4, 1e-4, 1e-4, 1e-5, 1e-4},
    {1e-5, 1e-4, 1e-3, 1e-4, 1e-4, 1e-4, 1e-3, 1e-4, 1e-5, 1e-3},
    {1e-5, 1e-4, 1e-4, 1e-4, 1e-4, 1e-5, 1e-4, 1e-4, 1e-5, 1e-4},
};
// The settler's layers from the top (suspended solids, g/m3): the bottom layer is the underflow.
constexpr double kPublishedLayers[10] = {12.4969498996665, 18.1132132624131, 29.5402273766893, 68.9780506740299,
                                         356.074706190146, 356.074706190149, 356.074706190151, 356.074706190154,
                                         356.074706190157, 6393.98442118288};

TEST_F(BenchmarkSample, TheSettlingInRunEndsAtThePublishedOpenLoopSteadyState)
{
    ASSERT_TRUE(sim().OpenRunById(3, true));
    EXPECT_EQ(sim().run().Name, "Settling in, 150 days of constant influent");
    EXPECT_DOUBLE_EQ(sim().run().EndTime - sim().run().StartTime, 150.0);
    ASSERT_EQ(sim().Go(), 0) << session->shell().diagnostics.log().text();
    ASSERT_TRUE(sim().run().IsFinished());

    // The reactors: stage components 2 to 11 (S_I, component 1, is the influent's 30).
    for (int k = 1; k <= 5; ++k) {
        const auto& stage = Tank().StageState.At(k, EndSlot);
        EXPECT_NEAR(stage.Comp[0], 30.0, 1e-4) << "stage " << k;
        for (int c = 2; c <= 11; ++c)
            ExpectPublished(stage.Comp[static_cast<std::size_t>(c - 1)], kPublishedStages[k - 1].value[c - 2], 1e-4,
                            kLastDigit[k - 1][c - 2], "stage " + std::to_string(k) + ", component " + std::to_string(c));
    }
    // The settler's layers, whose bottom layer the underflow draws.
    for (int layer = 1; layer <= 10; ++layer) {
        const SettlerLayerState& l = Settler().layers.At(layer, EndSlot);
        EXPECT_NEAR(static_cast<double>(l.VolSol) + l.NonVolSol, kPublishedLayers[layer - 1],
                    1e-4 * kPublishedLayers[layer - 1])
            << "layer " << layer;
    }
    // The underflow and the effluent as their stream files end.
    const ProfileRecord waste = StreamFile(3, 6).back();
    EXPECT_DOUBLE_EQ(waste.time, 3600.0);
    EXPECT_NEAR(waste.values.Component[kVolS] + waste.values.Component[kNonVolS], kPublishedLayers[9],
                1e-4 * kPublishedLayers[9]);
    const ProfileRecord effluent = StreamFile(3, 5).back();
    const auto& e = effluent.values.Component;
    const double XBH = e[kVHet] * kCodPerSolids, XBA = e[kVAuto] * kCodPerSolids;
    const struct {
        double value, published;
        const char* what;
    } effluentValues[] = {
        {effluent.values.Flow * 24.0, 18061, "flow (m3/d)"},
        {e[kSI], 30.0, "S_I"},
        {e[kSS], 0.889492799653682, "S_S"},
        {e[kPartInert], 4.39182747787874 + 1.72830016782928, "X_I + X_P"},
        {e[kPartBOD] - XBH - XBA, 0.188440413683379, "X_S"},
        {XBH, 9.78152406404732, "X_BH"},
        {XBA, 0.572507856962265, "X_BA"},
        {e[kSO], 0.490943515687561, "S_O"},
        {e[kNO], 10.4152201204309, "S_NO"},
        {e[kNH], 1.73333146817512, "S_NH"},
        {e[kSND], 0.688280004678034, "S_ND"},
        {e[kXND], 0.0134804685779854, "X_ND"},
        {e[kVolS] + e[kNonVolS], 12.4969499853007, "TSS"},
    };
    for (const auto& v : effluentValues)
        EXPECT_NEAR(v.value, v.published, 1e-4 * v.published) << "effluent " << v.what;
}

// Flow-weighted means of the effluent over hours (from, to] of a stream file, and
// the benchmark's effluent quality index (kg of pollution units a day).
struct EffluentFigures {
    std::map<std::string, double> mean;
    double eqi = 0;
};

EffluentFigures Figures(const std::vector<ProfileRecord>& records, double from, double to)
{
    EffluentFigures f;
    double flow = 0, units = 0, step = 0, last = from;
    for (const ProfileRecord& r : records) {
        if (r.time <= from + 1e-6 || r.time > to + 1e-6)
            continue;
        step = r.time - last;
        last = r.time;
        const auto& c = r.values.Component;
        const double q = r.values.Flow;
        const double XB = (c[kVHet] + c[kVAuto]) * kCodPerSolids;
        const double COD = c[kSS] + c[kSI] + c[kPartBOD] + c[kPartInert];
        const double TSS = c[kVolS] + c[kNonVolS];
        const double BOD5 = 0.25 * (c[kSS] + c[kPartBOD] - XB + (1 - 0.08) * XB);
        const double TKN = c[kNH] + c[kSND] + c[kXND] + 0.08 * XB + 0.06 * c[kPartInert];
        const double values[] = {c[kNH], TKN + c[kNO], TKN, c[kNO], COD, BOD5, TSS};
        const char* names[] = {"S_NH", "TN", "TKN", "S_NO", "COD", "BOD5", "TSS"};
        for (std::size_t k = 0; k < std::size(values); ++k)
            f.mean[names[k]] += q * values[k];
        flow += q;
        units += q * step * (2 * TSS + COD + 30 * TKN + 10 * c[kNO] + 2 * BOD5);
    }
    for (auto& [name, sum] : f.mean)
        sum /= flow;
    f.eqi = units / 1000 / ((to - from) / 24);
    return f;
}

TEST_F(BenchmarkSample, TheDryWeatherTwiceGivesTheReferenceEffluent)
{
    ASSERT_TRUE(sim().OpenRunById(1, false));
    EXPECT_DOUBLE_EQ(sim().run().EndTime - sim().run().StartTime, 28.0);
    // It starts where the settling-in run ended.
    for (int stage = 1; stage <= 5; ++stage)
        for (int c = 1; c <= 11; ++c)
            EXPECT_EQ(StoredComponent(1, stage, 0, c), StoredComponent(3, stage, 1, c)) << stage << " " << c;
    ASSERT_EQ(sim().Go(), 0) << session->shell().diagnostics.log().text();
    ASSERT_TRUE(sim().run().IsFinished());

    // Days 7 to 14 of the second pass, against the benchmark's open-loop dry-weather
    // figures with particulates carried layer by layer.
    const std::vector<ProfileRecord> effluent = StreamFile(1, 5);
    ASSERT_EQ(effluent.size(), 28u * 96u + 1u);
    const EffluentFigures f = Figures(effluent, 504, 672);
    const std::pair<const char*, double> reference[] = {
        {"S_NH", 4.453}, {"TN", 15.413}, {"TKN", 6.434}, {"COD", 48.30}, {"TSS", 13.006}};
    for (const auto& [name, value] : reference)
        EXPECT_NEAR(f.mean.at(name), value, 1e-3 * value) << name;
    EXPECT_NEAR(f.mean.at("S_NO"), 15.413 - 6.434, 1e-3 * (15.413 - 6.434));
    EXPECT_NEAR(f.eqi, 6549.4, 1e-3 * 6549.4);
}

TEST_F(BenchmarkSample, ResultsFilesHoldTheStartStateAndTheRatesOfEveryStep)
{
    ASSERT_TRUE(sim().OpenRunById(1, false));
    CurrentRun& run = sim().run();
    run.EndTime = run.StartTime + 1;
    run.RecomputeTimesteps();
    // Twelve hours as stored, then the aerated stage 3 at a KLa of 4 per hour.
    for (int k = 0; k < 48; ++k)
        ASSERT_EQ(sim().Interval(), 0);
    StageData& s3 = Tank().Stages[2];
    s3.MinimumKLaOfStage = s3.MaximumKLaOfStage = s3.KLA1 = s3.KLA2 = 4;
    ASSERT_EQ(sim().Go(), 0) << session->shell().diagnostics.log().text();

    // The tank's lines: hours, stage, 13 components, KLa, oxygen transferred (kg/h),
    // the oxygen uptake rate, nitrate used, the carbonaceous and the nitrogenous
    // uptake (as N), ...
    const auto tank = UnitFile("00101001.ASA");
    ASSERT_EQ(tank.size(), 97u * 5u);
    std::vector<double> transferred;
    for (const auto& line : tank) {
        if (line[1] != 3)
            continue;
        const double hours = line[0], SO = line[8], kla = line[15], otr = line[16];
        EXPECT_DOUBLE_EQ(kla, hours <= 12 ? 10 : 4) << hours;
        // The rates are the engine's at the line's own state.
        EXPECT_NEAR(otr, 1333 * (8 - SO) * kla * 0.001, 1e-4 * otr) << hours;
        EXPECT_NEAR(line[17], line[19] + 4.57 * line[20], 1e-4 * line[17]) << hours;
        transferred.push_back(otr);
    }
    ASSERT_EQ(transferred.size(), 97u);
    EXPECT_LT(transferred[60], 0.8 * transferred[40]) << "the lower KLa transfers less";
    EXPECT_NE(transferred[10], transferred[30]) << "the rates follow the day";

    // Hour 0 of both files holds the run's start state.
    for (int stage = 1; stage <= 5; ++stage) {
        const auto& line = tank[static_cast<std::size_t>(stage - 1)];
        ASSERT_EQ(line[0], 0);
        for (int c = 1; c <= 11; ++c)
            EXPECT_FLOAT_EQ(static_cast<float>(line[static_cast<std::size_t>(c + 1)]),
                            Tank().StageState.At(stage, StartSlot).Comp[static_cast<std::size_t>(c - 1)])
                << "stage " << stage << ", component " << c;
    }
    const auto settler = UnitFile("00101001.SSD");
    ASSERT_EQ(settler.size(), 97u * 10u);
    for (int layer = 1; layer <= 10; ++layer) {
        const auto& line = settler[static_cast<std::size_t>(layer - 1)];
        const SettlerLayerState& start = Settler().layers.At(layer, StartSlot);
        ASSERT_EQ(line[0], 0);
        EXPECT_FLOAT_EQ(static_cast<float>(line[7]), start.VolSol) << layer;
        EXPECT_FLOAT_EQ(static_cast<float>(line[9]), start.SolNH3) << layer;
    }
}

}  // namespace
}  // namespace velda::frontend::testing
