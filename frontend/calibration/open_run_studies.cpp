/*
 * Assembles what a study needs from the program's open works and run, then hands over to the study
 * functions. Calibration and optimisation share RunOnOpenRun, which returns a default result,
 * outcome Refused, if a check or the binding of the minimisers fails. The helpers hold references
 * to the OpenRunStudies and to each other, so these must outlive the study call.
 */
#include "calibration/open_run_studies.h"

#include "calibration/simulate_study_run.h"
#include "calibration/study_messages.h"
#include "run/run_lifecycle.h"
#include "run/run_table.h"

namespace velda::frontend::calibration {

namespace {

// The open run of the studies, with the works' run IDs and names from its database.
SimulateStudyRun RunOf(OpenRunStudies& s)
{
    return SimulateStudyRun(
        s.simulate, s.registry, [&s] { return NextFreeRunId(s.database, s.works); },
        [&s](const std::string& name) {
            // A name that cannot be looked up is taken as free: the run is still saved under it.
            try {
                return RunNameTaken(s.database, s.works, name);
            } catch (const std::exception&) {
                return false;
            }
        });
}

template <class Input, class Study>
StudyResult RunOnOpenRun(OpenRunStudies& s, const Input& input, Study study)
{
    CatalogueStudyUi ui(s.person, s.log);
    s.attachProgress(ui);
    SimulateStudyRun run = RunOf(s);
    // Zero lets the study go on; a positive number is a message to show, and a negative one ends
    // the study without a message.
    if (const MessageNumber check = run.CheckBeforeStudy(); check != 0) {
        if (check > 0)
            ui.Ask(check);
        return {};
    }
    std::string failure;
    const OptimiserEntries engine = BindOptimisers(s.simulate.engine(), failure);
    // Tested before anything is dispatched, so an engine lacking an entry is reported with the
    // failure text from the binding, and the study never starts.
    if (!engine.Complete()) {
        ui.Ask(study_message::EngineMissing, failure);
        return {};
    }
    // Messages of the unit modules go to Note rather than Ask, as a box would halt the repeated
    // runs until somebody answered it.
    const StudyDispatch dispatch(
        DispatchPartsFor(s.simulate, s.registry, s.usUnits, [&ui](MessageNumber n) { ui.Note(n); }));
    StudyContext context{dispatch, run, engine, ui};
    return study(input, context);
}

}  // namespace

StudyResult CalibrateOpenRun(OpenRunStudies& studies, const CalibrationInput& input)
{
    return RunOnOpenRun(studies, input, RunCalibration);
}

StudyResult OptimiseOpenRun(OpenRunStudies& studies, const OptimisationInput& input)
{
    return RunOnOpenRun(studies, input, RunOptimisation);
}

// Needs neither minimiser entries nor a StudyContext, so it does not go through RunOnOpenRun;
// attachProgress is not called, which leaves the progress hooks at their empty defaults.
SensitivityResult SensitivityOnOpenRun(OpenRunStudies& s, const SensitivityInput& input)
{
    CatalogueStudyUi ui(s.person, s.log);
    SimulateStudyRun run = RunOf(s);
    const StudyDispatch dispatch(
        DispatchPartsFor(s.simulate, s.registry, s.usUnits, [&ui](MessageNumber n) { ui.Note(n); }));
    return RunSensitivityAnalysis(input, dispatch, run, ui);
}

}  // namespace velda::frontend::calibration
