#pragma once
// Sand filters. Model 1 (code 4301, SAND1) splits the inflow at once into a filtrate and
// a backwash with set fractions of flow and particulate load. Model 2 (code 4302,
// SAND2 and SAND2S) runs a cycle: filtration that retains a falling fraction of every
// particulate determinand as the bed fouls, then a backwash during which the inflow
// bypasses the filter and the retained mass leaves at a set backwash flow.
//
// Slices: O(1..7) model 1: fraction f of the flow and R of the particulate load to the
// backwash; model 2: Best, Worst, Foul (per hour), CycleTime, backwash Flow and Time,
// Phase. Model 2 keeps 44 states (g retained of each standard determinand) and output 1,
// the start T0 of the current cycle. Inlet 1; outlet 1 filtrate, 2 backwash, 3 bypass.

#include <limits>

#include "common/engine_arrays.h"

namespace velda::engine {

inline constexpr int kSandOperations = 7;
inline constexpr int kSandStates = 44;

// The removal efficiency of a model-2 bed at t: max(E1 exp(-E3 (t - T0)), E2), with E
// the Best, Worst and Foul of its operation slots 1 to 3 and T0 its cycle start.
double GETSANDEFF(const double& t, const double* E, const double& T0);

// The next time after T at which a model-2 filter switches between filtering and
// backwashing, so that no integration step spans a switch; +inf for a cycle that is not
// positive.
double sand_next_switch(double T, const double* operations, double T0);
// Whether a model-2 filter backwashes at t, with the start of the cycle that holds t.
bool sand_backwashing_at(double t, const double* operations, double T0, double& cycleStart);

void SAND1(double* S, ProcessRecord PR, const double* operations);
// The backwash concentrations of the cycle that started at `cycle`, taken from the bed
// as the driver accepted it at the backwash's first stop (null: none), which a trial
// state of the integrator would otherwise fix for the whole backwash.
struct SandBackwash {
  const double* concentrations = nullptr;
  double cycle = std::numeric_limits<double>::quiet_NaN();
};

void SAND2(const double& t, const double* S, ProcessRecord PR, double* DY, const double* operations,
           const double* outputs);
void SAND2S(const double& t, double* S, ProcessRecord PR, const double* Y, const double* operations,
            double* outputs, const double& ambientTemperature, const SandBackwash& wash = {});

}  // namespace velda::engine
