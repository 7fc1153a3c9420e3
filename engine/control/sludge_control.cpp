/*
 * Translates the variable codes of a unit into elements of its slices Y and P2, and gathers the
 * routines that do so into constant ControlFamily records. sludge_control_family picks the record
 * for a model code, and the record's function pointers lead through small adapters to the
 * measuring, setting and read-back routines. Measurements read Y, shifted by whole stage blocks
 * where the unit has stages; settings and read-backs use P2, and each such pair shares one
 * code-to-element function. A code that addresses nothing reads as 0.0 and writes nothing.
 */
#include "control/sludge_control.h"

namespace velda::engine {
namespace {

// An actuation writes element k of P2 for its code, a read-back reads it; k = 0: the
// code addresses nothing.
void set_at(const CheckedSlice& P2, int64_t k, double value) {
  // An unserved code is dropped silently: SETOXY with code 2 gets element 0 and leaves P2 as it
  // was.
  if (k > 0) P2.set(k, value);
}
// A result of 0.0 can mean an unserved code as well as a stored zero, so the caller has to know
// which codes exist.
double get_at(const CheckedSlice& P2, int64_t k) { return k > 0 ? P2(k) : 0.0; }

// Setting and read-back both go through this one mapping, so a change here moves the two together
// and they cannot drift apart.
int64_t dis_element(int32_t code) { return code == 1 || code == 2 ? code : 0; }
int64_t chemsed_element(int32_t code) { return code == 1 || code == 2 ? code + 1 : 0; }
int64_t oxy_element(int32_t code) { return code == 1 ? 2 : 0; }
int64_t direct_dryer_element(int32_t code) { return code == 1 ? 1 : 0; }
int64_t indirect_dryer_element(int32_t code) { return code == 1 ? 2 : code == 2 ? 5 : 0; }
int64_t daf_element(int32_t code) { return code == 1 ? 6 : code == 2 ? 7 : 0; }
// Code 7, "Feed interval", addresses the element where the feed interval is packed.
int64_t tad_element(int32_t code) {
  // Listed in code order, hence the shift by one: code 1 gives element 7, code 2 element 1 and
  // code 7 element 17. The range test must come before the lookup, as an index outside the array
  // is undefined.
  constexpr int64_t kElements[] = {7, 1, 10, 11, 13, 14, 17};
  return code >= 1 && code <= 7 ? kElements[code - 1] : 0;
}

// A disinfection tank's stage: the components (23, or 44 for the models on the whole
// set), then disinfectant, temperature and coliforms, and for the second kill law the
// hydraulic age.
struct DisinfectionStage {
  int components = 0, values = 0;
};
// The second number is the whole block length, components plus three or four further values: 23 +
// 3 = 26 for 1501, 44 + 4 = 48 for 1504. Any other model gets zeros, which CONTDIS takes as "no
// layout". A new disinfection model therefore needs a case here as well as in
// sludge_control_family, or it measures as 0.0.
DisinfectionStage disinfection_stage(int32_t modelCode) {
  switch (modelCode) {
  case 1501: return {23, 26};
  case 1502: return {23, 27};
  case 1503: return {44, 47};
  case 1504: return {44, 48};
  default: return {};
  }
}

// A dryer's stage block: the sludge temperature, then the 44 determinands in stream
// order; the heating-side temperatures follow all the blocks.
constexpr int kDryerStageValues = 45;
// Two halves of 45 values each, the tube side first; CONTHX finds the shell side at value 46 for
// that reason.
constexpr int kHeatExchangerStageValues = 90;
constexpr int kDafStageValues = 44;

}  // namespace

// Code 1 reads the disinfectant and code 2 the coliforms; the temperature between them has no
// code. For model 1502, stage 2, the offset is 27, so the codes read Y(51) and Y(53).
double CONTDIS(int32_t code, const UnitSlices& u, int32_t s) {
  const DisinfectionStage d = disinfection_stage(u.modelCode);
  if (d.values == 0) return 0.0;
  // Stages count from 1, so the first has offset 0. The length is widened first to keep the
  // product in 64 bits.
  const int64_t b = int64_t{d.values} * (s - 1);
  if (code == 1) return u.Y(b + d.components + 1);
  if (code == 2) return u.Y(b + d.components + 3);
  return 0.0;
}

void SETDIS(int32_t code, const CheckedSlice& P2, double value) {
  set_at(P2, dis_element(code), value);
}
double GETCONTROLDIS(int32_t code, const CheckedSlice& P2) { return get_at(P2, dis_element(code)); }
void SETCHEMSED(int32_t code, const CheckedSlice& P2, double value) {
  set_at(P2, chemsed_element(code), value);
}
double GETCONTROLCHEMSED(int32_t code, const CheckedSlice& P2) {
  return get_at(P2, chemsed_element(code));
}
void SETOXY(int32_t code, const CheckedSlice& P2, double value) {
  set_at(P2, oxy_element(code), value);
}
double GETCONTROLOXY(int32_t code, const CheckedSlice& P2) { return get_at(P2, oxy_element(code)); }

// The temperature at the head of the block pushes determinand m to value m + 1, so code 2 sums
// determinands 6 and 7. In stage 2 the offset is 45 and the sum is Y(52) + Y(53).
double CONTDRYER(int32_t code, int32_t s, const CheckedSlice& Y) {
  const int64_t b = int64_t{kDryerStageValues} * (s - 1);
  if (code == 1) return Y(b + 1);
  if (code == 2) return Y(b + 7) + Y(b + 8);
  return 0.0;
}

void SETDIRECTDRYER(int32_t code, const CheckedSlice& P2, double value) {
  set_at(P2, direct_dryer_element(code), value);
}
double GETCONTROLDIRECTDRYER(int32_t code, const CheckedSlice& P2) {
  return get_at(P2, direct_dryer_element(code));
}
void SETINDIRECTDRYER(int32_t code, const CheckedSlice& P2, double value) {
  set_at(P2, indirect_dryer_element(code), value);
}
double GETCONTROLINDIRECTDRYER(int32_t code, const CheckedSlice& P2) {
  return get_at(P2, indirect_dryer_element(code));
}

// The two models lay out Y differently, so the same code reads other elements in each. Whatever is
// not 801 is read with the second layout; a further digester model needs its own branch before it
// joins this family.
double CONTMAD(int32_t code, int32_t modelCode, const CheckedSlice& Y) {
  if (modelCode == 801) {
    switch (code) {
    case 1: return Y(1);
    case 2: return Y(2) + Y(7);
    // The sum of code 2 with Y(3) added.
    case 3: return Y(2) + Y(3) + Y(7);
    case 4: return Y(4);
    case 5: return Y(5);
    case 6: return Y(6);
    default: return 0.0;
    }
  }
  switch (code) {
  case 1: return Y(3) + Y(4) + Y(5);
  case 2: return Y(17);
  case 3: return Y(18);
  case 4: return Y(16);
  case 5: return Y(19) + Y(1) + Y(6) + Y(7) + Y(8) + Y(9) + Y(10);
  // Holds every term of code 5 and Y(15) besides; a term added to one sum probably belongs in the
  // other too, so compare both when editing.
  case 6: return Y(1) + Y(6) + Y(7) + Y(8) + Y(9) + Y(10) + Y(15) + Y(19);
  default: return 0.0;
  }
}

double CONTTAD(int32_t code, const CheckedSlice& Y) {
  switch (code) {
  case 1: return Y(1);
  case 2: return Y(2);
  case 3: return Y(3) + Y(5);
  // Code 3 with Y(4) added.
  case 4: return Y(3) + Y(4) + Y(5);
  case 5: return Y(6);
  case 6: return Y(10);
  default: return 0.0;
  }
}

// Setting codes are numbered apart from the measuring codes of CONTTAD: code 1 here writes P2(7),
// while code 1 there reads Y(1).
void SETTAD(int32_t code, const CheckedSlice& P2, double value) {
  set_at(P2, tad_element(code), value);
}
double GETCONTROLTAD(int32_t code, const CheckedSlice& P2) { return get_at(P2, tad_element(code)); }

// Stage 2 starts at offset 90, so its shell side is Y(136) and its tube side Y(91).
double CONTHX(int32_t code, int32_t s, const CheckedSlice& Y) {
  const int64_t b = int64_t{kHeatExchangerStageValues} * (s - 1);
  if (code == 1) return Y(b + 46);  // shell side
  if (code == 2) return Y(b + 1);   // tube side
  return 0.0;
}

// Value m of a stage holds what stream element m + 3 holds, so phosphate and the CODs
// are read from the same elements as the stream measurement reads them.
double CONTDAF(int32_t code, int32_t s, const CheckedSlice& Y) {
  // The offset already points at the block's first value, unlike in the other staged routines, so
  // b + 2 is value 3. Stage 2 has b = 45 and code 1 reads Y(47).
  const int64_t b = int64_t{kDafStageValues} * (s - 1) + 1;
  switch (code) {
  case 1: return Y(b + 2);
  case 2: return Y(b + 2) + Y(b + 4);
  case 3: return Y(b + 6) + Y(b + 7);
  case 4: return Y(b + 8);
  case 5: return Y(b + 9);
  case 6: return Y(b + 12);
  case 7: return Y(b + 2) + Y(b + 3) + Y(b + 1);
  // Code 7's three values and the two that follow them.
  case 8: return Y(b + 2) + Y(b + 3) + Y(b + 4) + Y(b + 5) + Y(b + 1);
  case 9: return Y(b + 8) + Y(b + 10) + Y(b + 11);
  default: return 0.0;
  }
}

void SETDAF(int32_t code, const CheckedSlice& P2, double value) {
  set_at(P2, daf_element(code), value);
}
double GETCONTROLDAF(int32_t code, const CheckedSlice& P2) { return get_at(P2, daf_element(code)); }

namespace {

using Measure = double (*)(int32_t, int32_t, const UnitSlices&, const ControlArrays&);
using Set = void (*)(int32_t, int32_t, const UnitSlices&, double);
using Get = double (*)(int32_t, int32_t, const UnitSlices&);

// Wraps a routine that knows only P2 in the signature the family record expects, dropping the
// stage. The routine is a template argument, so each one yields a plain function whose address the
// record can hold.
template <void (*S)(int32_t, const CheckedSlice&, double)>
void set_p2(int32_t code, int32_t, const UnitSlices& u, double v) {
  S(code, u.P2, v);
}
template <double (*G)(int32_t, const CheckedSlice&)>
double get_p2(int32_t code, int32_t, const UnitSlices& u) {
  return G(code, u.P2);
}

// Staged units count their stages in P1(1); their actuations take no stage.
const ControlFamily kDisinfection{
    .measured = 2,
    .manipulated = 2,
    .stageSlot = 1,
    .setIgnoresStage = true,
    .measure = [](int32_t code, int32_t s, const UnitSlices& u,
                  const ControlArrays&) { return CONTDIS(code, u, s); },
    .set = set_p2<SETDIS>,
    .get = get_p2<GETCONTROLDIS>};
// Shares P2 elements 1 and 2 with the disinfection tanks but names no measurement. Designated
// initializers must keep the member order of ControlFamily, and members left out take their
// defaults.
const ControlFamily kDosingOnly{
    .manipulated = 2, .set = set_p2<SETDIS>, .get = get_p2<GETCONTROLDIS>};
const ControlFamily kChemicalSedimentation{
    .manipulated = 2, .set = set_p2<SETCHEMSED>, .get = get_p2<GETCONTROLCHEMSED>};
const ControlFamily kOxygenator{
    .manipulated = 1, .set = set_p2<SETOXY>, .get = get_p2<GETCONTROLOXY>};
// The lambda captures nothing, which is what lets it convert to a function pointer; both dryer
// records use it.
constexpr Measure kDryerMeasure = [](int32_t code, int32_t s, const UnitSlices& u,
                                     const ControlArrays&) { return CONTDRYER(code, s, u.Y); };
const ControlFamily kDirectDryer{.measured = 2,
                                 .manipulated = 1,
                                 .stageSlot = 1,
                                 .setIgnoresStage = true,
                                 .measure = kDryerMeasure,
                                 .set = set_p2<SETDIRECTDRYER>,
                                 .get = get_p2<GETCONTROLDIRECTDRYER>};
const ControlFamily kIndirectDryer{.measured = 2,
                                   .manipulated = 2,
                                   .stageSlot = 1,
                                   .setIgnoresStage = true,
                                   .measure = kDryerMeasure,
                                   .set = set_p2<SETINDIRECTDRYER>,
                                   .get = get_p2<GETCONTROLINDIRECTDRYER>};
// Borrows the direct dryer's pair, so a change to direct_dryer_element changes the incinerator
// too.
const ControlFamily kIncinerator{
    .manipulated = 1, .set = set_p2<SETDIRECTDRYER>, .get = get_p2<GETCONTROLDIRECTDRYER>};
// One record serves both digester models because the model code is passed on and CONTMAD chooses
// the layout.
const ControlFamily kAnaerobicDigester{
    .measured = 6, .measure = [](int32_t code, int32_t, const UnitSlices& u, const ControlArrays&) {
      return CONTMAD(code, u.modelCode, u.Y);
    }};
const ControlFamily kThermophilicDigester{
    .measured = 6,
    .manipulated = 7,
    .measure = [](int32_t code, int32_t, const UnitSlices& u,
                  const ControlArrays&) { return CONTTAD(code, u.Y); },
    .set = set_p2<SETTAD>,
    .get = get_p2<GETCONTROLTAD>};
const ControlFamily kHeatExchanger{
    .measured = 2,
    .stageSlot = 1,
    .measure = [](int32_t code, int32_t s, const UnitSlices& u, const ControlArrays&) {
      return CONTHX(code, s, u.Y);
    }};
const ControlFamily kFlotation{
    .measured = 9,
    .manipulated = 2,
    .stageSlot = 1,
    .setIgnoresStage = true,
    .measure = [](int32_t code, int32_t s, const UnitSlices& u,
                  const ControlArrays&) { return CONTDAF(code, s, u.Y); },
    .set = set_p2<SETDAF>,
    .get = get_p2<GETCONTROLDAF>};

}  // namespace

// The pointers refer to constants that last as long as the program, so callers neither free nor
// change them. The counts in a record match the codes its routines serve; a new code needs both
// raised together.
const ControlFamily* sludge_control_family(int32_t modelCode) {
  switch (modelCode) {
  case 1501:
  case 1502:
  case 1503:
  case 1504: return &kDisinfection;
  case 1505:
  case 1506:
  case 2301:
  case 2302: return &kDosingOnly;
  case 2401: return &kChemicalSedimentation;
  case 3051:
  case 3052: return &kOxygenator;
  case 3301: return &kDirectDryer;
  case 3401: return &kIndirectDryer;
  case 3501: return &kIncinerator;
  case 801:
  case 802: return &kAnaerobicDigester;
  case 901: return &kThermophilicDigester;
  case 2103:
  case 2104: return &kHeatExchanger;
  case 261: return &kFlotation;
  default: return nullptr;
  }
}

}  // namespace velda::engine
