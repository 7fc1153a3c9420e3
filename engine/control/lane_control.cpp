#include "control/lane_control.h"

#include <cmath>
#include <map>

namespace velda::engine {
namespace {

enum class List { Own, OwnTotalBod, Asm1, Asm1Benchmark, Asm2, Asm3 };
// The operation and parameter layouts that the actuation routines write.
enum class Group { None, Own, Own3, Asm1, Asm2 };

struct Variant {
  int lead = 0, stride = 0;
  List list = List::Own;
  Group group = Group::None;
  bool ditch = false;
  // A lane with two feeds: its second feed's split moves the parameters' recycle lists
  // on by one stage list; the states and the operations lie as in its single-feed twin.
  bool twoFeed = false;
};

Variant variant_of(int32_t code) {
  switch (code) {
  case 501:
  case 506: return {0, 11, List::Own, Group::Own};
  case 601: return {0, 11, List::Own, Group::Own, true};
  // The measured list follows the one the person chose from: total BOD is offered for
  // models 2 and 3 (both keep particulate BOD as a stage's value 11), not for 7 or 9,
  // whatever generation of the kinetics each runs.
  case 502: return {0, 12, List::OwnTotalBod, Group::Own};
  case 507: return {0, 12, List::Own, Group::Own};
  case 602: return {0, 12, List::OwnTotalBod, Group::Own, true};
  case 505:
  case 508: return {0, 12, List::Own, Group::Own};
  case 605: return {0, 12, List::Own, Group::Own, true};
  case 503: return {1, 12, List::OwnTotalBod, Group::Own3};
  case 509: return {1, 12, List::Own, Group::Own3};
  case 603: return {1, 12, List::OwnTotalBod, Group::Own3, true};
  case 510: return {1, 14, List::Asm1, Group::Asm1};
  case 610: return {1, 14, List::Asm1, Group::Asm1, true};
  // The ASM3 ditch keeps the ASM3 lane's stages and its operations, as 610 does 510's.
  case 630: return {1, 15, List::Asm3, Group::Asm1, true};
  case 511: return {1, 14, List::Asm1Benchmark, Group::Asm1};
  case 512: return {1, 16, List::Asm1, Group::Asm1};
  case 513: return {1, 17, List::Asm1, Group::Asm1};
  case 520:
  case 521:
  case 522: return {1, 23, List::Asm2, Group::Asm2};
  case 620: return {1, 23, List::Asm2, Group::Asm2, true};
  case 523:
  case 524:
  case 525: return {1, 18, List::Asm2, Group::Asm2};
  case 526:
  case 527: return {1, 19, List::Asm2, Group::Asm2};
  case 530: return {1, 15, List::Asm3, Group::Asm1};
  case 621:
  case 622:
  case 623:
  case 624: return {0, 0, List::Own, Group::Asm2, true};
  case 4501:
  case 4506: return {0, 11, List::Own, Group::Own, false, true};
  case 4502: return {0, 12, List::OwnTotalBod, Group::Own, false, true};
  case 4507: return {0, 12, List::Own, Group::Own, false, true};
  case 4505:
  case 4508: return {0, 12, List::Own, Group::Own, false, true};
  case 4503: return {1, 12, List::OwnTotalBod, Group::Own3, false, true};
  case 4509: return {1, 12, List::Own, Group::Own3, false, true};
  case 4510: return {1, 14, List::Asm1, Group::Asm1, false, true};
  case 4524: return {1, 18, List::Asm2, Group::Asm2, false, true};
  default: return {};
  }
}

int32_t stages(const UnitSlices& u) { return truncated_code(u.P1(1)); }

double own_list(int32_t code, const CheckedSlice& Y, const CheckedSlice& X, int64_t b, int32_t s) {
  switch (code) {
  case 1: return Y(b + 1);
  case 2: return Y(b + 10);
  case 3: return Y(b + 2);
  case 4: return Y(b + 3);
  case 5: return Y(b + 5);
  case 6: return Y(b + 4);
  case 7: return Y(b + 6);
  case 8: return Y(b + 8);
  case 9: return X(s);
  default: return 0.0;
  }
}

double own_total_bod_list(int32_t code, const CheckedSlice& Y, const CheckedSlice& X, int64_t b,
                          int32_t s) {
  switch (code) {
  case 1: return Y(b + 1);
  case 2: return Y(b + 1) + Y(b + 11);
  case 3: return Y(b + 10);
  case 4: return Y(b + 2);
  case 5: return Y(b + 3);
  case 6: return Y(b + 5);
  case 7: return Y(b + 4);
  case 8: return Y(b + 6);
  case 9: return Y(b + 8);
  case 10: return X(s);
  default: return 0.0;
  }
}

double asm1_list(int32_t code, const CheckedSlice& Y, const CheckedSlice& X, int64_t b, int32_t s,
                 const ControlArrays& a) {
  switch (code) {
  case 1: return Y(b + 2);
  case 2: return Y(b + 2) + Y(b + 4);
  case 3: return (Y(b + 3) + Y(b + 4)) / a.bodVolatileSolids + (Y(b + 5) + Y(b + 6)) / a.bodBiomass;
  case 4: return Y(b + 9);
  case 5: return Y(b + 8);
  case 6: return Y(b + 12);
  case 7: return Y(b + 7);
  case 8: return Y(b + 6);
  case 9: return Y(b + 5);
  case 10: return X(s);
  case 11: return Y(b + 1) + Y(b + 2);
  case 12: return Y(b + 1) + Y(b + 2) + Y(b + 3) + Y(b + 4);
  case 13: return Y(b + 9) + Y(b + 10) + Y(b + 11);
  default: return 0.0;
  }
}

double asm2_list(int32_t code, const CheckedSlice& Y, const CheckedSlice& X, int64_t b, int32_t s,
                 int stride) {
  switch (code) {
  case 1: return Y(b + 2) + Y(b + 3);
  case 2: return Y(b + 2) + Y(b + 3) + Y(b + 9);
  case 3: return Y(b + 15);
  case 4: return Y(b + 4);
  case 5: return Y(b + 5);
  case 6: return Y(b + 6);
  case 7: return Y(b + 1);
  case 8: return Y(b + 14);
  case 9: return Y(b + 10) + Y(b + 11);
  case 10: return X(s);
  case 11: return Y(b + 2) + Y(b + 3) + Y(b + 7);
  case 12: return Y(b + 2) + Y(b + 3) + Y(b + 7) + Y(b + 8) + Y(b + 9);
  // Only the 22-component block holds the organic nitrogen states.
  case 13: return stride == 23 ? Y(b + 4) + Y(b + 19) + Y(b + 20) + Y(b + 21) + Y(b + 22) : 0.0;
  default: return 0.0;
  }
}

double asm3_list(int32_t code, const CheckedSlice& Y, const CheckedSlice& X, int64_t b, int32_t s) {
  switch (code) {
  case 1: return Y(b + 3);
  case 2: return Y(b + 3) + Y(b + 9);
  case 3: return Y(b + 13);
  case 4: return Y(b + 4);
  case 5: return Y(b + 6);
  case 6: return Y(b + 14);
  case 7: return Y(b + 1);
  case 8: return Y(b + 12);
  case 9: return Y(b + 10);
  case 10: return X(s);
  case 11: return Y(b + 2) + Y(b + 3);
  case 12: return Y(b + 2) + Y(b + 3) + Y(b + 8) + Y(b + 9);
  case 13: return Y(b + 4);
  default: return 0.0;
  }
}

// The element an actuation code addresses, for one unit, code and stage argument.
struct Element {
  CheckedSlice slice;
  int64_t k = 0;
  bool stageNumber = false;  // written as a whole stage number clamped to 1..N
  bool found = false;
};

Element element_of(int32_t code, const UnitSlices& u, int32_t s) {
  const Variant v = variant_of(u.modelCode);
  const int64_t N = stages(u);
  const bool own = v.group == Group::Own || v.group == Group::Own3;
  const int64_t M = truncated_code(u.P1(own ? 8 : 6));
  const int64_t L = (v.twoFeed ? 5 : 4) * N + (v.group == Group::Own    ? 8
                                               : v.group == Group::Own3 ? 10
                                                                        : 7);
  auto at = [](const CheckedSlice& sl, int64_t k, bool stageNumber = false) {
    return Element{sl, k, stageNumber, true};
  };
  // Codes 1 to 8: the same elements for lanes and ditches of a group.
  switch (code) {
  case 1:
    switch (v.group) {
    case Group::Own:
    case Group::Own3: return at(u.P2, 4 + s);
    case Group::Asm1: return at(u.P2, 5 * N + 6 + s);
    case Group::Asm2: return at(u.P2, 5 * N + 9 + s);
    default: return {};
    }
  case 2: return at(u.X, s);
  case 3:
    switch (v.group) {
    case Group::Own: return at(u.P2, 2 * N + 4 + s);
    case Group::Own3: return at(u.P2, N + 4 + s);
    case Group::Asm1: return at(u.P2, 3 * N + 6 + s);
    case Group::Asm2: return at(u.P2, 3 * N + 9 + s);
    default: return {};
    }
  case 4:
    switch (v.group) {
    case Group::Own: return at(u.P2, N + 4 + s);
    case Group::Own3: return at(u.P2, 2 * N + 4 + s);
    case Group::Asm1: return at(u.P2, 4 * N + 6 + s);
    case Group::Asm2: return at(u.P2, 4 * N + 9 + s);
    default: return {};
    }
  case 5:
  case 6:
  case 7:
  case 8: return at(u.P2, (own ? 1 : 3) + code - 5);
  default: break;
  }
  if (v.ditch) {
    if (code == 9) return at(u.P1, own ? 8 : 6);  // one recirculation for the whole ditch
    if (v.group == Group::Asm2 && code >= 10 && code <= 12) return at(u.P2, code - 3, code == 12);
    return {};
  }
  const bool recycleNumber = s >= 1 && s <= M;  // TO and FROM take a recycle number
  if (code == 9) {
    const int64_t R = v.group == Group::Own    ? 3 * N + 4
                      : v.group == Group::Own3 ? 7 * N + 4
                      : v.group == Group::Asm1 ? 8 * N + 6
                                               : 8 * N + 9;
    for (int64_t i = 1; i <= M; ++i) {
      if (u.P1(L + i) == static_cast<double>(s)) return at(u.P2, R + i);
    }
    return {};
  }
  const int32_t to = v.group == Group::Asm2 ? 13 : 10, from = v.group == Group::Asm2 ? 14 : 11;
  if (code == to) return recycleNumber ? at(u.P1, L + M + s, true) : Element{};
  if (code == from) return recycleNumber ? at(u.P1, L + s, true) : Element{};
  if (v.group == Group::Asm2 && code >= 10 && code <= 12) return at(u.P2, code - 3, code == 12);
  return {};
}

int32_t manipulated_codes(const Variant& v) {
  if (v.ditch) return v.group == Group::Asm2 ? 12 : 9;
  return v.group == Group::Asm2 ? 14 : 11;
}

int32_t measured_codes(const Variant& v) {
  switch (v.list) {
  case List::Own: return 9;
  case List::OwnTotalBod: return 10;
  case List::Asm1Benchmark: return 18;
  case List::Asm2: return v.stride == 23 ? 13 : 12;  // Kjeldahl only where its states exist
  case List::Asm3: return 10;
  default: return 13;
  }
}

}  // namespace

double CONTASAL(int32_t code, const UnitSlices& u, int32_t s, const ControlArrays& a) {
  const Variant v = variant_of(u.modelCode);
  if (v.stride == 0) return 0.0;
  const int64_t b = v.lead + int64_t{v.stride} * (s - 1);
  switch (v.list) {
  case List::Own: return own_list(code, u.Y, u.X, b, s);
  case List::OwnTotalBod: return own_total_bod_list(code, u.Y, u.X, b, s);
  case List::Asm1: return asm1_list(code, u.Y, u.X, b, s, a);
  case List::Asm2: return asm2_list(code, u.Y, u.X, b, s, v.stride);
  // The ASM3 lane and ditch offer no viable organisms: from 8 on their list reads the
  // KLa and the two CODs, codes 10 to 12 of the ASM3 measurements.
  case List::Asm3: return asm3_list(code >= 8 ? code + 2 : code, u.Y, u.X, b, s);
  case List::Asm1Benchmark: {
    if (code <= 13) return asm1_list(code, u.Y, u.X, b, s, a);
    const int64_t N = stages(u);
    if (code >= 14 && code <= 17) return u.X((code - 12) * N + s);
    if (code != 18) return 0.0;
    const double Q = stream_value(a.fb, u.inlet1, 1);
    const double TKN = stream_value(a.fb, u.inlet1, 11) + stream_value(a.fb, u.inlet1, 13) +
                       stream_value(a.fb, u.inlet1, 14);
    const double nur = u.X(5 * N + s);
    return nur <= 0.0 ? 1.0e10 : Q * TKN / nur;  // not a number divides
  }
  }
  return 0.0;
}

// The KLa of a stage (code 2) as a controller sets it. The stage's own aeration law
// writes the present KLa at every evaluation of the rates, so writing only that value
// left the stage on its own law while the outputs showed the controller's value until
// the next evaluation. The law is set instead to give the controller's KLa: a fixed
// coefficient of that value (its maximum with it) where the stages keep a method, and
// for the own-model lanes without one, no set point (which runs a stage at its maximum)
// and that value as the maximum. The present KLa then reads back what the stage uses.
void set_stage_kla(const Variant& v, const UnitSlices& u, int32_t s, double value) {
  const int64_t N = stages(u);
  if (s < 1 || s > N) return;
  if (!(value > 0.0)) value = 0.0;  // no negative coefficient; not a number gives none
  switch (v.group) {
  case Group::Own:
    u.P2.set(4 + s, 0.0);
    u.P2.set(2 * N + 4 + s, value);
    break;
  case Group::Own3: {
    const int64_t R = v.ditch ? 0 : truncated_code(u.P1(8));
    const int64_t after = (v.twoFeed ? 5 : 4) * N + 10 + 1 + 2 * R;
    u.P1.set(after + s - 1, value);        // the fixed coefficient
    u.P1.set(after + 2 * N + s - 1, 1.0);  // the method: fixed
    u.P2.set(N + 4 + s, value);            // the maximum
    break;
  }
  case Group::Asm1:
  case Group::Asm2: {
    const int64_t lead = v.group == Group::Asm1 ? 6 : 9;
    u.P2.set(lead + s, 1.0);            // the method: fixed
    u.P2.set(lead + N + s, value);      // the fixed coefficient
    u.P2.set(lead + 3 * N + s, value);  // the maximum
    break;
  }
  default: return;
  }
  u.X.set(s, value);
}

void SETASAL(int32_t code, const UnitSlices& u, int32_t s, double value) {
  if (code == 2) {
    set_stage_kla(variant_of(u.modelCode), u, s, value);
    return;
  }
  const Element e = element_of(code, u, s);
  if (!e.found) return;
  if (e.stageNumber) {
    const double N = stages(u);
    double J = std::trunc(value);
    if (!(J >= 1.0)) J = 1.0;
    if (J > N) J = N;
    value = J;
  }
  e.slice.set(e.k, value);
}

double GETCONTROLASAL(int32_t code, const UnitSlices& u, int32_t s) {
  const Element e = element_of(code, u, s);
  return e.found ? e.slice(e.k) : 0.0;
}

const ControlFamily* lane_control_family(int32_t modelCode) {
  static constexpr auto measure = [](int32_t code, int32_t s, const UnitSlices& u,
                                     const ControlArrays& a) { return CONTASAL(code, u, s, a); };
  static constexpr auto set = [](int32_t code, int32_t s, const UnitSlices& u, double value) {
    SETASAL(code, u, s, value);
  };
  static constexpr auto get = [](int32_t code, int32_t s, const UnitSlices& u) {
    return GETCONTROLASAL(code, u, s);
  };
  // The family of a layout's counts.
  auto make = [](const Variant& w) {
    ControlFamily f;
    f.stageSlot = 1;
    f.manipulated = manipulated_codes(w);
    f.set = set;
    if (w.stride != 0) {
      f.measured = measured_codes(w);
      f.measure = measure;
    }
    if (!(w.ditch && w.stride == 0)) f.get = get;  // ditches 621-624 have no read-back
    return f;
  };
  // One family per model code, from the code's own layout and list, so that no code takes
  // the counts of another's list; built once, read only after.
  static const std::map<int32_t, ControlFamily> families = [&] {
    std::map<int32_t, ControlFamily> f;
    for (int32_t first : {500, 4500})
      for (int32_t code = first; code < first + 200; ++code)
        if (variant_of(code).group != Group::None) f.emplace(code, make(variant_of(code)));
    return f;
  }();
  const auto found = families.find(modelCode);
  return found == families.end() ? nullptr : &found->second;
}

}  // namespace velda::engine
