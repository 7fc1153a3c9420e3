#pragma once
// Switches located where a state enters their band. A unit's switch comes in over a band
// of one of its states (common/smooth_switch.h), and a method sees it only where one of
// its steps samples the band: a step that starts below a tank's spill band and ends above
// it takes the tank past its maximum as if it had none (SODEX stepped an in-line tank of
// 1,500 m3 to 1,758 m3 in one step of a quarter hour). So every integration of the time
// loop is checked at its end: where a state that began on one side of a band its unit
// names (ModelDescriptor::bands) ends on the other, or inside it past the edge it entered
// by, the integration is put back as it was at its start, states, outputs, streams and
// the method's memory, and made again to the time at which the state comes to the band's
// edge (by the line between the two ends, and again from there where that falls short);
// the method's next step starts on the edge, its stages sample the switch, its error
// control sees it, and it goes on from there as from any stop. An integration that starts
// inside a band likewise ends where the state's present rate soon brings it to the edge it
// moves towards, so that no step passes over the rest of the band and the far edge
// together. The methods themselves are told only where an integration starts on a band's
// edge that a state came to in the integration before (DriverState::onBandEdge), which
// the methods that carry a history of their steps across integrations (MEBDF, DVODE,
// VODPK, STINT) start afresh from; every one of them ends its integrations where it is
// asked to.

#include <initializer_list>

#include "driver/driver_state.h"
#include "driver/time_loop.h"

namespace velda::engine {

// From T to tStop (tStop > T) as integrate_segment, with every band crossed whole inside
// it located: T advanced in place, the status word set.
void integrate_located(double& T, double tStop, EngineCall& call, DriverState& run);

// Whether a piece that started at states y0 and ended at y ends with a state at an edge of
// its band (within kBandNearEdge of the band's width) that it did not lie at in y0: one
// that came to the edge or left the other edge for it; of a band with a corner
// (StateBand::corner), only at that edge. One that rests on an edge, at it at both ends,
// does not count; without y0 (null) every state at an edge does.
bool arrives_at_an_edge(const std::vector<StateBand>& bands, const double* y0, const double* y);

// The earliest time between t0 and t1 at which a state that goes from y0 to y1 enters a
// band it crosses whole or ends inside beyond kBandNearEdge of the band's width past the
// edge it entered by, or crosses the edge where the band's law has a corner
// (StateBand::corner), whichever way and wherever it starts or ends, on the line between
// the two ends; +inf where it does none of these. A state within kBandNearEdge of an edge
// at either end is on it already; a band that marks a corner is entered only there.
double first_entry(const std::vector<StateBand>& bands, const double* y0, const double* y1,
                   double t0, double t1);

// The time an integration from t0 that ended at t1 is made again to, of the cuts it found
// (where a state enters a band, where two flows cross): the soonest that lies past a
// rounding of t0 and short of t1; +inf where none does.
double soonest_cut(std::initializer_list<double> cuts, double t0, double t1);

// The bands of every unit of the works at the parameters and operations in force, those
// whose state lies outside the StateVector or whose ends do not bound a band left out.
void gather_bands(const FlowsheetBlock& fb, std::vector<StateBand>& bands);

}  // namespace velda::engine
