#include "flowsheet/unit_couplings.h"

#include <cmath>

#include "common/slices.h"
#include "flowsheet/unit_couplings_gas.h"
#include "flowsheet/unit_couplings_own_lanes.h"
#include "flowsheet/unit_couplings_rule.h"
#include "models/batch/fill_and_draw_codes.h"
#include "velda32v5.h"

namespace velda::engine {
namespace {

// The parameter slot in which a settler names the unit whose stage MLSS it reads, or 0
// where the model reads no other unit; -1 where the model is not known.
int named_unit_slot(int32_t code) {
  // The sequencing batch reactors, the cyclic activated-sludge tanks and the
  // intermittent-decant tanks: their one inlet, the three outlets they set, their own
  // operations (the cycle clock their events keep) and their own memory (the KLa and top
  // solids of the evaluation before); their cycle steps are events at the driver's stops.
  if (is_fill_and_draw_code(code)) return 0;
  switch (code) {
  // The ASM1, ASM3 and ASM2-family lanes, the benchmark lane and user models: their own
  // states and streams.
  case 510:
  case 511:
  case 530:
  case 4510:
  case 520:
  case 521:
  case 522:
  case 523:
  case 524:
  case 525:
  case 526:
  case 527:
  case 4524:
  case VELDA_MODEL_USER:
  // Primary tanks.
  case 201:
  case 202:
  case 203:
  case 206:
  case 210:
  case 211:
  // Splitters, mixers, balancing tanks, wet wells and pipelines (the reference stream of
  // 10901 is handled below).
  case 10001:
  case 10101:
  case 10201:
  case 10301:
  case 10601:
  case 10701:
  case 10801:
  case 10901:
  case 10401:
  case 10501:
  case 10402:
  case 10502:
  case 10426:
  case 10427:
  case 21:
  case 22:
  case 1101:
  case 1102:
  case 1103:
  case 1301:
  case 1302:
  case 1801:
  case 1802:
  // The stream monitor and the screen: their inlet's values alone (the monitor's periodic
  // reset is an event, not a coupling).
  case 5601:
  case 4901:
  // The variant lanes A and B and the generation-5 lane: their inlets, their own outlets
  // (the waste flow they set) and the run's ambient temperature, which is no state; under
  // diversion they write their return inlet (unit_written_inlet).
  case 512:
  case 513:
  case 508:
  // The partner settler: its inlet and the effluent flow it sets itself; the summary it
  // saves of its effluent is read by no unit.
  case 4101:
  // Pumps, heat exchangers (steady and staged) and the heat demand: their inlets and
  // their own outlets; a pump's state is the running mean of the power it computes from
  // its inlet's flow.
  case 6201:
  case 2101:
  case 2102:
  case 2103:
  case 2104:
  case 6101:
  // The parameter setter: nothing of it runs in the engine (the front end changes the
  // values it names between calls, and each call compares the parameters).
  case 5401:
  // Storm tanks (in-line, off-line, the three storage models with or without bypass),
  // catchments and the black box: their inlets and the outlets they set; their resets and
  // release flows are events at the driver's stops.
  case 101:
  case 102:
  case 103:
  case 151:
  case 152:
  case 153:
  case 31:
  case 41:
  case 51:
  case 52:
  case 1201:
  // The oxidation ditches (ASM1, ASM3, the ASM2 family): the lanes' routines on a
  // circulation of their own; under diversion they write their return inlet.
  case 610:
  case 620:
  case 621:
  case 622:
  case 623:
  case 624:
  case 630:
  // The AOX lane: the ASM1 lane's transport and wastage on a block of its own (under
  // diversion it writes its return inlet, unit_written_inlet).
  case 540:
  // The industrial lane (as the AOX lane), its flotation and primary tanks, chemolysis,
  // the acid kill, the pH adjusters (the second mixes its dosing inlet) and peroxone:
  // their inlets and the outlets they set.
  case 541:
  case 262:
  case 204:
  case 5001:
  case 5002:
  case 5003:
  case 5101:
  case 5201:
  case 5301:
  case 5501:
  // The metals family: its lane (the ASM2 family's routines; its return inlet taken as
  // written), phosphorus removal, storm tank (the storm tanks' routines), chemical
  // settling, primary tank and sand filter: their inlets and the outlets they set, the pH
  // controllers' last error in their own memory (kept at the stops).
  case 528:
  case 2301:
  case 2302:
  case 104:
  case 2401:
  case 2402:
  case 205:
  case 4303:
  // The biofilm family: trickling filters, aerated filters, fluidised beds, contactors
  // and oxygenation units read their one inlet and set their one outlet.
  case 301:
  case 302:
  case 303:
  case 304:
  case 305:
  case 307:
  case 308:
  case 320:
  case 2801:
  case 2802:
  case 2803:
  case 2810:
  case 2811:
  case 2812:
  case 2901:
  case 2902:
  case 2903:
  case 2910:
  case 2911:
  case 2912:
  case 3001:
  case 3002:
  case 3003:
  case 3010:
  case 3011:
  case 3012:
  case 3051:
  case 3052:
  case 3101:
  case 3102:
  case 3103:
  case 3110:
  case 3111:
  case 3112:
  case 3201:
  case 3202:
  case 3203:
  case 3210:
  case 3211:
  case 3212:
  // The deep shafts (own, ASM1, the ASM2 family, ASM3) and the degasser: their inlets and
  // the outlets they set; the circulation velocity and airlift a shaft keeps in its own
  // memory.
  case 2703:
  case 2710:
  case 2720:
  case 2721:
  case 2722:
  case 2723:
  case 2724:
  case 2730:
  case 2751:
  // Sludge processing: degritter, disinfection (kill units, contact tanks), dewatering,
  // sand filters, flotation, humus tank, dryers (the drying gas of their inlet 2),
  // incinerator (its three inlets), thermophilic digester: their inlets and the outlets
  // they set; a sand filter's backwash is kept in its memory at the driver's stops.
  case 4801:
  case 1505:
  case 1506:
  case 4701:
  case 4201:
  case 1501:
  case 1502:
  case 1503:
  case 1504:
  case 401:
  case 4301:
  case 4302:
  case 261:
  case 3401:
  case 3301:
  case 3501:
  case 901:
  case 1601:
  // Digestion: the ADM1 digester of the ODE form, the ASM1/ADM1 and food converters, the
  // first mesophilic digester and the COD loading: their inlets and the outlets they set.
  // The DAE forms 852 and 853 start their pH (and hydrogen) solve from the value the
  // evaluation before left in their outputs, so their rates carry the last evaluation's
  // states (entries up to 1e-7 in other units' columns); MAD2 and MAD2B (802, 803) keep
  // values in their outputs too: these stay undeclared.
  case 851:
  case 861:
  case 871:
  case 5901:
  case 801:
  case 804: return 0;
  // The four-layer settler names its unit in P(5).
  case 701: return 5;
  // The layered, generic, reactive and lamella settlers name it in P(12) (the reactive
  // ones read that unit's kinetic parameters too, which are no states).
  case 702:
  case 703:
  case 704:
  case 705:
  case 706:
  case 710:
  case 711:
  case 712:
  case 713:
  case 714:
  case 715:
  case 716:
  case 717:
  case 718:
  case 719:
  case 720:
  case 732:
  // The AOX, industrial and metals settlers read the MLSS of the stage their P(12) names,
  // as the layered ones do.
  case 730:
  case 731:
  case 721: return 12;
  default: return -1;
  }
}

// The reference stream of the ratio splitter 10901: P(1).
constexpr int32_t kRatioSplitter = 10901;

// The controllers whose every reach is their measured and manipulated targets, each
// stored as four parameters (kind, object, stage, code): the PID controllers (measured
// in P(1..4), manipulated in P(5..8)), the transfer function (measured in P(4..7),
// nothing manipulated) and the sensors (measured in P(1..4)).
struct ControllerTargets {
  int measured = 0, manipulated = 0;  // first parameter of each; 0: none
};
bool controller_targets(int32_t code, ControllerTargets& t) {
  switch (code) {
  case 1001:
  case 1002:
  case 1003:
  case 1004: t = {1, 5}; return true;
  case 1902: t = {4, 0}; return true;
  // The sensors (a lag, a noisy lag, a delay sampled at the driver's stops) follow the
  // target in P(1..4) and set nothing.
  case 1901:
  case 1903:
  case 1904: t = {1, 0}; return true;
  default: return false;
  }
}

// The whole number in slot k of a unit's slice from `start` of an array of `size` values;
// false where the slot lies outside the array or holds no whole number of 32 bits.
bool whole_slot(const double* values, int32_t size, int32_t start, int64_t k, int64_t& value) {
  const int64_t at = int64_t{start} + k - 1;
  if (start < 1 || !values || at > size) return false;
  const double v = std::trunc(values[at - 1]);
  if (!(std::fabs(v) < 2147483648.0)) return false;
  value = static_cast<int64_t>(v);
  return true;
}
bool whole_parameter(const FlowsheetBlock& fb, ProcessRecord pr, int64_t k, int64_t& value) {
  return whole_slot(fb.parameters, fb.nParameters, pr.parameter_start(), k, value);
}
bool whole_operation(const FlowsheetBlock& fb, ProcessRecord pr, int64_t k, int64_t& value) {
  return whole_slot(fb.operations, fb.nOperations, pr.operation_start(), k, value);
}

// The aeration equipment: a blower (6301) or a set of surface aerators (6401) sizes its air
// or power from the oxygen transfer, volume and solids of the stages it serves, each named
// in its operations by unit and stage (the blower's groups of 14 values from U(3), the
// count in U(1); the aerators' triples from U(7), the count in U(2)); its one state is the
// running mean of that power. What it reads of a served unit (its states, and the transfer
// the unit writes among its outputs) is all that unit depends on.
constexpr int32_t kBlower = 6301, kSurfaceAerators = 6401;
constexpr int64_t kMostServedStages = 32;
bool served_units(const FlowsheetBlock& fb, ProcessRecord pr, std::vector<int32_t>& units) {
  const bool blower = pr.model_code() == kBlower;
  int64_t count = 0;
  if (!whole_operation(fb, pr, blower ? 1 : 2, count) || count < 0 || count > kMostServedStages)
    return false;
  for (int64_t k = 1; k <= count; ++k) {
    int64_t unit = 0;
    if (!whole_operation(fb, pr, blower ? 3 + 14 * (k - 1) : 7 + 3 * (k - 1), unit)) return false;
    if (unit < 1 || unit > fb.nProcesses) return false;
    units.push_back(static_cast<int32_t>(unit));
  }
  return true;
}

// The in-tank pump (6251) pumps a flow of its own, or one of the flows of the tank named
// in U(1), looked up among that tank's parameters and operations (no states, but what a
// controller sets there reaches the pump through the tank); its state is the running
// mean of its power.
constexpr int32_t kInTankPump = 6251;
bool pumped_tank(const FlowsheetBlock& fb, ProcessRecord pr, std::vector<int32_t>& units) {
  int64_t unit = 0;
  if (!whole_operation(fb, pr, 1, unit)) return false;
  if (unit >= 1 && unit <= fb.nProcesses) units.push_back(static_cast<int32_t>(unit));
  return true;  // no tank named: the pump's own flow
}

}  // namespace

bool couplings_read_operations(int32_t code) {
  if (is_rule_unit_model(code)) return true;  // their targets
  return code == kBlower || code == kSurfaceAerators || code == kInTankPump ||
         gas_train_reads_operations(code);
}

bool couplings_declared(int32_t code) {
  ControllerTargets t;
  return gas_train_code(code) || own_lane_code(code) || controller_targets(code, t) ||
         is_rule_unit_model(code) || code == kInTankPump || code == kBlower ||
         code == kSurfaceAerators || named_unit_slot(code) >= 0;
}

bool unit_couplings(const FlowsheetBlock& fb, ProcessRecord pr, UnitCouplings& reads) {
  reads = UnitCouplings{};
  const int32_t code = pr.model_code();
  if (const int gas = gas_train_couplings(fb, pr, reads); gas >= 0) return gas == 1;
  if (own_lane_code(code)) return own_lane_couplings(fb, pr, reads);
  if (ControllerTargets t; controller_targets(code, t)) {
    for (int first : {t.measured, t.manipulated}) {
      if (first == 0) continue;
      int64_t kind = 0, object = 0;
      if (!whole_parameter(fb, pr, first, kind) || !whole_parameter(fb, pr, first + 1, object))
        return false;
      const bool measured = first == t.measured;
      if (kind == 1) {  // a stream
        if (object < 1 || object > fb.nStreams) return false;
        (measured ? reads.streams : reads.setsStreams).push_back(static_cast<int32_t>(object));
      } else if (kind == 2) {  // a unit
        if (object < 1 || object > fb.nProcesses) return false;
        (measured ? reads.units : reads.setsUnits).push_back(static_cast<int32_t>(object));
      } else if (kind != 0 && kind != 3 && kind != 4) {  // 0 unused, 3 and 4 the time
        return false;
      }
    }
    return true;
  }
  if (is_rule_unit_model(code)) return rule_unit_couplings(fb, pr, reads);
  if (code == kInTankPump) return pumped_tank(fb, pr, reads.units);
  if (code == kBlower || code == kSurfaceAerators) return served_units(fb, pr, reads.units);
  const int slot = named_unit_slot(code);
  if (slot < 0) return false;
  if (slot > 0) {
    int64_t unit = 0;
    if (!whole_parameter(fb, pr, slot, unit)) return false;
    if (unit > fb.nProcesses) return false;
    if (unit >= 1) reads.units.push_back(static_cast<int32_t>(unit));  // below 1: none
  }
  if (code == kRatioSplitter) {
    int64_t stream = 0;
    if (!whole_parameter(fb, pr, 1, stream) || stream < 1 || stream > fb.nStreams) return false;
    reads.streams.push_back(static_cast<int32_t>(stream));
  }
  return true;
}

}  // namespace velda::engine
