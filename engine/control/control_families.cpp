#include "control/control_families.h"

#include "control/batch_control.h"
#include "control/biofilm_control.h"
#include "control/deepshaft_control.h"
#include "control/lane_control.h"
#include "control/settler_control.h"
#include "control/sludge_control.h"
#include "control/storage_control.h"
#include "models/batch/fill_and_draw_codes.h"
#include "models/sludge_processing/sand_filters.h"

namespace velda::engine {

double CONTBAL(int32_t code, const CheckedSlice& Y) {
  switch (code) {
  case 1: return Y(1);
  case 2: return Y(5);
  case 3: return Y(5) + Y(7);
  case 4: return Y(9) + Y(10);
  case 5: return Y(11);
  case 6: return Y(12);
  case 7: return Y(15);
  case 8: return Y(3);
  case 9: return Y(4) + Y(5) + Y(6);
  case 10: return Y(4) + Y(5) + Y(6) + Y(7) + Y(8);
  default: return 0.0;
  }
}

namespace {
// The concentration by which a load (codes 2 and 3) becomes a pump rate: total COD or
// ammonia; 0 for the pump rate itself.
double load_concentration(int32_t code, const CheckedSlice& Y) {
  return code == 2 ? CONTBAL(10, Y) : code == 3 ? CONTBAL(5, Y) : 0.0;
}
}  // namespace

void SETBALANCE(int32_t code, const CheckedSlice& P2, double value, const CheckedSlice& Y) {
  if (code == 1) {
    P2.set(1, value);
  } else if (code == 2 || code == 3) {
    const double C = load_concentration(code, Y);
    P2.set(1, C > 0.0 ? value * 1000.0 / C : 0.0);  // not a number is not positive
  }
}

double GETCONTROLBALANCE(int32_t code, const CheckedSlice& P2, const CheckedSlice& Y) {
  if (code == 1) return P2(1);
  if (code == 2 || code == 3) return P2(1) * load_concentration(code, Y) / 1000.0;
  return 0.0;
}

double CONTPID(int32_t code, const CheckedSlice& Y, const CheckedSlice& X) {
  switch (code) {
  case 1: return X(1);  // output
  case 2: return X(3);  // "Error": the latest measurement the controller stored
  case 3: return Y(1);  // integral error
  default: return 0.0;
  }
}

namespace {

// Where SETPID code k writes and GETCONTROLPID code k reads: the operation slice for
// setpoint, gain and times, the parameter slice for the output limits.
struct PidElement {
  bool parameter;
  int k;
};
constexpr PidElement kPidElements[] = {{false, 4}, {false, 1}, {false, 2},
                                       {false, 3}, {true, 11}, {true, 10}};

}  // namespace

void SETPID(int32_t code, const CheckedSlice& P1, const CheckedSlice& P2, double value) {
  if (code < 1 || code > 6) return;
  const PidElement e = kPidElements[code - 1];
  (e.parameter ? P1 : P2).set(e.k, value);
}

double GETCONTROLPID(int32_t code, const CheckedSlice& P1, const CheckedSlice& P2) {
  if (code < 1 || code > 6) return 0.0;
  const PidElement e = kPidElements[code - 1];
  return (e.parameter ? P1 : P2)(e.k);
}

namespace {

const ControlFamily kBalance{
    .measured = 10,
    .manipulated = 3,
    .measure = [](int32_t code, int32_t, const UnitSlices& u,
                  const ControlArrays&) { return CONTBAL(code, u.Y); },
    .set = [](int32_t code, int32_t, const UnitSlices& u,
              double v) { SETBALANCE(code, u.P2, v, u.Y); },
    .get = [](int32_t code, int32_t,
              const UnitSlices& u) { return GETCONTROLBALANCE(code, u.P2, u.Y); }};

const ControlFamily kPid{
    .measured = 3,
    .manipulated = 6,
    .measure = [](int32_t code, int32_t, const UnitSlices& u,
                  const ControlArrays&) { return CONTPID(code, u.Y, u.X); },
    .set = [](int32_t code, int32_t, const UnitSlices& u,
              double v) { SETPID(code, u.P1, u.P2, v); },
    .get = [](int32_t code, int32_t,
              const UnitSlices& u) { return GETCONTROLPID(code, u.P1, u.P2); }};

// Signal units whose one reading the layer takes itself, whatever the code and stage.
template <bool outputs, int k>
double signal_reading(int32_t, int32_t, const UnitSlices& u, const ControlArrays&) {
  return outputs ? u.X(k) : u.Y(k);
}
const ControlFamily kRuleUnit{.measured = kIgnoresCode, .measure = signal_reading<true, 1>};
const ControlFamily kProbe0{.measured = kIgnoresCode, .measure = signal_reading<false, 1>};
const ControlFamily kTransfer2{.measured = kIgnoresCode, .measure = signal_reading<false, 2>};
const ControlFamily kProbe1{.measured = kIgnoresCode, .measure = signal_reading<true, 1>};
const ControlFamily kDelay{.measured = kIgnoresCode, .measure = signal_reading<true, 5>};

// A cycling sand filter (4302): its present removal, whatever the code and stage, from
// the time of the reading and the start of its cycle held in its outputs. The filter
// has nothing to manipulate.
double sand_removal(int32_t, int32_t, const UnitSlices& u, const ControlArrays&) {
  const double bestWorstFoul[3] = {u.P2(1), u.P2(2), u.P2(3)};
  return GETSANDEFF(u.time, bestWorstFoul, u.X(1));
}
const ControlFamily kSandFilter{.measured = kIgnoresCode, .measure = sand_removal};

}  // namespace

const ControlFamily* control_family(int32_t modelCode) {
  if (is_fill_and_draw_code(modelCode)) return batch_control_family(modelCode);
  switch (modelCode) {
  case 21:
  case 22:
  case 1101:
  case 1102:
  case 1103: return &kBalance;
  case 1001:
  case 1002:
  case 1003:
  case 1004: return &kPid;
  case 1051:
  case 1052: return &kRuleUnit;
  case 1901: return &kProbe0;
  case 1902: return &kTransfer2;
  case 1903: return &kProbe1;
  case 1904: return &kDelay;
  case 4302: return &kSandFilter;
  case 31:
  case 41:
  case 51:
  case 52:
  case 101:
  case 102:
  case 151:
  case 152:
  case 1201:
  case 1301:
  case 1302:
  case 10001:
  case 10101:
  case 10601: return storage_control_family(modelCode);
  case 201:
  case 202:
  case 702:
  case 703:
  case 706:
  case 710:
  case 711:
  case 712:
  case 731: return settler_control_family(modelCode);
  case 1501:
  case 1502:
  case 1503:
  case 1504:
  case 1505:
  case 1506:
  case 2301:
  case 2302:
  case 2401:
  case 3051:
  case 3052:
  case 3301:
  case 3401:
  case 3501:
  case 801:
  case 802:
  case 901:
  case 2103:
  case 2104:
  case 261: return sludge_control_family(modelCode);
  case 301:
  case 302:
  case 303:
  case 2801:
  case 2810:
  case 2901:
  case 2910:
  case 3001:
  case 3010:
  case 3101:
  case 3110:
  case 3201:
  case 3210: return biofilm_control_family(modelCode);
  case 2703:
  case 2710:
  case 2720:
  case 2721:
  case 2722:
  case 2723:
  case 2724:
  case 2730: return deepshaft_control_family(modelCode);
  default: return lane_control_family(modelCode);
  }
}

}  // namespace velda::engine
