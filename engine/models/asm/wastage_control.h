#pragma once
// Sludge wastage controller of the IWA lanes and the settlers, in the two halves of a
// unit model: WASTE2 gives the derivative of the controller's integral state (called
// from the unit's derivative routine), WASTE2S writes the waste flow (called from the
// unit's output routine). Modes: 0 no wastage; 1 fixed flow QW during the on-time TON
// of each cycle; 2 the controller's flow, limited to QW, during the on-time; 3 flow QW
// for a controlled on-time of at most TON; 4 as 3, the whole flow of a second stream
// switched between it and the waste stream. The error is measured - set point, the
// controller output KP (I / TI + e), without the integral term when TI is not above 0.

#include <array>
#include <cstdint>

#include "common/engine_arrays.h"

namespace velda::engine {

inline constexpr int32_t kWastageDiversion = 4;

// Whether a lane's waste sludge is drawn from its wastage stage: under every wastage
// method above 0 but the diversion (4), which switches the return sludge arriving at
// the lane (inlet 2) to the waste line instead, so that nothing leaves the stages.
constexpr bool waste_drawn_from_lane(int32_t method) {
  return method > 0 && method != kWastageDiversion;
}

// Writes dI only. L3 limits the output of modes 3 and 4 (and any other mode), L2 that
// of mode 2; the integral stops while the output sits at a limit.
void WASTE2(double setPoint, int32_t mode, double I, double& dI, double L3, double L2,
            double measured, double KP, double TI);

// Writes the flow (value 1) of the waste stream's record and, in mode 4, of the second
// stream's record; nothing in mode 0 or an unknown mode. Stream numbers count from 1.
void WASTE2S(double t, double* S, int32_t wasteStream, int32_t secondStream, double setPoint,
             int32_t mode, double TON, double period, double QW, double measured, double I,
             double KP, double TI, double origin);

// The wastage step of a lane's output routine (inlet 1 feed, inlet 2 return sludge,
// outlet 2 the waste line). Under a method above 0 the waste flow is cleared and decided
// afresh by WASTE2S from the lane's operations P2 (1 gain, 2 integral time, 3 set point,
// 4 pump flow, 5 run time, 6 cycle length), the measured solids and the wastage integral.
struct LaneWaste {
  double flow = 0.0;      // of the waste line
  double outflow = 0.0;   // left for outlet 1
  bool fromStage = true;  // the wastage stage's liquor; otherwise the return sludge below
  std::array<double, kStreamLength> returned{};  // the return sludge as it arrived
};
// A flow that the lane adds to its stages (a dose), `added`, leaves with outlet 1 too.
LaneWaste lane_wastage_step(double t, double* S, ProcessRecord PR, int32_t method, const double* P2,
                            double measured, double integral, int returnInlet = 2,
                            double added = 0.0);

// The same step around a lane family's own waste routine, which sets the waste flow
// (and under diversion the return sludge's) between the two calls: the first takes the
// lane's inflow and, under a method above 0, the return sludge as it arrived and clears
// the waste flow; the second caps the waste at the inflow and leaves the rest for outlet 1.
// The return sludge arrives at inlet `returnInlet` (3 in a lane with two feeds), the
// feeds at the inlets before it; the lane's inflow is all of them (a feed numbered 0,
// not connected, brings nothing).
LaneWaste begin_lane_wastage(double* S, ProcessRecord PR, int32_t method, int returnInlet = 2,
                             double added = 0.0);
void finish_lane_wastage(double* S, ProcessRecord PR, int32_t method, LaneWaste& waste,
                         int returnInlet = 2, double added = 0.0);

// Writes the waste line of a diverting lane: the return sludge as it arrived with the
// waste flow, or a cleared record when there is none; a line numbered 0 is skipped.
void fill_diverted_waste(double* S, int32_t outlet, const LaneWaste& waste);

}  // namespace velda::engine
