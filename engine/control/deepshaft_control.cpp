/*
 * Turns a variable code and a stage into reads of a deep shaft's state slice, and sets or reads
 * back its air flows in the operation slice. deepshaft_control_family picks a table by model code;
 * the table's measure routine calls CONTDEEP, which finds the stage's block and hands it to the
 * mapping for that block width. shaft_stages, carried in the same table, gives the limit for the
 * stage. Nothing is kept between calls.
 */
#include "control/deepshaft_control.h"

#include "models/deepshaft/stage_map.h"

namespace velda::engine {
namespace {

double own_model(int32_t code, const CheckedSlice& s) {
  switch (code) {
  case 1: return s(1);
  case 2: return s(1) + s(11);
  case 3: return s(10);
  case 4: return s(2);
  case 5: return s(3);
  case 6: return s(5);
  case 7: return s(4);
  case 8: return s(6);
  case 9: return s(8);
  default: return 0.0;
  }
}

double asm1(int32_t code, const CheckedSlice& a, double fv, double fb) {
  switch (code) {
  case 1: return a(2);
  case 2: return a(2) + a(4);
  // Each pair is divided by its own factor, and a factor of zero or less drops its pair instead of
  // dividing by it. Pairs of 300 with fb 1.5 and 150 with fv 1.5 give 200 + 100 = 300.
  case 3: return (fb > 0.0 ? (a(5) + a(6)) / fb : 0.0) + (fv > 0.0 ? (a(3) + a(4)) / fv : 0.0);
  case 4: return a(9);
  case 5: return a(8);
  case 6: return a(12);
  case 7: return a(7);
  case 8: return a(6);
  case 9: return a(5);
  case 11: return a(1) + a(2);
  case 12: return a(1) + a(2) + a(3) + a(4);
  case 13: return a(9) + a(10) + a(11);
  default: return 0.0;
  }
}

double asm2(int32_t code, const CheckedSlice& b) {
  switch (code) {
  case 1: return b(2) + b(3);
  case 2: return b(2) + b(3) + b(9);
  case 3: return b(15);
  case 4: return b(4);
  case 5: return b(5);
  case 6: return b(6);
  case 7: return b(1);
  case 8: return b(14);
  case 9: return b(10) + b(11);
  case 11: return b(2) + b(3) + b(7);
  case 12: return b(2) + b(3) + b(7) + b(8) + b(9);
  case 13: return b(4) + b(19) + b(20) + b(21) + b(22);
  default: return 0.0;
  }
}

// The stages the shaft counts, from its stage counts and degasser depth.
int32_t shaft_stages(const UnitSlices& u) {
  using namespace deepshaft;
  // The parameters do not follow the order of the fields: element 3 gives c5, while elements 4 to
  // 6 give c2 to c4.
  const StageCounts c{.c1 = truncated_code(u.P1(2)),
                      .c2 = truncated_code(u.P1(4)),
                      .c3 = truncated_code(u.P1(5)),
                      .c4 = truncated_code(u.P1(6)),
                      .c5 = truncated_code(u.P1(3))};
  return stage_count(c, u.P1(13));
}

// The table's function pointer has no argument for the block width, so W is fixed by the template.
template <int W>
double measure(int32_t code, int32_t stage, const UnitSlices& u, const ControlArrays& a) {
  return CONTDEEP(code, W, u.Y, u.X, stage, a.bodVolatileSolids, a.bodBiomass);
}
void set(int32_t code, int32_t, const UnitSlices& u, double v) { SETDEEPSHAFT(code, u.P2, v); }
double get(int32_t code, int32_t, const UnitSlices& u) { return GETCONTROLDEEPSHAFT(code, u.P2); }

template <int W>
constexpr ControlFamily family(int32_t measured) {
  return ControlFamily{.measured = measured,
                       .manipulated = 2,
                       .stageCount = shaft_stages,
                       .setIgnoresStage = true,
                       .measure = measure<W>,
                       .set = set,
                       .get = get};
}

const ControlFamily kOwnShaft = family<11>(10);
const ControlFamily kAsm1Shaft = family<13>(13);
const ControlFamily kAsm2Shaft = family<22>(13);
// Shafts whose models have no control routine: nothing to measure or set.
const ControlFamily kNoRoutine{};

}  // namespace

double CONTDEEP(int32_t code, int32_t W, const CheckedSlice& Y, const CheckedSlice& X,
                int32_t stage, double fv, double fb) {
  // Answered before the stage is used, since the value belongs to the whole shaft; the mappings
  // therefore have no case 10.
  if (code == 10) return X(2);
  // Y(1) lies before the stage blocks: with W = 13, stage 3 starts at 13 * 2 + 2 = 28. A start
  // outside the array gives an empty slice, which reads 0.
  const CheckedSlice s = Y.from(int64_t{W} * (stage - 1) + 2);
  switch (W) {
  case 11: return own_model(code, s);
  case 13: return asm1(code, s, fv, fb);
  case 22: return asm2(code, s);
  default: return 0.0;
  }
}

void SETDEEPSHAFT(int32_t code, const CheckedSlice& P2, double value) {
  if (code == 1) P2.set(4, value);
  else if (code == 2) P2.set(5, value);
}

double GETCONTROLDEEPSHAFT(int32_t code, const CheckedSlice& P2) {
  return code == 1 ? P2(4) : code == 2 ? P2(5) : 0.0;
}

const ControlFamily* deepshaft_control_family(int32_t modelCode) {
  switch (modelCode) {
  case 2703: return &kOwnShaft;
  case 2710: return &kAsm1Shaft;
  case 2720: return &kAsm2Shaft;
  case 2721:
  case 2722:
  case 2723:
  case 2724:
  case 2730: return &kNoRoutine;
  default: return nullptr;
  }
}

}  // namespace velda::engine
