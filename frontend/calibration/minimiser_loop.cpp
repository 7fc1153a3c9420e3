/*
 * Drives the engine's minimiser as a state machine: each call returns a status that either asks
 * for the objective at x or reports an end or the iteration limit. The values in x, state and
 * status pass by address between the minimiser and evaluate, so they must stay in place and keep
 * their contents from one call to the next. Every way out of the loop leads through the release
 * call.
 */
#include "calibration/minimiser_loop.h"

#include <algorithm>
#include <string>

namespace velda::frontend::calibration {

// Only entries present in both lists are compared, and empty lists count as in bounds. A NaN fails
// both comparisons and so is out of bounds.
bool InBounds(std::span<const OptimParameter> parameters, const std::vector<double>& x)
{
    bool in = true;
    for (std::size_t i = 0; i < parameters.size() && i < x.size(); ++i)
        in = in && parameters[i].lower <= x[i] && x[i] <= parameters[i].upper;
    return in;
}

LoopEnd RunMinimiser(const OptimiserEntries& engine, const MinimiserSettings& settings,
                     std::span<const OptimParameter> parameters, std::int32_t dimension, std::vector<double>& x,
                     LoopState& state, const std::function<void(const std::vector<double>& x)>& evaluate, StudyUi& ui,
                     const LoopMessages& messages)
{
    const std::int32_t n = dimension;
    double tolerance = settings.tolerance;
    const std::int32_t limit = settings.maxIterations;
    std::int32_t status = VELDA_OPTIM_START;
    x.assign(parameters.size(), 0.0);
    std::vector<double> praxisX(parameters.size(), 0.0);
    double step[2] = {100.0, kRejected};
    // Entries from n onwards stay 0 here, since only the first n are varied.
    for (std::int32_t i = 0; i < n; ++i) {
        x[static_cast<std::size_t>(i)] = praxisX[static_cast<std::size_t>(i)] =
            parameters[static_cast<std::size_t>(i)].lower;
    }
    // Half the narrowest range, at most 100, taken over all records, including those past n:
    // ranges of 10 and 300 give min(100, 5, 150) = 5.
    for (const OptimParameter& p : parameters)
        step[0] = std::min(step[0], 0.5 * (p.upper - p.lower));
    state.iterations = 0;
    state.limit = limit;
    state.trials = 0;
    state.objective[0] = state.objective[1] = kRejected;

    const auto call = [&] {
        if (settings.algorithm == Algorithm::Praxis)
            engine.praxis(&n, &tolerance, &step[0], praxisX.data(), &step[1], &state.iterations, &limit, &status,
                          x.data(), state.objective, parameters.data());
        else
            engine.simplex(&n, &tolerance, &state.iterations, &limit, &status, x.data(), state.objective,
                           parameters.data());
    };

    LoopEnd end = LoopEnd::Converged;
    for (;;) {
        call();
        if (status < VELDA_OPTIM_FIRST_REQUEST) {
            if (status == VELDA_OPTIM_CONVERGED) {
                end = LoopEnd::Converged;
                break;
            }
            if (status == VELDA_OPTIM_LIMIT) {
                const std::string detail =
                    messages.limitDetail ? messages.limitDetail(state) : std::to_string(state.iterations);
                if (ui.Ask(messages.limitQuestion, detail) != kAnswerYes) {
                    end = LoopEnd::LimitDeclined;
                    break;
                }
                // The minimiser counts in this same variable, so zeroing it grants another full
                // limit of iterations while x and the objectives carry on.
                state.iterations = 0;
                continue;
            }
            if (status == VELDA_OPTIM_NO_STORAGE) {
                ui.Ask(messages.noStorage);
                end = LoopEnd::NoStorage;
                break;
            }
            // Any other status below the first request asks for no evaluation, so the minimiser is
            // simply called again.
            continue;
        }
        evaluate(x);
        ui.ShowProgress(state.progressCountsTrials ? state.trials : state.iterations,
                        static_cast<float>(state.objective[0]), static_cast<float>(state.objective[1]));
        // Events are handled before the stop test, so a press still waiting in the queue can end
        // the loop in this pass rather than after another simulation.
        ui.ProcessEvents();
        if (ui.StopRequested()) {
            end = LoopEnd::Stopped;
            break;
        }
    }
    // Goes through the same lambda so that the release reaches the algorithm that was running.
    status = VELDA_OPTIM_RELEASE;
    call();
    return end;
}

}  // namespace velda::frontend::calibration
