#pragma once
// Instrument sensors: a lagged reading of a measured quantity (PROBE0, 1901), the same
// with measurement noise (PROBE1, 1903), and a sampled reading released after a dead
// time (DELAY, 1904). The measured quantity is a target (kind, number, stage, code) in
// P(1..4), read through the control access layer.
//
// Noise is drawn once per sample, never per derivative evaluation: the noisy probe
// draws its two deviates at every stop of the driver and keeps them for the segment,
// the delay draws them when it samples. So the right-hand side is smooth between
// samples and a run's readings do not depend on how often a method evaluates it. The
// generator belongs to the run and the unit, seeded from the run's seed.

#include <cstdint>

#include "common/engine_arrays.h"
#include "common/unit_memory.h"
#include "control/control_access.h"

namespace velda::engine {

// The delay's output slots (1-based within the unit's output slice).
enum DelaySlot : int {
  kDelayRawSample = 1,   // the last sample's value, without noise
  kDelayEventClock = 2,  // the time of the unit's next event: a sample or a release
  kDelayNextSample = 3,
  kDelayReleasedTime = 4,
  kDelayReleasedValue = 5,  // the reading
  kDelayHeldTime = 6,
  kDelayHeldValue = 7,
};

// The sensor's own normal deviate: mean 0, standard deviation 1, by the polar method.
// The first draw of a run seeds the unit's generator from `seed` and `unit`.
double sensor_deviate(SensorNoiseRecord& n, uint32_t seed, int32_t unit);

// The lag of both probes: DY(1) = (Gain x - Y(1)) / TimeConstant; a switched-off probe
// or one without a positive time constant holds its reading.
void PROBE0(double t, const ControlArrays& a, ProcessRecord pr, double* dy);
inline void PROBE1(double t, const ControlArrays& a, ProcessRecord pr, double* dy) {
  PROBE0(t, a, pr, dy);
}

// The noisy probe's reading OUT(1) = Y(1) + N(AbsMean, AbsStdDev) + N(Y RelMean, Y RelStdDev)
// with the deviates of the sample in force.
void PROBE1S(const ControlArrays& a, ProcessRecord pr, const SensorNoiseRecord& n);
// At a stop: new deviates for the segment, and the reading they give.
void probe_noise_event(const ControlArrays& a, ProcessRecord pr, SensorNoiseRecord& n,
                       uint32_t seed, int32_t unit);

// The sampled delay at a stop T: releases the held sample whose dead time has passed,
// samples when due (the first stop of a run always samples, and releases at once, as
// does every sample when the dead time is 0), keeps the samples on their grid after T
// and ends the segment no later than its next event.
void DELAY(double T, const ControlArrays& a, ProcessRecord pr, SensorNoiseRecord& n, uint32_t seed,
           int32_t unit, double& tStop);

// Start checks of sensor model 1, 3 or 4 (1901, 1903, 1904): slices, target, and for a
// sensor that is on, a positive time constant (1, 3), a dead time of at least 0 and a
// positive sampling interval (4), finite gains and noise settings.
bool sensor_fits(const FlowsheetBlock& fb, ProcessRecord pr, int model);

}  // namespace velda::engine
