// The sample works fed by another program: a sewer model's output data file
// gives the influent's flow and ammonia every quarter hour. Data that stop
// before the run's end stop it before anything is run or saved.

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

}  // namespace
}  // namespace velda::frontend
