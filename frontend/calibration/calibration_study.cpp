#include "calibration/calibration_study.h"

#include "calibration/study_messages.h"
#include "shell/file_door.h"
#include "units/framework/results_lines.h"

#include <cmath>

namespace velda::frontend::calibration {

namespace {

namespace msg = study_message;

// Simulates the open run from its present state to its end, calling the
// sampler after every interval (and at the start when asked); false when the
// run failed.
bool SimulateRun(StudyContext& c, bool sampleAtStart, const std::function<void()>& sample)
{
    if (sampleAtStart)
        sample();
    while (!c.run.Finished()) {
        c.ui.ProcessEvents();
        if (!c.run.StepInterval())
            return false;
        sample();
    }
    return true;
}

double Finite(double value) { return std::isfinite(value) ? value : kRejected; }

// Betters the best when the current value is below it.
void KeepBest(LoopState& state, std::vector<OptimParameter>& parameters, const std::vector<double>& trial)
{
    if (state.objective[0] < state.objective[1]) {
        state.objective[1] = state.objective[0];
        for (std::size_t i = 0; i < parameters.size(); ++i)
            parameters[i].best = trial[i];
    }
}

void AppendLog(const std::filesystem::path& file, const std::string& text)
{
    AppendFile out(file, "a calibration progress log");
    out << text;
}

bool RefusedByRows(const std::optional<RowFault>& fault, StudyUi& ui)
{
    if (!fault)
        return false;
    ui.Ask(msg::RowRefused, fault->text);
    return true;
}

bool EngineReady(const StudyContext& c)
{
    if (c.engine.Complete())
        return true;
    c.ui.Ask(msg::EngineMissing, "the engine library does not export Simplex, Praxis, Criteria and OptCriteria.");
    return false;
}

// "5", "5 and 6" or "5, 6 and 7".
std::string RowList(const std::vector<std::size_t>& rows)
{
    std::string text;
    for (std::size_t k = 0; k < rows.size(); ++k) {
        if (k > 0)
            text += k + 1 == rows.size() ? " and " : ", ";
        text += std::to_string(rows[k] + 1);
    }
    return text;
}

// Why the measured points cannot score a run of the given length: points the run never
// reaches (there is no simulated value to compare them with), or weights that leave
// every point out of the objective. Empty when they can.
std::string DataTheRunCannotScore(const std::vector<CriterionPoint>& points, double lengthHours)
{
    std::vector<std::size_t> late;
    bool weighed = false;
    for (std::size_t k = 0; k < points.size(); ++k) {
        if (points[k].time > lengthHours + 1e-9 * std::fmax(1.0, lengthHours))
            late.push_back(k);
        weighed = weighed || points[k].weight > 0;
    }
    if (!late.empty())
        return std::string(late.size() == 1 ? "Row " : "Rows ") + RowList(late) + " of the data " +
               (late.size() == 1 ? "lies" : "lie") + " after the run's end at " + DoubleText(lengthHours) +
               " h: the run simulates nothing there to compare with. Lengthen the run or remove " +
               (late.size() == 1 ? "the row." : "the rows.");
    if (!weighed)
        return "Every row of the data has a weight of 0: the objective would be 0 whatever the parameters. Give "
               "the rows to be fitted a weight above 0.";
    return {};
}

// One trial point and the objective it scored.
struct Trial {
    std::vector<double> x;
    double objective = kRejected;
};

// The parameters that never moved the objective: those whose trials differing in that
// parameter alone all scored the same, or, where no two trials differ in it alone (the
// search moved them all at once), those tried at more than one value while the
// objective never changed at all.
std::vector<std::size_t> UnmovedParameters(const std::vector<Trial>& trials, std::size_t dimension)
{
    std::vector<const Trial*> scored;
    for (const Trial& t : trials)
        if (t.objective < kRejected && t.x.size() >= dimension)
            scored.push_back(&t);
    bool objectiveMoved = false;
    for (const Trial* t : scored)
        objectiveMoved = objectiveMoved || t->objective != scored.front()->objective;
    std::vector<std::size_t> unmoved;
    for (std::size_t j = 0; j < dimension; ++j) {
        bool isolated = false, moved = false, varied = false;
        for (std::size_t a = 0; a < scored.size(); ++a)
            for (std::size_t b = a + 1; b < scored.size(); ++b) {
                const std::vector<double>& xa = scored[a]->x;
                const std::vector<double>& xb = scored[b]->x;
                if (xa[j] == xb[j])
                    continue;
                varied = true;
                bool alone = true;
                for (std::size_t k = 0; k < dimension && alone; ++k)
                    alone = k == j || xa[k] == xb[k];
                if (alone) {
                    isolated = true;
                    moved = moved || scored[a]->objective != scored[b]->objective;
                }
            }
        if (isolated ? !moved : varied && !objectiveMoved)
            unmoved.push_back(j);
    }
    return unmoved;
}

// The kind of cost a cost row's text names, as the rows are read.
std::int16_t CostKindOf(const std::string& text)
{
    return text.find("Cap") != std::string::npos ? -1 : text.find("Ope") != std::string::npos ? -2 : -3;
}

// The name a parameter record is shown by: its row's unit and parameter texts.
std::string RecordLabel(const OptimParameter& p, const std::vector<ParameterRow>& rows, const WorksNames& names)
{
    for (const ParameterRow& row : rows) {
        const FlowsheetProcess* process = names.Process(row.unit);
        if (process != nullptr && process->id == p.processId && row.stageIndex + 1 == p.stage &&
            (row.parameterIndex + 1 == p.parameter ||
             (p.parameter < 0 && row.parameterText.find("cost") != std::string::npos &&
              CostKindOf(row.parameterText) == p.parameter)))
            return row.unit + ", stage " + IntegerText(p.stage) + ": " + row.parameterText;
    }
    return "Unit " + IntegerText(p.processId) + ", stage " + IntegerText(p.stage) + ", parameter " +
           IntegerText(p.parameter);
}

// The study's result as the person reads it: the optimum of every row, the
// objective there and the number of trials simulated.
std::string ResultSummary(const StudyResult& result, const StudyRecords& records,
                          const std::function<std::string(const OptimParameter&)>& label, bool saved,
                          const std::string& studyRun)
{
    std::string text = "Best objective: " + DoubleText(result.best) + " after " + IntegerText(result.evaluations) +
                       (result.evaluations == 1 ? " trial." : " trials.");
    for (std::size_t i = 0; i < records.parameters.size() && i < result.bestValues.size(); ++i)
        text += "\r\n" + label(records.parameters[i]) + " = " + DoubleText(result.bestValues[i]);
    text += saved ? "\r\nThe run \"" + studyRun + "\" holds these values and their results."
                  : "\r\nThe run with these values did not reach its end: the run \"" + studyRun +
                        "\" is kept as it was before the study.";
    text += "\r\nThe run the study was started from is as it was.";
    return text;
}

// The name of the run a study's trials run in: the study's and its source's, with a
// number after it when an earlier study of the same run took that name.
std::string StudyRunName(const StudyRun& run, const std::string& study, const std::string& source)
{
    const std::string base = study + ": " + source;
    std::string name = base;
    for (int k = 2; k < 100000 && run.RunNameTaken(name); ++k)
        name = base + " (" + IntegerText(k) + ")";
    return name;
}

// What sets one kind of study apart within the frame both share.
struct StudyFrame {
    std::string study;  // "Calibration" or "Optimisation": the study's run is named after it
    LoopMessages loop;
    MessageNumber completed = 0, stopped = 0, endedAtLimit = 0, noBetter = 0;
    bool progressCountsTrials = false;
    std::function<std::string(const OptimParameter&)> label;
    std::function<void(LoopState&, std::vector<double>&)> objective;
    std::function<void(const LoopState&, const std::vector<double>&)> logTrial = [](const LoopState&,
                                                                                    const std::vector<double>&) {};
    // Lines the result adds once the best values have run to the end (a limit they do not meet).
    std::function<std::string()> notes = [] { return std::string(); };
};

// The frame of a kind of study with its own messages.
StudyFrame FrameOf(StudyKind kind)
{
    const bool calibration = kind == StudyKind::Calibration;
    StudyFrame f;
    f.study = calibration ? "Calibration" : "Optimisation";
    f.loop = calibration ? LoopMessages{msg::CalibrationLimit, msg::CalibrationNoStorage, {}}
                         : LoopMessages{msg::OptimisationLimit, msg::OptimisationNoStorage, {}};
    f.completed = calibration ? msg::CalibrationCompleted : msg::OptimisationCompleted;
    f.stopped = calibration ? msg::CalibrationStopped : msg::OptimisationStopped;
    f.endedAtLimit = calibration ? msg::CalibrationEndedAtLimit : msg::OptimisationEndedAtLimit;
    f.noBetter = calibration ? msg::CalibrationNoBetterTrial : msg::OptimisationNoBetterTrial;
    return f;
}

// The message that ends a study: whether it converged, was stopped or ended at its limit.
MessageNumber EndMessage(LoopEnd end, const StudyFrame& f)
{
    return end == LoopEnd::Stopped ? f.stopped : end == LoopEnd::LimitDeclined ? f.endedAtLimit : f.completed;
}

// The shared frame of both studies around their own objective.
StudyResult RunStudy(StudyContext& c, StudyRecords& records, const MinimiserSettings& settings, std::int32_t dimension,
                     const StudyFrame& f)
{
    StudyResult result;
    const RunId own = c.run.CurrentRunId();
    if (!c.run.SaveRun()) {
        c.ui.Ask(msg::RunCannotStart);
        return result;
    }
    // The trials, and the run with the best values, run in a copy of the person's
    // run: theirs keeps its state, its units' data and its results.
    const std::string studyRun = StudyRunName(c.run, f.study, c.run.CurrentRunName());
    const RunId run = c.run.SaveRunCopy(studyRun);
    if (run == 0) {
        c.ui.Ask(msg::RunCannotStart);
        return result;
    }
    // Ends the study's run and opens the person's again, as it was saved.
    const auto backToOwn = [&] {
        c.run.CloseRun(false);
        c.run.ReopenRun(own);
    };
    c.run.SetRunMessagesEnabled(false);
    c.ui.StudyBegins();
    c.ui.ProcessEvents();
    // A run that has been advanced starts every evaluation again from its saved state.
    bool untouched = c.run.ElapsedHours() == 0;
    LoopState state;
    state.progressCountsTrials = f.progressCountsTrials;
    std::vector<double> x;
    std::vector<double> trial;
    std::vector<Trial> trials;
    const auto evaluate = [&](const std::vector<double>& point) {
        if (!untouched) {
            if (!c.run.ReopenRun(run)) {
                state.objective[0] = kRejected;
                return;
            }
            untouched = true;
        }
        c.ui.ProcessEvents();
        trial = point;
        if (InBounds(records.parameters, trial)) {
            untouched = false;
            ++state.trials;
            f.objective(state, trial);
            trials.push_back({point, state.objective[0]});
        } else {
            state.objective[0] = kRejected;
        }
        f.logTrial(state, trial);
    };
    result.end = RunMinimiser(c.engine, settings, records.parameters, dimension, x, state, evaluate, c.ui, f.loop);
    result.evaluations = state.trials;

    result.best = state.objective[1];
    for (const OptimParameter& p : records.parameters)
        result.bestValues.push_back(p.best);
    if (!c.run.ReopenRun(run)) {
        c.run.SetRunMessagesEnabled(true);
        backToOwn();
        c.ui.Ask(msg::RunCannotStart);
        result.outcome = StudyOutcome::RunFailed;
        return result;
    }
    if (!(state.objective[1] < kRejected)) {
        // Nothing better than the rejection mark: the units keep the values they were saved with.
        c.run.SetRunMessagesEnabled(true);
        backToOwn();
        c.ui.Ask(f.noBetter);
        result.outcome = StudyOutcome::NoBetterTrial;
        return result;
    }
    trial = result.bestValues;
    f.objective(state, trial);
    c.run.SetRunMessagesEnabled(true);
    // Only a run that the best values carried to its end is saved as finished;
    // one that failed on the way leaves the study's run as it was saved at its start.
    const bool ranToEnd = c.run.CurrentRunId() == run && c.run.Finished() && state.objective[0] < kRejected;
    if (ranToEnd)
        c.run.SaveRun();
    backToOwn();
    std::string unmoved;
    for (std::size_t j : UnmovedParameters(trials, static_cast<std::size_t>(dimension)))
        unmoved += "\r\nThe objective was the same at every value of " + f.label(records.parameters[j]) +
                   " tried: nothing the study scores depends on it, so its value above is no result of the study.";
    c.ui.Ask(EndMessage(result.end, f), ResultSummary(result, records, f.label, ranToEnd, studyRun) + unmoved +
                                            (ranToEnd ? f.notes() : std::string()));
    result.outcome = StudyOutcome::Completed;
    return result;
}

// A constraint row as the person chose it: its stream or unit, stage and output.
std::string ConstraintLabel(const OutputRow& row)
{
    std::string text = row.name;
    if (row.kind == 1 && row.stageIndex > 0)
        text += ", stage " + IntegerText(row.stageIndex + 1);
    return text + ": " + (row.outputText.empty() ? "output " + IntegerText(row.outputIndex + 1) : row.outputText);
}

// The constraints that the run with the best values still breaks, one line each.
std::string UnmetConstraints(const std::vector<OptConstraint>& constraints, const std::vector<OutputRow>& rows)
{
    std::string text;
    for (std::size_t k = 0; k < constraints.size() && k < rows.size(); ++k) {
        const OptConstraint& limit = constraints[k];
        if (!(limit.value > 0))
            continue;
        text += "\r\nThe limit on " + ConstraintLabel(rows[k]) + " (" + DoubleText(limit.lower) + " to " +
                DoubleText(limit.upper) + ") is not met with these values: its squared excess over the run is " +
                DoubleText(limit.value) + ".";
    }
    return text;
}

}  // namespace

std::string ProgressLogRecord(std::int32_t iterations, double objective, const std::vector<double>& trial)
{
    std::string text = "Iter=" + IntegerText(iterations, NumberForm::ListOutput) +
                       " Function=" + DoubleText(objective, NumberForm::ListOutput) + "\r\n";
    for (std::size_t i = 0; i < trial.size(); ++i)
        text += "\tParameter" + IntegerText(static_cast<std::int32_t>(i + 1), NumberForm::ListOutput) + "=" +
                DoubleText(trial[i], NumberForm::ListOutput) + "\r\n";
    return text;
}

StudyResult RunCalibration(const CalibrationInput& input, StudyContext& c)
{
    StudyRecords records;
    if (RefusedByRows(ReadParameterRows(input.parameters, StudyKind::Calibration, input.names, records), c.ui) ||
        RefusedByRows(ReadLinkRows(input.links, input.names, records), c.ui) ||
        RefusedByRows(ReadDataRows(input.data, input.names, records), c.ui))
        return {};
    const std::size_t n = records.parameters.size();
    const std::size_t m = records.points.size();
    bool refused = false;
    if (n == 0)
        refused = true, c.ui.Ask(msg::NoCalibrationParameter);
    if (m == 0)
        refused = true, c.ui.Ask(msg::NoData);
    if (m < n)
        refused = true, c.ui.Ask(msg::FewerDataThanParameters);
    if (refused)
        return {};
    if (const std::string fault = DataTheRunCannotScore(records.points, c.run.LengthHours()); !fault.empty()) {
        c.ui.Ask(msg::RowRefused, fault);
        return {};
    }
    if (m == n && n > 0)
        c.ui.Ask(msg::AsManyDataAsParameters);
    if (!EngineReady(c))
        return {};

    const std::filesystem::path log = input.logFolder / kProgressLogName;
    {
        std::string why;
        WriteWholeFile(log, "a calibration progress log", "Calibration progress log\r\n", why);
    }
    const std::int32_t criterion = input.criterion;
    const std::int32_t points = static_cast<std::int32_t>(m);
    const auto objective = [&](LoopState& state, std::vector<double>& trial) {
        c.dispatch.ApplyCalibrationParameters(records.parameters, records.links, trial);
        for (CriterionPoint& p : records.points)
            p.simulated = 0;
        // Sampled from the run's start, so a point in the first interval interpolates from
        // the run's own start values. Simulated values come in display units already:
        // they compare with the data as entered.
        const bool ran = SimulateRun(c, true, [&] { c.dispatch.SampleAtMeasuredTimes(records.points); });
        state.objective[0] = ran ? Finite(c.engine.criteria(&criterion, records.points.data(), &points)) : kRejected;
        KeepBest(state, records.parameters, trial);
    };
    const auto logTrial = [&](const LoopState& state, const std::vector<double>& trial) {
        AppendLog(log, ProgressLogRecord(state.iterations, state.objective[0], trial));
    };
    StudyFrame frame = FrameOf(StudyKind::Calibration);
    // The count as the progress showed it, and the limit it passed where a move took it beyond.
    frame.loop.limitDetail = [](const LoopState& state) {
        std::string text = IntegerText(state.iterations) + (state.iterations == 1 ? " iteration" : " iterations");
        if (state.limit > 0 && state.iterations > state.limit)
            text += " (the limit of " + IntegerText(state.limit) +
                    " is weighed between the minimiser's moves, and its last move took several)";
        return text;
    };
    frame.label = [&](const OptimParameter& p) { return RecordLabel(p, input.parameters, input.names); };
    frame.objective = objective;
    frame.logTrial = logTrial;
    return RunStudy(c, records, input.settings, static_cast<std::int32_t>(n), frame);
}

StudyResult RunOptimisation(const OptimisationInput& input, StudyContext& c)
{
    StudyRecords records;
    if (RefusedByRows(ReadParameterRows(input.parameters, StudyKind::Optimisation, input.names, records), c.ui) ||
        RefusedByRows(ReadConstraintRows(input.constraints, input.names, records), c.ui))
        return {};
    std::int32_t decisions = 0;
    for (const OptimParameter& p : records.parameters)
        decisions += p.parameter > 0 ? 1 : 0;
    // Cost terms alone leave the minimiser nothing to vary.
    if (decisions == 0) {
        c.ui.Ask(msg::NoOptimisationParameter);
        return {};
    }
    // Without its settings file, or with one that cannot be read whole, every cost would
    // be 0 and the cost terms would count for nothing.
    if (decisions < static_cast<std::int32_t>(records.parameters.size())) {
        if (const std::string missing = c.dispatch.Parts().missingCostSettings(); !missing.empty()) {
            c.ui.Ask(msg::RowRefused,
                     "The cost terms cannot be priced: the cost settings file \"" + missing + "\" was not found.");
            return {};
        }
        if (const std::string fault = c.dispatch.Parts().costSettingsFault(); !fault.empty()) {
            c.ui.Ask(msg::RowRefused, "The cost terms cannot be priced: " + fault);
            return {};
        }
    }
    if (!EngineReady(c))
        return {};
    const std::int32_t n = static_cast<std::int32_t>(records.parameters.size());
    const std::int32_t none = 0;
    OptConstraint unused{};
    const auto objective = [&](LoopState& state, std::vector<double>& trial) {
        c.dispatch.ApplyOptimisationParameters(records.parameters, trial);
        for (OptConstraint& k : records.constraints)
            k.value = 0;
        // The sampled values and the bounds are both in display units: compared as they are.
        const bool ran = SimulateRun(c, false, [&] { c.dispatch.AccumulateConstraintViolations(records.constraints); });
        if (!ran) {
            state.objective[0] = kRejected;
            return;
        }
        c.dispatch.ComputeCostTerms(records.parameters, trial);
        for (double& v : trial)
            v = static_cast<float>(v);
        double f = c.engine.optCriteria(records.constraints.empty() ? &unused : records.constraints.data(), &none,
                                        records.parameters.data(), trial.data(), &n);
        for (const OptConstraint& k : records.constraints)
            f += k.weight * k.value;
        state.objective[0] = Finite(f);
        KeepBest(state, records.parameters, trial);
    };
    StudyFrame frame = FrameOf(StudyKind::Optimisation);
    // Its progress counts the trials simulated, as its result does; so does its limit question,
    // beside the minimiser's iterations that the limit counts (a point outside the bounds is
    // one of them, though it is not simulated).
    frame.progressCountsTrials = true;
    frame.loop.limitDetail = [](const LoopState& state) {
        std::string text = IntegerText(state.iterations) + (state.iterations == 1 ? " iteration" : " iterations");
        if (state.trials != state.iterations)
            text += " (" + IntegerText(state.trials) + (state.trials == 1 ? " trial" : " trials") +
                    " simulated in all; a point outside the parameters' bounds is not simulated)";
        return text;
    };
    frame.label = [&](const OptimParameter& p) { return RecordLabel(p, input.parameters, input.names); };
    frame.objective = objective;
    frame.notes = [&] { return UnmetConstraints(records.constraints, input.constraints); };
    return RunStudy(c, records, input.settings, decisions, frame);
}

}  // namespace velda::frontend::calibration
