#pragma once
// The calibration and optimisation studies: the trial values go into the
// units, the open run is simulated interval by interval and scored, by the fit
// to measured data (the engine's Criteria) or by weighted costs and constraint
// violations (OptCriteria), and the engine's minimiser moves on. At the end
// the best values found are set into the units, the run is simulated once more
// with them, saved and closed. A study that never found a trial better than
// the rejection mark 1e37 reopens the run as it was saved, saves nothing and
// says so.

#include "calibration/minimiser_loop.h"
#include "calibration/study_dispatch.h"
#include "calibration/study_rows.h"

#include <filesystem>

namespace velda::frontend::calibration {

struct StudyContext {
    const StudyDispatch& dispatch;
    StudyRun& run;
    OptimiserEntries engine;
    StudyUi& ui;
};

enum class StudyOutcome {
    Refused,        // a check refused the study; nothing changed
    NoBetterTrial,  // no trial was evaluated better than 1e37; the run is as it was saved
    Completed,      // the best values are set, simulated and saved
    RunFailed,      // the run could not be reopened for the finish
};

struct StudyResult {
    StudyOutcome outcome = StudyOutcome::Refused;
    LoopEnd end = LoopEnd::Converged;
    double best = kRejected;
    std::vector<double> bestValues;  // one per parameter record
    std::int32_t evaluations = 0;    // trial points simulated
};

struct CalibrationInput {
    MinimiserSettings settings;
    std::int32_t criterion = VELDA_CRITERION_LEAST_SQUARES;
    std::vector<ParameterRow> parameters;
    std::vector<LinkRow> links;
    std::vector<OutputRow> data;
    WorksNames names;
    // Where progress.log is written.
    std::filesystem::path logFolder;
};

struct OptimisationInput {
    MinimiserSettings settings;
    std::vector<ParameterRow> parameters;
    std::vector<OutputRow> constraints;
    WorksNames names;
};

StudyResult RunCalibration(const CalibrationInput& input, StudyContext& context);
StudyResult RunOptimisation(const OptimisationInput& input, StudyContext& context);

// The log's first line and its records, lines ended by CR LF.
inline constexpr const char* kProgressLogName = "progress.log";
std::string ProgressLogRecord(std::int32_t iterations, double objective, const std::vector<double>& trial);

}  // namespace velda::frontend::calibration
