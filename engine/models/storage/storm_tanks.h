#pragma once
// Storm tanks (codes 101 to 103) and blind storm tanks (151 to 153): a tank that stores
// what reaches it, spills when full, settles part of its solids into a sludge layer and
// pumps its contents back while a control stream runs below a threshold, taking the
// sludge up again when drawn down. A blind tank spills the inflow itself, so a long
// storm does not wash its contents out. The leg-start resets clear an emptied tank.
//
// Slices: P(1) control stream, P(2) scouring, P(3..5) settleable fractions of the BOD,
// VS and NVS classes, P(6..8) their settling velocities, P(9..11) their removal rates,
// P(12) mixed fraction while filling, P(13) draw level, P(14) Vmax, P(15) area,
// P(16..18) the organic-nitrogen class (models 2 and 3). O(1) control flow below which
// the pump runs, O(2) pump rate. Outlet 1 return, outlet 2 overflow.

#include <vector>

#include "common/engine_arrays.h"
#include "common/model_descriptor.h"

namespace velda::engine {

inline constexpr int kStormStates1 = VELDA_STORM_STATES_1;
inline constexpr int kStormStates2 = VELDA_STORM_STATES_2;
inline constexpr int kStormStates3 = VELDA_STORM_STATES_3;
inline constexpr int kStormParameters = VELDA_STORM_PARAMETERS;
inline constexpr int kStormStates4 = VELDA_STORM_STATES_4;
inline constexpr int kStormParameters4 = VELDA_STORM_PARAMETERS_4;

// model 1 to 4; blind selects the blind tank of the same model (1 to 3). Model 4 is
// model 3 with the twenty industrial compounds (states 104 to 123) stored mixed, neither
// settled nor reacted, and its own settling classes: A (PartBOD, PartInertCOD) P(3),
// P(6), P(8); B (NonVolS) P(5), P(7), P(10); C (PartOrgN, xndon, xpo4, xndpo4) P(16),
// P(17), P(11); the other particulates P(4), P(6), P(9) (settleable fraction, standing
// and filling rate). Its control stream P(1) of 0 is none: the tank then never returns.
void storm_tank_outputs(int model, bool blind, double* S, ProcessRecord PR, const double* P,
                        const double* O, const double* Y);
void storm_tank_rates(int model, bool blind, const double* S, ProcessRecord PR, const double* P,
                      const double* O, const double* Y, double* DY);

// The states of a storm tank of model 1 to 4 (and of the in-line and off-line tanks,
// which keep model 1's) that cannot go below 0: its concentrations, its volume where it
// stands among them, and its sludge masses; not its temperature and age, nor model 4's
// industrial compounds, whose meaning is the user's.
NonNegativeStates storm_tank_nonnegative(int model);
// The state (counted from 1 in the tank's slice) that holds the temperature of a storm
// tank of model 1 to 4, and of the in-line and off-line tanks (model 1's).
int storm_tank_temperature_state(int model);
// The states of a storm tank of model 1 to 4 (blind or not) held finer than the run's
// tolerance: its hydraulic age, to a tenth of it.
FineStates storm_tank_fine_states(int model);

void STRM1(const double* S, ProcessRecord PR, const double* P, const double* O, const double* Y,
           double* DY);
void STRM2(const double* S, ProcessRecord PR, const double* P, const double* O, const double* Y,
           double* DY);
void STRM3(const double* S, ProcessRecord PR, const double* P, const double* O, const double* Y,
           double* DY);
void BSTRM1(const double* S, ProcessRecord PR, const double* P, const double* O, const double* Y,
            double* DY);
void BSTRM2(const double* S, ProcessRecord PR, const double* P, const double* O, const double* Y,
            double* DY);
void BSTRM3(const double* S, ProcessRecord PR, const double* P, const double* O, const double* Y,
            double* DY);
void STRM1S(double* S, ProcessRecord PR, const double* P, const double* O, const double* Y);
void STRM2S(double* S, ProcessRecord PR, const double* P, const double* O, const double* Y);
void STRM3S(double* S, ProcessRecord PR, const double* P, const double* O, const double* Y);
void BSTRM1S(double* S, ProcessRecord PR, const double* P, const double* O, const double* Y);
void BSTRM2S(double* S, ProcessRecord PR, const double* P, const double* O, const double* Y);
void BSTRM3S(double* S, ProcessRecord PR, const double* P, const double* O, const double* Y);

// The bands of a storm tank's switches of its volume (models 1 to 4, blind or not, and the
// in-line and off-line tanks, which keep model 1's layout), its first state at
// `firstState` of the StateVector: the settling that comes in above its mixed share, the
// take-up below its draw level, the spill over the last hundredth below its maximum, the
// excess over the hundredth above it, the last draw of a return that draws at most `draw`
// (m3/h), and the mixed law that comes in as an empty tank fills with `inflow` (m3/h)
// flowing in. A full tank's spill comes on and off where the flow of its inlet stream
// `inlet` crosses that of its return `ret` (StateBand::crossInflow; 0: not watched). A tank
// with nothing flowing in counts as mixed from `still` m3 up (a billionth of Vmax at least).
void storm_tank_bands(int model, const double* P, int32_t firstState, std::vector<StateBand>& bands,
                      double inflow, double draw, int32_t inlet = 0, int32_t ret = 0,
                      double still = 0.0);
// A storm tank's bands (storm_tank_bands at its pump's rate, its operations `O`) and the
// corner where its pump leaves its rate for its last draw at the inflow `inflow` in force.
void storm_tank_pump_bands(int model, const double* P, const double* O, int32_t firstState,
                           std::vector<StateBand>& bands, double inflow, int32_t inlet = 0,
                           int32_t ret = 0);

// Resets at the start of a leg: every state of the slice to 0 when its volume state is
// not positive.
void SET_STORM_ZERO17(double* Y);   // 17 states, volume state 12
void SET_STORM_ZERO26(double* Y);   // 26 states, volume state 19
void SET_STORM_ZERO103(double* Y);  // 103 states, volume state 1
void SET_STORM_ZERO123(double* Y);  // 123 states, volume state 1

// The storm tanks' reset at the start of a leg (models 1 to 4 and their blind forms):
// every state to 0 once the tank is emptied, whether it drained to 0 or its pump drew
// it down to a vanishing remainder; with an inflow record of water coming in (P the
// tank's parameters), its concentrations at the inflow's, which an empty tank follows.
void reset_emptied_storm_tank(int model, double* Y, const double* O, const double* P = nullptr,
                              const double* inflow = nullptr);

}  // namespace velda::engine

namespace velda::engine {

// In-line (31) and off-line (41) storage: the 17 states and settling of storm-tank
// model 1, with their own ways of passing flow on. The in-line tank passes flow forward
// up to O(2), adding O(1) = V / EmptyTime (set by INLINEQ at every leg start); the
// off-line tank returns what lifts the control stream P(1) to O(1). A flowing outlet
// carries the inflow's pH and its values of the components the tank keeps no state for:
// they pass straight through with the water. The biomass of elements 21 to 24, which
// the tank's solids classes hold, it writes as 0.
// The rates read the operation slice too: the return's largest draw sets the least
// volume over which it takes its sludge up.
void INLINE1(const double* S, ProcessRecord PR, const double* P, const double* O, const double* Y,
             double* DY);
void OFFLINE1(const double* S, ProcessRecord PR, const double* P, const double* O, const double* Y,
              double* DY);
void INLINE1S(double* S, ProcessRecord PR, const double* P, const double* O, const double* Y);
void OFFLINE1S(double* S, ProcessRecord PR, const double* P, const double* O, const double* Y);
// O(1) = Y(12) / emptyTime when emptyTime > 0, else 0.
void INLINEQ(const double* Y, double* O, const double& emptyTime);
// The in-line tank's bands (storm_tank_bands at its forward limit O(2)) and the corner
// where what it forwards, its inflow and its emptying rate O(1), comes to that limit.
void inline_tank_bands(const double* P, const double* O, int32_t firstState,
                       std::vector<StateBand>& bands, double inflow, int32_t inlet, int32_t ret);
// The off-line tank's bands (storm_tank_bands at its control flow O(1)) and the corner where
// what it returns, what lifts its control stream to O(1), comes to nothing as that
// stream's flow crosses O(1).
void offline_tank_bands(const double* P, const double* O, int32_t firstState,
                        std::vector<StateBand>& bands, double inflow, int32_t inlet, int32_t ret);
// The in-line or off-line tank's reset at the start of a leg (O its operation slice):
// its 17 states to 0 once its return has drawn it down to a millionth of its last 0.01 h
// of draw at its largest return (the forward limit O(2), the control flow O(1)) or below.
void reset_emptied_detention_tank(bool inLine, double* Y, const double* O);

}  // namespace velda::engine
