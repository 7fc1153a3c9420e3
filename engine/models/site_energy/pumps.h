#pragma once
// The pumps: the pump on a link (code 6201), which lifts its inlet's flow to its outlet,
// and the in-tank pump (code 6251), which pumps a flow inside another unit on a private
// stream. Both find the pipe run's headloss (fixed, or friction for water or for sludge
// as a Herschel-Bulkley fluid), the pump's head and efficiency on its curve at the flow,
// and the power drawn (output 3, kW), whose 24-hour running mean is their one state.

#include "common/engine_arrays.h"

namespace velda::engine {

inline constexpr int kPumpOperations = 51;
inline constexpr int kInTankPumpOperations = 53;
inline constexpr int kPumpOutputs = 7;
// The in-tank pump's operation value 52 says what value 2 holds: 0 a flow in m3/h, 1 the
// type code of the tank's flow entry whose flow the pump takes.
inline constexpr int kInTankPumpSource = 52;
inline constexpr double kFlowFromTank = 1.0;

// Darcy friction factor for all flow regimes (Churchill), eps the roughness in m.
double FRICTIONFACTOR(double D, double eps, double Re);
// Darcy friction factor of a Herschel-Bulkley fluid in a pipe of length L and diameter
// D at velocity v, eps the roughness in m.
double BINGHAMFRICTIONFACTOR(double L, double ty, double K, double n, double v, double D,
                             double eps);

// U: the pump's 51 operation values; O: its 7 outputs; in and out: its streams.
void PUMPS(const double* in, double* out, const double* U, double* O);
void PUMP2S(const double* U, double* O, const FlowsheetBlock& fb);
// The running mean of a power: derivative (power - state) / 24.
inline void running_mean(const double* y, double* d, double power) { d[0] = (power - y[0]) / 24.0; }

bool pump_fits(const FlowsheetBlock& fb, ProcessRecord pr);
bool in_tank_pump_fits(const FlowsheetBlock& fb, ProcessRecord pr);

}  // namespace velda::engine
