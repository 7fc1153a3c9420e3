#include "driver/located_switches.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/model_descriptor.h"
#include "driver/methods.h"
#include "velda32v5.h"

namespace velda::engine {
namespace {

// How far into a band a cut aims, in the band's width from the side the state comes
// from: inside it, so that the line between the ends, which falls short where the state
// speeds up on its way, still brings it into the band more often than not; near its
// edge, so that the step that ends there has passed over little of the switch.
constexpr double kIntoBand = 0.25;
// The cuts one integration may take, and the pieces it may be made in; past them it goes
// on as it would have without.
constexpr int kMostCuts = 24;
constexpr int kMostPieces = 64;

bool succeeded(int32_t status) { return status == 2 || status == -2; }

// -1 below the band, 1 above it, 0 inside it (its ends included).
int side(const StateBand& b, double y) {
  if (y < b.low) return -1;
  if (y > b.high) return 1;
  return 0;
}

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

// The earliest time between t0 and t1 at which a state that goes from y0 to y1 enters
// a band it crosses whole, on the line between the two ends; +inf where it crosses none.
double first_entry(const std::vector<StateBand>& bands, const double* y0, const double* y1,
                   double t0, double t1) {
  double at = std::numeric_limits<double>::infinity();
  for (const StateBand& b : bands) {
    const double from = y0[b.state - 1], to = y1[b.state - 1];
    const int s0 = side(b, from);
    if (s0 == 0 || s0 * side(b, to) != -1) continue;
    const double width = b.high - b.low;
    const double level = s0 < 0 ? b.low + kIntoBand * width : b.high - kIntoBand * width;
    const double share = (level - from) / (to - from);
    at = std::min(at, t0 + share * (t1 - t0));
  }
  return at;
}

// The earliest time after t0 at which a state y, moving at its rate dy, comes into a
// band it lies outside of (kIntoBand of its width in); +inf where none lies ahead of it.
double predicted_entry(const std::vector<StateBand>& bands, const double* y, const double* dy,
                       double t0) {
  double at = std::numeric_limits<double>::infinity();
  for (const StateBand& b : bands) {
    const double from = y[b.state - 1], rate = dy[b.state - 1];
    const int s = side(b, from);
    if (s == 0 || !(s * rate < 0.0)) continue;
    const double width = b.high - b.low;
    const double level = s < 0 ? b.low + kIntoBand * width : b.high - kIntoBand * width;
    at = std::min(at, t0 + (level - from) / rate);
  }
  return at;
}

// The rates at the start of an integration, from an evaluation whose outputs go to a copy
// of the run's own; what it writes besides (the streams, and the parameters and operations
// a controller may set) is put back as `keep` found it.
const double* start_rates(double T, PieceStart& p, EngineCall& call) {
  const FlowsheetBlock& fb = call.fb;
  p.rates.resize(static_cast<size_t>(fb.nStates));
  p.trialOutputs.resize(static_cast<size_t>(std::max(fb.nOutputs, 1)));
  call.system->derivatives(T, call.stateVector, p.rates.data(), p.trialOutputs.data());
  copy_back(p.streams, fb.streams);
  copy_back(p.parameters, fb.parameters);
  copy_back(p.operations, fb.operations);
  return p.rates.data();
}

bool outside_some_band(const std::vector<StateBand>& bands, const double* y) {
  return std::any_of(bands.begin(), bands.end(),
                     [y](const StateBand& b) { return side(b, y[b.state - 1]) != 0; });
}

// Two times within this much of each other are the same time: no cut so close to the
// start of an integration.
double rounding_at(double t) {
  return 1024.0 * std::numeric_limits<double>::epsilon() * std::max(1.0, std::fabs(t));
}

}  // namespace

void gather_bands(const FlowsheetBlock& fb, std::vector<StateBand>& bands) {
  bands.clear();
  for (int32_t k = 1; k <= fb.nProcesses; ++k) {
    const ProcessRecord pr = fb.process(k);
    const ModelDescriptor* d = model_descriptor(pr.model_code());
    if (d && d->bands) d->bands(fb, pr, bands);
  }
  std::erase_if(bands, [&fb](const StateBand& b) {
    return b.state < 1 || b.state > fb.nStates || !(b.high > b.low) || !std::isfinite(b.low) ||
           !std::isfinite(b.high);
  });
}

void integrate_located(double& T, double tStop, EngineCall& call, DriverState& run) {
  gather_bands(call.fb, run.bands);
  if (run.bands.empty()) {
    integrate_segment(T, tStop, call, run);
    return;
  }
  PieceStart& start = run.pieceStart;
  const bool landing = run.landOnStops;
  const int32_t& status = call.integerControl[VELDA_IC_STATUS - 1];
  double target = tStop;
  int cuts = 0, pieces = 0;
  for (;; ++pieces) {
    const double from = T;
    // Only an integration that starts outside a band can cross one whole.
    const bool watched =
        cuts < kMostCuts && pieces < kMostPieces && outside_some_band(run.bands, call.stateVector);
    if (watched) {
      keep(start, call, run);
      // Where the state's present rate brings it into a band before the end, the
      // integration ends there: the method's next step starts inside the band.
      const double ahead =
          predicted_entry(run.bands, call.stateVector, start_rates(T, start, call), from);
      if (ahead < target && ahead > from + rounding_at(from)) target = ahead;
    }
    // An integration cut short of the stop ends exactly at the cut, not at a point
    // interpolated back from a step past it, which may be the step that crossed.
    run.landOnStops = landing || target < tStop;
    integrate_segment(T, target, call, run);
    run.landOnStops = landing;
    if (!succeeded(status) || !(T > from) || !results_usable(call)) return;
    if (watched) {
      const double cut = first_entry(run.bands, start.states.data(), call.stateVector, from, T);
      if (cut < T && cut > from + rounding_at(from)) {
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
    // Short of the band: on towards the end that crossed it, if it lies ahead.
    target = tStop;
    if (cuts > 0 && pieces + 1 < kMostPieces && start.crossedAt > T &&
        start.crossedStates.size() == start.states.size()) {
      const double next =
          first_entry(run.bands, call.stateVector, start.crossedStates.data(), T, start.crossedAt);
      if (next < start.crossedAt && next > T + rounding_at(T)) target = next;
    }
  }
}

}  // namespace velda::engine
