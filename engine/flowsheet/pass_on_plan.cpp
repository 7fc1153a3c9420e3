#include "flowsheet/pass_on_plan.h"

#include <algorithm>
#include <bitset>

namespace velda::engine {
namespace {

using Elements = std::bitset<kStreamLength + 1>;  // by element number, 1 to 93

constexpr int32_t kFeedInterpolated = 1;
constexpr int32_t kFeedHeld = 2;

Elements pass_on_elements(const PassOn& p) {
  Elements e;
  for (const PassOn::Range& r : p.ranges) {
    if (r.first <= 0) break;
    for (int k = r.first; k <= r.last; ++k) e.set(static_cast<std::size_t>(k));
  }
  return e;
}

bool valid_stream(const FlowsheetBlock& fb, int32_t s) { return s >= 1 && s <= fb.nStreams; }

bool feed_record_carries(const double* record, int element) { return record[element - 1] != 0.0; }

}  // namespace

void find_loop_streams(const FlowsheetBlock& fb, std::vector<LoopStream>& loops) {
  loops.clear();
  const int32_t n = fb.nProcesses, nStreams = fb.nStreams;
  if (n <= 0 || nStreams <= 0 || !fb.calculationOrder) return;
  // Each stream's first reader and last writer by position in the order.
  std::vector<int32_t> firstRead(static_cast<std::size_t>(nStreams) + 1, n + 1);
  std::vector<int32_t> lastWritten(static_cast<std::size_t>(nStreams) + 1, 0);
  for (int32_t k = 1; k <= n; ++k) {
    const ProcessRecord pr = fb.process(fb.calculationOrder[k - 1]);
    for (int j = 1; j <= 3; ++j) {
      const int32_t in = pr.inlet(j), out = pr.outlet(j);
      if (valid_stream(fb, in))
        firstRead[static_cast<std::size_t>(in)] =
            std::min(firstRead[static_cast<std::size_t>(in)], k);
      if (valid_stream(fb, out)) lastWritten[static_cast<std::size_t>(out)] = k;
    }
  }
  for (int32_t s = 1; s <= nStreams; ++s) {
    if (lastWritten[static_cast<std::size_t>(s)] < firstRead[static_cast<std::size_t>(s)]) continue;
    LoopStream loop;
    loop.stream = s;
    loops.push_back(loop);
  }
}

void make_pass_on_plan(const FlowsheetBlock& fb, PassOnPlan& plan) {
  const int32_t n = fb.nProcesses, nStreams = fb.nStreams;
  plan.units.assign(static_cast<std::size_t>(std::max(n, 0)), {});
  plan.fresh = true;
  plan.backward = false;
  plan.readers.clear();
  find_loop_streams(fb, plan.loops);
  plan.loopStart.clear();
  for (const LoopStream& l : plan.loops) {
    const double* r = fb.stream(l.stream);
    plan.loopStart.insert(plan.loopStart.end(), r, r + kStreamLength);
  }
  // Every unit's descriptor, streams or none: the passes dispatch the units' outputs by
  // the plan, and a works without streams still has outputs to write.
  for (int32_t k = 1; k <= n; ++k)
    plan.units[static_cast<std::size_t>(k - 1)].descriptor =
        model_descriptor(fb.process(k).model_code());
  if (n <= 0 || nStreams <= 0) return;

  // What each stream can carry: a feed's stream what its records hold; a unit's outlet
  // whatever its routines write, and what it passes on where an inlet carries it; a
  // stream that nothing writes what it holds now, for the whole call.
  std::vector<Elements> carries(static_cast<std::size_t>(nStreams) + 1);
  std::vector<bool> written(static_cast<std::size_t>(nStreams) + 1, false);
  std::vector<Elements> passed(static_cast<std::size_t>(n));
  for (int32_t k = 1; k <= n; ++k) {
    const ProcessRecord pr = fb.process(k);
    const ModelDescriptor* d = plan.units[static_cast<std::size_t>(k - 1)].descriptor;
    passed[static_cast<std::size_t>(k - 1)] = d ? pass_on_elements(d->passOn) : Elements{};
    for (int j = 1; j <= 3; ++j)
      if (valid_stream(fb, pr.outlet(j))) written[static_cast<std::size_t>(pr.outlet(j))] = true;
  }
  for (int32_t i = 1; i <= fb.nFeeds; ++i) {
    const auto F = one_based(fb.feedTable + kFeedFields * (i - 1));
    if (F(3) != kFeedInterpolated && F(3) != kFeedHeld) continue;
    const int32_t s = F(1) < 0 ? -F(1) : F(1);
    if (!valid_stream(fb, s)) continue;
    written[static_cast<std::size_t>(s)] = true;
    // A held feed has one record; an interpolated one the call's start and end.
    const double* data = fb.influentData + (F(2) - 1);
    const bool two = F(3) == kFeedInterpolated;
    for (int e = 1; e <= kStreamLength; ++e)
      if (feed_record_carries(data, e) || (two && feed_record_carries(data + kStreamLength, e)))
        carries[static_cast<std::size_t>(s)].set(static_cast<std::size_t>(e));
  }
  for (int32_t s = 1; s <= nStreams; ++s) {
    if (written[static_cast<std::size_t>(s)]) continue;
    const double* r = fb.stream(s);
    for (int e = 1; e <= kStreamLength; ++e)
      if (r[e - 1] != 0.0) carries[static_cast<std::size_t>(s)].set(static_cast<std::size_t>(e));
  }
  // Outlets grow until nothing more reaches them; each round can only add elements.
  const Elements all = Elements{}.set();
  std::vector<Elements> reaching(static_cast<std::size_t>(n));
  for (bool grew = true; grew;) {
    grew = false;
    for (int32_t k = 1; k <= n; ++k) {
      const ProcessRecord pr = fb.process(k);
      Elements in;
      for (int j = 1; j <= 3; ++j)
        if (valid_stream(fb, pr.inlet(j))) in |= carries[static_cast<std::size_t>(pr.inlet(j))];
      reaching[static_cast<std::size_t>(k - 1)] = in;
      const Elements& p = passed[static_cast<std::size_t>(k - 1)];
      // A unit writes every element that it does not pass on (a code without a
      // descriptor may write any).
      const Elements out = (all & ~p) | (p & in);
      for (int j = 1; j <= 3; ++j) {
        const int32_t s = pr.outlet(j);
        if (!valid_stream(fb, s)) continue;
        Elements& c = carries[static_cast<std::size_t>(s)];
        const Elements more = c | out;
        if (more != c) {
          c = more;
          grew = true;
        }
      }
    }
  }
  for (int32_t k = 1; k <= n; ++k) {
    PassOnPlan::Unit& u = plan.units[static_cast<std::size_t>(k - 1)];
    const Elements keep =
        passed[static_cast<std::size_t>(k - 1)] & reaching[static_cast<std::size_t>(k - 1)];
    for (int e = 1; e <= kStreamLength; ++e) {
      if (!keep.test(static_cast<std::size_t>(e))) continue;
      if (!u.ranges.empty() && u.ranges.back().last == e - 1) u.ranges.back().last = e;
      else u.ranges.push_back({e, e});
    }
  }
  // A recycle that values passed on go around, and the units that read it.
  for (int32_t k = 1; k <= n; ++k) {
    const ProcessRecord pr = fb.process(fb.calculationOrder[k - 1]);
    const ModelDescriptor* d = model_descriptor(pr.model_code());
    if (!d || !d->passOn.any()) continue;
    bool back = false;
    for (int j = 1; j <= 3 && !back; ++j) {
      const int32_t s = pr.inlet(j);
      if (!valid_stream(fb, s)) continue;
      for (int32_t m = k; m <= n && !back; ++m) {
        const ProcessRecord w = fb.process(fb.calculationOrder[m - 1]);
        back = w.outlet(1) == s || w.outlet(2) == s || w.outlet(3) == s;
      }
    }
    if (!back) continue;
    plan.backward = true;
    plan.readers.push_back(fb.calculationOrder[k - 1]);
  }
}

}  // namespace velda::engine
