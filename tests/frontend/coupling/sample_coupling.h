#pragma once
// The sample works as a coupled run: its coupling data file (the effluent's
// flow, COD and ammonia written to effluent.txt), its PFS project file (run 2
// from run 1, six hours) and a folder that holds them with copies of the
// sample's database and profile.

#include "coupling/coupled_session.h"
#include "frontend/shell/temp_folder.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace velda::frontend::testing {

inline const char* kData = R"([IMS_PROGRAM_EXECUTION]
   [EXECUTION_BLOCK]
      PROCESS = 'VELDA', 'run.pfs'
   EndSect
EndSect
[IMS_EXTRACTION]
   [VELDA_PROCESS_OUTPUT]
      PROCESS = 'VELDA', 'run.pfs'
      TYPE = 1
      OUTPUT_FILE = 'effluent.txt'
      [EXTRACTION_LABEL]
         LABEL = 'Q'
         [DISCHARGE_VELDA]
            UNIT = 'Effluent'
         EndSect
      EndSect
      [EXTRACTION_LABEL]
         LABEL = 'COD'
         [CONCENTRATION_VELDA]
            CONCENTRATION = 'COD', 'Effluent', 1
         EndSect
      EndSect
      [EXTRACTION_LABEL]
         LABEL = 'NH'
         [CONCENTRATION_VELDA]
            CONCENTRATION = 'NH3', 'Effluent', 1
         EndSect
      EndSect
   EndSect
EndSect
)";

inline const char* kPfs = R"([VELDA_SIMULATION_BLOCK]
  DATABASE_NAME = 'SAMPLE.MDB'
  WORK_ID = 1
  RUN_ID = 2
  OLD_RUN = 1
  START_CODE = 0
  CLOSE_ACTION = -1
  RUN_ACTION = -1
  START_DATE = # 2026-01-01 00:00 #
  END_DATE = # 2026-01-01 06:00 #
  INPUT_INTERVAL = 0.25
  OUTPUT_INTERVAL = 1
EndSect
)";

inline std::filesystem::path ProgramFolder() { return std::getenv("VELDA_TEST_PROGRAM_FOLDER"); }

struct SampleWorks {
    TempFolder folder;
    explicit SampleWorks(const std::string& pfs = kPfs, const std::string& data = kData)
    {
        const std::filesystem::path samples = ProgramFolder() / "samples";
        std::filesystem::copy_file(samples / "SAMPLE.MDB", folder / "SAMPLE.MDB");
        std::filesystem::copy_file(samples / "bsm1_dry_weather.inf", folder / "bsm1_dry_weather.inf");
        WriteFile(folder / "coupling.ini", data);
        WriteFile(folder / "run.pfs", pfs);
    }
    std::string operator/(const std::string& name) const { return (folder / name).string(); }

    CouplingOutcome Run(std::vector<std::string>& log) const
    {
        CoupledSession host(ProgramFolder(), {std::getenv("VELDA_TEST_ENGINE_DIR")},
                            [&log](const std::string& line) { log.push_back(line); });
        RqmCoupling coupling;
        return coupling.RunRqmExchange({*this / "coupling.ini"}, "'" + (*this / "run.pfs") + "'", host);
    }
};

}  // namespace velda::frontend::testing
