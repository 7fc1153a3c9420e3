#include "driver/state_tolerances.h"

#include <algorithm>
#include <cmath>

#include "common/model_descriptor.h"
#include "driver/unit_slices.h"
#include "integrators/error_norms.h"
#include "integrators/state_floor.h"

namespace velda::engine {

namespace {
// The finest relative tolerance that a state's share of the run's gives it: finer ones sit
// within a few hundred roundings of the state, where no method's error test can pass
// them over a long call.
constexpr double kFinestShare = 1e-10;

// The factor on a state's two tolerances: the larger of them held to the state's bound
// (0: none) and to its share of the larger (0: none, and never below kFinestShare nor the
// state's least), the other in proportion.
double held_factor(double bound, double share, double least, double larger) {
  if (bound > 0.0 && share > 0.0)
    bound = std::min(bound, std::max({share * larger, kFinestShare, least}));
  return bound > 0.0 && larger > bound ? bound / larger : 1.0;
}
// The least share of its tolerances that a steep band holds a state to, whatever its
// width: a pump of a tenth of a m3/h slowing over a thousandth of a m3 of a 500 m3 tank
// sets a flow whose own tolerance is the run's of far more than its rate.
constexpr double kLeastBandShare = 1e-3;
// The finest relative tolerance that a steep band holds the states its law multiplies to:
// the sludge masses a return takes up change at a rate that grows as the tank empties, and
// held to the volume's 1e-10 at a run's 1e-7 they asked an explicit method for steps below
// its smallest. While the band's state lies above the band, where the law does not read
// them yet, no finer than a relative 1e-6; while it lies in the band or below it, no finer
// than 1e-8. Left at the run's own there from 1e-6 down, they reached the drawn-empty
// return's concentrations over the 0.003 kg per g/m3 of a 3 m3 last draw, and SODEX wrote a
// storm tank's return 250 of its tolerances off a tight run; held to 1e-8 all along, the
// steps they asked for as the tank settled and filled took SEULEX at 1e-7 from 0.2 to 10 of
// its tolerances off as it refilled.
constexpr double kFinestReadShare = 1e-6;
constexpr double kFinestReadingShare = 1e-8;

// The share of a band's hold that a state lying in a band whose law is steepest inside it
// (StateBand::peakGain) is held to: the gain, and the weights a step's error may take in
// one state (kLargestStateWeights). An error of the band's width's share of the state's
// tolerance sets the outlet within its own only where the law's slope is its mean: in the
// middle of a balancing tank's overflow band it is 1.5 times that, and DVODE, started
// afresh at the band's edge and climbing from order 1 through some thirty steps each within
// two of the volume's weights, saved the overflow a hundredth of an hour after it came on
// 13.5 of the run's tolerances off a tight run at 1e-6 on a works, STINT 13 on the tank
// alone.
double peak_share(const StateBand& b, double y) {
  return b.peakGain > 1.0 && within_band(b, y) ? 1.0 / (b.peakGain * kLargestStateWeights) : 1.0;
}

// The unit whose outlet stream s is (0: none, a feed).
int32_t source_of(const FlowsheetBlock& fb, int32_t s) {
  for (int32_t m = 1; m <= fb.nProcesses; ++m)
    for (int j = 1; j <= 3; ++j)
      if (s > 0 && fb.process(m).outlet(j) == s) return m;
  return 0;
}

// The streams by which what none of unit k's outlets carried joins the way back to k from
// unit m, which its outlets reach (`reached`): walking up from m through the units its
// outlets reach, every inlet stream that comes from a unit they do not reach, or from
// none, into `joined`. What comes straight from k is k's own.
void join_streams(const FlowsheetBlock& fb, int32_t k, int32_t m,
                  const std::vector<uint8_t>& reached, std::vector<int32_t>& joined) {
  std::vector<uint8_t> seen(reached.size(), 0);
  std::vector<int32_t> next{m};
  seen[static_cast<size_t>(m - 1)] = 1;
  while (!next.empty()) {
    const ProcessRecord u = fb.process(next.back());
    next.pop_back();
    for (int i = 1; i <= 3; ++i) {
      const int32_t s = u.inlet(i);
      if (s <= 0) continue;
      const int32_t w = source_of(fb, s);
      if (w == k) continue;
      if (w < 1 || !reached[static_cast<size_t>(w - 1)]) {
        if (std::find(joined.begin(), joined.end(), s) == joined.end()) joined.push_back(s);
      } else if (!seen[static_cast<size_t>(w - 1)]) {
        seen[static_cast<size_t>(w - 1)] = 1;
        next.push_back(w);
      }
    }
  }
}
}  // namespace

void StateTolerances::read_feeding(const FlowsheetBlock& fb, int32_t n) {
  const auto units = static_cast<size_t>(std::max(fb.nProcesses, 0));
  feeding_.assign(units, {});
  returns_.assign(units, 0u);
  joined_.assign(units, {});
  streamCount_ = std::max(fb.nStreams, 0);
  const auto slice = [&fb, n](ProcessRecord pr) {
    const int32_t first = pr.state_start();
    return first >= 1 && first <= n
               ? std::pair{first, slice_end(fb, first, n, &ProcessRecord::state_start)}
               : std::pair{0, -1};
  };
  const auto source = [&fb](int32_t s) { return source_of(fb, s); };
  for (int32_t k = 1; k <= fb.nProcesses; ++k) {
    const ProcessRecord pr = fb.process(k);
    const ModelDescriptor* d = model_descriptor(pr.model_code());
    if (!d || !d->passOn.inerts) continue;
    // The units its outlets reach through the works, itself where they come back to it.
    std::vector<uint8_t> reached(units, 0);
    std::vector<int32_t> next{k};
    while (!next.empty()) {
      const ProcessRecord from = fb.process(next.back());
      next.pop_back();
      for (int32_t m = 1; m <= fb.nProcesses; ++m)
        for (int j = 1; j <= 3; ++j)
          for (int i = 1; i <= 3; ++i)
            if (from.outlet(j) > 0 && fb.process(m).inlet(i) == from.outlet(j) &&
                !reached[static_cast<size_t>(m - 1)]) {
              reached[static_cast<size_t>(m - 1)] = 1;
              next.push_back(m);
            }
    }
    auto& ranges = feeding_[static_cast<size_t>(k - 1)];
    ranges.push_back(slice(pr));
    int connected = 0;
    for (int i = 1; i <= 3; ++i) {
      if (pr.inlet(i) <= 0) continue;
      const int32_t m = source(pr.inlet(i));
      if (m >= 1 && m != k) ranges.push_back(slice(fb.process(m)));
      if (m >= 1 && reached[static_cast<size_t>(m - 1)]) {
        returns_[static_cast<size_t>(k - 1)] |= 1u << connected;
        if (m != k && connected < JoinedStreams::kInlets)
          join_streams(fb, k, m, reached, joined_[static_cast<size_t>(k - 1)][connected]);
      }
      ++connected;
    }
  }
}

double StateTolerances::factor(size_t i, double larger) const {
  double f = bound_.empty() ? 1.0 : held_factor(bound_[i], share_[i], least_[i], larger);
  if (!band_.empty() && band_[i] < 1.0)
    f = std::min(f, larger > 0.0 ? std::max(band_[i], kFinestShare / larger) : 1.0);
  if (!read_.empty() && read_[i] < 1.0) {
    const double finest = reading_[i] ? kFinestReadingShare : kFinestReadShare;
    f = std::min(f, larger > 0.0 ? std::max(read_[i], finest / larger) : 1.0);
  }
  return f;
}

void StateTolerances::hold_carried(const std::vector<StateBand>& bands, const FlowsheetBlock& fb,
                                   size_t count) {
  const double* streams = fb.streams;
  JoinedStreams joined;
  for (const StateBand& b : bands) {
    if (!b.crossing || !b.crossingHold || b.crossUnit < 1 ||
        static_cast<size_t>(b.crossUnit) > feeding_.size())
      continue;
    const auto unit = static_cast<size_t>(b.crossUnit - 1);
    for (int j = 0; j < JoinedStreams::kInlets; ++j) {
      auto& records = joined.records[static_cast<size_t>(j)];
      records.clear();
      if (!streams || unit >= joined_.size()) continue;
      for (const int32_t s : joined_[unit][static_cast<size_t>(j)])
        if (s >= 1 && s <= streamCount_) records.push_back(streams + kStreamLength * (s - 1));
    }
    const double share = b.crossingHold(fb, b.crossUnit, b.crossWhich, returns_[unit], joined);
    if (!(share < 1.0)) continue;
    const double held = std::max(share, kLeastBandShare);
    if (band_.empty()) band_.assign(count, 1.0);
    for (const auto& [first, last] : feeding_[unit])
      for (int32_t i = std::max(first, 1); i <= last && static_cast<size_t>(i) <= count; ++i)
        band_[static_cast<size_t>(i - 1)] = std::min(band_[static_cast<size_t>(i - 1)], held);
  }
}

bool StateTolerances::hold_to_bands(const std::vector<StateBand>& bands, const FlowsheetBlock& fb,
                                    const double* y, int32_t n) {
  band_.clear();
  read_.clear();
  reading_.clear();
  const auto count = static_cast<size_t>(std::max(n, 0));
  hold_carried(bands, fb, count);
  const auto steep = [count](const StateBand& b) {
    return b.steep && b.along < 1 && !b.law && b.state >= 1 &&
           static_cast<size_t>(b.state) <= count;
  };
  if (std::none_of(bands.begin(), bands.end(), steep)) return false;
  bool inside = false;
  if (band_.empty()) band_.assign(count, 1.0);
  std::vector<double> reach(count, 0.0);
  for (const StateBand& b : bands)
    if (b.along < 1 && !b.law && b.state >= 1 && static_cast<size_t>(b.state) <= count) {
      double& r = reach[static_cast<size_t>(b.state - 1)];
      r = std::max({r, std::fabs(b.low), std::fabs(b.high)});
    }
  for (const StateBand& b : bands) {
    if (!steep(b)) continue;
    const auto i = static_cast<size_t>(b.state - 1);
    const double share =
        reach[i] > 0.0 ? (b.high - b.low) / reach[i] * peak_share(b, y[b.state - 1]) : 1.0;
    const double held = std::clamp(share, kLeastBandShare, 1.0);
    band_[i] = std::min(band_[i], held);
    // The law reads the states it multiplies while the band's state lies in the band or
    // below it (kFinestReadingShare).
    const bool reading = y[b.state - 1] <= b.high + kBandNearEdge * (b.high - b.low);
    for (int32_t k = 0; k < b.readsCount; ++k) {
      const int32_t r = b.readsFirst + k * b.readsStride;
      if (r >= 1 && static_cast<size_t>(r) <= count) {
        if (read_.empty()) {
          read_.assign(count, 1.0);
          reading_.assign(count, 0);
        }
        const auto at = static_cast<size_t>(r - 1);
        read_[at] = std::min(read_[at], held);
        if (reading) reading_[at] = 1;
      }
    }
    inside = inside || within_band(b, y[b.state - 1]);
  }
  return inside;
}

void StateTolerances::read(const FlowsheetBlock& fb) {
  bound_.clear();
  share_.clear();
  least_.clear();
  factor_.clear();
  const int32_t n = std::max(fb.nStates, 0);
  nonnegative_.clear();
  read_feeding(fb, n);
  for (int32_t k = 1; k <= fb.nProcesses; ++k) {
    const ProcessRecord pr = fb.process(k);
    const ModelDescriptor* d = model_descriptor(pr.model_code());
    if (!d || pr.state_start() < 1 || pr.state_start() > n) continue;
    const int32_t end = slice_end(fb, pr.state_start(), n, &ProcessRecord::state_start);
    for (const FineStates& fine : {d->fine, d->alsoFine, d->moreFine}) {
      if (!fine.any()) continue;
      const int32_t first = pr.state_start() + fine.first - 1;
      const int32_t last = std::min(pr.state_start() + fine.last - 1, end);
      if (first <= last) {
        if (bound_.empty()) {
          bound_.assign(static_cast<size_t>(n), 0.0);
          share_.assign(static_cast<size_t>(n), 0.0);
          least_.assign(static_cast<size_t>(n), 0.0);
        }
        for (int32_t i = first; i <= last; ++i) {
          // A state two runs name (the unit's fine run and its second) keeps the finer bound;
          // one that a run of a period passes over keeps what the other gives it.
          const double b = fine.bound(i - pr.state_start() + 1);
          if (!(b > 0.0)) continue;
          double& slot = bound_[static_cast<size_t>(i - 1)];
          slot = slot > 0.0 ? std::fmin(slot, b) : b;
          if (fine.ofRun > 0.0) {
            double& share = share_[static_cast<size_t>(i - 1)];
            share = share > 0.0 ? std::fmin(share, fine.ofRun) : fine.ofRun;
            double& least = least_[static_cast<size_t>(i - 1)];
            least = std::fmax(least, fine.least);
          }
        }
      }
    }
    if (d->nonnegative.any()) {
      const int32_t first = pr.state_start() + d->nonnegative.first - 1;
      const int32_t last = end - d->nonnegative.fromEnd;
      if (first <= last) {
        if (nonnegative_.empty()) nonnegative_.assign(static_cast<size_t>(n), 0);
        for (int32_t i = first; i <= last; ++i)
          if (d->nonnegative.holds(i - first)) nonnegative_[static_cast<size_t>(i - 1)] = 1;
      }
    }
  }
}

bool StateTolerances::fill(double rtol, double atol) {
  if (bound_.empty() && band_.empty()) return false;
  const size_t n = bound_.empty() ? band_.size() : bound_.size();
  if (!band_.empty() && band_.size() != n) return false;
  rtol_.resize(n);
  atol_.resize(n);
  factor_.resize(n);
  // The larger of the two tolerances is held to the bound, the other in proportion.
  const double larger = std::max(rtol, atol);
  for (size_t i = 0; i < n; ++i) {
    const double f = factor(i, larger);
    factor_[i] = f;
    rtol_[i] = f * rtol;
    atol_[i] = f * atol;
  }
  return true;
}

void StateTolerances::lift_roundings(double* y, int32_t n, double rtol, double atol) const {
  if (nonnegative_.empty() || static_cast<size_t>(n) != nonnegative_.size()) return;
  // Each state's tolerances as fill() gives them, without filling: the methods hold the
  // arrays that fill() wrote for their own pair of tolerances.
  const double larger = std::max(rtol, atol);
  for (size_t i = 0; i < nonnegative_.size(); ++i) {
    if (!nonnegative_[i]) continue;
    const double f = band_.empty() || band_.size() == nonnegative_.size() ? factor(i, larger) : 1.0;
    lift_rounding_to_floor(y[i], f * atol, f * rtol);
  }
}

}  // namespace velda::engine
