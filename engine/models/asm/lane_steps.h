#pragma once
// The steps that every staged activated-sludge lane composes around its own hydraulics
// and kinetics: the staged aeration controller, the wastage controller's integral, the
// wastage step of the output routines and the writing of an outlet from a stage.

#include <cstdint>

#include "common/engine_arrays.h"
#include "common/model_descriptor.h"
#include "common/slices.h"
#include "models/asm/lane_layout.h"
#include "models/asm/wastage_control.h"
#include "numeric/stream_arithmetic.h"

namespace velda::engine {

// The staged aeration controller with the lane's arrays: K doubles as KLA2, TAU_I as
// KLA3, SP1 as ON and SP2 as OFF; Y and DY from the first value after the temperature.
// The controller's integral is the stage's last value (position `stride`).
void lane_aeration(double t, const LaneLayout& L, const double* P1p, const double* P2p,
                   const double* Y, double* DY, double* X, int stride, int oxygen, int nitrate);

// The next switch after T of a stage the controller times (method 7, ON hours into every
// cycle of OFF hours), for the time loop to stop at (+infinity for none). The rates take
// their time through segment_time, so that a segment that ends or starts at a switch
// holds one KLa to its ends.
double lane_aeration_switch(double T, const FlowsheetBlock& fb, const double* states,
                            ProcessRecord pr);

// The lane's timed wastage pump: the wastage method P1(3), the pump's run time and cycle
// length P2(5) and P2(6), its cycles counted from time 0, as the wastage step counts them.
TimedPump lane_wastage_pump(const FlowsheetBlock& fb, ProcessRecord pr);

// The derivative of the wastage controller's integral, after the last stage.
void lane_wastage_integral(const LaneLayout& L, const double* P2p, const double* Yp, double* DYp,
                           int stride, double measured);

// The wastage step of the output routines (none under a method not above 0).
LaneWaste lane_waste(double t, double* S, ProcessRecord PR, const LaneLayout& L, const double* P2,
                     const double* Yp, int stride, double measured, int returnInlet = 2);

// The pH of a lane's outlets: no lane models it, so its inlets' pH passes on, weighted by
// their flows (inlets 1 to `inlets`, those numbered 0 skipped; inlet 1's when none flows).
double lane_inlet_ph(const double* S, ProcessRecord PR, int inlets = 2);

// The contents of a staged unit's inerts (PassOn::inerts) by its kinetic parameters: `Of`
// reads them from their first; a ditch (`Lane` false) and the lane with two feeds find
// them where their outputs do.
template <InertContents (*Of)(const double*), bool Lane = true, bool TwoFeed = false>
InertContents staged_inert_contents(const FlowsheetBlock& fb, ProcessRecord pr) {
  const double* P1 = parameter_slice(fb, pr);
  return Of(P1 + LaneLayout::of(P1, Lane, TwoFeed).kinetics - 1);
}

// Writes an outlet from a stage by `fill`, or clears it when it has no flow.
template <class Fill>
void fill_outlet(double* S, int32_t outlet, double Q, double temperature, Fill fill) {
  if (outlet == 0) return;  // a lane without wastage may have no waste outlet
  auto out = OneBased<double>(S + int64_t{kStreamLength} * (outlet - 1));
  if (!(Q > 0.0)) {
    ZERO1(out.data());
    return;
  }
  out(kFlow) = Q;
  out(kTemperature) = temperature;
  fill(out);
}

}  // namespace velda::engine
