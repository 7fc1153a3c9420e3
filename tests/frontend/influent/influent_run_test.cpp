// A generated profile through a whole run of the sample works: the influent
// feeds the activated-sludge tank and its final settler through the real
// engine, and the industrial components edited in their grids go with the run.

#include "works/industry.h"
#include "influent/pattern.h"
#include "influent/pattern_profile.h"
#include "influent/profile_files.h"
#include "run/stream_results.h"
#include "run/unattended_session.h"
#include "works/works_results_files.h"

#include <SQLiteCpp/Statement.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>

namespace velda::frontend::testing {
namespace {

std::filesystem::path FromEnvironment(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? std::filesystem::path(value) : std::filesystem::path();
}

// The components' grid as the Edit menu's editors show it, with a scripted edit
// and OK.
Industry::ShowGrid GridThatEdits(std::function<void(DialogTable&)> edit)
{
    return [edit](const std::string&, const DialogItems&, std::vector<std::string>&, DialogTable& data, std::int16_t,
                  std::int16_t, bool, bool, bool) -> std::int16_t {
        edit(data);
        return 1;
    };
}

class InfluentSampleRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        program = FromEnvironment("VELDA_TEST_PROGRAM_FOLDER");
        ASSERT_FALSE(program.empty()) << "VELDA_TEST_PROGRAM_FOLDER is not set";
        user = std::filesystem::temp_directory_path() / ("velda_influent_run_" + std::to_string(::getpid()));
        std::filesystem::remove_all(user);
        std::filesystem::create_directories(user);
        database = user / "sample.mdb";
        std::filesystem::copy_file(program / "samples" / "SAMPLE.MDB", database);
        std::filesystem::copy_file(program / "samples" / "bsm1_dry_weather.inf", user / "bsm1_dry_weather.inf");
        Open();
    }
    void TearDown() override
    {
        session.reset();
        std::filesystem::remove_all(user);
    }
    void Open()
    {
        session.reset();
        session = std::make_unique<UnattendedSession>(database, user, program,
                                                      std::vector{FromEnvironment("VELDA_TEST_ENGINE_DIR")});
        ASSERT_TRUE(session->OpenWorksById(1));
    }
    SIMULATE& sim() { return session->simulate(); }
    SQLite::Database& db() { return session->shell().worksDatabase->db(); }
    int ComponentRows(RunId run, const std::string& where = "1")
    {
        SQLite::Statement q(db(), "SELECT count(*) FROM IndustrialComponentProperties "
                                  "WHERE WorksID = 1 AND "
                                  "RunID = ? AND " +
                                      where);
        q.bind(1, run);
        q.executeStep();
        return q.getColumn(0).getInt();
    }

    std::filesystem::path program, user, database;
    std::unique_ptr<UnattendedSession> session;
};

TEST_F(InfluentSampleRun, AGeneratedDiurnalProfileFeedsTheTankAndSettlerAndTheComponentsGoWithTheRun)
{
    ASSERT_TRUE(sim().OpenRunById(1, false));
    CurrentRun& run = sim().run();
    ASSERT_EQ(run.InputTimestep, 0.25);
    constexpr double hours = 6;
    run.EndTime = run.StartTime + hours / 24;
    run.RecomputeTimesteps();

    // A diurnal pattern whose factors rise through the day, generated at the
    // run's own step.
    INFLUENT& influents = sim().influents();
    PATTERN pattern(influents.ports());
    pattern.SetDefaultPattern(2, 0);
    InfluentPatternRecord& p = pattern.Current();
    p.Mean[PatternFlow] = 18000.0f / 24;
    for (std::size_t h = 0; h < 24; ++h)
        p.Hourly[h].fill(0.7f + 0.025f * static_cast<float>(h));
    std::filesystem::path file = user / "diurnal";
    ASSERT_EQ(GenerateProfileFromPattern(influents.ports(), p, hours, run.InputTimestep, file, 0), 0);
    std::vector<InfluentRecord> records;
    ASSERT_TRUE(ReadInfluentProfile(influents.ports(), file, records, 0));
    ASSERT_EQ(records.size(), 25u);
    ASSERT_GE(influents.Sources().size(), 1u);
    InfluentSource& source = influents.Sources()[0];
    source.Filename = file.string();
    source.Model = 1;  // linear interpolation
    const LinkId link = source.OutletLinkID;
    ASSERT_GT(link, 0);

    // The components as the Edit menu's two grids set them.
    Industry& industry = sim().industry();
    industry.EditComponentNames(GridThatEdits([](DialogTable& data) { data[0][0] = DialogValue("Benzene"); }), false);
    industry.EditComponentProperties(GridThatEdits([](DialogTable& data) {
                                         data[0][1] = DialogValue(78.11);
                                         data[19][1] = DialogValue(92.14);
                                     }),
                                     false);

    ASSERT_EQ(sim().Go(), 0) << session->shell().diagnostics.log().text();
    EXPECT_TRUE(run.IsFinished());
    EXPECT_EQ(run.IntervalsDone, 24);
    ASSERT_TRUE(sim().SaveRun());

    // The influent's stream carries the profile at every record time after the
    // first, which holds the stream's values before the run's first interval.
    std::vector<ProfileRecord> stream;
    ASSERT_EQ(ReadStreamResultsProfile(user / StreamResultsFileName(1, 1, link), false, stream), 0);
    ASSERT_EQ(stream.size(), records.size());
    for (std::size_t k = 1; k < records.size(); ++k) {
        const InfluentRecord& r = records[k];
        SCOPED_TRACE(r.Time);
        EXPECT_DOUBLE_EQ(stream[k].time, r.Time);
        EXPECT_NEAR(stream[k].values.Flow, r.Flow, 1e-5 * r.Flow);
        for (int d : {1, 2, 8, 11})
            EXPECT_NEAR(stream[k].values.Component[d], r.Standard(d), 1e-5 * (1 + std::abs(r.Standard(d))))
                << "determinand " << d;
    }
    // The tank and its settler passed it on: the settler's effluent and waste
    // together take what came in, within what the settler's holdup took up.
    std::vector<ProfileRecord> effluent, waste;
    ASSERT_EQ(ReadStreamResultsProfile(user / StreamResultsFileName(1, 1, 5), false, effluent), 0);
    ASSERT_EQ(ReadStreamResultsProfile(user / StreamResultsFileName(1, 1, 6), false, waste), 0);
    ASSERT_EQ(effluent.size(), records.size());
    ASSERT_EQ(waste.size(), records.size());
    EXPECT_NEAR(effluent.back().values.Flow + waste.back().values.Flow, records.back().Flow,
                1e-3 * records.back().Flow);

    // Saved with the run: one row per component, and a second save replaces them.
    EXPECT_EQ(ComponentRows(1), 20);
    ASSERT_TRUE(sim().SaveRun());
    EXPECT_EQ(ComponentRows(1), 20);
    EXPECT_EQ(ComponentRows(1, "Name = 'Benzene' AND CompID = 1 AND abs(MW - 78.11) < 1e-4"), 1);
    EXPECT_EQ(ComponentRows(1, "CompID = 20 AND abs(MW - 92.14) < 1e-4"), 1);
    ASSERT_TRUE(sim().CloseRun(true));

    // Read back by a fresh session with the run.
    Open();
    ASSERT_TRUE(sim().OpenRunById(1, false));
    EXPECT_EQ(sim().industry().Component(1).MW, 78.11f);
    EXPECT_EQ(sim().industry().Component(20).MW, 92.14f);
    std::string firstName;
    sim().industry().EditComponentNames(
        GridThatEdits([&firstName](DialogTable& data) { firstName = data[0][0].text(); }), true);
    EXPECT_EQ(firstName, "Benzene");
}

}  // namespace
}  // namespace velda::frontend::testing
