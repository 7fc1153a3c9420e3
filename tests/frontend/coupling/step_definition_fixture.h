#pragma once
// A definition file for the step-wise coupling's definition-file way: its
// section "Plant" names run.pfs (run 2 of the sample works made from run 1,
// two hours in quarter-hour intervals), one input label (the influent
// stream's flow) and three output labels (the influent's flow, the
// effluent's ammonia and nitrate); the section "OTHER" names a PFS project
// file that is not there.

namespace velda::frontend::testing {

inline const char* const kStepDefinition = R"(// the works as one program of a step-wise coupling
[OTHER]
   PFS = 'VELDA', 'none.pfs'
EndSect
[Plant]
   PFS = 'VELDA', 'run.pfs'
   [INPUT_LABEL]
      LABEL = 'Q_IN'
      [DISCHARGE_VELDA]
         STREAM = 'Influent'
      EndSect
   EndSect
   [EXTRACTION_LABEL]
      LABEL = 'Q_INF'
      [DISCHARGE_VELDA]
         UNIT = 'Influent'
      EndSect
   EndSect
   [EXTRACTION_LABEL]
      LABEL = 'NH_EFF'
      [CONCENTRATION_VELDA]
         CONCENTRATION = 'NH3', 'Effluent', 1
      EndSect
   EndSect
   [EXTRACTION_LABEL]
      LABEL = 'NO3_EFF'
      [CONCENTRATION_VELDA]
         CONCENTRATION = 'NITRATE', 'Effluent', 1
      EndSect
   EndSect
EndSect
)";

inline const char* const kStepDefinitionPfs = R"([VELDA_SIMULATION_BLOCK]
  DATABASE_NAME = 'SAMPLE.MDB'
  WORK_ID = 1
  RUN_ID = 2
  OLD_RUN = 1
  START_CODE = 0
  CLOSE_ACTION = -1
  RUN_ACTION = -1
  START_DATE = # 2026-01-01 00:00 #
  END_DATE = # 2026-01-01 02:00 #
  INPUT_INTERVAL = 0.25
  OUTPUT_INTERVAL = 0.25
EndSect
)";

// 2026-01-01 00:00 as a day serial: the run's start.
inline constexpr double kStepDefinitionStart = 46023;

}  // namespace velda::frontend::testing
