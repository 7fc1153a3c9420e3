#pragma once
// Tolerances per state. Every state's error is weighed by the run's two tolerances alike,
// unless a unit's model holds some of its states finer (FineStates of its descriptor):
// then the methods whose error weights take a tolerance per component are handed one
// pair for every state, the run's own for all the others. The same read gives the
// states that units name as never below 0 (NonNegativeStates), the floor of the stiff
// methods. A state across whose band a unit's outlet comes in (StateBand::steep) is held
// finer too, to the run's tolerance of the band's width (hold_to_bands), and so are the
// states its law multiplies (the sludge masses a return takes up).

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "common/engine_arrays.h"
#include "common/model_descriptor.h"

namespace velda::engine {

class StateTolerances {
public:
  // The bounds of the units' fine states and the states they name as never below 0,
  // from the process table (none: every state takes the run's tolerances).
  void read(const FlowsheetBlock& fb);
  bool any() const { return !bound_.empty() || !band_.empty(); }

  // The bands in force, before every integration: each state that a steep band reads
  // (StateBand::steep) takes its tolerances times the narrowest such band's width over
  // the reach of all its bands (the largest magnitude of their edges), no less than
  // kLeastBandShare of them, so that an error within its tolerance anywhere in its range
  // is an error within the run's tolerance of that width: what the band sets of an outlet
  // then lies within the outlet's tolerance, and the state comes to the band when the
  // tight run's does. Held only near the band, an error within the state's own tolerance
  // made on the way moved the time it came to the band, and the flow at a given time in
  // it by hundreds of the flow's tolerances. A storm tank's volume, held to its own size,
  // was held to 0.5 m3 of its 500 at a new run's tolerances while its spill comes in over
  // 5 m3: DVODE took the tank 4.9 m3 past its maximum, and the 2.9 m3 it still held too
  // much as its pump's last draw slowed (over 3 m3) set a flow 127 m3/h off. A works with
  // a steep band hands every method a pair of tolerances per state all along. No steep
  // band: none held. A corner in what a unit carries (StateBand::crossingHold) holds the
  // states of that unit and of the units that feed its inlets to the share its hold gives,
  // no less than kLeastBandShare of their tolerances, while it asks for one, as the
  // block's records stand (common/evaluation_records.h); it reads the streams by which a
  // feed joins the way back to an inlet in the block's stream records as the last
  // evaluation left them (none: none joins). Whether a state of y (n of them) lies in a
  // steep band.
  bool hold_to_bands(const std::vector<StateBand>& bands, const FlowsheetBlock& fb, const double* y,
                     int32_t n);

  // The tolerances of state i (from 0) for the run's rtol and atol, into rtol() and
  // atol(); false, with nothing filled, where every state takes the run's own.
  bool fill(double rtol, double atol);
  double* rtol() { return rtol_.data(); }
  double* atol() { return atol_.data(); }
  // The factors alone, for methods whose error weights take no tolerance per component:
  // state i's weight is to be its factor times what the run's tolerances give (null
  // where every state takes the run's own). Valid until the next fill.
  const double* factors(double rtol, double atol) {
    return fill(rtol, atol) ? factor_.data() : nullptr;
  }
  // The states that units name as never below 0 (NonNegativeStates of their
  // descriptors), one entry per state; null where none names any.
  const uint8_t* nonnegative() const {
    return nonnegative_.empty() ? nullptr : nonnegative_.data();
  }

  // A state named never below 0 that a method leaves a rounding below it (by no more
  // than its absolute tolerance) is set to 0 in y, the n states of the works: the
  // integrators' floor (integrators/state_floor.h) with the run's tolerances. It leaves
  // the arrays of fill() as they are.
  void lift_roundings(double* y, int32_t n, double rtol, double atol) const;

private:
  std::vector<double> bound_;     // per state: the largest tolerance it may take, or 0 for any
  std::vector<double> share_;     // per state: the largest share of the run's it may take, or 0
  std::vector<double> least_;     // per state: the finest tolerance its share gives it, or 0
  std::vector<double> band_;      // per state: the factor its steep bands give, 1 for none
  std::vector<double> read_;      // per state: the factor as a steep band's law reads it, or none
  std::vector<uint8_t> reading_;  // per state: 1 where that band's state lies in it or below
  // per unit, from 1: the first and last states of its slice and of the slices of the
  // units whose outlets are its inlets (those a corner in what it carries holds)
  std::vector<std::vector<std::pair<int32_t, int32_t>>> feeding_;
  std::vector<unsigned> returns_;  // per unit, from 1: its inlets that its outlets reach
  // per unit, from 1, and per such inlet: the streams by which what none of its outlets
  // carried joins the way back to that inlet
  std::vector<std::array<std::vector<int32_t>, JoinedStreams::kInlets>> joined_;
  int32_t streamCount_ = 0;
  std::vector<double> rtol_, atol_, factor_;
  void hold_carried(const std::vector<StateBand>& bands, const FlowsheetBlock& fb, size_t count);
  void read_feeding(const FlowsheetBlock& fb, int32_t n);
  double factor(size_t i, double larger) const;
  std::vector<uint8_t> nonnegative_;
};

}  // namespace velda::engine
