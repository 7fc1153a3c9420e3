#include "flowsheet/loops.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "common/counted_work.h"
#include "common/evaluation_records.h"
#include "common/model_descriptor.h"
#include "common/smooth_switch.h"
#include "flowsheet/carried_inerts.h"
#include "flowsheet/feeds.h"
#include "flowsheet/pass_on_plan.h"
#include "flowsheet/unit_inner_structure.h"

namespace velda::engine {
namespace {

constexpr int32_t kFeedInterpolated = 1;
constexpr int32_t kFeedHeld = 2;
// A value passed on has settled when a sweep changes it by no more than this share.
constexpr double kPassOnTolerance = 1e-13;
constexpr int kPassOnSweeps = 200;
// A loop has settled when a pass changes none of its values by more than this share; what
// goes round it by a ratio settles by that ratio at each pass (at once where the ratio
// holds and the passes extrapolate), so the passes are bounded.
constexpr double kLoopTolerance = 1e-12;
constexpr int kLoopPasses = 64;
// What the passes beyond an evaluation's first cost (common/counted_work.h), in units of
// work: a sweep's pass of a unit a few units for its streams and shares, and an element
// passed on reads every inlet and writes every outlet, twelve such reads or writes a unit
// (measured: a works whose evaluations are nearly all sweeps took 0.43 ns a read or
// write); a unit's output routine run again writes its outlets' records, four elements
// a unit.
constexpr int64_t kSweepCallWork = 4;
constexpr int64_t kSweptElementsPerUnit = 12;
constexpr int64_t kOutputCallWork = 8;
constexpr int64_t kOutputElementsPerUnit = 4;

void set_feeds(double t, const FlowsheetBlock& fb) {
  const int32_t count = kStreamLength;
  for (int32_t i = 1; i <= fb.nFeeds; ++i) {
    const auto F = one_based(fb.feedTable + kFeedFields * (i - 1));
    // Only a feed of a kind that is read has its stream and data checked at the start
    // call: a feed of any other kind may hold any numbers, so no address is formed from
    // them until its kind is known.
    if (F(3) != kFeedInterpolated && F(3) != kFeedHeld) continue;
    const int32_t number = F(1);
    const bool industrial = number < 0;
    double* record = fb.stream(industrial ? -number : number);
    const double* data = fb.influentData + (F(2) - 1);
    switch (F(3)) {
    case kFeedInterpolated:
      if (industrial) AOX_INF6(record, data, t, count, fb.callStart, fb.callEnd);
      else INF6(record, data, t, count, fb.callStart, fb.callEnd);
      break;
    case kFeedHeld:
      if (industrial) AOX_INF7(record, data, count);
      else INF7(record, data, count);
      break;
    }
  }
}

// A lane that switched the return sludge arriving at it (stream `returned`) to its waste
// line (stream `waste`): the sludge passes the lane by, from the one stream into the other.
struct Switch {
  int32_t unit = 0;  // position in the order
  int32_t returned = 0, waste = 0;
};

bool changes(double value, double held) {
  return std::fabs(value - held) > kPassOnTolerance * std::fabs(value);
}

// The elements a unit passes on at this output pass: those of the call's plan, or all
// that its descriptor names (at the plan's first pass, and where there is no plan).
struct Ranges {
  const PassOn::Range* begin = nullptr;
  int count = 0;
};
Ranges passed_ranges(const FlowsheetBlock& fb, ProcessRecord pr, const PassOn& p) {
  if (const PassOnPlan* plan = fb.passOnPlan; plan && !plan->fresh) {
    const auto& u = plan->units[static_cast<std::size_t>(fb.unit_number(pr) - 1)];
    return {u.ranges.data(), static_cast<int>(u.ranges.size())};
  }
  int count = 0;
  while (count < 8 && p.ranges[count].first > 0) ++count;
  return {p.ranges, count};
}

// A unit that passes on its inlets' pH and no element: the pH is no load, the inlets'
// mean by their water whatever water the unit adds (inlet 1's where none flows), into
// every outlet that carries water (one that carries none was cleared by the unit).
template <bool Report>
bool pass_on_ph(const FlowsheetBlock& fb, ProcessRecord pr) {
  if (!(pr.inlet(1) > 0)) return false;
  double water = 0.0, weighted = 0.0;
  for (int j = 1; j <= 3; ++j) {
    if (!(pr.inlet(j) > 0)) continue;
    const double* in = fb.stream(pr.inlet(j));
    if (!(in[kFlow - 1] > 0.0)) continue;
    water += in[kFlow - 1];
    weighted += in[kFlow - 1] * in[kPH - 1];
  }
  const double pH = water > 0.0 ? weighted / water : fb.stream(pr.inlet(1))[kPH - 1];
  bool changed = false;
  for (int j = 1; j <= 3; ++j) {
    if (!(pr.outlet(j) > 0)) continue;
    double* out = fb.stream(pr.outlet(j));
    if (!(out[kFlow - 1] > 0.0)) continue;
    if (Report && changes(pH, out[kPH - 1])) changed = true;
    out[kPH - 1] = pH;
  }
  return changed;
}

// Whether elements first to last - 1 of a record all hold +0.0 (every bit clear).
bool cleared(const double* record, int first, int last) {
  std::uint64_t bits = 0;
  for (int e = first; e < last; ++e) {
    std::uint64_t b;
    std::memcpy(&b, record + e, sizeof b);
    bits |= b;
  }
  return bits == 0;
}

// The elements passed on, each element's load from every inlet first, then into the
// outlets: an element is read from the inlets before any outlet's is written, as when an
// outlet is also an inlet. The numbers of inlets and outlets are fixed for the loops, and
// the shares are held apart from the records written, so that no write to an outlet makes
// the loop read them again.
struct Shares {
  const double* inRec[3];
  double inFlow[3];
  double* outRec[3];
  double perWater[3], perSolids[3];
  bool bySolids;
  // The inlets' flows and the outlets' shares are finite, and no share has its sign set:
  // a load of zeros then gives +0.0 in every outlet.
  bool zerosStay;
};
template <bool Report, int NIn, int NOut>
bool pass_elements(const Ranges& passed, const Shares& sh) {
  const double* in[NIn > 0 ? NIn : 1];
  double flow[NIn > 0 ? NIn : 1];
  for (int j = 0; j < NIn; ++j) {
    in[j] = sh.inRec[j];
    flow[j] = sh.inFlow[j];
  }
  double* out[NOut];
  double water[NOut], solids[NOut];
  for (int j = 0; j < NOut; ++j) {
    out[j] = sh.outRec[j];
    water[j] = sh.perWater[j];
    solids[j] = sh.perSolids[j];
  }
  const bool bySolids = sh.bySolids;
  bool changed = false;
  for (int k = 0; k < passed.count; ++k) {
    const PassOn::Range& r = passed.begin[k];
    // Most of what passes on is an element that no unit of the works produces: where
    // the inlets hold +0.0 in all of the range, each outlet takes +0.0, without the
    // loads and shares; the output pass does not ask what the outlets held.
    if (!Report && sh.zerosStay) {
      bool zeros = true;
      for (int j = 0; j < NIn && zeros; ++j) zeros = cleared(in[j], r.first - 1, r.last);
      if (zeros) {
        for (int j = 0; j < NOut; ++j)
          for (int e = r.first - 1; e < r.last; ++e) out[j][e] = 0.0;
        continue;
      }
    }
    for (int e = r.first - 1; e < r.last; ++e) {
      double load = 0.0;
      for (int j = 0; j < NIn; ++j) load += flow[j] * in[j][e];
      const double* share = bySolids && particulate_element(e + 1) ? solids : water;
      for (int j = 0; j < NOut; ++j) {
        const double value = load * share[j];
        if (Report) changed |= changes(value, out[j][e]);
        out[j][e] = value;
      }
    }
  }
  return changed;
}
template <bool Report, int NIn>
bool pass_elements_to(int nOut, const Ranges& passed, const Shares& sh) {
  switch (nOut) {
  case 1: return pass_elements<Report, NIn, 1>(passed, sh);
  case 2: return pass_elements<Report, NIn, 2>(passed, sh);
  case 3: return pass_elements<Report, NIn, 3>(passed, sh);
  default: return false;  // no outlet: nothing is written
  }
}
template <bool Report>
bool pass_elements(int nIn, int nOut, const Ranges& passed, const Shares& sh) {
  switch (nIn) {
  case 0: return pass_elements_to<Report, 0>(nOut, passed, sh);
  case 1: return pass_elements_to<Report, 1>(nOut, passed, sh);
  case 2: return pass_elements_to<Report, 2>(nOut, passed, sh);
  default: return pass_elements_to<Report, 3>(nOut, passed, sh);
  }
}

// What the unit's routines leave unwritten, from its inlets into its outlets, each
// element by its class: a dissolved one at the inlets' load over the outlets' water, the
// same concentration in each (split as the water); a particulate one in proportion to
// the suspended solids that each outlet carries, so that a settler's effluent takes it
// at the effluent's solids and its underflow the rest (split as the solids). Where the
// outlets carry no solids, or the unit passes its solids on itself, a particulate element
// splits as the water, and while their mean solids are below a g/m3 (a settler's layers
// filling) it goes over from the one split to the other (solids_share). Answers whether
// any value it wrote differs from what the outlet held before. A lane that switched its return sludge to its waste line (`sw`) passes on
// from its other inlets into its other outlets; the waste line carries the return
// sludge's values.
// The output pass itself asks no answer (`Report` false): only the sweeps that settle
// the values around a recycle compare what they write with what was there.
template <bool Report = true>
bool pass_on(const FlowsheetBlock& fb, ProcessRecord pr, const PassOn& p,
             const Switch* sw = nullptr) {
  const Ranges passed = passed_ranges(fb, pr, p);
  if (passed.count == 0 && !sw && !p.inerts) return p.pH && pass_on_ph<Report>(fb, pr);
  bool changed = false;
  const auto inlet = [&](int j) { return sw && pr.inlet(j) == sw->returned ? 0 : pr.inlet(j); };
  const auto outlet = [&](int j) { return sw && pr.outlet(j) == sw->waste ? 0 : pr.outlet(j); };
  // The unit's streams are looked up once: this runs for every unit that passes values
  // on, at every pass and sweep of every evaluation, over up to 67 elements.
  Shares sh;
  const auto& inRec = sh.inRec;
  auto& inFlow = sh.inFlow;
  auto& outRec = sh.outRec;
  double outSolids[3];  // each outlet's suspended solids, 0 where it carries no water
  int nIn = 0, nOut = 0;
  double inflow = 0.0, outflow = 0.0, solidsOut = 0.0;
  for (int j = 1; j <= 3; ++j) {
    if (inlet(j) > 0) {
      sh.inRec[nIn] = fb.stream(inlet(j));
      inFlow[nIn] = inRec[nIn][kFlow - 1];
      inflow += inFlow[nIn++];
    }
    if (outlet(j) > 0) {
      double* o = fb.stream(outlet(j));
      const double q = std::max(0.0, o[kFlow - 1]);
      outSolids[nOut] =
          q > 0.0 ? std::max(0.0, o[VELDA_SR_VOL_S - 1] + o[VELDA_SR_NON_VOL_S - 1]) : 0.0;
      solidsOut += q * outSolids[nOut];
      outRec[nOut++] = o;
      outflow += q;
    }
  }
  if (sw) {
    const double* from = fb.stream(sw->returned);
    double* to = fb.stream(sw->waste);
    const auto copy = [&](int e) {
      if (Report && changes(from[e - 1], to[e - 1])) changed = true;
      to[e - 1] = from[e - 1];
    };
    if (to[kFlow - 1] > 0.0) {
      if (p.pH) copy(kPH);
      for (const PassOn::Range& r : p.ranges) {
        if (r.first <= 0) break;
        for (int e = r.first; e <= r.last; ++e) copy(e);
      }
    }
  }
  if (p.pH && pr.inlet(1) > 0) {
    // The pH is no load: the inlets' mean by their water, whatever water the unit adds.
    // The records looked up above are those of inlet(j) and outlet(j), in order.
    double water = 0.0, weighted = 0.0;
    for (int j = 0; j < nIn; ++j) {
      const double* in = inRec[j];
      if (!(in[kFlow - 1] > 0.0)) continue;
      water += in[kFlow - 1];
      weighted += in[kFlow - 1] * in[kPH - 1];
    }
    const double pH = water > 0.0 ? weighted / water : fb.stream(pr.inlet(1))[kPH - 1];
    for (int j = 0; j < nOut; ++j) {
      double* out = outRec[j];
      if (!(out[kFlow - 1] > 0.0)) continue;  // cleared by the unit
      if (Report && changes(pH, out[kPH - 1])) changed = true;
      out[kPH - 1] = pH;
    }
  }
  const bool carries = outflow > 0.0 && inflow > 0.0;
  int wetOutlets = 0;
  for (int j = 0; j < nOut; ++j) wetOutlets += outRec[j][kFlow - 1] > 0.0 ? 1 : 0;
  // One outlet with water takes all of every load, whatever its solids.
  const bool bySolids = carries && wetOutlets > 1 && !p.passesSolids();
  // Each outlet's concentration per unit of load: by its water, and by its solids.
  // Where the solids do not split the loads, every element takes the outlet's share of
  // the water (its share of the solids is that same number then). An outlet that
  // carries no water carries nothing: its record stays cleared.
  sh.bySolids = bySolids;
  for (int j = 0; j < nOut; ++j) {
    const bool wet = outRec[j][kFlow - 1] > 0.0;
    sh.perWater[j] = carries && wet ? 1.0 / outflow : 0.0;
    sh.perSolids[j] =
        bySolids && wet ? solids_share(outSolids[j], solidsOut, outflow) : sh.perWater[j];
  }
  if (Report) {  // a sweep around a recycle, beyond the output pass
    int64_t elements = p.pH ? 1 : 0;
    for (int k = 0; k < passed.count; ++k)
      elements += passed.begin[k].last - passed.begin[k].first + 1;
    count_work(kSweepCallWork + elements * (nIn + nOut) / kSweptElementsPerUnit);
  }
  sh.zerosStay = true;
  for (int j = 0; j < nIn; ++j) sh.zerosStay = sh.zerosStay && std::isfinite(inFlow[j]);
  for (int j = 0; j < nOut; ++j)
    for (const double share : {sh.perWater[j], sh.perSolids[j]})
      sh.zerosStay = sh.zerosStay && std::isfinite(share) && !std::signbit(share);
  if (passed.count > 0 && pass_elements<Report>(nIn, nOut, passed, sh)) changed = true;
  if (p.inerts) {
    // Outside a run's records (an output pass driven on its own) the shares go unread.
    CarriedShares unread;
    EvaluationRecord* record = record_to_write(fb, fb.unit_number(pr));
    if (carry_inerts(p.inerts(fb, pr), inRec, nIn, outRec, nOut, Report,
                     record ? record->carried : unread))
      changed = true;
  }
  return changed;
}

// The descriptor of unit number `unit`: the call's plan holds each unit's, looked up
// once for the call rather than at every evaluation.
const ModelDescriptor* descriptor_of(const FlowsheetBlock& fb, int32_t unit) {
  if (const PassOnPlan* plan = fb.passOnPlan;
      plan && unit >= 1 && static_cast<std::size_t>(unit) <= plan->units.size())
    return plan->units[static_cast<std::size_t>(unit - 1)].descriptor;
  return model_descriptor(fb.process(unit).model_code());
}

// A unit that passes values on from an inlet that it or a unit after it in the order
// writes (a return sludge into a lane) read that inlet as the evaluation before left it.
bool passes_on_backward(const FlowsheetBlock& fb) {
  for (int32_t k = 1; k <= fb.nProcesses; ++k) {
    const ProcessRecord pr = fb.process(fb.calculationOrder[k - 1]);
    const ModelDescriptor* d = model_descriptor(pr.model_code());
    if (!d || !d->passOn.any()) continue;
    for (int j = 1; j <= 3; ++j) {
      const int32_t s = pr.inlet(j);
      if (s <= 0) continue;
      for (int32_t m = k; m <= fb.nProcesses; ++m) {
        const ProcessRecord w = fb.process(fb.calculationOrder[m - 1]);
        if (w.outlet(1) == s || w.outlet(2) == s || w.outlet(3) == s) return true;
      }
    }
  }
  return false;
}

const std::vector<LoopStream>& loops_of(const FlowsheetBlock& fb);
void hold_loops(const FlowsheetBlock& fb, const std::vector<LoopStream>& loops,
                std::vector<double>& held);
void extrapolate_loops(const FlowsheetBlock& fb, const std::vector<LoopStream>& loops,
                       const std::vector<double>& older, const std::vector<double>& held);

// The values passed on around such a loop are settled at the states of this evaluation:
// the units pass on again, in order, until nothing they pass on changes. Otherwise a
// unit downstream that holds such a value in its states (a settler under a lane that
// passes on compounds it does not treat) would see the states of the evaluation before,
// so that its rates are no function of the states, and an implicit method's Jacobian
// and Newton iteration fail step after step. A loop of units that all pass a value on
// settles by its recycle ratio at each sweep, and every second sweep starts from where
// that ratio says it settles (extrapolate_loops), as the passes do; the sweeps are bounded.
// A switched return sludge carries, while they settle, the water of the waste line that
// it goes on into, so that its source passes its values on into it as into any outlet
// with water, and the waste line takes them; its flow is the switched 0 again after.
// `settled`: nothing ran after the last pass that could move a value passed on.
void settle_passed_on(const FlowsheetBlock& fb, const std::vector<Switch>& switches, bool settled) {
  // The units that read a stream written after them read it before it took its values
  // of this pass: where none of them, passing on again, changes what it passed on, no
  // unit after them would, and a sweep changes nothing.
  if (const PassOnPlan* plan = fb.passOnPlan; plan && !plan->fresh && settled && switches.empty()) {
    bool moved = false;
    for (int32_t u : plan->readers) {
      const ModelDescriptor* d = plan->units[static_cast<std::size_t>(u - 1)].descriptor;
      if (pass_on(fb, fb.process(u), d->passOn)) moved = true;
    }
    if (!moved) return;
  }
  const bool backward = fb.passOnPlan ? fb.passOnPlan->backward : passes_on_backward(fb);
  if (!backward && switches.empty()) return;
  for (const Switch& sw : switches)
    fb.stream(sw.returned)[kFlow - 1] = fb.stream(sw.waste)[kFlow - 1];
  const std::vector<LoopStream>& loops = loops_of(fb);
  thread_local std::vector<double> older, held;
  for (int sweep = 0; sweep < kPassOnSweeps; ++sweep) {
    if (!loops.empty()) {
      older.swap(held);
      hold_loops(fb, loops, held);
    }
    bool changed = false;
    for (int32_t i = 1; i <= fb.nProcesses; ++i) {
      const int32_t unit = fb.calculationOrder[i - 1];
      const ModelDescriptor* d = descriptor_of(fb, unit);
      if (!d || !d->passOn.any()) continue;
      const ProcessRecord pr = fb.process(unit);
      const Switch* sw = nullptr;
      for (const Switch& s : switches)
        if (s.unit == i) sw = &s;
      if (pass_on(fb, pr, d->passOn, sw)) changed = true;
    }
    if (!changed) break;
    if (sweep % 2 == 1 && !loops.empty()) extrapolate_loops(fb, loops, older, held);
  }
  for (const Switch& sw : switches) fb.stream(sw.returned)[kFlow - 1] = 0.0;
}

// One unit's output routine, by its model code's descriptor; a code without one leaves
// the unit's outlets as they were. Then what the unit passes on.
// `again`: the unit's output runs once more in this evaluation, and is counted.
void dispatch_output(double t, const FlowsheetBlock& fb, const double* y, int32_t unit,
                     PassValues& pass, bool again = false) {
  const ProcessRecord pr = fb.process(unit);
  const ModelDescriptor* d = descriptor_of(fb, unit);
  if (again) {
    int64_t records = 0;
    for (int j = 1; j <= 3; ++j) records += pr.outlet(j) > 0 ? 1 : 0;
    count_work(kOutputCallWork + records * kStreamLength / kOutputElementsPerUnit);
  }
  // A unit with a timed pump decides it as its phase inside the segment says, ends
  // included: the time loop stops at the pump's scheduled starts and stops.
  if (d && d->output) d->output(d->pump ? closing_time(fb, t) : t, fb, y, pr, pass);
  if (d && d->passOn.any()) pass_on<false>(fb, pr, d->passOn);
}

bool flows_converged(const FlowsheetBlock& fb, double tol) {
  for (int32_t j = 1; j <= fb.nStreams; ++j) {
    const double q = fb.stream(j)[kFlow - 1];
    const double change = std::fabs(q - fb.previousFlows[j - 1]);
    const double limit = q != 0.0 ? tol * std::fabs(q) : tol;
    if (!(change <= limit)) return false;
  }
  return true;
}

void pass_draws_back(const FlowsheetBlock& fb) {
  for (int32_t i = fb.nProcesses; i >= 1; --i) {
    const ProcessRecord pr = fb.process(fb.calculationOrder[i - 1]);
    const ModelDescriptor* d = model_descriptor(pr.model_code());
    if (d && d->draw) d->draw(fb, pr);
  }
}

// A draw goes against the order. A unit that sets one may come ahead of its source (a
// burner whose water inlet is an entry stream) and then drew on the gas its source
// delivered at the evaluation before; a splitter passes its branches' draws back before
// its users set theirs. Where a unit sets a draw, one more pass lets the users draw on
// the gas of this evaluation, and the splitters pass the draws back, last unit first:
// a source then loses in its rates what is drawn from it at the same states.
bool settle_draws(double t, const FlowsheetBlock& fb, const double* y, PassValues& values) {
  bool draws = false;
  for (int32_t k = 1; k <= fb.nProcesses && !draws; ++k) {
    const ModelDescriptor* d = descriptor_of(fb, k);
    draws = d && d->setsDraw;
  }
  if (!draws) return false;
  pass_draws_back(fb);
  for (int32_t i = 1; i <= fb.nProcesses; ++i)
    dispatch_output(t, fb, y, fb.calculationOrder[i - 1], values, true);
  pass_draws_back(fb);
  return true;
}

// Every stream starts an evaluation at pH 7, but one that a unit passing its inlets' pH
// on writes: it keeps its pH of the evaluation before (a finite one) as the start of the
// sweeps that settle it around a recycle, which then settle at once where from 7 they
// would take as many rounds as the recycle needs to forget the 7. The pH they settle to
// does not depend on where they start.
void start_ph(const FlowsheetBlock& fb) {
  thread_local std::vector<double> kept;
  kept.assign(static_cast<std::size_t>(std::max(fb.nStreams, 0)), 7.0);
  for (int32_t k = 1; k <= fb.nProcesses; ++k) {
    const ModelDescriptor* d = descriptor_of(fb, k);
    if (!d || !d->passOn.pH) continue;
    const ProcessRecord pr = fb.process(k);
    for (int j = 1; j <= 3; ++j) {
      const int32_t s = pr.outlet(j);
      if (s < 1 || s > fb.nStreams) continue;
      const double pH = fb.stream(s)[kPH - 1];
      if (std::isfinite(pH) && pH > -14.0) kept[static_cast<std::size_t>(s - 1)] = pH;
    }
  }
  for (int32_t j = 1; j <= fb.nStreams; ++j)
    fb.stream(j)[kPH - 1] = kept[static_cast<std::size_t>(j - 1)];
}

// The stream of the inlet whose flow the unit's output may switch to its waste line, or 0.
int32_t switchable_inlet(const FlowsheetBlock& fb, ProcessRecord pr) {
  const int j = unit_written_inlet(fb, pr);
  const int32_t s = j >= 1 && j <= 3 ? pr.inlet(j) : 0;
  return s >= 1 && s <= fb.nStreams ? s : 0;
}

// The loops of the works: the call's plan holds them; without a plan they are found here.
const std::vector<LoopStream>& loops_of(const FlowsheetBlock& fb) {
  if (fb.passOnPlan) return fb.passOnPlan->loops;
  thread_local std::vector<LoopStream> found;
  find_loop_streams(fb, found);
  return found;
}

// Every evaluation of a call starts the loops from the same values, whatever the
// evaluations before left in them: their records as the call found them (those of the
// last evaluation of the call before, near what they settle to). The passes then give
// every stream from the states and the feeds alone, bit for bit, and settle in a few
// passes where from nothing what goes round by a ratio near 1 (the solids that a settler
// returns and that only pass on) takes many. Without a call's plan the loops start from
// what the evaluation before left.
void start_loops(const FlowsheetBlock& fb, const std::vector<LoopStream>& loops) {
  const PassOnPlan* plan = fb.passOnPlan;
  if (!plan || plan->loopStart.size() != loops.size() * kStreamLength) return;
  for (std::size_t i = 0; i < loops.size(); ++i) {
    const double* from = plan->loopStart.data() + i * kStreamLength;
    std::copy(from, from + kStreamLength, fb.stream(loops[i].stream));
  }
}

void hold_loops(const FlowsheetBlock& fb, const std::vector<LoopStream>& loops,
                std::vector<double>& held) {
  held.resize(loops.size() * kStreamLength);
  for (std::size_t i = 0; i < loops.size(); ++i) {
    const double* r = fb.stream(loops[i].stream);
    std::copy(r, r + kStreamLength, held.begin() + static_cast<std::ptrdiff_t>(i * kStreamLength));
  }
}

// What goes round a loop by a ratio (a return that is a share of the flow, solids that a
// settler sends back) moves by the same ratio r at each pass: from the values before two
// passes (x0), between them (x1) and after them (x2), the value it settles to lies at
// x2 + (x2 - x1) r / (1 - r), r = (x2 - x1) / (x1 - x0). Each value that moved both
// times by a ratio of less than 1 - 1e-6 in size starts the next pass there, and one that
// would change its sign at 0; the passes after it test what it gives. A ratio near 1 is what a
// loop that keeps nearly all it carries goes round by: a settler that returns its solids
// while its waste pump is off passes on what it does not treat by 0.9992 a pass, which
// neither the passes nor the sweeps that settle what is passed on bring to rest (a
// thousandth of what is left at each), so that every evaluation ran to their limits and
// the rates came out short of the states' own.
constexpr double kMostExtrapolatedRatio = 1.0 - 1e-6;
void extrapolate_loops(const FlowsheetBlock& fb, const std::vector<LoopStream>& loops,
                       const std::vector<double>& older, const std::vector<double>& held) {
  for (std::size_t i = 0; i < loops.size(); ++i) {
    double* r = fb.stream(loops[i].stream);
    const double* x0 = older.data() + i * kStreamLength;
    const double* x1 = held.data() + i * kStreamLength;
    for (int e = 0; e < kStreamLength; ++e) {
      const double d1 = x1[e] - x0[e], d2 = r[e] - x1[e];
      if (d1 == 0.0 || d2 == 0.0 || !std::isfinite(d1) || !std::isfinite(d2)) continue;
      const double ratio = d2 / d1;
      if (!(std::fabs(ratio) < kMostExtrapolatedRatio)) continue;
      // What the loop is no longer fed goes round towards 0 by its ratio, down into the
      // subnormal numbers, whose every sweep changes them: its extrapolation lands on 0
      // or a rounding past it, and 0 is where it settles.
      const double settled = r[e] + d2 * ratio / (1.0 - ratio);
      r[e] = (r[e] >= 0.0) == (settled >= 0.0) ? settled : 0.0;
    }
  }
}

// Whether the last pass moved a value of a loop (a value that is not a number always
// counts as moved).
bool loops_moved(const FlowsheetBlock& fb, const std::vector<LoopStream>& loops,
                 const std::vector<double>& held) {
  for (std::size_t i = 0; i < loops.size(); ++i) {
    const double* r = fb.stream(loops[i].stream);
    const double* h = held.data() + i * kStreamLength;
    for (int e = 1; e <= kStreamLength; ++e) {
      const double v = r[e - 1], w = h[e - 1];
      if (!(std::fabs(v - w) <= kLoopTolerance * std::max(std::fabs(v), std::fabs(w)))) return true;
    }
  }
  return false;
}

}  // namespace

void LOOPS(double t, const FlowsheetBlock& fb, const double* y) {
  const auto IC = fb.ic();
  const auto RC = fb.rc();
  const int32_t recycle = IC(VELDA_IC_RECYCLE);
  const int32_t maxPasses = IC(VELDA_IC_MAX_PASSES);
  PassValues values{RC(VELDA_RC_BOD_VOLATILE_SOLIDS), RC(VELDA_RC_BOD_BIOMASS),
                    RC(VELDA_RC_AMBIENT_TEMPERATURE)};
  const double convergenceTolerance = RC(VELDA_RC_CONVERGENCE_TOLERANCE);

  start_ph(fb);
  set_feeds(t, fb);
  // The returned and recycled streams an evaluation uses are those of its own states,
  // whatever the run's recycle calculation: one pass reads each loop as the evaluation
  // before left it, so that the rates would depend on the history of the evaluations and
  // a difference Jacobian would not see the loop. The passes repeat until the loops
  // settle; a works without loops makes its one pass.
  const std::vector<LoopStream>& loops = loops_of(fb);
  thread_local std::vector<double> older, held;
  start_loops(fb, loops);
  int plainPasses = 0;  // since the last extrapolation

  // The units of the last pass that switched the flow of one of their inlets: a lane
  // that sends the return sludge arriving at it to its waste line.
  thread_local std::vector<Switch> switched;

  // The counter starts at 1 and is compared after it is raised, so at most
  // maxPasses - 1 passes run for the run's recycle calculation, and never fewer than one.
  int32_t pass = 1;
  for (int loopPass = 1;; ++loopPass) {
    if (recycle != 0) {
      for (int32_t j = 1; j <= fb.nStreams; ++j) fb.previousFlows[j - 1] = fb.stream(j)[kFlow - 1];
    }
    if (!loops.empty()) {
      older.swap(held);
      hold_loops(fb, loops, held);
    }
    switched.clear();
    for (int32_t i = 1; i <= fb.nProcesses; ++i) {
      const int32_t unit = fb.calculationOrder[i - 1];
      const ProcessRecord pr = fb.process(unit);
      const int32_t s = switchable_inlet(fb, pr);
      const bool flowing = s > 0 && fb.stream(s)[kFlow - 1] > 0.0;
      dispatch_output(t, fb, y, unit, values, pass > 1);
      if (flowing && !(fb.stream(s)[kFlow - 1] > 0.0) && pr.outlet(2) > 0 &&
          pr.outlet(2) <= fb.nStreams)
        switched.push_back({i, s, pr.outlet(2)});
    }
    const bool loopsMoving =
        !loops.empty() && loopPass < kLoopPasses && loops_moved(fb, loops, held);
    if (loopsMoving && ++plainPasses >= 2) {
      extrapolate_loops(fb, loops, older, held);
      plainPasses = 0;
    }
    const bool recycling =
        recycle != 0 && !flows_converged(fb, convergenceTolerance) && pass + 1 < maxPasses;
    if (!loopsMoving && !recycling) break;
    ++pass;
  }

  const bool drew = settle_draws(t, fb, y, values);
  // A unit after such a lane in the order that writes the return (its settler) has set
  // the return's flow again, and the lane's rates would take in the sludge that its
  // waste line carries out: the lane runs its output once more, on the return as it now
  // stands, and switches it again.
  for (const Switch& sw : switched) {
    if (fb.stream(sw.returned)[kFlow - 1] > 0.0)
      dispatch_output(t, fb, y, fb.calculationOrder[sw.unit - 1], values, true);
  }
  settle_passed_on(fb, switched, !drew);

  // What no inlet carries is cleared from every outlet now: later passes leave it out.
  if (fb.passOnPlan) fb.passOnPlan->fresh = false;

  // Units may mark a pH as undefined with -14 or below; such streams leave with pH 7.
  for (int32_t j = 1; j <= fb.nStreams; ++j) {
    double& pH = fb.stream(j)[kPH - 1];
    if (pH <= -14.0) pH = 7.0;
  }
}

}  // namespace velda::engine
