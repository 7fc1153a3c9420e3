#pragma once
// Sludge wastage controller of the IWA lanes and the settlers, in the two halves of a
// unit model: WASTE2 gives the derivative of the controller's integral state (called
// from the unit's derivative routine), WASTE2S writes the waste flow (called from the
// unit's output routine). Modes: 0 no wastage; 1 fixed flow QW during the on-time TON
// of each cycle; 2 the controller's flow, limited to QW, during the on-time; 3 flow QW
// for a controlled on-time of at most TON; 4 as 3, the whole flow of a second stream
// switched between it and the waste stream. The error is measured - set point, the
// controller output KP (I / TI + e), without the integral term when TI is not above 0.

#include <cstdint>

namespace velda::engine {

// Writes dI only. L3 limits the output of modes 3 and 4 (and any other mode), L2 that
// of mode 2; the integral stops while the output sits at a limit.
void WASTE2(double setPoint, int32_t mode, double I, double& dI, double L3, double L2,
            double measured, double KP, double TI);

// Writes the flow (value 1) of the waste stream's record and, in mode 4, of the second
// stream's record; nothing in mode 0 or an unknown mode. Stream numbers count from 1.
void WASTE2S(double t, double* S, int32_t wasteStream, int32_t secondStream, double setPoint,
             int32_t mode, double TON, double period, double QW, double measured, double I,
             double KP, double TI, double origin);

} // namespace velda::engine
