#include "flowsheet/unit_inner_structure.h"

#include <cmath>

#include "flowsheet/unit_couplings_own_lanes.h"
#include "models/asm/wastage_control.h"
#include "models/asm2/asm2_lanes.h"
#include "velda32v5.h"

namespace velda::engine {
namespace {

constexpr int32_t kAsm1Lane = 510;
constexpr int32_t kBenchmarkTank = 511;
constexpr int32_t kAsm3Lane = 530;
constexpr int32_t kAsm1TwoFeedLane = 4510;
constexpr int32_t kGenericSettler = 711;
constexpr int32_t kBenchmarkSettler = 712;
constexpr int32_t kAsm1StageValues = 14;       // an ASM1 lane's stage block
constexpr int32_t kAsm3StageValues = 15;       // an ASM3 lane's stage block
constexpr int32_t kBenchmarkLayerValues = 25;  // the benchmark settler's layer block
constexpr int32_t kGenericLayerValues = 46;    // the generic settler's layer block
constexpr int64_t kMostBlocks = 100000;

// Parameter k (1-based) of the unit as a whole number in [lo, hi]; false where it lies
// outside the parameters or is no such number.
bool whole(const FlowsheetBlock& fb, ProcessRecord pr, int64_t k, int64_t lo, int64_t hi,
           int64_t& value) {
  const int64_t at = int64_t{pr.parameter_start()} + k - 1;
  if (pr.parameter_start() < 1 || k < 1 || !fb.parameters || at > fb.nParameters) return false;
  const double v = std::trunc(fb.parameters[at - 1]);
  if (!(v >= static_cast<double>(lo) && v <= static_cast<double>(hi))) return false;
  value = static_cast<int64_t>(v);
  return true;
}

// A waste flow the wastage controller decides from its integral and the measured
// solids (the other methods pump by the clock or not at all).
bool controlled_wastage(int64_t method) { return method == 2 || method == 3 || method == 4; }

// The activated-sludge lanes of ASM1, ASM3 and the ASM2 family (one feed or two) and the
// benchmark tank, which share their transport, aeration control and wastage: the lane temperature, N
// stage blocks, the wastage integral.
// A stage's derivatives read its own block, the stage before it, the stages whose
// recirculations end in it, the stage its aeration measures, the lane temperature and
// the inlets; the waste flow drawn from the lane (and so every stage's through-flow)
// follows the wastage integral and the control stage's solids under a controlled
// wastage. Outlet 1 carries stage N, outlet 2 the wastage stage. Under diversion the
// lane writes the flow of its return-sludge inlet: no inner structure then. The stage
// kinetics read their own block and the lane temperature alone.
bool activated_sludge_lane(const FlowsheetBlock& fb, ProcessRecord pr, int32_t stride, bool twoFeed,
                           UnitStructure& s) {
  int64_t N = 0, method = 0, wasteStage = 0, controlStage = 0, m = 0;
  if (!whole(fb, pr, 1, 1, kMostBlocks, N) ||
      !whole(fb, pr, 3, -2147483648LL, 2147483647, method) ||
      !whole(fb, pr, 6, 0, kMostBlocks, m) ||
      !whole(fb, pr, 5, -2147483648LL, 2147483647, controlStage))
    return false;
  if (method == kWastageDiversion || controlStage > N) return false;
  const bool drawn = waste_drawn_from_lane(static_cast<int32_t>(method));
  if (drawn && !whole(fb, pr, 4, 1, N, wasteStage)) return false;
  const int64_t lists = twoFeed ? 1 : 0;  // a second feed's split ahead of the others
  const int64_t TANK = 8 + (3 + lists) * N, FROM = 8 + (4 + lists) * N, TO = FROM + m;
  const int32_t tail = static_cast<int32_t>(N + 1);
  const int32_t control = controlStage >= 1 ? static_cast<int32_t>(controlStage) : -1;

  s = UnitStructure{};
  s.blockStart.push_back(0);
  for (int64_t i = 0; i <= N; ++i) s.blockStart.push_back(static_cast<int32_t>(1 + stride * i));
  s.blockStart.push_back(static_cast<int32_t>(stride * N + 2));
  s.rows.resize(static_cast<size_t>(N) + 2);

  const bool controlled = controlled_wastage(method);
  const auto add_wastage = [&](PartDependence& d) {
    d.own.push_back(tail);
    if (control > 0) d.own.push_back(control);
  };
  s.rows[0] = {{0}, true, true, false};
  for (int64_t i = 1; i <= N; ++i) {
    PartDependence& d = s.rows[i];
    d = {{static_cast<int32_t>(i), 0}, true, true, false};
    if (i >= 2) d.own.push_back(static_cast<int32_t>(i - 1));
    int64_t measured = 0;
    if (!whole(fb, pr, TANK + i - 1, 1, N, measured)) return false;
    d.own.push_back(static_cast<int32_t>(measured));
    if (drawn && controlled) add_wastage(d);
  }
  for (int64_t j = 1; j <= m; ++j) {
    int64_t from = 0, to = 0;
    if (!whole(fb, pr, FROM + j - 1, 1, N, from) || !whole(fb, pr, TO + j - 1, 1, N, to))
      return false;
    s.rows[to].own.push_back(static_cast<int32_t>(from));
  }
  s.rows[tail].own = {tail};
  if (control > 0) s.rows[tail].own.push_back(control);

  s.outletFlow[0].inletFlows = true;
  if (controlled) add_wastage(s.outletFlow[0]);
  // What the lane passes on its outlets take from its inlets. The industrial compounds and
  // digestion components need no reading of the inlets' values here: those elements are
  // written by a unit without an inner structure, which couples all it holds to its
  // outlets' flows, or passed on or copied by a unit with one, whose outlets' flows follow
  // its inlets'; so all they depend on reaches the inlets' flows, and with them the lane's
  // outlets. The precipitates and the dissolved metal that every lane passes on, and the
  // soluble non-degradable organic nitrogen of the ASM1 lanes, the generic settler after a
  // lane holds in its layer blocks: the outlets read their inlets' values. The benchmark
  // tank's settler holds none of them in its layers. A particulate value splits as the
  // outlets' solids, a dissolved one as their water, so that each outlet's values follow
  // both outlets' stages and flows.
  s.outletValues[0].own = {static_cast<int32_t>(N), 0};
  if (drawn) {
    s.outletFlow[1] = s.outletFlow[0];
    s.outletValues[0].own.push_back(static_cast<int32_t>(wasteStage));
    if (controlled) add_wastage(s.outletValues[0]);
    s.outletValues[1] = s.outletValues[0];
  }
  if (pr.model_code() != kBenchmarkTank)
    for (PartDependence& o : s.outletValues) o.inletFlows = o.inletValues = true;
  return true;
}

// The layered settlers of the benchmark (712) and the generic one (711): NL layer blocks
// and the wastage integral. A layer's derivatives read the layers beside it (bulk flow
// and the limited fluxes), the feed's flow and the effluent flow, which under a
// controlled wastage follows the integral and the named unit's solids; the feed's other
// values reach the feed layer, and in the benchmark's settler every layer (their
// solids set the non-settleable floor of every layer's flux). Outlet 1 carries the top
// layer, outlets 2 and 3 the bottom one.
bool layered_settler(const FlowsheetBlock& fb, ProcessRecord pr, int32_t values,
                     bool feedEverywhere, UnitStructure& s) {
  int64_t NL = 0, JF = 0, method = 0;
  if (!whole(fb, pr, 3, 1, kMostBlocks, NL) || !whole(fb, pr, 4, 1, NL, JF) ||
      !whole(fb, pr, 11, -2147483648LL, 2147483647, method))
    return false;
  const int32_t tail = static_cast<int32_t>(NL);
  const bool controlled = controlled_wastage(method);
  s = UnitStructure{};
  for (int64_t i = 0; i <= NL; ++i) s.blockStart.push_back(static_cast<int32_t>(values * i));
  s.blockStart.push_back(static_cast<int32_t>(values * NL + 1));
  s.rows.resize(static_cast<size_t>(NL) + 1);
  PartDependence flow{{}, true, false, false};
  if (controlled) flow = {{tail}, true, false, true};
  for (int32_t i = 0; i < NL; ++i) {
    PartDependence& d = s.rows[i];
    d = flow;
    d.inletValues = feedEverywhere || i == JF - 1;
    for (int32_t k = i - 1; k <= i + 1; ++k) {
      if (k >= 0 && k < NL) d.own.push_back(k);
    }
  }
  s.rows[tail] = {{tail}, false, false, true};
  for (int j = 0; j < 3; ++j) s.outletFlow[j] = flow;
  s.outletValues[0].own = {0};
  s.outletValues[1].own = {static_cast<int32_t>(NL - 1)};
  s.outletValues[2].own = {static_cast<int32_t>(NL - 1)};
  // What the layers do not carry passes on from the feed to every outlet.
  for (PartDependence& o : s.outletValues) o.inletValues = true;
  return true;
}

// The stage block of an activated-sludge lane, and whether it has two feeds; 0 for a
// code that is none.
struct LaneShape {
  int32_t stride = 0;
  bool twoFeed = false;
};
LaneShape lane_shape(int32_t code) {
  switch (code) {
  case kAsm1Lane:
  case kBenchmarkTank: return {kAsm1StageValues, false};
  case kAsm1TwoFeedLane: return {kAsm1StageValues, true};
  case kAsm3Lane: return {kAsm3StageValues, false};
  case 520: return {asm2_stride(Asm2Model::Asm2), false};
  case 521: return {asm2_stride(Asm2Model::Asm2A), false};
  case 522: return {asm2_stride(Asm2Model::Asm2B), false};
  case 523: return {asm2_stride(Asm2Model::Asm2C), false};
  case 524: return {asm2_stride(Asm2Model::Asm2D), false};
  case 525: return {asm2_stride(Asm2Model::Asm2W), false};
  case 526: return {asm2_stride(Asm2Model::Asm2DAlk), false};
  case 527: return {asm2_stride(Asm2Model::Asm2WAlk), false};
  case 4524: return {asm2_stride(Asm2Model::Asm2D), true};
  default: return {};
  }
}

}  // namespace

int unit_written_inlet(const FlowsheetBlock& fb, ProcessRecord pr) {
  // The variant, generation-5, AOX, industrial and metals lanes and the ditches divert
  // their return sludge as the other lanes do;
  // they have no inner structure here, and their return inlet is taken as written
  // whatever their wastage method (a coupling too many, never one too few).
  if (own_lane_code(pr.model_code())) return own_lane_written_inlet(pr);
  switch (pr.model_code()) {
  case 508:
  case 540:
  case 541:
  case 528:
  case 512:
  case 513:
  case 610:
  case 620:
  case 621:
  case 622:
  case 623:
  case 624:
  case 630: return 2;
  default: break;
  }
  const LaneShape lane = lane_shape(pr.model_code());
  if (lane.stride == 0) return 0;
  int64_t method = 0;
  // A wastage method that cannot be read: the return inlet, as if it diverted.
  const bool read = whole(fb, pr, 3, -2147483648LL, 2147483647, method);
  if (read && method != kWastageDiversion) return 0;
  return lane.twoFeed ? 3 : 2;
}

// The stream monitor: each of its states follows its own value towards its inlet's flow, a
// value of the inlet or their product, so each is a block that reads itself and the inlet;
// its outlet is the inlet's copy.
namespace {
constexpr int32_t kStreamMonitor = 5601;
bool stream_monitor(UnitStructure& s) {
  s = UnitStructure{};
  for (int32_t b = 0; b <= VELDA_MONITOR_STATES; ++b) s.blockStart.push_back(b);
  for (int32_t b = 0; b < VELDA_MONITOR_STATES; ++b) s.rows.push_back({{b}, true, true, false});
  s.outletFlow[0] = {{}, true, false, false};
  s.outletValues[0] = {{}, true, true, false};
  return true;
}
}  // namespace

bool unit_inner_structure(const FlowsheetBlock& fb, ProcessRecord pr, UnitStructure& s) {
  if (const LaneShape lane = lane_shape(pr.model_code()); lane.stride > 0)
    return activated_sludge_lane(fb, pr, lane.stride, lane.twoFeed, s);
  switch (pr.model_code()) {
  case kGenericSettler: return layered_settler(fb, pr, kGenericLayerValues, false, s);
  case kBenchmarkSettler: return layered_settler(fb, pr, kBenchmarkLayerValues, true, s);
  case kStreamMonitor: return stream_monitor(s);
  default: return false;
  }
}

}  // namespace velda::engine
