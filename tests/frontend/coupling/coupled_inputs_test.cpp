// The sample works fed by another program: a sewer model's output data file
// gives the influent's flow and ammonia every quarter hour. The influent keeps
// its profile's other values; data that stop before the run's end stop it
// before anything is run or saved.

#include "coupling/coupled_session.h"
#include "sample_coupling.h"

#include <SQLiteCpp/Database.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace velda::frontend {
namespace {

using testing::ReadFile;
using testing::SampleWorks;
using testing::WriteFile;

// The sample's coupling with the sewer model, whose Q_IN and NH_IN feed the influent stream.
std::string SewerCoupling()
{
    std::string data = testing::kData;
    data.replace(data.find("      PROCESS = 'VELDA', 'run.pfs'\n   EndSect"), 0,
                 "      PROCESS = 'SEWER', 'sewer.run'\n");
    data.replace(data.find("[IMS_EXTRACTION]\n") + 17, 0, R"(   [SEWER_PROCESS_OUTPUT]
      PROCESS = 'SEWER', 'sewer.run'
      TYPE = 1
      OUTPUT_FILE = 'sewer_out.txt'
      [EXTRACTION_LABEL]
         LABEL = 'Q_IN'
         [DISCHARGE_SEWER]
            LINK = 'P12'
         EndSect
      EndSect
      [EXTRACTION_LABEL]
         LABEL = 'NH_IN'
         [CONCENTRATION_SEWER]
            CONCENTRATION = 'NH4', 'P12', 1
         EndSect
      EndSect
   EndSect
)");
    return data + R"([IMS_INPUT]
   [VELDA_PROCESS_INPUT]
      PROCESS = 'VELDA', 'run.pfs'
      [INPUT_LABEL]
         LABEL = 'Q_IN'
         [DISCHARGE_VELDA]
            STREAM = 'Influent'
         EndSect
      EndSect
      [INPUT_LABEL]
         LABEL = 'NH_IN'
         [CONCENTRATION_VELDA]
            CONCENTRATION = 'AMMONIA', 'Influent', 1
         EndSect
      EndSect
   EndSect
EndSect
)";
}

// 0.25 m3/s and 30 g/m3 of ammonia every quarter hour from 00:00 to the last time.
std::string SewerOutput(int lastQuarter)
{
    std::string text = "SEWER\r\nSewer: run 1\r\n"
                       "                               Q_IN           NH_IN \r\n"
                       "                          DISCHARGE             NH4 \r\n"
                       "                             [M3/S]          [MG/L] \r\n";
    for (int q = 0; q <= lastQuarter; ++q) {
        char line[80];
        std::snprintf(line, sizeof line, "2026-01-01 %02d:%02d:00             0.25              30\r\n", q / 4,
                      15 * (q % 4));
        text += line;
    }
    return text;
}

// The numbers of each line of a results file.
std::vector<std::vector<double>> Rows(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::vector<std::vector<double>> rows;
    for (std::string line; std::getline(in, line);) {
        for (char& c : line)
            if (c == ',')
                c = ' ';
        std::istringstream tokens(line);
        std::vector<double> row;
        for (double v; tokens >> v;)
            row.push_back(v);
        if (!row.empty())
            rows.push_back(row);
    }
    return rows;
}

// An influent fed its flow and ammonia ran on 0 for everything else (0 °C, pH 0, no COD,
// every 0 h row zeros; the effluent cooled from 15 to 10.66 °C in 6 h). It keeps what its
// profile gives at the run's start, held, as a value handed in step by step leaves them.
TEST(CoupledInputs, AnInfluentFedItsFlowAndAmmoniaKeepsItsProfilesOtherValues)
{
    SampleWorks works(testing::kPfs, SewerCoupling());
    WriteFile(works.folder / "sewer_out.txt", SewerOutput(24));
    std::vector<std::string> log;
    const CouplingOutcome outcome = works.Run(log);
    ASSERT_EQ(outcome.state, CouplingOutcome::State::Completed) << outcome.message;

    // What the influent delivers at the run's start on its profile alone: the same run uncoupled.
    SampleWorks alone;
    ASSERT_EQ(alone.Run(log).state, CouplingOutcome::State::Completed);
    const std::vector<double> start = Rows(alone.folder / "00102001.fl5").front();
    // The influent stream (link 1 of run 2): hours, flow, temperature, pH, determinands 1 to 44.
    const std::vector<std::vector<double>> influent = Rows(works.folder / "00102001.fl5");
    ASSERT_EQ(influent.size(), 7u);  // 0 to 6 h
    for (const std::vector<double>& row : influent) {
        SCOPED_TRACE("hour " + std::to_string(row[0]));
        ASSERT_EQ(row.size(), start.size());
        EXPECT_NEAR(row[1], 0.25 * 3600, 1e-3);  // the sewer's flow, m3/h
        EXPECT_NEAR(row[3 + 8], 30, 1e-5);       // the sewer's ammonia
        for (std::size_t k = 2; k < start.size(); ++k) {
            if (k != 3 + 8)
                EXPECT_NEAR(row[k], start[k], 1e-4 * std::max(1.0, std::fabs(start[k]))) << "column " << k;
        }
    }
    EXPECT_EQ(influent.front()[2], 15);  // the profile's temperature, not 0 °C
    // The effluent keeps the temperature of what it is fed.
    const std::vector<std::vector<double>> effluent = Rows(works.folder / "00102005.fl5");
    ASSERT_FALSE(effluent.empty());
    EXPECT_NEAR(effluent.back()[2], 15, 1e-3);
}

// Data to 02:45 of a 6 h run: the run was saved finished with its end moved to 03:00, "has
// been run and saved", status 0.
TEST(CoupledInputs, DataThatEndBeforeTheRunsEndRefuseItAndNothingIsSaved)
{
    SampleWorks works(testing::kPfs, SewerCoupling());
    WriteFile(works.folder / "sewer_out.txt", SewerOutput(11));
    const std::string before = ReadFile(works.folder / "SAMPLE.MDB");
    std::vector<std::string> log;
    const CouplingOutcome outcome = works.Run(log);
    EXPECT_EQ(outcome.state, CouplingOutcome::State::Failed);
    EXPECT_NE(outcome.message.find("sewer_out.txt, line 17: The output data file of the program that writes \"Q_IN\" "
                                   "does not reach the run's end at 2026-01-01 06:00:00 (6 h): its data end at "
                                   "2026-01-01 02:45:00."),
              std::string::npos)
        << outcome.message;
    EXPECT_TRUE(ReadFile(works.folder / "SAMPLE.MDB") == before);
    SQLite::Database db((works.folder / "SAMPLE.MDB").string(), SQLite::OPEN_READONLY);
    EXPECT_EQ(db.execAndGet("SELECT COUNT(*) FROM Run WHERE WorksID = 1 AND ID = 2").getInt(), 0);
    EXPECT_FALSE(std::filesystem::exists(works.folder / "00102005.fl5"));
    EXPECT_FALSE(std::filesystem::exists(works.folder / "effluent.txt"));
}

// The run's profile cut, or a line of it garbled, while the run reads it (once its first
// progress line is out, at 12 h of a day's run): the run held the profile's last good record
// for the rest of it, and was saved finished. It stops with the profile's message.
TEST(CoupledInputs, AProfileThatCanNoLongerBeReadStopsTheRunAndNothingIsSaved)
{
    std::string pfs = testing::kPfs;
    pfs.replace(pfs.find("# 2026-01-01 06:00 #"), 20, "# 2026-01-02 00:00 #");
    struct Case {
        const char* what;
        bool cut;
        const char* message;
    };
    const Case cases[] = {
        {"cut", true, "bsm1_dry_weather.inf of Influent ends before 12 h."},
        {"garbled", false, "Influent 'Influent': bsm1_dry_weather.inf, line 49"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SampleWorks works(pfs);
        const std::filesystem::path profile = works.folder / "bsm1_dry_weather.inf";
        const std::string text = ReadFile(profile);
        const std::size_t at = text.find("\n12, ") + 1;  // the record at 12 h, line 49
        ASSERT_NE(at, 0u);
        const std::string before = ReadFile(works.folder / "SAMPLE.MDB");
        bool changed = false;
        CoupledSession host(testing::ProgramFolder(), {std::getenv("VELDA_TEST_ENGINE_DIR")},
                            [&](const std::string& line) {
                                if (changed || line.rfind("simulated ", 0) != 0)
                                    return;
                                changed = true;
                                if (c.cut) {
                                    std::filesystem::resize_file(profile, at);
                                    return;
                                }
                                std::fstream file(profile, std::ios::in | std::ios::out | std::ios::binary);
                                file.seekp(static_cast<std::streamoff>(at));
                                file << "12, x";  // in place, the rest of the line as it was
                            });
        RqmCoupling coupling;
        const CouplingOutcome outcome =
            coupling.RunRqmExchange({works / "coupling.ini"}, "'" + (works / "run.pfs") + "'", host);
        ASSERT_TRUE(changed);
        EXPECT_EQ(outcome.state, CouplingOutcome::State::Failed);
        EXPECT_NE(outcome.message.find(c.message), std::string::npos) << outcome.message;
        EXPECT_NE(outcome.message.find("The run was not saved."), std::string::npos) << outcome.message;
        EXPECT_TRUE(ReadFile(works.folder / "SAMPLE.MDB") == before);
        EXPECT_FALSE(std::filesystem::exists(works.folder / "00102005.fl5"));
        EXPECT_FALSE(std::filesystem::exists(works.folder / "effluent.txt"));
    }
}

}  // namespace
}  // namespace velda::frontend
