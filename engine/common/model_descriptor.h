#pragma once
// One descriptor per ModelCode: what the output pass, the derivative evaluation, the
// start checks, the time loop's events and the settlers' look-ups of the unit that
// feeds them call for a unit of that code. Each model family registers its codes
// beside its own files (models/<family>/<family>_models.cpp), and
// models/model_families.cpp lists the families once.
//
// A code without a descriptor, or with one that has no start check, is refused by the
// start call: nothing runs that nobody checked.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

#include "common/engine_arrays.h"
#include "common/pump_cycle.h"

namespace velda::engine {

// Copies of RealControl elements 7 to 9 that the model routines receive by reference,
// taken afresh at every output pass and derivative evaluation, never the caller's
// vector itself.
struct PassValues {
  double bodVolatileSolids = 0.0;   // BODOfVolatileSolids
  double bodBiomass = 0.0;          // BODOfBiomass
  double ambientTemperature = 0.0;  // AmbientTemperature
};

// y is the state vector of the pass (an integrator's trial state or the StateVector),
// dy its derivatives; fb.outputs receives what the routines compute.
using OutputRoutine = void (*)(double t, const FlowsheetBlock& fb, const double* y,
                               ProcessRecord pr, PassValues& pass);
using RateRoutine = void (*)(double t, const FlowsheetBlock& fb, const double* y, double* dy,
                             ProcessRecord pr, PassValues& pass);
// Whether everything the unit's routines index lies inside the arrays.
using StartCheck = bool (*)(const FlowsheetBlock& fb, ProcessRecord pr);
// At a stop T of the time loop, before a segment: may change the states and bring the
// segment's end tStop forward.
using EventRoutine = void (*)(double T, const FlowsheetBlock& fb, double* states, ProcessRecord pr,
                              double& tStop);
// At a stop T, after the unit's event: the next time after T at which the unit's clock
// switches its rates or outlets (a phase end of a batch tank's cycle, a filter's switch
// between filtering and backwashing, a surface that a set draw brings to a layer
// boundary, from the states at T), +inf for none. The time loop stops there and the
// integrator starts afresh from it, as after an event.
using SwitchRoutine = double (*)(double T, const FlowsheetBlock& fb, const double* states,
                                 ProcessRecord pr);

// A unit's timed wastage pump as its parameters and operations in force set it: the
// wastage mode (0: none) and the cycle the pump is due on. The time loop stops at the
// pump's scheduled starts and stops (next_pump_switch), and the unit's output routine
// decides the pump at a time inside the segment in force (closing_time), so that over a
// segment the pump runs on one side of its switch only.
struct TimedPump {
  int32_t mode = 0;
  PumpCycle cycle{};
};
using PumpRoutine = TimedPump (*)(const FlowsheetBlock& fb, ProcessRecord pr);

// The records of the streams by which what none of a unit's outlets carried joins the way
// back to each of its inlets that its outlets reach (a feed mixed with a return before the
// unit), per inlet in the order of those connected; each record as the last evaluation
// left it.
struct JoinedStreams {
  static constexpr int kInlets = 3;
  std::array<std::vector<const double*>, kInlets> records;
};

// The band of one of a unit's states over which a switch of its rates comes in (the last
// hundredth of a tank's maximum, over which its spill comes on): `state` is its place in
// the StateVector, counted from 1, and low < high. A unit with no states whose outlets'
// flows have a corner where a flow crosses another or a level (a weir passing up to its
// limit and spilling the rest) names it with `state` 0, its edges unread: the corner in
// the flows alone (crossInflow), watched at every state of the works.
struct StateBand {
  int32_t state = 0;
  double low = 0.0, high = 0.0;
  // Whether what an outlet carries (its flow, or the sludge a return takes up) comes in
  // across the band: a state anywhere within its own tolerance then sets that within the
  // outlet's only where its error is held to the run's tolerance of the band's width, not
  // of the state's own size (StateTolerances::hold_to_bands).
  bool steep = false;
  // The states a steep band's law multiplies by a gain that grows across the band (the
  // sludge masses a return takes up over the volume it spreads them in): `readsCount` of
  // them from `readsFirst`, `readsStride` apart, in the StateVector counted from 1. Held
  // to their own size, an error within their tolerance became hundreds of the outlet's
  // as the gain grew; they are held as finely as the band's own state, and finest while it
  // lies in the band or below it, where the law reads them.
  int32_t readsFirst = 0, readsCount = 0, readsStride = 1;
  // The steepest slope of a steep band's law over its mean slope across the band
  // (smooth_on's 1.5 / band against its 1 / band: kSmoothOnPeakGain; 1: no steeper than
  // its mean): a state within its held tolerance in the middle of the band moves the
  // outlet by that much more than the band's width alone gives, and it is held finer by
  // it while it lies in the band.
  double peakGain = 1.0;
  // A switch that lies in the flows, not in the state: while the state lies in the band
  // (a full tank, spilling what its return does not take), its law changes where the flow
  // of stream `crossInflow` falls below that of `crossOutflow` or rises above it, in the
  // StreamTable counted from 1 (0: none). A step over that corner integrates the volume
  // as if the spill stopped at one of its stages, hundreds of its tolerances off; the
  // time loop ends an integration where the two flows cross, and where the inflow comes
  // within `crossShare` of itself above the outflow, the rounding over which the spill
  // goes off (smooth_spill), so that a step starts on each edge of it.
  // A corner that lies where an inflow meets a level the unit's operations set, not another
  // stream (the in-line tank's forward flow, its inflow and its emptying rate up to its
  // limit, leaves the inflow for the limit where the inflow comes to the limit less the
  // emptying rate), is watched as the flow of `crossInflow` crossing that of `crossOutflow`
  // (0: none, a flow of 0) plus `crossLevel`.
  int32_t crossInflow = 0, crossOutflow = 0;
  double crossShare = 0.0, crossLevel = 0.0;
  // A band the state comes to only on its way down at the flows in force (the corner where
  // a pump leaves its rate for its last draw, which a tank drawn faster than it is fed
  // comes down to and no filling tank reaches): the time loop locates its entry from above
  // alone. Gathered at the inflow of the call's start, such a corner lies where a tank
  // whose inflow has since risen past its pump fills through it, and a cut there ended a
  // works' integration in the middle of a storm's rise for no switch at all.
  bool fromAboveOnly = false;
  // A switch whose law reads two states at once (a controller's output, its integral plus
  // its gain on the error, cut at a limit): the band lies in the measure
  // y(state) + alongWeight y(along), `along` counted from 1 in the StateVector (0: the
  // band's own state alone). Such a band is never steep.
  int32_t along = 0;
  double alongWeight = 0.0;
  // The edge of the band at which the law has a corner (1 its high edge, -1 its low edge,
  // 0 none), as a controller's output has where it meets its limit: a state that crosses
  // that edge, either way, has the integration ended there, as one that crosses the band
  // whole has at the edge it enters by. Left to the method's own steps, a controller's
  // integral that its tracking held inside the band left it in a step over the corner:
  // RADAU5 ended a lane's KLa 11 of its tolerances off a tight run as it left its limit,
  // and 21 on a balancing tank's works.
  int32_t corner = 0;
  // A corner that lies in what a unit's outlets carry rather than in their flows (the
  // content of a unit's carried inerts coming to none, held there): with `state` 0, the
  // measure whose sign changes at it, the width of the rounding above it and how near
  // the corner a measure counts as on it are read from the streams as the last
  // evaluation left them, by `crossing` of unit number `crossUnit`'s corner `crossWhich`
  // in the block's records (common/evaluation_records.h), and watched as a crossing of
  // two flows is.
  double (*crossing)(const FlowsheetBlock& fb, int32_t unit, int32_t which, double& width,
                     double& near) = nullptr;
  int32_t crossUnit = 0, crossWhich = 0;
  // The share of their tolerances that the states feeding such a measure are to be held
  // to, as the streams last left it (1: their own): those of unit `crossUnit` and of the
  // units whose outlets are its inlets (StateTolerances::hold_to_bands). `returns` has bit
  // j set where the unit's inlet j (from 0, of those connected) comes back from its own
  // outlets through the works; `joined` holds, for each such inlet, the streams by which
  // what did not leave the unit comes onto its way back. Null: none held.
  double (*crossingHold)(const FlowsheetBlock& fb, int32_t unit, int32_t which, unsigned returns,
                         const JoinedStreams& joined) = nullptr;
  // A band measured by a law of its unit's own, not by a sum of states: where two terms of
  // a law meet, the lesser of which it takes (the flux a settler's layer sends and the one
  // the layer below passes on), the corner lies where their difference is 0, a curve in
  // the states that no sum of them follows. `law` gives the measure at the states y (the
  // StateVector, from 0) and, where `rate` is given, its rate at their rates dy; it reads
  // `state` and `along` and the states `lawStates` (0: none), by `lawConstants`. Such a
  // band is never steep.
  using Law = double (*)(const StateBand& b, const double* y, const double* dy, double* rate);
  Law law = nullptr;
  std::array<int32_t, 2> lawStates{};
  std::array<double, 5> lawConstants{};
};
// Whether a band is a corner in the flows alone, of no state (StateBand::state 0).
inline bool flows_only(const StateBand& b) {
  return b.state == 0 && (b.crossInflow >= 1 || b.crossing);
}
// What a band's edges are measured in, from the states y (the StateVector, from 0).
inline double band_measure(const StateBand& b, const double* y) {
  if (b.law) return b.law(b, y, nullptr, nullptr);
  const double own = y[b.state - 1];
  return b.along >= 1 ? own + b.alongWeight * y[b.along - 1] : own;
}
// The rate of a band's measure at the states y moving at their rates dy.
inline double band_rate(const StateBand& b, const double* y, const double* dy) {
  if (!b.law)
    return b.along >= 1 ? dy[b.state - 1] + b.alongWeight * dy[b.along - 1] : dy[b.state - 1];
  double rate = 0.0;
  b.law(b, y, dy, &rate);
  return rate;
}
// The share of a band's width within which a state counts as at its edge: the time loop
// cuts no integration short to bring it the rest of the way (driver/located_switches.h).
inline constexpr double kBandNearEdge = 1e-3;
// Whether y lies within the band, its edges and what lies within kBandNearEdge of them
// included.
inline bool within_band(const StateBand& b, double y) {
  const double near = kBandNearEdge * (b.high - b.low);
  return y >= b.low - near && y <= b.high + near;
}
// Appends the band of the corner where a pump drawing a tank down to `floor` (state
// `state`) leaves its rate `rate` for its last draw (smooth_draw over `hours`, its cap
// rounded over `share` of the rate) at the inflow `inflow` in force: located from above
// alone, as the tank comes down to it. None where the inflow meets the rate.
void add_draw_corner(std::vector<StateBand>& bands, int32_t state, double floor, double inflow,
                     double rate, double hours, double share);
// The bands of the unit's switches at the parameters and operations in force, appended to
// `bands`. No step of any method passes over one whole: where a state would cross one
// from one side to the other, the time loop cuts the integration where the state enters
// it, and the method meets the switch there (driver/located_switches.h).
using BandRoutine = void (*)(const FlowsheetBlock& fb, ProcessRecord pr,
                             std::vector<StateBand>& bands);
// After an integrator accepted a step that ends at (t, states): what the unit keeps of
// the run's accepted states alone (a largest value to date), which a trial evaluation
// would take from states that no step of the run reached.
using AcceptedRoutine = void (*)(double t, const FlowsheetBlock& fb, const double* states,
                                 ProcessRecord pr);

// Where a unit sets a draw, after the output passes, last unit of the order first: a
// unit that passes the draws of the units it feeds back to its own inlet (a gas
// splitter) forms them from what they drew last.
using DrawRoutine = void (*)(const FlowsheetBlock& fb, ProcessRecord pr);
// Where an activated-sludge unit keeps the stage values that a settler under it reads:
// the MLSS of stage n and the start of its kinetic parameters.
struct StageLayout {
  int stride = 0;  // states per stage; 0: the unit has no stage layout
  // The MLSS of stage n is Y(b + solids), b = StateStart + stride (n - 1); solids 0
  // marks the pair rule (Y(b+3) + Y(b+4)) / r1 + (Y(b+5) + Y(b+6)) / r2 + Y(b + rest).
  int solids = 0;
  int rest = 13;
  // The kinetic parameters start at k = perStage n + perRecycle m + first of the unit's
  // parameter slice, n its P(1) and m its P(recycleSlot) (0: not read); first 1 with
  // no terms is the slice's first element.
  int perStage = 0, perRecycle = 0, recycleSlot = 0, first = 1;
  // The stage count is P(stageSlot) of the unit's parameters or, where `stages` is
  // given, what it derives from P(1) to P(stageSlot) (a deep shaft counts its sections).
  int stageSlot = 1;
  int (*stages)(const double* P) = nullptr;
};
inline constexpr int kPairRule = 0;

// The organic nitrogen and phosphorus a model gives a gram of its inert COD, particulate
// (elements 43 and 45 on element 8) and soluble (42 and 47 on element 6). An element the
// model holds in a state of its own (the inert nitrogen of ASM2 and its variants A and B),
// or passes on as it came, is not carried: its outlets write what that state holds.
struct InertContent {
  bool carried = false;
  double content = 0.0;  // g N or P a g of the inert COD
};
struct InertContents {
  InertContent particulateN, particulateP, solubleN, solubleP;
};
// Each carried element, the inert COD that carries it and its content.
struct InertCarrier {
  int element, carrier;
  InertContent InertContents::*of;
};
inline constexpr InertCarrier kInertCarriers[] = {
    {VELDA_SR_XNDON, VELDA_SR_PART_INERT_COD, &InertContents::particulateN},
    {VELDA_SR_XNDPO4, VELDA_SR_PART_INERT_COD, &InertContents::particulateP},
    {VELDA_SR_SNDON, VELDA_SR_SOL_INERT_COD, &InertContents::solubleN},
    {VELDA_SR_SORGNDPO4, VELDA_SR_SOL_INERT_COD, &InertContents::solubleP},
};
using InertContentsRoutine = InertContents (*)(const FlowsheetBlock& fb, ProcessRecord pr);

// Of what a unit's inlets bring beyond its model's content of each carried element (in
// the order of kInertCarriers), the share that its outlets carry on: all of it where the
// inlets bring the content or more. Where they bring less, the outlets can carry the
// shortfall only as far as the inert COD leaving holds the content for it: a unit that
// gathers inert COD faster than its inlets bring the content for it (a lane filling with
// sludge, fed inerts that bring none) would write its outlets' inerts below none. The
// rest of the shortfall its inlets settle on its pools (the ammonia, the phosphate), as
// they settle what its model has no place for, so that nothing is made. The output pass
// finds each unit's shares (flowsheet/carried_inerts.h) and leaves them in the unit's
// record of the run (common/evaluation_records.h); the unit's rates read them
// (keep_carried_inerts) while the derivative evaluation holds them in a
// CarriedSharesScope, and read 1 outside one.
// Each element's share comes in where the inert COD leaving would hold none of it: where
// the content on it (`margin`, per hour: the model's content on the inert COD leaving
// plus what the inlets brought beyond it) falls to 0, and over a rounding of `width` above
// that; `content` is the model's content on the inert COD leaving, per hour. `carried`
// tells which elements the model carries: the time loop watches each of their corners
// (carried_corners), met only where the inlets bring less than the content, which they
// may come to within an integration that started with them bringing more. `brought` is
// what each inlet's own inert COD brought of each element, per hour, the inlets in their
// order on the unit with those not connected left out: a return that brings back nearly
// all of what the outlets carry multiplies what the unit adds of its own by margin over
// margin less it (carried_hold).
struct CarriedShares {
  static_assert(std::size(kInertCarriers) == 4, "a share of 1 for every carried element");
  double of[std::size(kInertCarriers)] = {1.0, 1.0, 1.0, 1.0};
  double margin[std::size(kInertCarriers)] = {};
  double width[std::size(kInertCarriers)] = {};
  double content[std::size(kInertCarriers)] = {};
  double brought[std::size(kInertCarriers)][3] = {};
  bool carried[std::size(kInertCarriers)] = {};
};
class CarriedSharesScope {
public:
  explicit CarriedSharesScope(const CarriedShares& shares);
  ~CarriedSharesScope();
  CarriedSharesScope(const CarriedSharesScope&) = delete;
  CarriedSharesScope& operator=(const CarriedSharesScope&) = delete;

private:
  const CarriedShares* previous_;
};
// The share of carried element k (its place in kInertCarriers) that the unit whose rates
// run carries on; 1 outside a scope.
double carried_share(std::size_t k);

// Stream elements that a flow-through unit's routines do not write: after its output
// routine they pass on from its inlets, flow-weighted, into every outlet that carries
// water, so that what the unit does not treat leaves as it came: a dissolved element
// split as the unit splits its water, a particulate one as it splits its suspended
// solids (element_class). Up to eight ranges of
// elements (first, last); a range with first 0 is unused.
// `pH`: the unit models no pH, so every outlet that carries water takes its inlets' pH
// weighted by their flows (inlet 1's when none flows), as its output routine writes it;
// around a recycle the pH then settles with the values passed on, rather than the unit
// reading a return whose pH was not yet written in this evaluation.
struct PassOn {
  struct Range {
    int first = 0, last = 0;
  };
  Range ranges[8]{};
  bool pH = false;
  // A model that gives its inert COD a fixed content of organic nitrogen and phosphorus
  // writes that content on the inert COD its outlets carry; what its inert COD brought
  // in carries a content of its own (another family's, or an influent's). `inerts` names
  // the contents of the unit's model: the output pass then writes the inerts' N and P as
  // what they carry, the feed's passed on with them and the model's own content only on
  // what the model's processes made (flowsheet/carried_inerts.h).
  InertContentsRoutine inerts = nullptr;
  bool any() const { return ranges[0].first > 0 || pH || inerts; }
  // Whether the unit passes its suspended solids on too: then its particulate elements
  // cannot follow the solids that its outlets carry, and split as the water.
  constexpr bool passesSolids() const {
    for (const Range& r : ranges)
      if (r.first > 0 && r.first <= VELDA_SR_NON_VOL_S && r.last >= VELDA_SR_VOL_S) return true;
    return false;
  }
};

// A unit's pass-on that carries its inerts' organic N and P by `inerts` (PassOn::inerts).
constexpr PassOn carrying_inerts(PassOn p, InertContentsRoutine inerts) {
  p.inerts = inerts;
  return p;
}

// States of a unit whose errors the integrators weigh more finely than the run's
// tolerances say: states first to last of the unit's slice (counted from 1) are held to a
// relative tolerance of at most `relative`, and, where `ofRun` is above 0, of at most
// `ofRun` times the run's larger tolerance (but not below 1e-10, near the roundings of
// the states themselves); their absolute tolerance is shrunk in the same
// proportion (both times min(1, bound / max(RTOL, ATOL))). For states whose small
// differences set a value the works reacts to far more strongly than to the states
// themselves (a pH from a charge balance of much larger terms, a gas flow driven by a
// pressure's small excess): `relative` holds them at loose run tolerances, `ofRun` keeps
// what they set within the run's tolerance at tight ones. first 0: none.
// Within them, states finestFirst to finestLast may be held finer still, to `finest`: a
// tank's volume whose small difference from a weir's crest sets its outflow.
// With a period above 0 only every period-th state from first on is held: one value of
// every layer of a settler.
// `least` above 0 is the finest tolerance that `ofRun` holds them to: at a run's tolerance
// near it they are weighed as the run's, where a method's steps on states held finer
// still would make no progress.
struct FineStates {
  int first = 0, last = 0;
  double relative = 0.0;
  int finestFirst = 0, finestLast = 0;
  double finest = 0.0;
  double ofRun = 0.0;
  int period = 0;
  double least = 0.0;
  // With a period, how many states from every period-th on are held (0: one): a stage's
  // particulates.
  int kept = 0;
  bool any() const { return first > 0 && last >= first && relative > 0.0; }
  // The bound on state `offset` of the unit's slice, counted from 1 (0: none).
  double bound(int offset) const {
    if (!any() || offset < first || offset > last) return 0.0;
    if (period > 0 && (offset - first) % period >= std::max(kept, 1)) return 0.0;
    const bool finer = finest > 0.0 && offset >= finestFirst && offset <= finestLast;
    return finer ? std::fmin(relative, finest) : relative;
  }
};

// The share of the run's tolerance that a tank's hydraulic age is held to (a storm tank's,
// a balancing tank's). The age is the time the tank's water has stood, and its law lets an
// error go only at the tank's inflow over its volume: at a 500 m3 tank fed 100 m3/h, over
// five hours. Every step's error in it stays there while the tank fills, spills and is
// pumped down, and a method whose error test weighs the states together (a norm over all
// of them, the age's share a fifth of it) summed its steps' errors in the age to 15 to 21
// of the run's tolerances by the time the tank was drawn down (DVODE, VODPK, SEULEX at
// 1e-6); a balancing tank drawn to its lower volume, where its age falls to its volume
// over its inflow, RADAU left 140 of its tolerances off a tight run.
inline constexpr double kAgeShareOfRun = 0.1;
// The age, state `age` of the unit's slice (from 1), held so.
constexpr FineStates age_fine_states(int age) {
  return {.first = age, .last = age, .relative = 1.0, .ofRun = kAgeShareOfRun};
}

// States of a unit that cannot go below 0 (its concentrations and masses), which the
// stiff integrators and EPTRK keep from stepping below 0 (integrators/state_floor.h):
// states first to (size - fromEnd) of its slice of `size` states, counted from 1, or with
// a period the first `kept` of every `period` from first on (a stage's components before
// its aeration integral). first 0: none.
struct NonNegativeStates {
  int first = 0, fromEnd = 0, period = 0, kept = 0;
  bool any() const { return first > 0 && (period == 0 || kept > 0); }
  bool holds(int offset) const { return period <= 0 || offset % period < kept; }
};

// Operation slots of a unit that its caller advances at every call (a digester's hours since
// its cleaning): they change between two calls without changing the works, and the methods
// that go on with their history from one call to the next do not take them for an
// operation changed. Slots first to last of the unit's operation slice, counted from 1;
// first 0: none.
struct ClockOperations {
  int first = 0, last = 0;
  bool any() const { return first > 0 && last >= first; }
};

// Output slots of a unit that its event routine advances as its own schedule (the time of
// its next update): no routine reads them, so that an event that advances only them
// leaves the works as it was, and the integrator goes on with its steps and history
// rather than starting afresh at every scheduled update. Slots first to last of the
// unit's output slice, counted from 1; first 0: none.
struct ClockOutputs {
  int first = 0, last = 0;
  bool any() const { return first > 0 && last >= first; }
};

struct ModelDescriptor {
  int32_t code = 0;
  OutputRoutine output = nullptr;      // none: the unit's outlets are left as they are
  RateRoutine rates = nullptr;         // none: the unit's derivatives stay 0
  StartCheck fits = nullptr;           // none: the code is refused at a start call
  EventRoutine event = nullptr;        // none: the unit has no discrete behaviour
  SwitchRoutine nextSwitch = nullptr;  // none: the unit has no clock of its own
  PumpRoutine pump = nullptr;          // none: the unit has no timed wastage pump
  DrawRoutine draw = nullptr;          // none: the unit passes no draw upstream
  BandRoutine bands = nullptr;         // none: no switch of the unit's rates has a band
  AcceptedRoutine accepted = nullptr;  // none: the unit keeps nothing of accepted steps
  // The unit's output sets the draw on an inlet that its source delivers (a burner on
  // a gas link): the output pass runs once more after the passes, so that it draws on
  // what its source delivers at the same states.
  bool setsDraw = false;
  StageLayout layout{};
  PassOn passOn{};
  FineStates fine{};
  // A second run of such states, apart from the first, held to its own bound.
  FineStates alsoFine{};
  // A third run, apart from the other two.
  FineStates moreFine{};
  NonNegativeStates nonnegative{};
  ClockOperations clock{};
  ClockOutputs clockOutputs{};
};

// Every code once; a code registered twice is a programming error and stops the
// engine's initialisation loudly.
class ModelRegistry {
public:
  void add(const ModelDescriptor& d);
  const ModelDescriptor* find(int32_t code) const {
    return code >= 0 && code < static_cast<int32_t>(byCode_.size()) && byCode_[code] >= 0
               ? &entries_[static_cast<size_t>(byCode_[code])]
               : nullptr;
  }
  const std::vector<ModelDescriptor>& entries() const { return entries_; }

private:
  std::vector<ModelDescriptor> entries_;
  std::vector<int32_t> byCode_;  // position in entries_, or -1
};

// The registry of every family, built once on first use (models/model_families.cpp).
const ModelRegistry& model_registry();

inline const ModelDescriptor* model_descriptor(int32_t code) { return model_registry().find(code); }

}  // namespace velda::engine
