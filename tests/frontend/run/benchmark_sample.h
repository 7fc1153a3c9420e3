#pragma once
// The sample works opened from a copy of the program's sample database in a
// folder of its own, with the run-lifecycle access its tests use.

#include "run/run_table.h"
#include "run/stream_results.h"
#include "run/unattended_session.h"
#include "units/activated_sludge/activated_sludge.h"
#include "units/framework/run_services.h"
#include "units/secondary/final_settlers.h"

#include <SQLiteCpp/Statement.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace velda::frontend::testing {

// Standard determinands of a stream record, by number.
enum Determinand {
    kSS = 2,
    kSI,
    kPartBOD,
    kPartInert,
    kVolS,
    kNonVolS,
    kNH,
    kNO,
    kSND,
    kXND,
    kSO = 13,
    kVAuto = 18,
    kVHet = 20,
    kInertOrgN = 40
};
inline constexpr double kCodPerSolids = 4.0 / 3.0;

inline std::filesystem::path FromEnvironment(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? std::filesystem::path(value) : std::filesystem::path();
}

// Within a relative tolerance, or half a unit of the last digit a published value gives.
inline void ExpectPublished(double value, double published, double relative, double lastDigit, const std::string& what)
{
    EXPECT_NEAR(value, published, std::max(relative * std::fabs(published), 0.5 * lastDigit)) << what;
}

// A stream of the ASM1 plant carries the nitrogen of its inert particulate COD (i_XP,
// 0.06 g N/g COD) as its particulate inert organic nitrogen (standard 40), at every step.
inline void ExpectInertNitrogenOfItsCod(const std::vector<ProfileRecord>& records, const std::string& what)
{
    ASSERT_FALSE(records.empty()) << what;
    for (const ProfileRecord& r : records) {
        const double inertCod = r.values.Component[kPartInert];
        EXPECT_GT(inertCod, 0) << what << " at " << r.time << " h";
        EXPECT_NEAR(r.values.Component[kInertOrgN], 0.06 * inertCod, 2e-6 * 0.06 * inertCod)
            << what << " at " << r.time << " h";
    }
}

class BenchmarkSample : public ::testing::Test {
protected:
    void SetUp() override
    {
        program = FromEnvironment("VELDA_TEST_PROGRAM_FOLDER");
        ASSERT_FALSE(program.empty()) << "VELDA_TEST_PROGRAM_FOLDER is not set";
        user =
            std::filesystem::temp_directory_path() / ("velda_benchmark_sample_" + std::to_string(::getpid()) + "_" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(user);
        std::filesystem::create_directories(user);
        database = user / "sample.mdb";
        std::filesystem::copy_file(program / "samples" / "SAMPLE.MDB", database);
        for (const char* profile : {"bsm1_dry_weather.inf", "bsm1_constant.inf"})
            std::filesystem::copy_file(program / "samples" / profile, user / profile);
        session = std::make_unique<UnattendedSession>(database, user, program, std::vector{engineFolder});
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
    // The lines of a unit's results file, as numbers (under its temporary name while the run is unsaved).
    std::vector<std::vector<double>> UnitFile(const std::string& name)
    {
        std::vector<std::vector<double>> lines;
        std::ifstream in(ResultsFiles::Readable(user / name));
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
    // The engine library's folder: the delivered build's unless a fixture runs a variant.
    std::filesystem::path engineFolder = FromEnvironment("VELDA_TEST_ENGINE_DIR");
    std::unique_ptr<UnattendedSession> session;
};

}  // namespace velda::frontend::testing
