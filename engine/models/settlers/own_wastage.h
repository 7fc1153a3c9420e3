#pragma once
// Wastage controller of the own-model lanes and the older settlers: a PI law of fixed
// gain 0.01 and integral time 24 h, u = 0.01 (I / 24 + e), e = measured - set point.
// WASTE1 gives the derivative of the caller's integral state; WASTE1S sets the waste
// flow (and, in mode 4, switches the return sludge to the waste line).
// Modes: 0 none; 1 the pump flow during the run time of every cycle; 2 the controller's
// flow, at most the pump flow, during the run time; 3 the pump flow during a run time
// that the controller sets; 4 as 3 with return and waste sharing one pump line.

#include <cstdint>

namespace velda::engine {

// Writes dI only. R limits modes 3 and 4, Fw mode 2: the integral stops while the
// output sits at a limit.
void WASTE1(double setPoint, int32_t mode, double& dI, double I, double R, double Fw,
            double measured);

// Writes the flows of the waste and return records, or clears them whole; mode 0, and
// any mode outside 1 to 4, writes nothing. Stream numbers count from 1.
void WASTE1S(double t, double* S, int32_t wasteStream, int32_t returnStream, double setPoint,
             int32_t mode, double R, double P, double Fw, double measured, double I, double origin);

}  // namespace velda::engine
