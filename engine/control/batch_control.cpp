#include "control/batch_control.h"

#include <array>
#include <cmath>

#include "models/batch/sbr_layout.h"
#include "models/cass/cass_layout.h"
#include "models/idea/idea_layout.h"

namespace velda::engine {
namespace {

int32_t whole(const CheckedSlice& s, int64_t k) { return truncated_code(s(k)); }

// The models 3 to 7 of each family (the ASM2 kinetics) carry a metal dose.
bool doses_metal(int32_t modelCode) {
  const int32_t model = modelCode % 50;
  return model >= 3 && model <= 7;
}

enum class Reactor { Sbr, Cass, Idea };
Reactor reactor_of(int32_t modelCode) {
  if (modelCode < 2000) return Reactor::Sbr;
  return modelCode < 2050 ? Reactor::Cass : Reactor::Idea;
}

// The number of codes in each measured list.
int32_t list_length(BatchList l) {
  switch (l) {
  case BatchList::Own: return 10;
  case BatchList::Asm3: return 13;
  default: return 15;
  }
}

// The block that stage (or layer) L is read from, from its first value.
CheckedSlice block_of(const BatchLayout& b, int32_t L, const UnitSlices& u) {
  const int64_t W = b.width;
  if (!b.layered) return u.Y.from((int64_t{L} - 1) * W + 3);
  const int64_t M = whole(u.P1, 2), V = whole(u.P1, 3);
  const int64_t blocks = L <= M ? int64_t{L} - 1 : (int64_t{L} - 1 - M) * V + M;
  return u.Y.from(blocks * W + 3);
}

double kla_of(const BatchLayout& b, int32_t L, const UnitSlices& u) {
  return b.klaOffset < 0 ? u.X(1) : u.X(int64_t{L} + b.klaOffset);
}

}  // namespace

BatchLayout batch_layout(int32_t modelCode) {
  const bool layered = modelCode >= 2000;
  const int kla = modelCode < 2000 ? -1 : modelCode < 2050 ? 3 : 8;
  // The cyclic reactor's blocks are the sequencing batch reactor's; the intermittent-decant
  // tank's carry eight controller integrals after the components.
  const int extra = modelCode >= 2050 ? 7 : 0;
  switch (modelCode) {
  case 1701:
  case 2001:
  case 2051: return {BatchList::Own, 12 + extra, layered, kla};
  // The tanks' blocks on ASM1 and ASM3 carry six values after their components
  // (models/batch/batch_carried.h).
  case 1702: return {BatchList::Asm1, sbr::model_of(1702)->stride, layered, kla};
  case 2002: return {BatchList::Asm1, cass::model_of(2002)->stride, layered, kla};
  case 2052: return {BatchList::Asm1, idea::model_of(2052)->stride, layered, kla};
  case 1703:
  case 1704:
  case 1705:
  case 2003:
  case 2004:
  case 2005:
  case 2053:
  case 2054:
  case 2055: return {BatchList::Asm2, 23 + extra, layered, kla};
  case 1706:
  case 1707:
  case 2006:
  case 2007:
  case 2056:
  case 2057: return {BatchList::Asm2Short, 18 + extra, layered, kla};
  case 1720: return {BatchList::Asm3, sbr::model_of(1720)->stride, layered, kla};
  case 2020: return {BatchList::Asm3, cass::model_of(2020)->stride, layered, kla};
  case 2070: return {BatchList::Asm3, idea::model_of(2070)->stride, layered, kla};
  default: return {BatchList::Own, 0, false, 0};
  }
}

double CONTBATCH(int32_t code, int32_t L, const UnitSlices& u, const ControlArrays& a) {
  const BatchLayout b = batch_layout(u.modelCode);
  if (b.width == 0 || code < 1 || code > list_length(b.list)) return 0.0;
  if (code == 1) return u.Y(1);
  if (code == 2) return u.Y(2);
  if (code == list_length(b.list)) return kla_of(b, L, u);
  const CheckedSlice s = block_of(b, L, u);
  switch (b.list) {
  case BatchList::Own:
    switch (code) {
    case 3: return s(1);
    case 4: return s(1) + s(11);
    case 5: return s(10);
    case 6: return s(2);
    case 7: return s(3);
    case 8: return s(5);
    default: return s(4);  // 9
    }
  case BatchList::Asm1:
    switch (code) {
    case 3: return s(2);
    case 4: return s(1) + s(2);
    case 5: return s(2) + s(4);
    case 6: return s(1) + s(2) + s(3) + s(4);
    case 7: return (s(3) + s(4)) / a.bodVolatileSolids + (s(5) + s(6)) / a.bodBiomass;
    case 8: return s(9);
    case 9: return s(8);
    case 10: return s(12);
    case 11: return s(7);
    case 12: return s(9) + s(10) + s(11);
    case 13: return s(6);
    default: return s(5);  // 14
    }
  case BatchList::Asm2:
  case BatchList::Asm2Short:
    switch (code) {
    case 3: return s(2) + s(3);
    case 4: return s(2) + s(3) + s(7);
    case 5: return s(2) + s(3) + s(9);
    case 6: return s(2) + s(3) + s(7) + s(8) + s(9);
    case 7: return s(15);
    case 8: return s(4);
    case 9: return s(5);
    case 10: return s(6);
    case 11: return s(1);
    case 12: return b.list == BatchList::Asm2 ? s(4) + s(19) + s(20) + s(21) + s(22) : s(4);
    case 13: return s(14);
    default: return s(10) + s(11);  // 14
    }
  case BatchList::Asm3:
    switch (code) {
    case 3: return s(3);
    case 4: return s(2) + s(3);
    case 5: return s(3) + s(9);
    case 6: return s(2) + s(3) + (s(8) + s(9) + s(10) + s(11) + s(12));
    case 7: return s(13);
    case 8: return s(4);
    case 9: return s(6);
    case 10: return s(14);
    case 11: return s(1);
    default: return s(7);  // 12
    }
  }
  return 0.0;
}

namespace {

// The operation element (> 0) or output element (< 0) that each actuation code addresses;
// 0 for none. The KLa codes name the present KLa here; they are set and read back as the
// law of their phase (below).
int64_t sbr_element(int32_t code) {
  static constexpr int64_t kElements[] = {14, 14, 15, 12, 13, -1, 17, 18, 19, 20, 21, 22, 25, 26};
  return code >= 1 && code <= 14 ? kElements[code - 1] : 0;
}

int64_t cass_element(int32_t code, int32_t L, const CheckedSlice& P1) {
  const int64_t N = whole(P1, 1);
  switch (code) {
  case 1:
  case 2:
  case 4: return 5 * N + 20 + L;
  case 3:
  case 5: return 6 * N + 20 + L;
  case 6: return -(int64_t{L} + 3);
  case 7: return 8 * N + 20 + L;
  case 8: return 17;
  case 9: return 18;
  case 10: return 9 * N + 24;
  case 11: return 9 * N + 25;
  default: return 0;
  }
}

int64_t idea_element(int32_t code, int32_t L, const CheckedSlice& P1, const CheckedSlice& P2) {
  const int64_t N = whole(P1, 1), R = whole(P2, 7);
  if (code >= 1 && code <= 56) {
    const int64_t h = (code - 1) / 7 + 1, j = (code - 1) % 7 + 1;
    const int64_t period = 25 + 18 * R + 7 * N * (h - 1);
    switch (j) {
    case 1:
    case 2:
    case 4: return period + 3 * N + L;
    case 3:
    case 5: return period + 4 * N + L;
    case 6: return -(int64_t{L} + 8);
    default: return 0;  // "Fill KLa": the periods hold none
    }
  }
  const int64_t dose = 26 + 18 * R + 56 * N;
  switch (code) {
  case 57: return 1;
  case 58: return dose;
  case 59: return dose + 1;
  default: return 0;
  }
}

void write(int64_t e, const CheckedSlice& P2, const CheckedSlice& X, double value) {
  if (e > 0) P2.set(e, value);
  if (e < 0) X.set(-e, value);
}
double read(int64_t e, const CheckedSlice& P2, const CheckedSlice& X) {
  return e > 0 ? P2(e) : e < 0 ? X(-e) : 0.0;
}

// Where the oxygen controller of one stage in one aerated phase keeps its method, its
// maximum KLa and its gain, which method 1 (a fixed KLa) reads as min(gain, maximum).
struct AerationLaw {
  int64_t method = 0, maximum = 0, gain = 0;
};

// The KLa a controller names (the present KLa of the phase under oxygen control) is
// worked out by the tank from its phase and its controller at every evaluation of its
// rates, so writing only the present KLa left the tank on its own controller. The
// controller's KLa is set instead as that phase's law for the stage: a fixed KLa of
// the value. The tank then works with it whenever that phase runs and reports it as
// its present KLa; the fill phases keep their own KLa and the unaerated phases none.
void set_fixed_kla(const AerationLaw& law, const CheckedSlice& P2, double value) {
  if (!(value > 0.0)) value = 0.0;  // no negative coefficient; not a number gives none
  if (!P2.has(law.method) || !P2.has(law.maximum) || !P2.has(law.gain)) return;
  P2.set(law.method, 1.0);
  P2.set(law.maximum, value);
  P2.set(law.gain, value);
}
// The KLa that law gives while it is fixed; otherwise the present KLa X(k).
double fixed_kla_or_present(const AerationLaw& law, const CheckedSlice& P2, const CheckedSlice& X,
                            int64_t k) {
  if (truncated_code(P2(law.method)) != 1) return X(k);
  return std::fmin(P2(law.gain), P2(law.maximum));
}

// The sequencing batch reactor's react phase: method P2(9), the maximum KLa P2(10),
// which is also what method 1 reads as its gain.
constexpr AerationLaw kSbrLaw{9, 10, 10};
// The code by which the sequencing batch and cyclic tanks name their KLa.
constexpr int32_t kKlaCode = 6;
// The cyclic tank's stage L: its controller, maximum KLa and gain, the per-stage blocks
// 0, 1 and 3 from P2(21).
AerationLaw cass_law(int32_t L, const CheckedSlice& P1) {
  const int64_t N = whole(P1, 1);
  return {20 + L, N + 20 + L, 3 * N + 20 + L};
}
// The intermittent-decant tank's stage L in aeration period h: the period's arrays of
// methods, maximum KLa (one stage list on) and gains (five on).
AerationLaw idea_law(int32_t code, int32_t L, const CheckedSlice& P1, const CheckedSlice& P2) {
  const int64_t N = whole(P1, 1), R = whole(P2, 7), h = (code - 1) / 7 + 1;
  const int64_t period = 25 + 18 * R + 7 * N * (h - 1);
  return {period + L, period + N + L, period + 5 * N + L};
}
bool idea_kla(int32_t code) { return code >= 1 && code <= 56 && (code - 1) % 7 + 1 == 6; }

}  // namespace

void SETSBR(int32_t code, const CheckedSlice& P2, const CheckedSlice& X, double value) {
  if (code == kKlaCode) return set_fixed_kla(kSbrLaw, P2, value);
  write(sbr_element(code), P2, X, value);
}
double GETCONTROLSBR(int32_t code, const CheckedSlice& P2, const CheckedSlice& X) {
  if (code == kKlaCode) return fixed_kla_or_present(kSbrLaw, P2, X, 1);
  return read(sbr_element(code), P2, X);
}
void SETCASS(int32_t code, int32_t L, const CheckedSlice& X, const CheckedSlice& P1,
             const CheckedSlice& P2, double value) {
  if (code == kKlaCode) return set_fixed_kla(cass_law(L, P1), P2, value);
  write(cass_element(code, L, P1), P2, X, value);
}
double GETCONTROLCASS(int32_t code, int32_t L, const CheckedSlice& X, const CheckedSlice& P1,
                      const CheckedSlice& P2) {
  if (code == kKlaCode) return fixed_kla_or_present(cass_law(L, P1), P2, X, int64_t{L} + 3);
  return read(cass_element(code, L, P1), P2, X);
}
void SETIDEA(int32_t code, int32_t L, const CheckedSlice& X, const CheckedSlice& P1,
             const CheckedSlice& P2, double value) {
  if (idea_kla(code)) return set_fixed_kla(idea_law(code, L, P1, P2), P2, value);
  write(idea_element(code, L, P1, P2), P2, X, value);
}
double GETCONTROLIDEA(int32_t code, int32_t L, const CheckedSlice& X, const CheckedSlice& P1,
                      const CheckedSlice& P2) {
  if (idea_kla(code)) return fixed_kla_or_present(idea_law(code, L, P1, P2), P2, X, int64_t{L} + 8);
  return read(idea_element(code, L, P1, P2), P2, X);
}

namespace {

// Whether the actuation of code on the reactor reads its stage argument.
bool set_takes_stage(Reactor r, int32_t code) {
  switch (r) {
  case Reactor::Sbr: return false;
  case Reactor::Cass: return code <= 7;
  case Reactor::Idea: return code <= 56;
  }
  return false;
}

// The codes past the ranges: a "Fill KLa" of the intermittent-decant tank, which its
// operation slice does not hold; then the stage, which must lie within the reactor's
// layers (sequencing batch) or stages, and the setting or KLa the target addresses, which
// must lie within the unit's slices.
TargetRefusal batch_refusal(bool measured, int32_t code, int32_t L, const UnitSlices& u) {
  const Reactor r = reactor_of(u.modelCode);
  // The volume and the temperature are the tank's: they read no stage.
  if (measured && code <= 2) return TargetRefusal::None;
  const bool staged = measured || set_takes_stage(r, code);
  if (staged) {
    if (!u.P1.has(1) || L < 1 || L > whole(u.P1, 1)) return TargetRefusal::StageOutOfRange;
  }
  if (measured) {
    const BatchLayout b = batch_layout(u.modelCode);
    const bool kla = code == list_length(b.list);
    if (kla)
      return u.X.has(b.klaOffset < 0 ? 1 : int64_t{L} + b.klaOffset)
                 ? TargetRefusal::None
                 : TargetRefusal::StageOutOfRange;
    return TargetRefusal::None;
  }
  // A KLa is set as its phase's law: the law's elements must lie within the slice.
  const bool kla = r == Reactor::Idea ? idea_kla(code) : code == kKlaCode;
  if (kla) {
    const AerationLaw law = r == Reactor::Sbr    ? kSbrLaw
                            : r == Reactor::Cass ? cass_law(L, u.P1)
                                                 : idea_law(code, L, u.P1, u.P2);
    return u.P2.has(law.method) && u.P2.has(law.maximum) && u.P2.has(law.gain)
               ? TargetRefusal::None
               : TargetRefusal::StageOutOfRange;
  }
  const int64_t e = r == Reactor::Sbr    ? sbr_element(code)
                    : r == Reactor::Cass ? cass_element(code, L, u.P1)
                                         : idea_element(code, L, u.P1, u.P2);
  if (e == 0) return TargetRefusal::CodeNotServed;
  return (e > 0 ? u.P2.has(e) : u.X.has(-e)) ? TargetRefusal::None : TargetRefusal::StageOutOfRange;
}

double measure(int32_t code, int32_t L, const UnitSlices& u, const ControlArrays& a) {
  return CONTBATCH(code, L, u, a);
}
void set(int32_t code, int32_t L, const UnitSlices& u, double v) {
  switch (reactor_of(u.modelCode)) {
  case Reactor::Sbr: SETSBR(code, u.P2, u.X, v); return;
  case Reactor::Cass: SETCASS(code, L, u.X, u.P1, u.P2, v); return;
  case Reactor::Idea: SETIDEA(code, L, u.X, u.P1, u.P2, v); return;
  }
}
double get(int32_t code, int32_t L, const UnitSlices& u) {
  switch (reactor_of(u.modelCode)) {
  case Reactor::Sbr: return GETCONTROLSBR(code, u.P2, u.X);
  case Reactor::Cass: return GETCONTROLCASS(code, L, u.X, u.P1, u.P2);
  case Reactor::Idea: return GETCONTROLIDEA(code, L, u.X, u.P1, u.P2);
  }
  return 0.0;
}

ControlFamily family(BatchList list, Reactor r, bool metal) {
  const int32_t manipulated = r == Reactor::Sbr    ? (metal ? 14 : 12)
                              : r == Reactor::Cass ? (metal ? 11 : 9)
                                                   : (metal ? 59 : 57);
  return ControlFamily{.measured = list_length(list),
                       .manipulated = manipulated,
                       .refusal = batch_refusal,
                       .measure = measure,
                       .set = set,
                       .get = get};
}

}  // namespace

const ControlFamily* batch_control_family(int32_t modelCode) {
  const BatchLayout b = batch_layout(modelCode);
  if (b.width == 0) return nullptr;
  // One family for each list, reactor and metal dose.
  static const std::array<ControlFamily, 30> kFamilies = [] {
    std::array<ControlFamily, 30> f{};
    for (int l = 0; l < 5; ++l) {
      for (int r = 0; r < 3; ++r) {
        for (int m = 0; m < 2; ++m)
          f[(l * 3 + r) * 2 + m] = family(BatchList(l), Reactor(r), m == 1);
      }
    }
    return f;
  }();
  const int l = static_cast<int>(b.list), r = static_cast<int>(reactor_of(modelCode));
  return &kFamilies[(l * 3 + r) * 2 + (doses_metal(modelCode) ? 1 : 0)];
}

}  // namespace velda::engine
