/*
 * Measures and sets the storage, flow-handling and black-box units by turning variable codes into
 * slice elements. storage_control_family chooses a constant ControlFamily record by model code,
 * and its function pointers pass the unit's slices to the routines here. Tanks and catchments
 * measure through tables of element sums read by sum_of, while wet wells use a switch. Settings go
 * to P2, except those of the black box, which go to P1. The flow dividers also recompute their
 * last fraction at every setting, so the stored fractions depend on one another.
 */
#include "control/storage_control.h"

namespace velda::engine {
namespace {

// The volume, soluble BOD, ... of the two storm-tank layouts: the elements whose sum
// each code measures, 0 ending a list; an empty first entry marks a code not served.
struct Sum {
  // Room for six elements. A shorter list is filled up with zeros by the initializer, and those
  // zeros end it.
  int k[6];
};
// The position in the table is the code less one, so inserting an entry renumbers every later
// code. The entry count has to agree with the measured count of the family record, 8 here and 11
// for the second layout.
constexpr Sum kStormA[] = {{{12}}, {{1}}, {{1, 2, 3}}, {{7, 8, 9, 10}},
                           {{4}},  {{5}}, {{11}},      {{17}}};
constexpr Sum kStormB[] = {
    {{19}}, {{1}},    {{1, 3, 4}},          {{10, 11, 12, 13}}, {{7}}, {{8}}, {{14}},
    {{26}}, {{1, 2}}, {{1, 2, 3, 4, 5, 6}}, {{7, 16, 17, 18}}};
constexpr Sum kSurfaceSums[] = {{{1}}, {{7}}, {{7, 9}}, {{11, 12}}, {{13}}, {{14}}, {{17}}};

// The table's length is deduced from the argument, so the code range follows the table: code 9
// gives Y(1) + Y(2) in the second storm layout and 0.0 in the first.
template <size_t n>
double sum_of(const Sum (&table)[n], int32_t code, const CheckedSlice& Y) {
  if (code < 1 || code > static_cast<int32_t>(n)) return 0.0;
  double s = 0.0;
  for (int k : table[code - 1].k) {
    // A full list, such as code 10 of the second storm layout, has no closing zero; the loop then
    // ends with the array.
    if (k == 0) break;
    s += Y(k);
  }
  return s;
}

// A fraction held within 0..1; a value that is not a number passes unchanged.
double fraction(double v) { return v < 0.0 ? 0.0 : v > 1.0 ? 1.0 : v; }

constexpr int kBlackBoxDeterminands = 44;
constexpr int kBlackBoxGroup = 5;  // the determinand's setting, then A, B, C, D

// The element of the black box's coefficient `code` of determinand d; 0 for none.
int blackbox_element(int32_t code, int32_t d) {
  // Both limits are needed: code 5 of determinand 1 would otherwise land on element 7, coefficient
  // A of determinand 2.
  if (code < 1 || code > 4 || d < 1 || d > kBlackBoxDeterminands) return 0;
  // Each group's first element, the determinand's setting, is skipped and cannot be reached by a
  // code. Determinand 1, code 1 gives element 2; determinand 44, code 4 gives 5 * 43 + 1 + 4 =
  // 220, the last one.
  return kBlackBoxGroup * (d - 1) + 1 + code;
}

// Wet-well operation element of each code: pump rate, start and stop volume of each pump.
constexpr int kWetWellElements[] = {2, 1, 3, 5, 4, 6};

}  // namespace

double PLCSTORM(int32_t code, const CheckedSlice& Y, bool variantB) {
  return variantB ? sum_of(kStormB, code, Y) : sum_of(kStormA, code, Y);
}

// Codes and elements run crosswise, 1 to 2 and 2 to 1; the read-back repeats the same crossing and
// has to be changed with it.
void SETSTORM(int32_t code, const CheckedSlice& P2, double value) {
  if (code == 1) P2.set(2, value);  // return (pump) rate
  if (code == 2) P2.set(1, value);  // control flow
}

double GETCONTROLSTORM(int32_t code, const CheckedSlice& P2) {
  return code == 1 ? P2(2) : code == 2 ? P2(1) : 0.0;
}

double CONTSURF(int32_t code, const CheckedSlice& Y) { return sum_of(kSurfaceSums, code, Y); }

// Codes 1 to 3 become elements 12 to 14; other codes change nothing.
void SETSURFACE(int32_t code, const CheckedSlice& P2, double value) {
  if (code >= 1 && code <= 3) P2.set(11 + code, value);
}

double GETCONTROLSURFACE(int32_t code, const CheckedSlice& P2) {
  return code >= 1 && code <= 3 ? P2(11 + code) : 0.0;
}

double CONTWETW(int32_t code, const CheckedSlice& Y, int32_t N) {
  switch (code) {
  // The only element that moves with the component count: Y(24) for 23 components, Y(45) for 44.
  // The other codes read fixed positions in both models.
  case 1: return Y(int64_t{N} + 1);
  case 2: return Y(2);
  case 3: return Y(2) + Y(4);
  case 4: return Y(6) + Y(7);
  case 5: return Y(8);
  case 6: return Y(9);
  case 7: return Y(12);
  default: return 0.0;
  }
}

// The first two elements of each pump's three are swapped against the codes: codes 1, 2, 3 write
// elements 2, 1, 3 and codes 4, 5, 6 write 5, 4, 6.
void SETWETWELL(int32_t code, const CheckedSlice& P2, double value) {
  if (code >= 1 && code <= 6) P2.set(kWetWellElements[code - 1], value);
}

double GETCONTROLWETWELL(int32_t code, const CheckedSlice& P2) {
  return code >= 1 && code <= 6 ? P2(kWetWellElements[code - 1]) : 0.0;
}

void SETOVERFLOW(const CheckedSlice& P2, double value) {
  // A stopped or faulty weir (limit packed as -999) keeps its limit; so does one whose
  // limit is not a number.
  if (P2(1) >= 0.0) P2.set(1, value);
}

// Gives the packed value as it stands, so a stopped weir reads back as its negative mark and not
// as a flow.
double GETCONTROLOVERFLOW(const CheckedSlice& P2) { return P2(1); }

// The code is ignored, since a two-way divider has a single free fraction.
void SETSPLIT2(int32_t, const CheckedSlice& P2, double value) {
  P2.set(1, fraction(value));
  // Taken from the stored fraction and not from `value`, so the two add up to 1 even after
  // clamping: a setting of 1.3 stores 1 and 0. The order of the two writes matters for this.
  P2.set(2, 1.0 - P2(1));
}

double GETCONTROLSPLIT2(int32_t, const CheckedSlice& P2) { return P2(1); }

// Only the addressed fraction changes; the other is read as it stands. With P2(2) at 0.5, setting
// code 1 to 0.3 leaves 0.2 for the third outlet.
void SETSPLIT3(int32_t code, const CheckedSlice& P2, double value) {
  if (code == 1) P2.set(1, fraction(value));
  if (code == 2) P2.set(2, fraction(value));
  // The first two are not rescaled: when they pass 1 together the third is 0.
  const double rest = 1.0 - P2(1) - P2(2);
  P2.set(3, rest < 0.0 ? 0.0 : rest);
}

double GETCONTROLSPLIT3(int32_t code, const CheckedSlice& P2) {
  return code == 1 ? P2(1) : code == 2 ? P2(2) : 0.0;
}

// Writes to the parameter slice, unlike the other settings here. Element 0 stands for a code or
// determinand out of range, and then nothing is written.
void SETBLACKBOX(int32_t code, int32_t determinand, const CheckedSlice& P1, double value) {
  if (const int k = blackbox_element(code, determinand)) P1.set(k, value);
}

double GETCONTROLBLACKBOX(int32_t code, int32_t determinand, const CheckedSlice& P1) {
  const int k = blackbox_element(code, determinand);
  return k ? P1(k) : 0.0;
}

namespace {

// The layout is a template argument because the family record holds a plain function pointer,
// which has no place for an extra value.
template <bool variantB>
double storm_measure(int32_t code, int32_t, const UnitSlices& u, const ControlArrays&) {
  return PLCSTORM(code, u.Y, variantB);
}
void storm_set(int32_t code, int32_t, const UnitSlices& u, double v) { SETSTORM(code, u.P2, v); }
double storm_get(int32_t code, int32_t, const UnitSlices& u) { return GETCONTROLSTORM(code, u.P2); }

// Both storm records share the setting and read-back; only the measured layout and its number of
// codes differ.
const ControlFamily kStormVariantA{.measured = 8,
                                   .manipulated = 2,
                                   .measure = storm_measure<false>,
                                   .set = storm_set,
                                   .get = storm_get};
const ControlFamily kStormVariantB{.measured = 11,
                                   .manipulated = 2,
                                   .measure = storm_measure<true>,
                                   .set = storm_set,
                                   .get = storm_get};

const ControlFamily kSurface{
    .measured = 7,
    .manipulated = 3,
    .measure = [](int32_t code, int32_t, const UnitSlices& u,
                  const ControlArrays&) { return CONTSURF(code, u.Y); },
    .set = [](int32_t code, int32_t, const UnitSlices& u, double v) { SETSURFACE(code, u.P2, v); },
    .get = [](int32_t code, int32_t,
              const UnitSlices& u) { return GETCONTROLSURFACE(code, u.P2); }};

// Fixes the component count per model at compile time, 23 or 44, for the same reason as in
// storm_measure.
template <int32_t N>
double wet_well_measure(int32_t code, int32_t, const UnitSlices& u, const ControlArrays&) {
  return CONTWETW(code, u.Y, N);
}
void wet_well_set(int32_t code, int32_t, const UnitSlices& u, double v) {
  SETWETWELL(code, u.P2, v);
}
double wet_well_get(int32_t code, int32_t, const UnitSlices& u) {
  return GETCONTROLWETWELL(code, u.P2);
}
const ControlFamily kWetWell1{.measured = 7,
                              .manipulated = 6,
                              .measure = wet_well_measure<23>,
                              .set = wet_well_set,
                              .get = wet_well_get};
const ControlFamily kWetWell2{.measured = 7,
                              .manipulated = 6,
                              .measure = wet_well_measure<44>,
                              .set = wet_well_set,
                              .get = wet_well_get};

// The flow-handling units have nothing to measure; each offers one setting per outlet
// but the last.
const ControlFamily kOverflow{
    .manipulated = 1,
    .set = [](int32_t, int32_t, const UnitSlices& u, double v) { SETOVERFLOW(u.P2, v); },
    .get = [](int32_t, int32_t, const UnitSlices& u) { return GETCONTROLOVERFLOW(u.P2); }};
const ControlFamily kSplit2{
    .manipulated = 1,
    .set = [](int32_t code, int32_t, const UnitSlices& u, double v) { SETSPLIT2(code, u.P2, v); },
    .get = [](int32_t code, int32_t, const UnitSlices& u) { return GETCONTROLSPLIT2(code, u.P2); }};
const ControlFamily kSplit3{
    .manipulated = 2,
    .set = [](int32_t code, int32_t, const UnitSlices& u, double v) { SETSPLIT3(code, u.P2, v); },
    .get = [](int32_t code, int32_t, const UnitSlices& u) { return GETCONTROLSPLIT3(code, u.P2); }};

// The black box: the stage names the determinand.
const ControlFamily kBlackBox{
    .manipulated = 4,
    .stages = kBlackBoxDeterminands,
    .set = [](int32_t code, int32_t d, const UnitSlices& u,
              double v) { SETBLACKBOX(code, d, u.P1, v); },
    .get = [](int32_t code, int32_t d,
              const UnitSlices& u) { return GETCONTROLBLACKBOX(code, d, u.P1); }};

}  // namespace

// Several models share a record, so a change to one record reaches all the codes listed above its
// return. Unlisted codes give null, which the caller must test before using the result.
const ControlFamily* storage_control_family(int32_t modelCode) {
  switch (modelCode) {
  case 31:
  case 41:
  case 101:
  case 151: return &kStormVariantA;
  case 102:
  case 152: return &kStormVariantB;
  case 51:
  case 52: return &kSurface;
  case 1301: return &kWetWell1;
  case 1302: return &kWetWell2;
  case 10601: return &kOverflow;
  case 10001: return &kSplit2;
  case 10101: return &kSplit3;
  case 1201: return &kBlackBox;
  default: return nullptr;
  }
}

}  // namespace velda::engine
