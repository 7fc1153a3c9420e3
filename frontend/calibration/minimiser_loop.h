#pragma once
// The reverse-communication cycle that both the calibration and the
// optimisation drivers run around the engine's Simplex or Praxis: call the
// minimiser, and whenever it asks, have the driver evaluate the trial point;
// stop at convergence, at the iteration limit when the person declines to go
// on, when the minimiser has no work storage, or after an evaluation when Stop
// was pressed. The closing call releases the minimiser's storage whatever the end.

#include "calibration/study_ports.h"

#include <functional>
#include <span>
#include <string>
#include <vector>

namespace velda::frontend::calibration {

inline constexpr double kRejected = VELDA_OPTIM_POOR_VALUE;

enum class Algorithm { Simplex = 0, Praxis = 1 };

struct MinimiserSettings {
    Algorithm algorithm = Algorithm::Simplex;
    std::int32_t maxIterations = 500;
    double tolerance = 0.001;
};

enum class LoopEnd { Converged, LimitDeclined, NoStorage, Stopped };

struct LoopState;

struct LoopMessages {
    MessageNumber limitQuestion = 0;
    MessageNumber noStorage = 0;
    // The detail of the limit question: the iteration count, "6".
    std::function<std::string(const LoopState&)> limitDetail;
};

struct LoopState {
    std::int32_t iterations = 0;
    // The iterations allowed before the limit question: the minimiser weighs them
    // between its moves, and a move may take several, so a count can pass it.
    std::int32_t limit = 0;
    // The trial points simulated, which evaluate counts; the progress shows them in
    // place of the minimiser's iterations when asked to.
    std::int32_t trials = 0;
    bool progressCountsTrials = false;
    // The objective pair as the minimisers read it: current, then best.
    double objective[2] = {kRejected, kRejected};
};

// The minimiser varies the first `dimension` entries of x, which start at
// their records' lower bounds. evaluate(x) is asked for the objective at x and
// sets state.objective[0] (and the best, when bettered).
LoopEnd RunMinimiser(const OptimiserEntries& engine, const MinimiserSettings& settings,
                     std::span<const OptimParameter> parameters, std::int32_t dimension, std::vector<double>& x,
                     LoopState& state, const std::function<void(const std::vector<double>& x)>& evaluate, StudyUi& ui,
                     const LoopMessages& messages);

// Whether every value lies within its record's bounds (both ends included).
bool InBounds(std::span<const OptimParameter> parameters, const std::vector<double>& x);

}  // namespace velda::frontend::calibration
