// The sample works' results files over a day whose aeration changes: the tank's
// and the settler's files report the run's start state at hour 0, the stream files the
// streams the units give from it, and the tank's lines carry the rates the engine
// computed at each line's own state.

#include "benchmark_sample.h"

namespace velda::frontend::testing {
namespace {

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

    // Hour 0 of the stream files holds the streams that the units give from that state: the
    // influent the profile's first record, the mixed liquor the last stage's liquor at the
    // influent and return flows, and every stream the nitrogen of its inert COD.
    std::ifstream profile(user / "bsm1_dry_weather.inf");
    std::string first;
    ASSERT_TRUE(std::getline(profile, first));
    std::vector<double> record;
    std::stringstream fields(first);
    for (std::string field; std::getline(fields, field, ',');)
        record.push_back(std::stod(field));
    ASSERT_EQ(record.size(), 48u);
    const std::vector<ProfileRecord> influent = StreamFile(1, 1), returned = StreamFile(1, 2),
                                     liquor = StreamFile(1, 3);
    ASSERT_EQ(influent.size(), 97u);
    ASSERT_EQ(influent[0].time, 0);
    EXPECT_FLOAT_EQ(influent[0].values.Flow, static_cast<float>(record[1]));
    for (int k = 1; k <= 44; ++k)
        if (k != kInertOrgN)
            EXPECT_FLOAT_EQ(influent[0].values.Component[k], static_cast<float>(record[3 + k])) << "influent " << k;
    EXPECT_EQ(record[3 + kInertOrgN], 0) << "the profile leaves its inert COD's nitrogen implied";
    ASSERT_FALSE(liquor.empty());
    ASSERT_FALSE(returned.empty());
    EXPECT_FLOAT_EQ(liquor[0].values.Flow, influent[0].values.Flow + returned[0].values.Flow);
    EXPECT_FLOAT_EQ(liquor[0].values.Component[kNH], Tank().StageState.At(5, StartSlot).Comp[8]);
    for (LinkId link = 1; link <= 6; ++link)
        if (link != 4)  // the tank's waste line carries nothing
            ExpectInertNitrogenOfItsCod(StreamFile(1, link), "link " + std::to_string(link));
}

}  // namespace
}  // namespace velda::frontend::testing
