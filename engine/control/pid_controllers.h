#pragma once
// PID controller units. 1001 and 1002 act continuously: the derivative routine (PID1,
// PID2) integrates the control error, the output routine (PID1S, PID2S) applies the
// output. 1003 and 1004 act at sampling times: the sampling routine (PID3, PID4) takes
// a measurement and steps the integral, the output routine (PID3S, also serving as
// PID4S) re-applies the held output. 1002 and 1004 add a measurement range, measurement
// and output hysteresis and an output bias.
//
// Everything a controller remembers (integral, measurement history, held output, next
// sampling time) is in its own state and output slices, which belong to the run.

#include <cstdint>

#include "control/control_access.h"

namespace velda::engine {

inline constexpr int kPidParameters = 19;
inline constexpr int kPidOperations = 8;
inline constexpr int kPidOutputs = 8;

void PID1(double T, const ControlArrays& a, ProcessRecord pr, double* dy);
void PID2(double T, const ControlArrays& a, ProcessRecord pr, double* dy);
void PID1S(double T, const ControlArrays& a, ProcessRecord pr);
void PID2S(double T, const ControlArrays& a, ProcessRecord pr);

void PID3(double T, const ControlArrays& a, ProcessRecord pr);
void PID4(double T, const ControlArrays& a, ProcessRecord pr);
void PID3S(const ControlArrays& a, ProcessRecord pr);
inline void PID4S(const ControlArrays& a, ProcessRecord pr) { PID3S(a, pr); }

// The driver's protocol at an event stop T: sample when due, re-apply the held output,
// keep the samples on their grid and end the segment no later than the next sample.
void sampled_pid_event(double T, const ControlArrays& a, ProcessRecord pr, bool withHysteresis,
                       double& tStop);

// Whether a PID unit's slices lie inside the arrays and its targets inside the works.
bool pid_fits(const FlowsheetBlock& fb, ProcessRecord pr, bool sampled);

}  // namespace velda::engine
