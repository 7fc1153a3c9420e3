// The works the wizard makes, in a real works database made from the program's
// template: every scheme's flowsheet and unit rows as the modules read them back, the
// influent profile, the run, a build that fails part-way, and the primary and
// activated-sludge schemes run through the real engine.

#include "flowsheet/wizard/wizard_build.h"
#include "flowsheet/wizard/wizard_units.h"

#include "run/run_lifecycle.h"
#include "run/unattended_session.h"
#include "units/activated_sludge/activated_sludge.h"
#include "units/framework/run_services.h"

#include <SQLiteCpp/Statement.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace velda::frontend::testing {
namespace {

// An unset variable gives an empty path, because building a path from the null pointer that getenv
// returns is undefined. Callers test for the unset case with empty().
std::filesystem::path FromEnvironment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::filesystem::path(value) : std::filesystem::path();
}

// Values a user might enter for every page, in SI units.
WizardInputs TypicalInputs(WizardScheme scheme)
{
    // The values are chosen to fit one another, so one set serves all schemes. Aeration power
    // gives a KLa of 1000 x 40 x 1.5 / (10 x 2000) = 3, below 25. The disc area of 7.07 is just
    // above 3.1415 x 3² / 4 = 7.068. The batch cycle leaves 8 - (0 + 2 + 3 + 1) = 2 hours for
    // settling. Changing one number can upset a rule that ties it to its neighbours.
    WizardInputs in;
    in.scheme = scheme;
    in.primary = {500, 200};
    in.aeration = {2000, 500, 4, 40, 1.5};
    in.finalSettler = {400, 3, 1.5, 10, 24, 24, 100, 120};
    in.filter = {1.83, 300, 50};
    in.humusArea = 150;
    in.contactor = {20, 3, 7.07, 40, 2, 30, 40};
    in.batch = {1000, 600, 200, 30, 1.5, 8, 0, 2, 3, 1, 0, 5, 120};
    // The seventh and eighth entries are the ones tests vary most: index 7 is the peaking factor.
    // Index 5, the TKN, is 0 here and matters only once a test switches to the COD basis.
    in.sewage = {100, 15, 250, 200, 30, 0, 8, 1.2};
    return in;
}

// Each test gets its own folder with a fresh copy of the program's database, so work IDs start
// again from 1 in every test. Builds made within one test share that copy and see each other's
// works.
class WizardWorksTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        program = FromEnvironment("VELDA_TEST_PROGRAM_FOLDER");
        // A fatal failure in SetUp makes the framework skip the test body, so no test goes on with
        // an empty program path.
        ASSERT_FALSE(program.empty()) << "VELDA_TEST_PROGRAM_FOLDER is not set";
        // The process ID and test name together keep tests running side by side in separate
        // processes out of each other's folders.
        user =
            std::filesystem::temp_directory_path() / ("velda_wizard_" + std::to_string(::getpid()) + "_" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process IDs are reused, so a run that was killed may have left a folder of the same
        // name. It must go first, since copy_file reports an error when the target file exists.
        std::filesystem::remove_all(user);
        std::filesystem::create_directories(user);
        database = user / "works.mdb";
        std::filesystem::copy_file(program / "VELDA.MDB", database);
    }
    void TearDown() override { std::filesystem::remove_all(user); }

    // The connection lives only for this call. It is closed before the caller opens a session or
    // its own connection on the same file.
    WizardBuildResult Build(const WizardInputs& in, bool us = false)
    {
        SQLite::Database db(database.string(), SQLite::OPEN_READWRITE);
        return BuildWizardWorks(db, program / kWizardTemplateFile, user, in, us);
    }
    std::unique_ptr<UnattendedSession> Open(std::int32_t worksId)
    {
        auto session = std::make_unique<UnattendedSession>(database, user, program,
                                                           std::vector{FromEnvironment("VELDA_TEST_ENGINE_DIR")});
        // These are EXPECT and not ASSERT because a fatal assertion returns without a value, which
        // this function cannot do. A works that fails to open is reported, and the session is
        // still handed back.
        EXPECT_TRUE(session->OpenWorksById(static_cast<WorksId>(worksId)));
        EXPECT_TRUE(session->simulate().OpenRunById(1, false));
        return session;
    }
    // Reads a comma-separated file of numbers only: stod throws on a header or an empty cell,
    // which fails the test. A file that cannot be opened gives no lines, so callers check the
    // count before indexing.
    static std::vector<std::vector<double>> Lines(const std::filesystem::path& file)
    {
        std::ifstream in(file);
        std::vector<std::vector<double>> lines;
        for (std::string text; std::getline(in, text);) {
            std::vector<double> values;
            std::stringstream s(text);
            for (std::string cell; std::getline(s, cell, ',');)
                values.push_back(std::stod(cell));
            lines.push_back(values);
        }
        return lines;
    }

    std::filesystem::path program, user, database;
};

TEST_F(WizardWorksTest, EverySchemeOpensWithItsUnitsJoinedAndRunOneOpen)
{
    struct Case {
        WizardScheme scheme;
        std::vector<std::int16_t> types;  // after the influent
        int links;
    };
    // The types are listed in the order the flowsheet stores its processes, since the vectors are
    // compared element by element.
    const std::vector<Case> cases = {{WizardScheme::Primary, {200}, 3},
                                     {WizardScheme::ActivatedSludge, {500, 700}, 6},
                                     {WizardScheme::TricklingFilter, {300, 400}, 4},
                                     {WizardScheme::PrimaryActivatedSludge, {200, 500, 700}, 8},
                                     {WizardScheme::PrimaryTricklingFilter, {200, 300, 400}, 6},
                                     {WizardScheme::Contactor, {3100, 400}, 4},
                                     {WizardScheme::BatchReactor, {1700}, 4}};
    // All seven works stay in the one database, so the expected ID rises by one for each case,
    // from 1 to 7, and the profile's file name follows it.
    int expectedId = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(WizardSchemeName(c.scheme)));
        const WizardBuildResult made = Build(TypicalInputs(c.scheme));
        ASSERT_EQ(made.failure, "");
        EXPECT_EQ(made.worksId, ++expectedId);
        EXPECT_EQ(made.profile.filename(), "Wizard" + std::to_string(expectedId) + ".inf");
        auto session = Open(made.worksId);
        const Flowsheet& f = session->build().flowsheet();
        EXPECT_EQ(session->build().works().Name, "Wizard " + std::string(WizardSchemeName(c.scheme)));
        std::vector<std::int16_t> types;
        // Type code 0 is the influent, which every scheme has, so it is left out of the
        // comparison, as are processes marked deleted.
        for (const FlowsheetProcess& p : f.processes)
            if (!p.deleted && p.typeCode != 0)
                types.push_back(p.typeCode);
        EXPECT_EQ(types, c.types);
        EXPECT_EQ(f.links.count(), c.links);
        const CurrentRun& run = session->simulate().run();
        EXPECT_EQ(run.Name, "Wizard run 1");
        EXPECT_DOUBLE_EQ(run.InputTimestep, 0.25);
        EXPECT_FALSE(run.IsFinished());
        // Every unit passes its pre-run checks: its links are the scheme's.
        EXPECT_EQ(session->simulate().LoopServices().validateForGo(), 0) << session->shell().diagnostics.log().text();
    }
}

TEST_F(WizardWorksTest, TheProfileFollowsThePeakingFactorAndTheBasis)
{
    WizardInputs in = TypicalInputs(WizardScheme::Primary);
    // A peaking factor of 1.0 leaves no daily swing, so every hour must carry the same values.
    in.sewage[7] = 1.0;
    const auto flat = WizardProfileLines(in);
    // 744 lines are 31 days of 24 hours, one line an hour, numbered from 0 to 743.
    ASSERT_EQ(flat.size(), 744u);
    EXPECT_EQ(flat.front(), flat.front());
    // The part before the first comma is the hour, which differs from line to line. Only the text
    // from that comma on is compared.
    for (const std::string& line : flat)
        EXPECT_EQ(line.substr(line.find(',')), flat.front().substr(flat.front().find(',')));

    in.sewage[7] = 2.0;
    const WizardBuildResult made = Build(in);
    ASSERT_EQ(made.failure, "");
    const auto lines = Lines(made.profile);
    ASSERT_EQ(lines.size(), 744u);
    ASSERT_EQ(lines[0].size(), 48u);
    EXPECT_EQ(lines.front()[0], 0);
    EXPECT_EQ(lines.back()[0], 743);
    EXPECT_NEAR(lines[6][1], 200, 1e-3);   // twice the mean at hour 6
    EXPECT_NEAR(lines[18][1], 0, 1e-3);    // nothing at hour 18
    EXPECT_NEAR(lines[30][1], 200, 1e-3);  // and again the next day
    // BOD basis: 40 % soluble, no inert COD, no organic nitrogen; SS 75 % volatile.
    const auto& h0 = lines[0];
    EXPECT_NEAR(h0[5], 0.4 * 250, 1e-4);
    EXPECT_NEAR(h0[7], 0.6 * 250, 1e-4);
    EXPECT_NEAR(h0[9], 150, 1e-4);
    EXPECT_NEAR(h0[10], 50, 1e-4);
    // These columns are counted from 1 and the vector from 0, so column 7 is h0[6], the cell that
    // holds 10 on the COD basis below.
    for (int column : {7, 9, 14, 15})
        EXPECT_EQ(h0[static_cast<std::size_t>(column - 1)], 0) << column;
    EXPECT_EQ(h0[3], 7);
    // With these entries it is 150 / 150 = 1.0, the value the run row is expected to store in the
    // unit-row test.
    EXPECT_FLOAT_EQ(WizardBodOfVolatileSolids(in), static_cast<float>(0.6 * 250 / (0.75 * 200)));

    // COD basis: 90 % degradable; organic N from TKN above the ammonia, halved.
    in.basis = DeterminandBasis::COD;
    // The ammonia at index 4 is 30, so a TKN of 40 leaves 10 of organic nitrogen, which is split
    // into 5 and 5. Left at 0, the TKN would lie below the ammonia.
    in.sewage[5] = 40;
    const auto cod = WizardProfileLines(in);
    std::vector<double> c0;
    std::stringstream s(cod[0]);
    for (std::string cell; std::getline(s, cell, ',');)
        c0.push_back(std::stod(cell));
    EXPECT_NEAR(c0[5], 0.4 * 0.9 * 250, 1e-4);
    EXPECT_NEAR(c0[6], 0.4 * 0.1 * 250, 1e-4);
    EXPECT_NEAR(c0[13], 5, 1e-5);
    EXPECT_NEAR(c0[14], 5, 1e-5);
}

TEST_F(WizardWorksTest, TheUnitRowsFollowTheEntries)
{
    WizardInputs in = TypicalInputs(WizardScheme::ActivatedSludge);
    const WizardBuildResult made = Build(in);
    ASSERT_EQ(made.failure, "");
    // SQLiteCpp opens read-only unless told otherwise, so these checks cannot alter what the build
    // wrote.
    SQLite::Database db(database.string());
    // Four stages, a quarter anoxic: 0.25 at DO 0, three aerated quarters at DO 2.
    SQLite::Statement stages(db, "SELECT Stage, FractionalVolumeOfStage, DOSetPoint, FractionOfFeedToStage, "
                                 "FractionOfRASToStage, MaximumKLaOfStage FROM ActivatedSludgeDistribution "
                                 "WHERE WorksID = ? AND RunID = 1 ORDER BY Stage");
    stages.bind(1, made.worksId);
    int n = 0;
    while (stages.executeStep()) {
        ++n;
        const bool first = n == 1;
        EXPECT_NEAR(stages.getColumn(1).getDouble(), 0.25, 1e-7);
        EXPECT_EQ(stages.getColumn(2).getDouble(), first ? 0 : 2);
        EXPECT_EQ(stages.getColumn(3).getDouble(), first ? 1 : 0);
        EXPECT_EQ(stages.getColumn(4).getDouble(), first ? 1 : 0);
        // The KLa is worked out on the aerated volume, 2000 - 500 = 1500, and not on the whole
        // tank: 60000 / 15000 = 4 for each aerated stage.
        EXPECT_NEAR(stages.getColumn(5).getDouble(), first ? 0 : 1000.0 * 40 * 1.5 / (10 * 1500), 1e-4);
    }
    // The checks inside the loop pass unseen when the query gives no rows, so the count has to be
    // tested as well.
    EXPECT_EQ(n, 4);
    // The same index gives other settling parameters as an SVI (US) than as an SSVI.
    const WizardSettling si = WizardSettlingParameters(120, false), usv = WizardSettlingParameters(120, true);
    // For an index of 120 this is 4.64, against about 7.00 from the US formula on the next line.
    // The row read below must hold 4.64, because the build ran with SI units.
    EXPECT_NEAR(si.velocity, 9.32 - 0.039 * 120, 1e-12);
    EXPECT_NEAR(usv.velocity, 8.53 * std::exp(-0.00165 * 120), 1e-12);
    EXPECT_NE(si.hindered, usv.hindered);
    SQLite::Statement swg(db, "SELECT VesilindVelocity, SSVI, SSVIChoice FROM SecondaryTankCalibSwg WHERE WorksID = ?");
    swg.bind(1, made.worksId);
    ASSERT_TRUE(swg.executeStep());
    EXPECT_NEAR(swg.getColumn(0).getDouble(), si.velocity, 1e-9);
    EXPECT_EQ(swg.getColumn(2).getInt(), 2);
    // The run takes the BOD of the solids and of the biomass by the basis.
    SQLite::Statement run(db, "SELECT BODOfVolatileSolids, BODOfBiomass, NumberOfTimesteps FROM Run WHERE WorksID = ?");
    run.bind(1, made.worksId);
    ASSERT_TRUE(run.executeStep());
    EXPECT_NEAR(run.getColumn(0).getDouble(), 1.0, 1e-6);
    EXPECT_EQ(run.getColumn(1).getDouble(), 0.5);
    EXPECT_FALSE(made.codModelsInUse);
}

// Leaves a gap in the IDs and removes a table the trickling-filter scheme needs, then compares the
// rows, the file size and the folder with their state before the build.
TEST_F(WizardWorksTest, ABuildThatFailsPartWayLeavesTheDatabaseAndTheFolderAsTheyWere)
{
    {
        // The inner block closes this connection before the size is measured and the build opens
        // its own.
        SQLite::Database db(database.string(), SQLite::OPEN_READWRITE);
        db.exec("DROP TABLE HumusTank");
        db.exec("INSERT INTO Works (ID, Name) VALUES (1, 'a'), (2, 'b'), (4, 'd')");
    }
    const auto before = std::filesystem::file_size(database);
    const WizardBuildResult failed = Build(TypicalInputs(WizardScheme::TricklingFilter));
    EXPECT_EQ(failed.worksId, 0);
    EXPECT_NE(failed.failure, "");
    SQLite::Database db(database.string());
    EXPECT_EQ(db.execAndGet("SELECT COUNT(*) FROM Works").getInt(), 3);
    // ID 3 is the first one free between 2 and 4, so it is where rows of the failed works would be
    // found.
    EXPECT_EQ(db.execAndGet("SELECT COUNT(*) FROM Process WHERE WorksID = 3").getInt(), 0);
    EXPECT_EQ(db.execAndGet("SELECT COUNT(*) FROM Biofilter").getInt(), 0);
    EXPECT_EQ(std::filesystem::file_size(database), before);
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(user))
        files.push_back(entry.path().filename().string());
    // Only the database may remain: neither an influent profile nor a journal file is left behind.
    EXPECT_EQ(files, std::vector<std::string>{"works.mdb"});
    // With the table there, the works takes the first free ID, 3.
    const WizardBuildResult made = Build(TypicalInputs(WizardScheme::Primary));
    EXPECT_EQ(made.worksId, 3);
    EXPECT_EQ(made.profile.filename(), "Wizard3.inf");
}

TEST_F(WizardWorksTest, EverySchemeRunsADayThroughTheEngine)
{
    // The index is cast straight to the scheme, so the loop relies on the seven schemes that build
    // a works having the values 0 to 6.
    for (int s = 0; s < 7; ++s) {
        const auto scheme = static_cast<WizardScheme>(s);
        SCOPED_TRACE(std::string(WizardSchemeName(scheme)));
        const WizardBuildResult made = Build(TypicalInputs(scheme));
        ASSERT_EQ(made.failure, "");
        auto session = Open(made.worksId);
        CurrentRun& run = session->simulate().run();
        // Times are in days, so this cuts the run to one day. The timestep count is derived from
        // the times and must be recomputed before Go.
        run.EndTime = run.StartTime + 1;
        run.RecomputeTimesteps();
        ASSERT_EQ(session->simulate().Go(), 0) << session->shell().diagnostics.log().text();
        EXPECT_TRUE(run.IsFinished());
        // A day at the wizard's timestep of 0.25 hours is 24 / 0.25 = 96 intervals.
        EXPECT_EQ(run.IntervalsDone, 96);
        EXPECT_TRUE(session->simulate().SaveRun());
    }
}

}  // namespace
}  // namespace velda::frontend::testing
