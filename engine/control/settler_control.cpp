#include "control/settler_control.h"

#include "common/engine_arrays.h"
#include "velda32v5.h"

namespace velda::engine {
namespace {

// Values per layer of each final settler as its model keeps them. The generic settler
// of version 3 keeps 44 determinands a layer (46 values) in the order of the 25-value
// generic settler, and the industrial settler 64 (66 values) in the same order, so the
// same positions serve them all with their own layer widths; the benchmark settler keeps
// the generic settler's 25 values a layer in the same order.
int final_layer_values(int32_t modelCode) {
  switch (modelCode) {
  case 702: return VELDA_OWN_SETTLER_LAYER_VALUES;
  case 703:
  case 706: return VELDA_OWN_SETTLER2_LAYER_VALUES;
  case 710:
  case 712: return VELDA_GENERIC_LAYER_VALUES;
  case 711: return VELDA_SETTLER3_LAYER_VALUES;
  case 731: return VELDA_INDUSTRIAL_SETTLER_LAYER_VALUES;
  default: return 0;
  }
}

int32_t final_codes(int32_t modelCode) {
  switch (modelCode) {
  case 702:
  case 703: return 7;
  case 706: return 6;
  case 710:
  case 711:
  case 712:
  case 731: return 10;
  default: return 0;
  }
}

// The "Theta/V" code of each variant.
int32_t sludge_age_code(int32_t modelCode) { return final_codes(modelCode); }

// Stream n's record, or one of zeros for a stream the unit does not have.
const double* record_or_zeros(const FlowsheetBlock& fb, int32_t n) {
  static constexpr double kNone[kStreamLength] = {};
  return n >= 1 && n <= fb.nStreams ? fb.stream(n) : kNone;
}

}  // namespace

double sludge_age_per_volume(const double* feed, const double* wastage) {
  const auto Sf = one_based(feed);
  const auto Sw = one_based(wastage);
  const double D = Sw(1) * (Sw(9) + Sw(10));
  if (D <= 0.0) return 1.0e10;  // not a number divides, as the comparison fails
  return (Sf(9) + Sf(10)) / (24.0 * Sw(1) * (Sw(9) + Sw(10)));
}

double CONTSSED(int32_t code, const UnitSlices& u, int32_t L, const ControlArrays& a) {
  const int W = final_layer_values(u.modelCode);
  if (W == 0 || code < 1 || code > final_codes(u.modelCode)) return 0.0;
  if (code == sludge_age_code(u.modelCode)) {
    return sludge_age_per_volume(record_or_zeros(a.fb, u.inlet1), record_or_zeros(a.fb, u.outlet3));
  }
  const CheckedSlice s = u.Y.from(int64_t{W} * (L - 1) + 1);
  switch (u.modelCode) {
  case 702:
  case 703:
    switch (code) {
    case 1: return s(1);
    case 2: return u.modelCode == 702 ? s(1) : s(1) + s(12);
    case 3: return s(2) + s(11);
    case 4: return s(3);
    case 5: return s(4);
    case 6: return s(10);
    default: return 0.0;
    }
  case 706:
    switch (code) {
    case 1: return s(1);
    case 2: return s(2) + s(11);
    case 3: return s(3);
    case 4: return s(4);
    case 5: return s(10);
    default: return 0.0;
    }
  default:
    switch (code) {
    case 1: return s(2);
    case 2: return s(2) + s(4);
    case 3: return s(6) + s(7);
    case 4: return s(8);
    case 5: return s(9);
    case 6: return s(12);
    case 7: return s(2) + s(3);
    case 8: return s(2) + s(3) + s(4) + s(5);
    case 9: return s(8) + s(10) + s(11);
    default: return 0.0;
    }
  }
}

double CONTPSED(int32_t code, const UnitSlices& u, int32_t L) {
  const bool model1 = u.modelCode == 201;
  const CheckedSlice s = u.Y.from(
      int64_t{model1 ? VELDA_PRIMARY1_STAGE_VALUES : VELDA_PRIMARY2_STAGE_VALUES} * (L - 1) + 1);
  if (model1) {
    switch (code) {
    case 1: return s(1);
    case 2: return s(1) + s(2) + s(3);
    case 3: return s(7) + s(8) + s(9) + s(10);
    case 4: return s(4);
    case 5: return s(5);
    case 6: return s(11);
    default: return 0.0;
    }
  }
  switch (code) {
  case 1: return s(1);
  case 2: return s(1) + s(3) + s(4);
  case 3: return s(10) + s(11) + s(12) + s(13);
  case 4: return s(7);
  case 5: return s(8);
  case 6: return s(14);
  case 7: return s(1) + s(2);
  case 8: return s(1) + s(2) + s(3) + s(4) + s(5) + s(6);
  case 9: return s(7) + s(16) + s(17) + s(18);
  default: return 0.0;
  }
}

// The return setting is one element whose sign tells a flow (negative) from a ratio,
// so writing either kind also switches the tank to it.
void SETSECSED(int32_t code, const CheckedSlice& P2, double value) {
  switch (code) {
  case 1: P2.set(1, -value); return;
  case 2: P2.set(1, value); return;
  case 3:
  case 4:
  case 5:
  case 6: P2.set(code - 1, value); return;
  default: return;
  }
}

double GETCONTROLSECSED(int32_t code, const CheckedSlice& P2) {
  switch (code) {
  case 1: return -P2(1);
  case 2: return P2(1);
  case 3:
  case 4:
  case 5:
  case 6: return P2(code - 1);
  default: return 0.0;
  }
}

const ControlFamily* settler_control_family(int32_t modelCode) {
  static constexpr auto measureFinal = [](int32_t code, int32_t L, const UnitSlices& u,
                                          const ControlArrays& a) {
    return CONTSSED(code, u, L, a);
  };
  static constexpr auto set = [](int32_t code, int32_t, const UnitSlices& u, double v) {
    SETSECSED(code, u.P2, v);
  };
  static constexpr auto get = [](int32_t code, int32_t, const UnitSlices& u) {
    return GETCONTROLSECSED(code, u.P2);
  };
  static constexpr auto measurePrimary = [](int32_t code, int32_t L, const UnitSlices& u,
                                            const ControlArrays&) { return CONTPSED(code, u, L); };
  // Final settlers count their layers in P1(3), primary tanks their stages in P1(1).
  auto final_family = [&](int32_t code) {
    return ControlFamily{.measured = final_codes(code),
                         .manipulated = 6,
                         .stageSlot = 3,
                         .setIgnoresStage = true,
                         .measure = measureFinal,
                         .set = set,
                         .get = get};
  };
  static const ControlFamily own7 = final_family(702), own6 = final_family(706),
                             generic = final_family(710);
  static const ControlFamily primary1{.measured = 6, .stageSlot = 1, .measure = measurePrimary};
  static const ControlFamily primary2{.measured = 9, .stageSlot = 1, .measure = measurePrimary};
  switch (modelCode) {
  case 201: return &primary1;
  case 202: return &primary2;
  case 702:
  case 703: return &own7;
  case 706: return &own6;
  case 710:
  case 711:
  case 712:
  case 731: return &generic;
  default: return nullptr;
  }
}

}  // namespace velda::engine
