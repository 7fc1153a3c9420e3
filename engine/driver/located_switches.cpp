#include "driver/located_switches.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/model_descriptor.h"
#include "driver/methods.h"
#include "flowsheet/carried_inerts.h"
#include "velda32v5.h"

namespace velda::engine {
namespace {

// A state within this share of a band's width of one of its edges counts as at that
// edge: no integration is cut short to bring it the rest of the way. A cut aimed at an
// edge by the line between two ends falls a rounding short of it where the state slows
// on its way, and an integration that makes up the difference lasts a few roundings: a
// method that carries its step from one integration to the next (RKG) then starts the
// rest of the segment on that step and spends its budget creeping.
constexpr double kNearEdge = kBandNearEdge;
// The share of what remains of an integration within which a state that lies inside a
// band reaches the edge it moves towards, for the integration to end there: a band it
// passes so soon is one the method's next step may pass whole. Farther off, the method's
// own steps inside the band come to the edge and its error control sees it there; an
// integration ended at every far edge left DVODE at loose tolerances a history made
// inside the band at the start of the integration after it, and a storm tank's sludge
// 11 of its tolerances off a tight run (1.2 ended only within this share).
constexpr double kExitWithin = 0.1;
// The cuts one integration may take, and the pieces it may be made in; past them it goes
// on as it would have without. A corner in what a unit carries or settles is closed in on
// by halves, about a dozen cuts from a quarter-hour call to within its nearness, and one
// call may hold several: a lane whose feed's inert COD rises past what it lets out meets
// its carried nitrogen's and phosphorus's corners and then the phosphate its inlet
// empties, all in one quarter hour. With 24 cuts the last went unmet, and the first
// stage's substrate came out 14 tolerances off a tight run on RADAU.
constexpr int kMostCuts = 48;
constexpr int kMostPieces = 96;

bool succeeded(int32_t status) { return status == 2 || status == -2; }

// -1 below the band, 1 above it, 0 inside it (its ends, and what lies within kNearEdge
// of them, included).
int side(const StateBand& b, double y) {
  const double near = kNearEdge * (b.high - b.low);
  if (y < b.low - near) return -1;
  if (y > b.high + near) return 1;
  return 0;
}

// The edge at which a state that lies outside a band on side s enters it. An integration
// ends there, not inside the band: a step that ends inside it has its last stage short
// of its end in most methods (an extrapolation method's every evaluation, a multistep
// method's predictor), so that the part of the band it passed over is integrated as if
// the switch were still off, and the method's error estimate, made from those stages,
// does not see it. The step after it starts at the edge and samples the band.
double entry_edge(const StateBand& b, int s) { return s < 0 ? b.low : b.high; }

void copy_into(std::vector<double>& to, const double* from, int64_t count) {
  if (from && count > 0) to.assign(from, from + count);
  else to.clear();
}
void copy_back(const std::vector<double>& from, double* to) {
  if (to && !from.empty()) std::copy(from.begin(), from.end(), to);
}

void keep(PieceStart& p, const EngineCall& call, DriverState& run) {
  const FlowsheetBlock& fb = call.fb;
  copy_into(p.states, call.stateVector, fb.nStates);
  copy_into(p.outputs, fb.outputs, fb.nOutputs);
  copy_into(p.streams, fb.streams, int64_t{kStreamLength} * fb.nStreams);
  copy_into(p.parameters, fb.parameters, fb.nParameters);
  copy_into(p.operations, fb.operations, fb.nOperations);
  p.status = call.integerControl[VELDA_IC_STATUS - 1];
  p.lastStep = call.realControl[VELDA_RC_LAST_STEP - 1];
  p.derivativeCall = run.derivativeCall;
  p.run.save(run);
}

// The run as `keep` found it. A method whose memory could not be kept starts afresh from
// the states put back, as after a failed call.
void put_back(const PieceStart& p, double T, EngineCall& call, DriverState& run) {
  const FlowsheetBlock& fb = call.fb;
  copy_back(p.states, call.stateVector);
  copy_back(p.outputs, fb.outputs);
  copy_back(p.streams, fb.streams);
  copy_back(p.parameters, fb.parameters);
  copy_back(p.operations, fb.operations);
  call.integerControl[VELDA_IC_STATUS - 1] = p.status;
  call.realControl[VELDA_RC_LAST_STEP - 1] = p.lastStep;
  run.derivativeCall = p.derivativeCall;
  const bool pending = p.run.restartPending;
  p.run.restore(run);
  if (run.restartPending && !pending) {
    restart_after_event(T, call, run);
    run.restartPending = false;
  }
}

}  // namespace

// A corner is a corner from either side: cut only where the state left the band across
// it, an oxygen controller's integral that came up to its limit faster than its rate at the
// start foretold entered the band through the corner and ended inside it, and SODEX saved
// a lane's oxygen 25 of its tolerances off a tight run at 1e-6 as its KLa came to its
// largest. So with the edge a state enters an ordinary band by: an integration ended where
// the start's rate foretold the edge, and a settler's layer below the feed that filled
// faster than that ended it two thirds of its threshold band's width inside, its limit
// coming in within SODEX's last step, whose rows converged on neither law, and two layers
// were saved 13 of their tolerances off a tight run at 1e-7.
double first_entry(const std::vector<StateBand>& bands, const double* y0, const double* y1,
                   double t0, double t1) {
  double at = std::numeric_limits<double>::infinity();
  for (const StateBand& b : bands) {
    if (flows_only(b)) continue;
    const double from = band_measure(b, y0), to = band_measure(b, y1);
    if (b.corner != 0) {
      const double edge = b.corner > 0 ? b.high : b.low, near = kNearEdge * (b.high - b.low);
      if ((from < edge - near && to > edge + near) || (from > edge + near && to < edge - near)) {
        at = std::min(at, t0 + (edge - from) / (to - from) * (t1 - t0));
      }
    }
    const int s0 = side(b, from);
    if (s0 == 0 || (b.fromAboveOnly && s0 < 0)) continue;
    const int s1 = side(b, to);
    const double edge = entry_edge(b, s0);
    // Ended inside the band, past the edge it entered by: the integration ends at that
    // edge as one that crosses the band whole does. A band marking a corner is smooth
    // but at the corner, which the test above watches from either side.
    const bool entered =
        b.corner == 0 && s1 == 0 && s0 * (edge - to) > kNearEdge * (b.high - b.low);
    if (s0 * s1 != -1 && !entered) continue;
    const double share = (edge - from) / (to - from);
    at = std::min(at, t0 + share * (t1 - t0));
  }
  return at;
}

namespace {

// The earliest time after t0 at which a state y, moving at its rate dy, comes to an edge
// of a band: the edge it enters by from outside, or from inside the edge it moves
// towards, where it comes to that within kExitWithin of what remains up to tEnd. A band
// passed whole in one step from the edge it was entered by is passed on rates and a
// Jacobian taken where the switch is still off: SODEX stepped a quarter hour from an
// empty storm tank, whose mixing comes in over the first 0.01 h of its refill, with its
// contents' dilution unseen, and left their age at 0. Ended at the far edge, the band
// is an integration of its own; from the edge it was entered by it always is, however
// little of the integration it takes: a method carries its step from the integration that
// ended on that edge, and DOPRI5 carried one twice the band's into a tank's settling band
// an eighth of what remained from the stop, its sludge 44 of its tolerances off. +inf
// where no edge lies ahead.
double predicted_edge(const std::vector<StateBand>& bands, const double* y, const double* dy,
                      double t0, double tEnd) {
  double at = std::numeric_limits<double>::infinity();
  for (const StateBand& b : bands) {
    if (flows_only(b)) continue;
    const double from = band_measure(b, y), rate = band_rate(b, y, dy);
    if (!(rate != 0.0) || !std::isfinite(rate)) continue;
    const int s = side(b, from);
    if (b.fromAboveOnly && (s < 0 || (s == 0 && rate > 0.0))) continue;
    double edge = 0.0;
    if (s != 0) {
      if (!(s * rate < 0.0)) continue;
      edge = entry_edge(b, s);
    } else {
      edge = rate > 0.0 ? b.high : b.low;
      const double near = kNearEdge * (b.high - b.low);
      if (std::fabs(edge - from) <= near) continue;
      const bool entered = std::fabs((rate > 0.0 ? b.low : b.high) - from) <= near;
      if (!entered && !((edge - from) / rate < kExitWithin * (tEnd - t0))) continue;
    }
    at = std::min(at, t0 + (edge - from) / rate);
  }
  return at;
}

bool watches_crossing(const StateBand& b) {
  return b.crossing || (b.crossInflow >= 1 && (b.crossOutflow >= 1 || b.crossLevel != 0.0));
}

double flow_of(const FlowsheetBlock& fb, int32_t s) {
  return s >= 1 && s <= fb.nStreams ? fb.stream(s)[kFlow - 1] : 0.0;
}

// For each band that watches a crossing, the inflow less the outflow, the width of the
// rounding above their crossing and how near either edge counts as on it, as the streams
// stand (kCrossingValues of them a band).
constexpr size_t kCrossingValues = 3;
void crossing_flows(const std::vector<StateBand>& bands, const FlowsheetBlock& fb,
                    std::vector<double>& to) {
  to.clear();
  for (const StateBand& b : bands)
    if (b.crossing) {
      double width = 0.0, near = 0.0;
      to.push_back(b.crossing(fb, b.crossUnit, b.crossWhich, width, near));
      to.push_back(width);
      to.push_back(near);
    } else if (watches_crossing(b)) {
      const double in = flow_of(fb, b.crossInflow),
                   out = flow_of(fb, b.crossOutflow) + b.crossLevel;
      to.push_back(in - out);
      to.push_back(b.crossShare * std::fabs(in));
      to.push_back(kNearEdge * to.back());
    }
}

// The rates at the start of an integration, from an evaluation whose outputs go to a copy
// of the run's own; what it writes besides (the streams, and the parameters and operations
// a controller may set) is put back as `keep` found it. The flows its bands watch are
// read from it first.
const double* start_rates(double T, PieceStart& p, EngineCall& call,
                          const std::vector<StateBand>& bands) {
  const FlowsheetBlock& fb = call.fb;
  p.rates.resize(static_cast<size_t>(fb.nStates));
  p.trialOutputs.resize(static_cast<size_t>(std::max(fb.nOutputs, 1)));
  call.system->derivatives(T, call.stateVector, p.rates.data(), p.trialOutputs.data());
  crossing_flows(bands, fb, p.crossings);
  copy_back(p.streams, fb.streams);
  copy_back(p.parameters, fb.parameters);
  copy_back(p.operations, fb.operations);
  return p.rates.data();
}

// The time between t0 and t1 at which the two flows that a band watches cross, or the
// inflow comes to the top of the rounding above the crossing, on the line between their
// values at the two ends, for a band whose state lay inside it at the start (a full tank):
// a step over the corner integrates the volume as if the switch came at one of its
// stages, and an error test made of those stages does not see where (a tank's spill
// stopping as its inflow fell below its return left the volume 0.5 m3 off on four methods
// at a run's 1e-3, 40 of its tolerances there). A start or an end within kNearEdge of the
// rounding's width of either edge is at that edge: an integration that ended a rounding
// past the crossing has come to it, and one made again to a cut a hair before its end only
// closes on the crossing by a share of what is left each time (a storm works' balancing
// tank spent every cut of an integration so, and went on to the stop with its switches
// unwatched, its largest volume 12 of DRIVER's tolerances off a tight run at 1e-7). The
// flows at t1 come from an evaluation at its states, whose streams, parameters and
// operations are put back after. +inf where no watched edge lies between. `halved` tells
// whether the time returned halves the integration for a corner in what a unit carries,
// which lies between the half and t1.
double flow_crossing(const std::vector<StateBand>& bands, const PieceStart& start, double t0,
                     double t1, EngineCall& call, bool& halved) {
  halved = false;
  double at = std::numeric_limits<double>::infinity(), halvedAt = at;
  // The watching bands whose states start inside them.
  std::vector<size_t> open, watching;
  for (size_t i = 0; i < bands.size(); ++i) {
    const StateBand& b = bands[i];
    if (!watches_crossing(b)) continue;
    const size_t j = watching.size();
    watching.push_back(i);
    if (kCrossingValues * (j + 1) <= start.crossings.size() &&
        (flows_only(b) || within_band(b, band_measure(b, start.states.data()))))
      open.push_back(j);
  }
  if (open.empty()) return at;
  const FlowsheetBlock& fb = call.fb;
  std::vector<double> streams, parameters, operations, ends;
  std::vector<double> rates(static_cast<size_t>(fb.nStates));
  std::vector<double> outputs(static_cast<size_t>(std::max(fb.nOutputs, 1)));
  copy_into(streams, fb.streams, int64_t{kStreamLength} * fb.nStreams);
  copy_into(parameters, fb.parameters, fb.nParameters);
  copy_into(operations, fb.operations, fb.nOperations);
  call.system->derivatives(t1, call.stateVector, rates.data(), outputs.data());
  crossing_flows(bands, fb, ends);
  copy_back(streams, fb.streams);
  copy_back(parameters, fb.parameters);
  copy_back(operations, fb.operations);
  for (const size_t j : open) {
    const size_t at0 = kCrossingValues * j;
    if (at0 >= ends.size()) continue;
    const double g0 = start.crossings[at0], g1 = ends[at0], width = start.crossings[at0 + 1],
                 near = start.crossings[at0 + 2];
    for (const double edge : {0.0, width}) {
      const double from = g0 - edge, to = g1 - edge;
      if (std::fabs(from) <= near || std::fabs(to) <= near || !(from * to < 0.0)) continue;
      if (!bands[watching[j]].crossing) {
        at = std::min(at, t0 + from / (from - to) * (t1 - t0));
        continue;
      }
      // What a unit carries may move steeply on one side of its corner and slowly on the
      // other (what its outlets carry comes back to it in a return), so that the line
      // between the two ends lands on the slow side again and again, each cut a little
      // nearer: the integration is halved instead, and one that ends on the corner ends
      // there.
      halvedAt = std::min(halvedAt, t0 + 0.5 * (t1 - t0));
    }
  }
  halved = std::isfinite(halvedAt) && halvedAt <= at;
  return std::min(at, halvedAt);
}

// Two times within this much of each other are the same time: no cut so close to the
// start of an integration.
double rounding_at(double t) {
  return 1024.0 * std::numeric_limits<double>::epsilon() * std::max(1.0, std::fabs(t));
}

}  // namespace

// A cut within a rounding of the start is no cut, and it hides no later one. An integration
// made again to where two flows cross, by the line between its ends, stops a rounding short
// of the crossing where one of them bends as it comes there (a weir's forward flow coming
// to its limit), and the next finds the crossing again at its start: taken as the soonest,
// it hid an in-line tank's forward limit and its filling later in the same quarter hour,
// and SODEX stepped over both, a lane's substrate 23 of its tolerances off a tight run at
// 1e-7 as a storm came in.
double soonest_cut(std::initializer_list<double> cuts, double t0, double t1) {
  double soonest = std::numeric_limits<double>::infinity();
  for (const double cut : cuts)
    if (cut > t0 + rounding_at(t0) && cut < t1) soonest = std::min(soonest, cut);
  return soonest;
}

// A state that rests on an edge (a tank held at its lower volume, a concentration at 0 for
// hours) lies within kNearEdge of the band's width of it at both ends of the piece: its law
// did not change over the piece, and the next piece goes on with the method's history (an
// exact test fails, a resting state moving by a few roundings). Counted as arriving at
// every piece, it made DVODE start afresh at order 1 wherever another band cut a piece
// short: 582 of a balancing works' 881 integrations in 48 h at 1e-6, a quarter of its
// time, each start within the run's tolerance but their errors adding up. Of a band that
// marks a corner only that edge counts: its other edge lies where the law is as smooth as
// anywhere in the band, there only so that an integration coming from that side ends on
// the corner. Started afresh wherever an oxygen controller's integral left its limit's
// band that way, DVODE and VODPK at 1e-6 saved a balancing works' settler 13 of its
// tolerances off a tight run in its first hour and a half.
bool arrives_at_an_edge(const std::vector<StateBand>& bands, const double* y0, const double* y) {
  return std::any_of(bands.begin(), bands.end(), [y0, y](const StateBand& b) {
    if (flows_only(b)) return false;
    const double near = kNearEdge * (b.high - b.low), at = band_measure(b, y),
                 was = y0 ? band_measure(b, y0) : std::numeric_limits<double>::quiet_NaN();
    const auto arrived = [near, at, was](double edge) {
      return std::fabs(at - edge) <= near && !(std::fabs(was - edge) <= near);
    };
    if (b.corner != 0) return arrived(b.corner > 0 ? b.high : b.low);
    return arrived(b.low) || arrived(b.high);
  });
}

void gather_bands(const FlowsheetBlock& fb, std::vector<StateBand>& bands) {
  bands.clear();
  for (int32_t k = 1; k <= fb.nProcesses; ++k) {
    const ProcessRecord pr = fb.process(k);
    const ModelDescriptor* d = model_descriptor(pr.model_code());
    if (d && d->bands) d->bands(fb, pr, bands);
    if (d && d->passOn.inerts) carried_corners(fb, fb.unit_number(pr), bands);
  }
  std::erase_if(bands, [&fb](const StateBand& b) {
    if (b.crossing) return b.state != 0 || b.crossUnit < 1 || b.crossUnit > fb.nProcesses;
    if (flows_only(b)) return !watches_crossing(b) || b.crossInflow > fb.nStreams;
    const auto outside = [&fb](int32_t s) { return s < 0 || s > fb.nStates; };
    return b.state < 1 || b.state > fb.nStates || outside(b.along) ||
           std::any_of(b.lawStates.begin(), b.lawStates.end(), outside) ||
           !std::isfinite(b.alongWeight) || !(b.high > b.low) || !std::isfinite(b.low) ||
           !std::isfinite(b.high);
  });
}

void integrate_located(double& T, double tStop, EngineCall& call, DriverState& run) {
  gather_bands(call.fb, run.bands);
  bool held =
      run.stateTolerances.hold_to_bands(run.bands, call.fb, call.stateVector, call.fb.nStates);
  if (run.bands.empty()) {
    integrate_segment(T, tStop, call, run);
    return;
  }
  PieceStart& start = run.pieceStart;
  const bool landing = run.landOnStops;
  const int32_t& status = call.integerControl[VELDA_IC_STATUS - 1];
  double target = tStop;
  int cuts = 0, pieces = 0;
  // Whether the piece starts where the one before it ended, on a band's edge.
  bool onEdge = false;
  // Whether the last cut halved the integration for a corner in what a unit carries: the
  // corner lies between where the piece to the cut ends and the end that crossed it, and
  // the next piece goes on to that end, not to the stop, so that the cuts close in on the
  // corner by halves (from the stop each time, they ran out before they came near it, and
  // the rest of the call stepped over it).
  bool towardsCrossed = false;
  for (;; ++pieces) {
    const double from = T;
    const bool watched = cuts < kMostCuts && pieces < kMostPieces;
    // Whether its states start in a steep band (the tolerances the bands give hold all along).
    if (pieces > 0)
      held =
          run.stateTolerances.hold_to_bands(run.bands, call.fb, call.stateVector, call.fb.nStates);
    if (watched) {
      keep(start, call, run);
      // Where the state's present rate brings it to a band's edge before the end, the
      // integration ends there: the method's next step starts on the edge. An edge within
      // a rounding of the end is the end.
      const double ahead = predicted_edge(run.bands, call.stateVector,
                                          start_rates(T, start, call, run.bands), from, target);
      if (ahead < target - rounding_at(target) && ahead > from + rounding_at(from)) target = ahead;
    }
    // An integration cut short of the stop ends exactly at the cut, not at a point
    // interpolated back from a step past it, which may be the step that crossed; so does
    // one whose states start in a steep band: a step's error test weighs its end, not a
    // point interpolated back inside it, where what the band sets may lie far off.
    run.landOnStops = landing || target < tStop || held;
    run.onBandEdge = onEdge;
    integrate_segment(T, target, call, run);
    run.landOnStops = landing;
    run.onBandEdge = false;
    if (!succeeded(status) || !(T > from) || !results_usable(call)) return;
    if (watched) {
      bool halved = false;
      const double entry = first_entry(run.bands, start.states.data(), call.stateVector, from, T),
                   crossing = flow_crossing(run.bands, start, from, T, call, halved);
      const double cut = soonest_cut({entry, crossing}, from, T);
      if (std::isfinite(cut)) {
        towardsCrossed = halved && crossing == cut;
        // The states where it ended bound the next cut: an integration to the cut that
        // falls short of the band goes on towards them, not to the stop again.
        copy_into(start.crossedStates, call.stateVector, call.fb.nStates);
        start.crossedAt = T;
        put_back(start, from, call, run);
        T = from;
        target = cut;
        ++cuts;
        continue;
      }
    }
    if (!(T < tStop)) return;
    // The piece ended short of the stop with a state on a band's edge: the next starts on
    // the law beyond it. A piece ended where the state would come to the far edge it only
    // nears (a filling tank's volume in its spill band) ends inside the band, on its law.
    // A state resting on its edge through the piece is on the same law still.
    const bool kept = watched && start.states.size() == static_cast<size_t>(call.fb.nStates);
    onEdge = arrives_at_an_edge(run.bands, kept ? start.states.data() : nullptr, call.stateVector);
    // Short of the band: on towards the end that crossed it, if it lies ahead.
    target = tStop;
    if (towardsCrossed && start.crossedAt > T + rounding_at(T)) target = start.crossedAt;
    if (cuts > 0 && pieces + 1 < kMostPieces && start.crossedAt > T &&
        start.crossedStates.size() == start.states.size()) {
      const double next =
          first_entry(run.bands, call.stateVector, start.crossedStates.data(), T, start.crossedAt);
      if (next < start.crossedAt && next > T + rounding_at(T)) target = next;
    }
  }
}

}  // namespace velda::engine
