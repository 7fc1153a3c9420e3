#include "control/control_families.h"

namespace velda::engine {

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
constexpr PidElement kPidElements[] = {{false, 4}, {false, 1}, {false, 2}, {false, 3}, {true, 11}, {true, 10}};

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

const ControlFamily kPid{
    .measured = 3,
    .manipulated = 6,
    .measure = [](int32_t code, int32_t, const UnitSlices& u, const ControlArrays&) { return CONTPID(code, u.Y, u.X); },
    .set = [](int32_t code, int32_t, const UnitSlices& u, double v) { SETPID(code, u.P1, u.P2, v); },
    .get = [](int32_t code, int32_t, const UnitSlices& u) { return GETCONTROLPID(code, u.P1, u.P2); }};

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

}  // namespace

const ControlFamily* control_family(int32_t modelCode) {
  switch (modelCode) {
    case 1001: case 1002: case 1003: case 1004: return &kPid;
    case 1051: case 1052: return &kRuleUnit;
    case 1901: return &kProbe0;
    case 1902: return &kTransfer2;
    case 1903: return &kProbe1;
    case 1904: return &kDelay;
    default: return nullptr;
  }
}

} // namespace velda::engine
